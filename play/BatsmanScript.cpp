#include "play/BatsmanScript.h"

#include "match/InGamecontroller.h"
#include "shell/GameManager.h"

void BatsmanScript::setBatsManDetailsObject() {
    GameManager* gm = GameManager::SharedInstance();
    InGamecontroller* match = InGamecontroller::SharedInstance();
    if (gm == nullptr || match == nullptr) return;
    const Player_DetailsList& side = match->isPlayerBatting ? gm->PlayerTeam : gm->OpponentTeam;
    const auto at = [&side](int index) {
        return index >= 0 && index < static_cast<int>(side.size()) ? side[static_cast<size_t>(index)] : nullptr;
    };
    BatsmanObject = at(gm->BatsManIndex);
    RunnerObject = at(gm->RunnerIndex);
    if (BatsmanObject) batsManType = BatsmanObject->batsManType;
}
