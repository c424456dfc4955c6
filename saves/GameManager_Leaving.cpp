// Leaving a running match for the main menu (the back key's confirmation and
// the pause menu's), and the resets that clear a mode's in-match snapshot.
#include <exception>
#include <string>

#include "field/Umpire.h"
#include "match/InGamecontroller.h"
#include "online/PluginManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/store/PrefStore.h"
#include "play/BallIndicatorScript.h"
#include "play/BowlerScript.h"
#include "saves/SavedMatch.h"
#include "screens/FrontEndDrawing.h"
#include "screens/HelpViewer.h"
#include "screens/InMatchScreens.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/IGameLoading.h"
#include "shell/MySound.h"
#include "shell/gui.h"

namespace {

mvz::PrefStore& prefs() { return mvz::prefs(); }

// The deliveries of the over, one key each, go before their count is cleared.
void deleteBallList(const std::string& X) {
    mvz::PrefStore& p = prefs();
    const int count = p.getInt(X + "BallsTypeList.Count");
    for (int i = 0; i < count && i <= savedmatch::kMaxDeliveriesInOver; ++i) {
        p.deleteKey(X + "BallsTypeList.ToString()" + std::to_string(i));
    }
}

void zero(const std::string& X, std::initializer_list<const char*> names) {
    for (const char* name : names) prefs().setInt(X + name, 0);
}

// The end both resets share, in their order: the run rate, the chase, the
// over's ball list (its entries deleted before their count is cleared), the
// counters' copies and the role copies.
void clearRatesBallsAndRoles(const std::string& X) {
    mvz::PrefStore& p = prefs();
    p.setFloat(X + "RunRate", 0.0f);
    zero(X, {"runsRequireToWin", "ballsRemaining"});
    deleteBallList(X);
    zero(X, {"BallsTypeList.Count", "TotalGameExtrasSET", "NoOfOversDoneSET", "goodBallCntSET", "NoOfBallsThrownSET",
             "OverExtrasSET"});
    p.setFloat(X + "RunRateSET", 0.0f);
    zero(X, {"isBattingOnlySET", "isBowlingOnlySET", "isBattingBowlingSET"});
}

// The game runs at its normal speed again, whatever slowed or stopped it.
void normalTimeScale(GameManager& gm) {
    gm.setTimeScale(1.0f);
    gm.TimeScale = 1.0f;
    mvz::time().setTimeScale(1.0f);
}

// Writes the running match, both halves, with its offer flag, in one flush.
// A failure of any part is logged and the way to the menu goes on.
void saveMatchBeingLeft(GameManager& gm, const std::string& offerKey, bool weeklyOrLeague) {
    try {
        InGamecontroller* match = InGamecontroller::SharedInstance();
        if (match != nullptr) {
            savedmatch::offer(offerKey);
            // The over is counted first, so that the records carry its figures.
            match->writeLeavingSnapshot();
            if (weeklyOrLeague) {
                gm.W_SaveData();
            } else {
                gm.SaveData();
            }
        }
        gm.SavePlayerDataToServer();
        if (match != nullptr) savedmatch::commit("match being left");
    } catch (const std::exception& e) {
        mvz::logError(std::string("Exception Occur: ") + e.what());
    } catch (...) {
        mvz::logError("Exception Occur");
    }
}

// The match scene goes; the main menu comes, without the scene-change saves.
void leaveForMainMenu(GameManager& gm) {
    inmatch::cancelPendingDelays(gm);
    frontend::returnToMainMenu(gm);
    destroyHelpViewer();
    mvz::engine().loadScene("MainMenu");
}

}  // namespace

// ---- resets --------------------------------------------------------------------

void GameManager::resetnormalPrefs(const std::string& X) {
    zero(X, {"isShowGameSaveDataPopup", "FistSaveData", "isPlayerBattingSET", "TotalOversToPlay", "TotalOversToPlaySET",
             "CurrentMatchRuns", "CurrentMatchRunsSET", "TargetRuns", "TargetRunsSET", "WicketCount", "WicketCountSET",
             "TotalWicketCountSET", "TotalGameExtras", "NoOfOversDone", "goodBallCnt", "NoOfBallsThrown", "inningChange",
             "MatchEnd", "OverExtras"});
    clearRatesBallsAndRoles(X);
}

void GameManager::ResetNormalMatchPrefs() {
    if (prefs().getInt("isLoginAsGuest") != 1 && IngameFlag) {
        resetnormalPrefs(DataPrefix);
        return;
    }
    for (const char* X : {"Q", "T", "H"}) {
        resetnormalPrefs(X);
        prefs().setInt("ShowTournamentTeamSelectScreen", 0);
    }
}

void GameManager::ResetWeeklyMatchPrefs() {
    const std::string X = isPlayingWeekly_Tournament ? "W" : "ZCT";
    if (X == "W") zero("W", {"CurrentMatchRuns", "CurrentMatchRunsSET"});
    zero(X, {"TargetRuns", "TargetRunsSET", "WicketCount", "WicketCountSET", "TotalWicketCountSET", "TotalGameExtras",
             "NoOfOversDone", "goodBallCnt", "NoOfBallsThrown", "inningChange", "OverExtras"});
    clearRatesBallsAndRoles(X);
}

// ---- leaving a match -------------------------------------------------------------

void GameManager::GoTOMainMenu() {
    normalTimeScale(*this);
    isPop = false;
    saveMatchBeingLeft(*this, DataPrefix + "isShowGameSaveDataPopup", isPlayingWeekly_Tournament || isPlayingZCT);
    gui::isBackKeyPressed = false;
    gui::backKeycount = 0;
    mainMenuPopupFrame = -2;
    leaveForMainMenu(*this);
}

void GameManager::GoTO_Main_Menu_Popup() {
    // Opened in this pass: only the press that opened it counts, not the
    // presses made before on this or other screens.
    const std::int64_t frame = mvz::time().frameCount();
    if (mainMenuPopupFrame != frame - 1 && mainMenuPopupFrame != frame) gui::backKeycount = 1;
    mainMenuPopupFrame = frame;

    isPop = true;
    mvz::gui().setEnabled(true);
    mvz::gui().setDepth(-10);
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_QUIT_GAME_BG);
    gui::Label(285, 140, 390, 280, "DO YOU WANT TO RETURN \nTO\nMAIN MENU?", 24, frontend::kWhite,
               mvz::TextAnchor::MiddleCenter);
    if (gui::Button(420, 345, 152, 68, IMAGE_TYPE::BTN_YES_NORMAL, IMAGE_TYPE::BTN_YES_NORMAL)) {
        GoTOMainMenu();
        return;
    }
    const bool no = gui::Button(420, 415, 152, 68, IMAGE_TYPE::BTN_NO_NORMAL, IMAGE_TYPE::BTN_NO_ACTIVE);
    if (no || gui::backKeycount > 1) {
        setTimeScale(1.0f);
        gui::isBackKeyPressed = false;
        gui::backKeycount = 0;
        mainMenuPopupFrame = -2;
        GameStates::SetCurrent_State_TO(GameStates::currentState);
        isPop = false;
    }
}

void GameManager::Pause_Main_Menu() {
    mvz::gui().setDepth(-10);
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_QUIT_GAME_BG);
    if (isPlayingQuickChallenges) {
        gui::Label(285, 110, 400, 250,
                   "Do you want to return \n\nto main menu? \n\nAll your current data \n\nwill be lost.", 28,
                   frontend::kWhite, mvz::TextAnchor::MiddleCenter);
    } else {
        gui::Label(285, 150, 400, 250, "Do you want to return \n\nto main menu?", 28, frontend::kWhite,
                   mvz::TextAnchor::MiddleCenter);
    }

    if (gui::Button(420, 345, 146, 59, IMAGE_TYPE::BTN_YES_NORMAL, IMAGE_TYPE::BTN_YES_ACTIVE)) {
        normalTimeScale(*this);
        if (IGameLoading* overlay = IGameLoading::loadingManager()) {
            overlay->SetLoader(false);
            overlay->SetLoaderForZCT(false);
        }
        if (InGamecontroller* match = InGamecontroller::SharedInstance()) {
            MySound::StopSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &match->transform());
        }
        if (BallIndicatorScript* indicator = BallIndicatorScript::SharedInstance()) {
            MySound::StopSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &indicator->transform());
        }
        if (BowlerScript* bowler = BowlerScript::SharedInstance()) {
            MySound::StopSound(SOUND_CLIP::CROWD_MEDIUM, &bowler->transform());
        }
        if (Umpire* umpire = Umpire::SharedInstance()) MySound::StopSound(SOUND_CLIP::CROWD_MEDIUM, &umpire->transform());
        inmatch::resumeAudio(*this);

        if (isPlayingWeekly_Tournament) {
            saveMatchBeingLeft(*this, "WisShowGameSaveDataPopup", true);
        } else if (isPlayingZCT) {
            saveMatchBeingLeft(*this, DataPrefix + "isShowGameSaveDataPopup", true);
        } else if (!isPlayingQuickChallenges) {
            saveMatchBeingLeft(*this, DataPrefix + "isShowGameSaveDataPopup", false);
        } else {
            // A quick challenge left this way is lost, as its question says.
            SavePlayerDataToServer();
        }
        if (PluginManager* plugins = PluginManager::SharedInstance()) plugins->ShowInterstitial();
        leaveForMainMenu(*this);
        return;
    }
    if (gui::Button(420, 415, 146, 59, IMAGE_TYPE::BTN_NO_NORMAL, IMAGE_TYPE::BTN_NO_ACTIVE) ||
        gui::isBackKeyPressed) {
        gui::isBackKeyPressed = false;
        GameStates::SetCurrent_State_TO(GameStates::previousState);
    }
}
