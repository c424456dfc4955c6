// The resume entry, the weekly and league-season set-up, and the short forms
// of the ground-view, toss, target, batsman-change, innings-end, match-end,
// hit-and-score and tutorial steps: enough to carry a match from its start to
// its result; their screens, cut-scenes and skip buttons come with their own
// modules.
#include "field/Banners.h"
#include "field/CameraManager.h"
#include "field/CheerGirls.h"
#include "field/Effects.h"
#include "field/Umpire.h"
#include "field/WicketKeeper.h"
#include "match/InGamecontroller.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/store/PrefStore.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"

namespace {

void camera(CAMERA_TYPES type) {
    if (CameraManager* c = CameraManager::SharedInstance()) c->setCurrentCameraTypeTo(type);
}

void banner(BANNERS b) {
    if (Banners* banners = Banners::SharedInstance()) banners->DisplayBanner(b);
}

void effect(EFFECTS e) {
    if (Effects* effects = Effects::SharedInstance()) effects->DisplayEffect(e);
}

void batsmanState(BATSMAN_STATES state) {
    if (BatsmanScript* b = BatsmanScript::SharedInstance()) b->setCurrentStateTo(state);
}

void clearAutoPlay(mvz::Component* actor) {
    if (actor == nullptr) return;
    if (auto* anim = actor->gameObject().getComponent<mvz::Animation>()) anim->setPlayAutomatically(false);
}

void clearActorsAutoPlay() {
    clearAutoPlay(WicketKeeper::SharedInstance());
    clearAutoPlay(BowlerScript::SharedInstance());
    clearAutoPlay(Umpire::SharedInstance());
}

void stadiumToOrigin() {
    if (mvz::GameObject* stadium = mvz::engine().findWithTag("Stadium")) stadium->transform().setPosition(mvz::Vec3(0.0f));
}

void stopFrontEndDelays(GameManager* gm) {
    if (gm == nullptr) return;
    gm->stopAllCoroutine = true;
    gm->stopAllCoroutines();
}

}  // namespace

// ---- resume of a saved match ---------------------------------------------------

void InGamecontroller::enterResumeSavedMatch() {
    GameManager* gm = GameManager::SharedInstance();
    _instance.clear();
    showPlayerSelectScreenAtStart = false;
    isDisplayHud = false;
    setTeamTextures();
    ActivateBatsMen();
    if (gm != nullptr) {
        gm->selectBowler = true;
        gm->selectBatsman = true;
    }
    clearActorsAutoPlay();
    BatsmanScript* batsman = BatsmanScript::SharedInstance();
    BowlerScript* bowler = BowlerScript::SharedInstance();
    if (WicketCount <= 9 && NoOfOversDone < TotalOversToPlay && gm != nullptr) {
        // The striker belongs to the side batting now, whichever it is.
        const Player_DetailsList& batting = isPlayerBatting ? gm->PlayerTeam : gm->OpponentTeam;
        const bool strikerOut = gm->BatsManIndex >= 0 && gm->BatsManIndex < static_cast<int>(batting.size()) &&
                                batting[static_cast<size_t>(gm->BatsManIndex)] &&
                                batting[static_cast<size_t>(gm->BatsManIndex)]->isOut;
        if (strikerOut) {
            GameStates::SetCurrent_State_TO(GAME_STATE::BATSMAN_SELECT_SCREEN);
            if (!gm->OverChange && bowler != nullptr) bowler->SetBowlerDetailsObject();
            return;
        }
        if (gm->OverChange) {
            if (batsman != nullptr) batsman->setBatsManDetailsObject();
            GameStates::SetCurrent_State_TO(GAME_STATE::BOWLER_SELECT_SCREEN);
            return;
        }
    }
    if (MatchEnd) {
        MatchEnd = false;
        CheckGameDecision();
        return;
    }
    if (batsman != nullptr) batsman->setBatsManDetailsObject();
    if (bowler != nullptr) bowler->SetBowlerDetailsObject();
    setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
}

// ---- weekly tournament and league season ----------------------------------------

void InGamecontroller::enterWeeklySetUp(INGAME_STATES state) {
    GameManager* gm = GameManager::SharedInstance();
    _instance.clear();
    stadiumToOrigin();
    setWeeklyTournamentTextures();
    ActivateBatsMen();
    showPlayerSelectScreenAtStart = false;
    if (state == INGAME_STATES::SAVEDATA_WEEKELY_TOURNAMENT) mvz::prefs().setInt("DifficultyIndex", 1);
    clearActorsAutoPlay();
    if (state != INGAME_STATES::SAVEDATA_WEEKELY_TOURNAMENT) {
        DrawTargetRuns(3000);
        if (state == INGAME_STATES::SET_ZCT) TotalOversToPlay = mvz::prefs().getInt(DataPrefix + "TotalOversToPlay");
    }
    if (gm != nullptr) gm->selectBatsman = true;
    if (BatsmanScript* batsman = BatsmanScript::SharedInstance()) batsman->setBatsManDetailsObject();
    if (BowlerScript* bowler = BowlerScript::SharedInstance()) bowler->SetBowlerDetailsObject();
    if (state == INGAME_STATES::SET_ZCT) mvz::prefs().setInt("DifficultyIndex", 1);
    stopFrontEndDelays(gm);
    setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
}

// ---- the other steps of a match ---------------------------------------------------

void InGamecontroller::enterFlowState(INGAME_STATES state) {
    GameManager* gm = GameManager::SharedInstance();
    BowlerScript* bowler = BowlerScript::SharedInstance();
    BatsmanScript* batsman = BatsmanScript::SharedInstance();
    switch (state) {
        case INGAME_STATES::SHOW_ENTIRE_GROUND_VIEW:
            _instance.clear();
            isDisplayHud = false;
            setTeamTextures();
            camera(CAMERA_TYPES::SHOW_ENTIRE_GROUND_VIEW);
            break;
        case INGAME_STATES::TOSS_SCREEN:
            isDisplayHud = false;
            camera(CAMERA_TYPES::TOSS_CAMERA);
            break;
        case INGAME_STATES::TOSS_RESULT:
            stopCoroutine = false;
            startCoroutine("setCurrentInGameStateAfterDelay",
                           setCurrentInGameStateAfterDelay(INGAME_STATES::START_BATSMAN_SELECT_SCREEN, 4.0f));
            break;
        case INGAME_STATES::TARGET_SCREEN:
            isDisplayHud = false;
            if (gm != nullptr && gm->isPlayingQuickChallenges) {
                TotalOversToPlay = mvz::prefs().getInt(DataPrefix + "TotalOversToPlay");
            } else {
                SetDifficulty();
                DrawTargetRuns(mvz::prefs().getInt(DataPrefix + "TotalOversToPlay"));
            }
            break;
        case INGAME_STATES::START_BATSMAN_SELECT_SCREEN:
            if (gm != nullptr) gm->selectBatsman = true;
            showPlayerSelectScreenAtStart = true;
            GameStates::SetCurrent_State_TO(GAME_STATE::START_BATSMAN_SELECT_SCREEN);
            break;
        case INGAME_STATES::BATSMAN_ENTERING_GROUND:
            if (mvz::time().timeScale() != 1.0f && gm != nullptr) gm->setTimeScale(1.0f);
            _instance.clear();
            stadiumToOrigin();
            if (batsman != nullptr) {
                batsman->BatsmanObject.reset();
                batsman->RunnerObject.reset();
            }
            if (gm != nullptr) gm->isShow_Zct_LiveScore = false;
            setTeamTextures();
            ActivateBatsMen();
            camera(CAMERA_TYPES::BATSMAN_ENTRING_GROUND_CAMERA);
            if (gm != nullptr && (gm->isPlayingWeekly_Tournament || gm->isPlayingZCT)) break;
            if (gm != nullptr) gm->selectBowler = true;
            banner(BANNERS::BANNER_OPENING_BATSMEN);
            isDisplayHud = false;
            showPlayerSelectScreenAtStart = false;
            clearActorsAutoPlay();
            break;
        case INGAME_STATES::BATSMAN_EXIT_GROUND: {
            if (gm != nullptr) gm->isShow_Zct_LiveScore = false;
            if (BallScript* ball = BallScript::SharedInstance()) ball->setBallVelocitToZero();
            batsmanState(BATSMAN_STATES::EXIT_GROUND);
            camera(CAMERA_TYPES::EXIT_GROUND_CAMERA);
            isDisplayHud = false;
            if (bowler != nullptr && bowler->BowlerObject) setOverDetails();
            if (gm != nullptr && (gm->isPlayingWeekly_Tournament || gm->isPlayingZCT)) {
                gm->selectBatsman = true;
                if (mvz::prefs().getInt(DataPrefix + "isPlayerBatting") == 1) {
                    GameStates::SetCurrent_State_TO(GAME_STATE::BATSMAN_SELECT_SCREEN);
                    if (bowler != nullptr) bowler->SetBowlerDetailsObject();
                }
                if (batsman != nullptr) batsman->isBatsManOut = false;
                mvz::prefs().setInt(batsManOutKey(), 0);
                stopFrontEndDelays(gm);
                setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
            } else if (gm != nullptr) {
                banner(BANNERS::BANNER_BATSMAN_DETAILS);
                if (batsman != nullptr && batsman->BatsmanObject && batsman->BatsmanObject->BatsmanRuns != 0) {
                    effect(EFFECTS::NONE);
                }
                gm->setGameStateAfter(GAME_STATE::BATSMAN_SELECT_SCREEN, 5.0f);
            }
            const bool goesOn = NoOfOversDone < TotalOversToPlay && WicketCount <= 9 &&
                                (!inningChange || CurrentMatchRuns < TargetRuns);
            if (!goesOn) {
                if (inningChange && CurrentMatchRuns >= TargetRuns) MatchEnd = false;
                CheckGameStatus();
            }
            break;
        }
        case INGAME_STATES::BATSMAN_DISSAPOINTMENT_STATE:
            resetPlayers();
            batsmanState(BATSMAN_STATES::DISSAPOINTMENT);
            camera(CAMERA_TYPES::DISSAPOINTMENT_Camera);
            isDisplayHud = false;
            break;
        case INGAME_STATES::SHOW_CHEERS_GIRLS:
            CheerGirls::StartCheerGirls();
            camera(CAMERA_TYPES::SHOW_CHEERS_GIRLS);
            isDisplayHud = false;
            break;
        case INGAME_STATES::INNING_END:
            if (bowler != nullptr && bowler->BowlerObject) setOverDetails();
            stopCoroutine = true;
            stopAllCoroutines();
            stopFrontEndDelays(gm);
            batsmanState(BATSMAN_STATES::IDLE_STAND);
            effect(EFFECTS::NONE);
            if (Umpire* umpire = Umpire::SharedInstance()) {
                umpire->setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
                umpire->stopCoroutine = true;
                umpire->cancelInvoke();
                umpire->stopAllCoroutines();
            }
            break;
        case INGAME_STATES::MATCH_END:
            if (gm != nullptr) {
                gm->OverChange = false;
                gm->stopAllCoroutine = true;
                gm->stopAllCoroutines();
            }
            batsmanState(BATSMAN_STATES::IDLE_STAND);
            effect(EFFECTS::NONE);
            mvz::engine().loadScene("MainMenu");
            break;
        case INGAME_STATES::TUTORIAL_BATTING:
        case INGAME_STATES::TUTORIAL_BOWLING:
        case INGAME_STATES::TUTORIAL_FUNMODE:
            enterTutorial(state);
            break;
        case INGAME_STATES::SET_FUN_MODE:
            stadiumToOrigin();
            enterSetFunMode();
            break;
        case INGAME_STATES::RESET_FUN_MODE:
            enterResetFunMode();
            break;
        default:
            break;
    }
}

// Handlers whose screens and buttons are drawn by their own modules.
void InGamecontroller::SaveData_GameModeState() {}
void InGamecontroller::showEntireGroundView() {}
void InGamecontroller::TossScreen() {}
void InGamecontroller::TossResult() {}
void InGamecontroller::dissapointMent() {}
void InGamecontroller::ExitGround() {}
void InGamecontroller::EnteringGroundState() {}
void InGamecontroller::TargetScreeen() {}
void InGamecontroller::showCheerGirls() {}
void InGamecontroller::bowlerSelectScreen() {}
void InGamecontroller::batsmanSelectScreen() {}
void InGamecontroller::startBatsMenSelectScreen() {}
void InGamecontroller::inningEnd() {}
void InGamecontroller::matchEnd() {}
void InGamecontroller::SetWeekleyTournament() {}
void InGamecontroller::SetZCT() {}
