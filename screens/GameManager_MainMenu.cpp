// The main menu, the "Play Live" popup, the hit-and-score sub-menu, the
// insufficient-coins popup, the per-frame routine of the game-wide object and
// the notice plates that slide in at the bottom edge.
#include <iterator>
#include <string>

#include "online/PluginManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Saturating.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "screens/FrontEndDrawing.h"
#include "shell/GUIManager.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/IGameLoading.h"
#include "shell/MySound.h"
#include "shell/NoticePlate.h"
#include "shell/gui.h"

namespace {

// The menu scene's ground model, held weakly: empty once that scene is gone.
mvz::Handle<mvz::GameObject> menuGround;

const glm::vec4& white() { return frontend::kWhite; }

// Gate A: no exit popup, no message popup and no "Play Live" popup.
bool gateA(const GameManager& gm) {
    // With no GUIManager object the exit popup counts as closed, so the gate then rests on the
    // message popup and the "Play Live" popup alone.
    const GUIManager* driver = GUIManager::SharedInstance();
    const bool exitPopup = driver != nullptr && driver->store_popup_exit;
    return !exitPopup && GameManager::currentPopUp() == POP_TYPE::NONE && !gm.isShowPlayLive_PopUp;
}

// Gate B: no "Play Live" popup.
bool gateB(const GameManager& gm) { return !gm.isShowPlayLive_PopUp; }

// The flags are kept per mode: prefix "Q" reads "QisShowGameSaveDataPopup" and "QFistSaveData",
// and both must hold 1 before a resume is offered.
bool savedMatchOffered(const std::string& prefix) {
    auto& prefs = mvz::prefs();
    return prefs.getInt(prefix + "isShowGameSaveDataPopup") == 1 && prefs.getInt(prefix + "FistSaveData") == 1;
}

// The quick-match entry shared by the menu button and the Return key: the
// resume offer of a saved match, or a fresh set-up. True when it went on to
// a fresh set-up.
bool enterQuickMatch(GameManager& gm) {
    // Set ahead of the saved-match test, so the prefix is "Q" on both ways out, the resume popup
    // as well as the fresh set-up.
    gm.DataPrefix = "Q";
    if (savedMatchOffered("Q")) {
        mvz::prefs().setInt("QuickMatchSelected", 1);
        GameStates::SetCurrent_State_TO(GAME_STATE::GAMEDATASAVE_POPUP);
        gm.isPlayingQuickChallenges = false;
        return false;
    }
    // A fresh set-up clears what an earlier mode may have left behind, since this object outlives
    // a match. The weekly flag exists twice, as a field and as a stored key, and both are cleared
    // here so that they agree.
    gm.isInsufficientBal2 = false;
    gm.IngameFlag = false;
    gm.isFallbackAdPlayedForFreeCoins = false;
    gm.isFunMode = false;
    gm.isPlayingWeekly_Tournament = false;
    gm.isgatchGame = false;
    gm.isPlayingQuickChallenges = false;
    mvz::prefs().setInt("isPlayingWeekly_Tournament", 0);
    gm.isPlayingZCT = false;
    gm.ResetBets();
    return true;
}

// The fun-mode entry of the menu button (fromMenu) and of the sub-menu.
void enterFunMode(GameManager& gm, bool fromMenu) {
    // These flags are cleared on both paths, also when the resume popup opens. isPlayingLive is
    // touched only when the call comes from the main menu.
    gm.isFallbackAdPlayedForFreeCoins = false;
    gm.isPlayingQuickChallenges = false;
    if (fromMenu) gm.isPlayingLive = false;
    gm.DataPrefix = "H";
    // An offered save ends the routine here: the mode flags below keep their values, and no match
    // is set up or loaded until the popup has been dealt with.
    if (savedMatchOffered("H")) {
        GameStates::SetCurrent_State_TO(GAME_STATE::GAMEDATASAVE_POPUP);
        return;
    }
    gm.isPlayingWeekly_Tournament = false;
    mvz::prefs().setInt("isPlayingWeekly_Tournament", 0);
    gm.isPlayingTournament = false;
    gm.isInsufficientBal2 = false;
    gm.isPlayingZCT = false;
    gm.isPlayingQuickChallenges = false;
    gm.IngameFlag = false;
    gm.isgatchGame = false;
    if (fromMenu) gm.isPlayingLive = false;
    // Comes last because it writes its keys under DataPrefix, "H" by now, and ends by loading the
    // match scene, with the flags above saved on the way.
    gm.setFunModeParameters();
}

// One step of a notice plate: rise 4 units a pass to above PlateMovement,
// hold 3 s of game time, sink 4 units a pass, then clear its flag.
void slidePlate(GameManager& gm, bool* flag) {
    // Every plate works on the same offset, direction and start time; only the flag handed in
    // tells which notice is cleared at the end of the slide.
    NoticePlate::step({gm.PlateOffset, gm.PlateMovement, gm.reverse, gm.StartTime}, mvz::time().time(), flag);
}

}  // namespace

void GameManager::MainMenu() {
    // In prediction mode the whole pass is skipped: nothing is drawn, no button is read and the
    // menu music is not asked for.
    if (isPredictionMode) return;

    showSplash = false;
    ispreviousState_T20LeaderBoard = false;
    SetGameLevel();

    // The ground model behind the menu belongs to the menu scene, which is
    // built again on every return from a match while this object lives on:
    // a ground that has gone is looked up anew (every pass until found).
    if (!menuGround || GroundObject != menuGround.get()) {
        // Both are emptied before the search, so a failed search leaves no pointer to a destroyed
        // object and the test above is true again on the next pass.
        GroundObject = nullptr;
        menuGround = nullptr;
        // Inactive objects are searched too, because the ground may be switched off when it is
        // found; it is switched on straight after.
        if (mvz::GameObject* ground = mvz::engine().findIncludingInactive("BRIT OVAL")) {
            GroundObject = ground;
            menuGround = ground;
            GroundObject->setActive(true);
        }
    }

    if (IGameLoading* overlay = IGameLoading::loadingManager()) overlay->SetLoader(false);
    if (mvz::Camera* camera = mvz::Camera::main()) {
        // Asked for on every pass, not only on entry. LoadLevel stops the music with the same clip
        // and the main camera's transform, so a change to either argument must be made in both
        // places.
        MySound::playSound(SOUND_CLIP::MAIN_MENU, &camera->transform(), true);
    }
    // Takes back the flag that LoadLevel raised for the scene change that led here.
    isLoading = false;

    // Drawing runs from back to front, so this full 960 x 640 picture has to come before
    // everything else or it would cover it.
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_MENU_BG);
    frontend::drawCoinStrip(Total_Coins);

    // The button stands left of the gate on purpose: the call also draws it. With the operands
    // swapped, the short circuit would make the button vanish whenever a popup closes the gate.
    // The same order is kept for the other gated buttons.
    if (gui::Button(868, 548, 84, 85, IMAGE_TYPE::BTN_ABOUT_US_NORMAL, IMAGE_TYPE::BTN_ABOUT_US_ACTIVE) &&
        gateA(*this)) {
        GameStates::SetCurrent_State_TO(GAME_STATE::ABOUT_US);
    }
    gui::DrawTexture(450, -10, 164, 280, IMAGE_TYPE::MVZ_LOGO);
    gui::DrawTexture(400, 100, 683, 480, IMAGE_TYPE::PLAYER_MENU);
    if (gui::Button(23, 550, 84, 85, IMAGE_TYPE::BTN_HELP_NORMAL, IMAGE_TYPE::BTN_HELP_ACTIVE) && gateA(*this)) {
        GameStates::SetCurrent_State_TO(GAME_STATE::HELP);
        helpCount = 0;
    }
    // Uses the looser gate, so an open exit or message popup does not block this button; only the
    // "Play Live" popup does.
    if (gui::Button(775, 550, 84, 85, IMAGE_TYPE::BTN_WATCH_VIDEO_NORMAL, IMAGE_TYPE::BTN_WATCH_VIDEO_ACTIVE) &&
        gateB(*this)) {
        if (PluginManager* plugins = PluginManager::SharedInstance()) plugins->ShowRewarded();
    }
    if (gui::Button(870, 5, 84, 85, IMAGE_TYPE::BTN_SETTINGS_NORMAL, IMAGE_TYPE::BTN_SETTINGS_ACTIVE) &&
        gateA(*this)) {
        GameStates::SetCurrent_State_TO(GAME_STATE::SETTINGS);
    }
    if (gui::Button(123, 550, 84, 85, IMAGE_TYPE::BTN_STORE_NORMAL, IMAGE_TYPE::BTN_STORE_ACTIVE) &&
        gateA(*this)) {
        GameStates::SetCurrent_State_TO(GAME_STATE::STORE);
    }
    if (gui::Button(223, 550, 84, 85, IMAGE_TYPE::BTN_ACHIEVMENT_NORMAL, IMAGE_TYPE::BTN_ACHIEVMENT_ACTIVE) &&
        gateA(*this)) {
        GameStates::SetCurrent_State_TO(GAME_STATE::ACHIEVEMENTS);
    }
    if (gui::Button(80, 164, 309, 70, IMAGE_TYPE::BTN_QUICK_MATCH_NORMAL, IMAGE_TYPE::BTN_QUICK_MATCH_ACTIVE) &&
        gateA(*this)) {
        isPlayingLive = false;
        // On false, enterQuickMatch has already switched to the resume popup, and setting
        // SELECT_TEAM as well would replace that popup at once.
        if (enterQuickMatch(*this)) GameStates::SetCurrent_State_TO(GAME_STATE::SELECT_TEAM);
    }
    if (gui::Button(140, 326, 305, 69, IMAGE_TYPE::BTN_FUN_N_EARN_NORMAL, IMAGE_TYPE::BTN_FUN_N_EARN_ACTIVE) &&
        gateB(*this)) {
        enterFunMode(*this, true);
    }
    if (gui::Button(110, 243, 306, 72, IMAGE_TYPE::BTN_QUICKCHALLENGE_NORMAL,
                    IMAGE_TYPE::BTN_QUICKCHALLENGE_ACTIVE) &&
        gateA(*this)) {
        // Only flags are set here. The "QC" prefix, the opponent and the match keys follow later,
        // in Quick_Challenge_Mode.
        isPlayingLive = false;
        isgatchGame = false;
        isPlayingQuickChallenges = true;
        GameStates::SetCurrent_State_TO(GAME_STATE::SELECT_TEAM_TOUR);
    }
    {
        // The prediction contest's entry is shown greyed and cannot be pressed.
        mvz::Gui& g = mvz::gui();
        // The enabled switch belongs to the whole GUI, not to one button. The old value is saved
        // and put back, rather than forced to true, so controls drawn later keep the state they
        // had.
        const bool wasEnabled = g.enabled();
        g.setEnabled(false);
        gui::Button(170, 405, 306, 70, IMAGE_TYPE::BTN_WEEKLY_TOUR_NORMAL, IMAGE_TYPE::BTN_WEEKLY_TOUR_ACTIVE);
        g.setEnabled(wasEnabled);
    }

    // Each plate is drawn at its present offset and moved afterwards. When the slide ends, the
    // move clears the flag, so the block is skipped from the next pass on.
    if (isInsufficientBal2) {
        frontend::drawNoticePlate(138, PlateOffset, "");
        moveBannerForWeekly();
    }
    if (isNotAllowToPlay_ZCT) {
        frontend::drawNoticePlate(261.5f, PlateOffset, "You already finished with today's ZCT Match");
        moveBannerZCT();
    }
    if (isInsufficientBal) {
        frontend::drawNoticePlate(261.5f, PlateOffset,
                        isPlayingWeekly_Tournament ? "You Need To Have Mininum 5000 Coins To Play Weekly Tournament"
                                                   : "You need minimum 5000 coins to participate ");
        moveBanner();
        // Set on every pass that shows this plate, including the one in which moveBanner clears
        // isInsufficientBal, so it stays true after the plate has gone.
        isInsufficientBal_New = true;
    }

    // Drawn last so that it lies over the menu. While it is open both gates are false, and the
    // menu buttons beneath it do nothing.
    if (isShowPlayLive_PopUp) ShowPlayLive_PopUp();
}

void GameManager::ShowPlayLive_PopUp() {
    // Read anew on every pass, so a changed date shows while the popup is open. The fixed text
    // stands in when no date has been stored.
    matchDate = mvz::prefs().getString("matchDate", "5 May 2019 at 7:30 PM IST");
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_TRANSPERANCY);
    gui::DrawTexture(78, 120, 796, 427, IMAGE_TYPE::TEX_PLAYLIVE_POPUP_BG);
    gui::Label(175, 185, 670, 208,
               "Click 'Play Live' button to Play live during MVZ played Matches!! Predict & Win Cool MVZ "
               "Merchandise \n\nNext MVZ Match : " +
                   matchDate,
               28, frontend::toVec4(myOrangeColor));
    if (gui::Button(420, 390, 162, 79, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE)) {
        // Closing is no more than clearing the flag: MainMenu stops drawing the popup on the next
        // pass, and the flag no longer holds the gates shut.
        isShowPlayLive_PopUp = false;
    }
}

void GameManager::Hit_N_Score_Sub_Menu() {
    // The back key takes the Back button below.
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(94, 98, 776, 410, IMAGE_TYPE::TEX_FUNNEARN_BG);
    if (gui::Button(525, 213, 237, 206, IMAGE_TYPE::BTN_HITNSCORE_NORMAL, IMAGE_TYPE::BTN_HITNSCORE_ACTIVE)) {
        // Passing false leaves isPlayingLive as it is. The return matters because the call may
        // already have started a scene change, and the buttons below should not act in the same
        // pass.
        enterFunMode(*this, false);
        return;
    }
    if (gui::Button(200, 214, 217, 206, IMAGE_TYPE::BTN_SPINTOWIN_NORMAL, IMAGE_TYPE::BTN_SPINTOWIN_ACTIVE)) {
        isPlayingQuickChallenges = false;
        isFallbackAdPlayedForFreeCoins = false;
        GameStates::SetCurrent_State_TO(GAME_STATE::SPIN_TO_WIN);
        return;
    }
    if (gui::Button(48, 542, 162, 83, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE)) {
        frontend::returnToMainMenu(*this);
    }
}

void GameManager::InsufficientBal_PopUp() {
    gui::DrawTexture(75, 170, 807, 352, IMAGE_TYPE::TEX_POP_UP_BG);
    // The order decides when several flags are set: with isInsufficientBal1 and the weekly flag
    // both true, the 1000-coin text is shown.
    const char* text = isInsufficientBal1           ? "You Need To Have Mininum 1000 Coins To Play Tournament "
                       : isPlayingWeekly_Tournament ? "You Need To Have Mininum 5000 Coins To Play Weekly Tournament"
                                                    : "You Need To Have Mininum 5000 Coins To Play Live ";
    gui::Label(200, 278, 520, 60, text, 28, white(), mvz::TextAnchor::MiddleCenter);
    // Both results are stored before they are tested. Written directly into the || below, a press
    // on the first button would leave the second undrawn for that pass.
    const bool freeCoins = gui::Button(535, 455, 180, 39, IMAGE_TYPE::BTN_STORE_GETFREE_COINS_NORMAL,
                                       IMAGE_TYPE::BTN_STORE_GETFREE_COINS_ACTIVE);
    const bool close = gui::Button(840, 174, 38, 37, IMAGE_TYPE::BTN_NORMAL_HITPLAY_CLOSE_SYMBOL,
                                   IMAGE_TYPE::BTN_ACTIVE_HITPLAY_CLOSE_SYMBOL);
    if (freeCoins || close) frontend::returnToMainMenu(*this);
}

void GameManager::None() {}

void GameManager::Update() {
    // Only the object registered as current does the per-frame work, so a second GameManager
    // cannot handle the same key press again.
    if (current != this) return;

    // The settings-panel slide; nothing starts one, so it rests at -1.
    if (moveOut == 0) {
        setX -= 100.0f;
        if (setX <= -724.0f) {
            setX = -724.0f;
            moveOut = -1;
        }
    } else if (moveOut == 1) {
        setX += 100.0f;
        if (setX > 0.0f) setX = 0.0f;
    }

    // The Return key starts a quick match, from the main menu only: anywhere
    // else it would rewrite the running mode's prefix and flags mid-match.
    if (mvz::input().keyUp(mvz::Key::Return) && GameStates::currentState == GAME_STATE::MAIN_MENU &&
        !isPredictionMode) {
        // False means that the resume popup has been opened, so neither of the states below may
        // replace it.
        if (!enterQuickMatch(*this)) return;
        // Exactly 100 coins is enough; 99 leads to the popup.
        if (Total_Coins >= 100) {
            GameStates::SetCurrent_State_TO(GAME_STATE::SELECT_TEAM);
        } else {
            isInsufficientBal1 = false;
            isInsufficientBal2 = false;
            GameStates::SetCurrent_State_TO(GAME_STATE::INSUFFICIENT_POPUP);
        }
    }
}

// This and the next three differ only in the flag they clear. They share one plate position, so a
// plate starts from wherever the last slide left it.
void GameManager::moveBanner() { slidePlate(*this, &isInsufficientBal); }
void GameManager::moveBanner1() { slidePlate(*this, &isInsufficientBal1); }
void GameManager::moveBannerForWeekly() { slidePlate(*this, &isInsufficientBal2); }
void GameManager::moveBannerZCT() { slidePlate(*this, &isNotAllowToPlay_ZCT); }

void GameManager::moveBannerZCT_LiveScore() {
    // Only rises, with no hold, no sinking and no flag to clear. The test comes before the step,
    // so the plate can end up to 4 units above PlateMovement: with a limit of 50, an offset of 48
    // becomes 52 and stays there.
    if (PlateOffset <= PlateMovement && !reverse) PlateOffset += 4.0f;
}

// Covers the three coin notices only. The ZCT notice, isInsufficientBal_New and the plate position
// keep their values.
void GameManager::ResetBannerFlags() {
    isInsufficientBal = false;
    isInsufficientBal1 = false;
    isInsufficientBal2 = false;
}

void GameManager::DrawPowerStrip() {
    auto& prefs = mvz::prefs();
    // The totals are read from the store on each call and overwrite the fields, so a total changed
    // in memory must be saved before the strip is drawn or the change is lost.
    Total_Coins = prefs.getInt("Initial_coin");
    Total_PowerUp = prefs.getInt("Total_PowerUp");
    Total_Runs = prefs.getInt("Total_Runs");
    Weekly_Total_PowerUp = prefs.getInt("WTotal_PowerUp");
    // The name has two forms: with an argument it sets the total, and without one, as below, it
    // returns it.
    Weekly_Tournament_TotalRuns(prefs.getInt("Weekly_Tournament_TotalRuns"));
    ZCT_TotalRuns = prefs.getInt("ZCT_TotalRuns");
    ZCT_Total_PowerUp = prefs.getInt("ZCTTotal_PowerUp");
    gui::DrawTexture(498, 0, 681, 42, IMAGE_TYPE::TEX_STRIP_POWERUP);
    // ZCT is tested ahead of the weekly tournament, here and for the power-ups. Its run figure is
    // that of the current match, while the other modes show a running total.
    const int runs = isPlayingZCT                 ? prefs.getInt("ZCTCurrentMatchRunsSET")
                     : isPlayingWeekly_Tournament ? Weekly_Tournament_TotalRuns()
                                                  : Total_Runs;
    const int powerUps = isPlayingZCT ? ZCT_Total_PowerUp : isPlayingWeekly_Tournament ? Weekly_Total_PowerUp
                                                                                        : Total_PowerUp;
    gui::Label(554, 9, 200, 50, std::to_string(runs), 20, white());
    gui::Label(698, 9, 200, 50, std::to_string(powerUps), 20, white());
    gui::Label(695, -2, 250, 50, std::to_string(Total_Coins), 20, white(), mvz::TextAnchor::MiddleCenter);
    // Quick challenges show a fixed 10 in place of the player's level.
    gui::Label(931, 9, 250, 50, std::to_string(isPlayingQuickChallenges ? 10 : Total_level), 20, white());
}

void GameManager::GetTotal_Level() {
    auto& prefs = mvz::prefs();
    Total_Runs = prefs.getInt("Total_Runs");
    // The level bands from 2 up: the highest run total of each band's lower
    // edge; a total exactly on an edge, or below 100, writes nothing.
    static const int kEdges[] = {100, 200, 300, 400, 500, 700, 900, 1100, 1300, 1500, 1800, 2100, 2400, 2700};
    // Zero stands for "write nothing" and is never stored as a level.
    int level = 0;
    // The edges rise, so the last one passed decides. 250 runs pass 100 (level 2) and 200 (level
    // 3) and end at 3. Exactly 200 first gives 2, then the equal test puts it back to 0. Above
    // 2700 the result is 15.
    for (int i = 0; i < static_cast<int>(std::size(kEdges)); ++i) {
        if (Total_Runs > kEdges[i]) level = i + 2;
        if (Total_Runs == kEdges[i]) level = 0;
    }
    if (level > 0) prefs.setInt("Total_level", level);
    // Read back even when nothing was written, so on an edge or below 100 the field takes the
    // level stored earlier.
    Total_level = prefs.getInt("Total_level");
}

void GameManager::GetTotalRuns_isBattingBowling() {
    // When the player is not batting, his own runs are one less than the target he set: a target
    // of 151 adds 150. The subtraction is done in 64 bits so it cannot overflow. Each call adds
    // again, so it must run once per match.
    mvz::addSaturating(Total_Runs, isPlayerBatting ? CurrentMatchRuns : std::int64_t{TargetRuns} - 1);
}

void GameManager::GetAchievementsStar() {
    static const char* const kStars[] = {"One Star Rated", "Two Star Rated", "Three Star Rated"};
    // The range test protects the array index: 2 stars reads entry 1, while 0 or 4 stars draws
    // nothing.
    if (StarCount >= 1 && StarCount <= 3) gui::Label(10, 20, 200, 200, kStars[StarCount - 1]);
}
