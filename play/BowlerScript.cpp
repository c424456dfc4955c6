#include "play/BowlerScript.h"

#include "match/InGamecontroller.h"
#include "shell/GameManager.h"

void BowlerScript::SetBowlerDetailsObject() {
    GameManager* gm = GameManager::SharedInstance();
    InGamecontroller* match = InGamecontroller::SharedInstance();
    if (gm == nullptr || match == nullptr) return;
    const Player_DetailsList& side = match->isPlayerBatting ? gm->OpponentTeam : gm->PlayerTeam;
    if (gm->BowlerIndex < 0 || gm->BowlerIndex >= static_cast<int>(side.size())) return;
    BowlerObject = side[static_cast<size_t>(gm->BowlerIndex)];
    match->RunsAtStartOfOver = match->CurrentMatchRuns;
    if (BowlerObject) {
        bowlerRunsAtStartOfOver = BowlerObject->BowlerRuns;
        BowlerObject->goodBallsThrown = 0;
    }
    gm->OverChange = false;
}
