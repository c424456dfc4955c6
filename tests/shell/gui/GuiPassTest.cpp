// The GUI pass driver: back-key routing per screen, the exit popup, the
// banner per screen, the loading picture, and the back-key count that every
// screen switch resets.
#include <gtest/gtest.h>

#include <string>

#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "shell/GAME_STATE.h"
#include "shell/gui.h"
#include "play/BallScript.h"
#include "tests/shell/gui/GuiTestSupport.h"
#include "tests/support/MatchBoot.h"

namespace {

using shelltest::FrontEnd;
using shelltest::backKey;

TEST(GuiPass, StartsOnTheMainMenuWithTheExitButton) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    ASSERT_NE(fe.driver, nullptr);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    const mvz::ControlRecord* exit = h.findControl("Exit_button_normal");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->rect, (mvz::Rect{10, 10, 81, 78}));
    EXPECT_EQ(h.findTexture("TEX_QUIT_GAME_BG"), nullptr);
}

TEST(GuiPass, ExitButtonIsOnlyOnTheMainMenuOutsideThePredictionContest) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    GameManager::isPredictionMode = true;
    h.runFrames(1);
    EXPECT_EQ(h.findControl("Exit_button_normal"), nullptr);
    GameManager::isPredictionMode = false;
    GameStates::SetCurrent_State_TO(GAME_STATE::SETTINGS);
    h.runFrames(1);
    EXPECT_EQ(h.findControl("Exit_button_normal"), nullptr);
}

TEST(GuiPass, BackOnTheMainMenuOpensTheExitPopupAndASecondBackClosesIt) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    backKey(h);
    EXPECT_TRUE(fe.driver->store_popup_exit);
    EXPECT_EQ(fe.driver->backkeypresscount, 1);
    EXPECT_FALSE(gui::isBackKeyPressed);
    EXPECT_NE(h.findTexture("TEX_QUIT_GAME_BG"), nullptr);
    EXPECT_NE(h.findTextContaining("Do you want to exit"), nullptr);
    EXPECT_NE(h.findControl("BTN_YES_NORMAL"), nullptr);
    EXPECT_NE(h.findControl("BTN_NO_NORMAL"), nullptr);
    // The screen under the popup draws disabled.
    const mvz::ControlRecord* exit = h.findControl("Exit_button_normal");
    ASSERT_NE(exit, nullptr);

    backKey(h);
    EXPECT_FALSE(fe.driver->store_popup_exit);
    EXPECT_EQ(fe.driver->backkeypresscount, 0);
    h.runFrames(1);
    EXPECT_EQ(h.findTexture("TEX_QUIT_GAME_BG"), nullptr);
}

TEST(GuiPass, ExitButtonOpensThePopupSoTwoBackPressesCloseIt) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    ASSERT_TRUE(h.clickControl("Exit_button_normal"));
    EXPECT_TRUE(fe.driver->store_popup_exit);
    EXPECT_EQ(fe.driver->backkeypresscount, 0);
    backKey(h);
    EXPECT_TRUE(fe.driver->store_popup_exit);
    backKey(h);
    EXPECT_FALSE(fe.driver->store_popup_exit);
}

TEST(GuiPass, NoClosesTheExitPopupAndYesQuits) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    backKey(h);
    ASSERT_TRUE(h.clickControl("BTN_NO_NORMAL"));
    EXPECT_FALSE(fe.driver->store_popup_exit);
    EXPECT_EQ(fe.driver->backkeypresscount, 0);
    EXPECT_FALSE(mvz::engine().quitRequested());

    backKey(h);
    ASSERT_TRUE(fe.driver->store_popup_exit);
    ASSERT_TRUE(h.clickControl("BTN_YES_NORMAL"));
    EXPECT_TRUE(mvz::engine().quitRequested());
}

TEST(GuiPass, YesAsAGuestClearsTheResumeOffers) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    auto& prefs = mvz::prefs();
    ASSERT_EQ(prefs.getInt("isLoginAsGuest"), 1);
    for (const char* key : {"QisShowGameSaveDataPopup", "TisShowGameSaveDataPopup", "HisShowGameSaveDataPopup",
                            "isPlayingTournamentSET", "isFunModeSET"})
        prefs.setInt(key, 1);
    fe.gm->IngameFlag = true;
    backKey(h);
    ASSERT_TRUE(h.clickControl("BTN_YES_NORMAL"));
    for (const char* key : {"QisShowGameSaveDataPopup", "TisShowGameSaveDataPopup", "HisShowGameSaveDataPopup",
                            "isPlayingTournamentSET", "isFunModeSET"})
        EXPECT_EQ(prefs.getInt(key), 0) << key;
    EXPECT_FALSE(fe.gm->IngameFlag);
}

// BackButton: the screen's back button takes the press
// before the driver sees it and goes back to the main menu; BackToLoginType:
// the same, to the login-type screen.
enum class BackOutcome { ExitPopup, ReturnToMenu, StaysPending, BackButton, BackToLoginType };

struct RouteCase {
    GAME_STATE screen;
    BackOutcome outcome;
    bool devHost = false;
};

TEST(GuiPass, BackKeyRoutingPerScreen) {
    const RouteCase cases[] = {
        {GAME_STATE::MAIN_MENU, BackOutcome::ExitPopup},
        {GAME_STATE::LOADING, BackOutcome::StaysPending},
        {GAME_STATE::TRIBUTE_SCREEN, BackOutcome::StaysPending},
        {GAME_STATE::LOGO_SCREEN, BackOutcome::StaysPending},
        {GAME_STATE::MAINMENU_FBLOGIN, BackOutcome::ExitPopup},
        {GAME_STATE::SETTINGS, BackOutcome::BackButton},  // its Cancel
        {GAME_STATE::CUSTOMLOGIN, BackOutcome::BackToLoginType},
        {GAME_STATE::HELP, BackOutcome::BackButton},  // its Close
        // The pause's confirmation goes back to the screen it came from (here the menu).
        {GAME_STATE::PAUSE_TO_MAIN_MENU, BackOutcome::BackButton},
        {GAME_STATE::TERMS, BackOutcome::BackButton},
        // The season details take the press as their Back (to the menu here).
        {GAME_STATE::COMPETITION_DETAILS_SCREEN, BackOutcome::BackButton},
        {GAME_STATE::INGAME, BackOutcome::ReturnToMenu},
        {GAME_STATE::SELECT_TEAM, BackOutcome::BackButton},
        {GAME_STATE::SPLASH_SCREEN, BackOutcome::ReturnToMenu},
        {GAME_STATE::STORE, BackOutcome::BackButton},  // the store's Back, opened from the menu
        // The development host skips the first rule.
        {GAME_STATE::TRIBUTE_SCREEN, BackOutcome::ReturnToMenu, true},
        {GAME_STATE::SETTINGS, BackOutcome::BackButton, true},
        {GAME_STATE::LOADING, BackOutcome::StaysPending, true},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(std::string(GAME_STATE_Name(c.screen)) + (c.devHost ? " (development host)" : ""));
        mvz::GameHarness::Options options;
        options.devHost = c.devHost;
        mvz::GameHarness h(options);
        FrontEnd fe(h);
        GameStates::SetCurrent_State_TO(c.screen);
        // A message popup that only the return-to-menu route clears.
        GameManager::currentPopUp(POP_TYPE::LIVEMATCH_MESSAGE);
        backKey(h);
        switch (c.outcome) {
            case BackOutcome::ExitPopup:
                EXPECT_TRUE(fe.driver->store_popup_exit);
                EXPECT_FALSE(gui::isBackKeyPressed);
                break;
            case BackOutcome::ReturnToMenu:
                EXPECT_FALSE(fe.driver->store_popup_exit);
                EXPECT_TRUE(gui::isBackKeyPressed) << "the confirmation clears the press itself";
                EXPECT_EQ(GameManager::currentPopUp(), POP_TYPE::NONE);
                break;
            case BackOutcome::StaysPending:
                EXPECT_FALSE(fe.driver->store_popup_exit);
                EXPECT_TRUE(gui::isBackKeyPressed);
                EXPECT_EQ(GameManager::currentPopUp(), POP_TYPE::LIVEMATCH_MESSAGE);
                break;
            case BackOutcome::BackButton:
                EXPECT_FALSE(fe.driver->store_popup_exit);
                EXPECT_FALSE(gui::isBackKeyPressed);
                EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
                break;
            case BackOutcome::BackToLoginType:
                EXPECT_FALSE(fe.driver->store_popup_exit);
                EXPECT_FALSE(gui::isBackKeyPressed);
                EXPECT_EQ(GameStates::currentState, GAME_STATE::MAINMENU_FBLOGIN);
                break;
        }
    }
}

// A batting-only quick match played from its start to a ball in flight, then
// the back key: what the player meets under the return-to-menu confirmation.
struct BackInAMatch {
    mvz::GameHarness h;
    InGamecontroller* match = nullptr;

    // The play tap at the pitch, then the computer's run-up until the ball is
    // on its way.
    bool ballInFlight() {
        match = matchboot::battingAtThePitch(&h);
        if (match == nullptr) return false;
        h.runFrames(12);
        h.tap(870, 600);
        for (int i = 0; i < 20 * 60 && match->NoOfBallsThrown == 0; ++i) h.runFrames(1);
        h.runFrames(5);
        return match->NoOfBallsThrown == 1 && match->currentState == INGAME_STATES::READY_TO_PLAY;
    }
    static mvz::Vec3 ball() { return BallScript::SharedInstance()->transform().position(); }
};

// The back key stops the match where it stands, the ball in the air, while the
// confirmation is up: the clock and the ball hold still, the shot buttons stay.
TEST(GuiPass, InAMatchTheBackKeyStopsTheMatchUnderTheConfirmation) {
    BackInAMatch m;
    ASSERT_TRUE(m.ballInFlight());
    const mvz::Vec3 before = m.ball();
    m.h.runFrames(2);
    ASSERT_NE(m.ball(), before) << "the ball flies before the back key";

    backKey(m.h);
    const mvz::Vec3 stopped = m.ball();
    const double clock = mvz::time().time();
    m.h.runFrames(60);
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 0.0f);
    EXPECT_EQ(m.ball(), stopped) << "the ball holds still";
    EXPECT_DOUBLE_EQ(mvz::time().time(), clock) << "the match clock stands";
    EXPECT_EQ(m.match->currentState, INGAME_STATES::READY_TO_PLAY);
    EXPECT_NE(m.h.findControl("BTN_RH_MID_NORMAL"), nullptr) << "the shot buttons are still drawn";
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME) << "the match screen stays under the confirmation";
    EXPECT_TRUE(gui::isBackKeyPressed) << "the confirmation owns the press until it answers it";
}

TEST(GuiPass, BannerIsShownOnItsScreensAndHiddenOnAllOthers) {
    struct Case { GAME_STATE screen; bool shown; };
    const Case cases[] = {
        {GAME_STATE::LOADING, true},        {GAME_STATE::HELP, true},
        {GAME_STATE::SETTINGS, true},       {GAME_STATE::PAUSE_MENU, true},
        {GAME_STATE::PLAY_MODE, true},
        {GAME_STATE::MAIN_MENU, false},     {GAME_STATE::INGAME, false},
        {GAME_STATE::DISCLAIMER, false},    {GAME_STATE::STORE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GAME_STATE_Name(c.screen));
        mvz::GameHarness h;
        FrontEnd fe(h);
        GameStates::SetCurrent_State_TO(c.screen);
        auto& log = mvz::logger();
        log.setDebugEnabled(true);
        log.clearCapture();
        h.runFrames(3);
        EXPECT_EQ(log.countCaptured("PluginManager::ShowBanner"), c.shown ? 3u : 0u);
        EXPECT_EQ(log.countCaptured("PluginManager::HideBanner"), c.shown ? 0u : 3u);
    }
}

TEST(GuiPass, LoadingPictureCoversEverythingButTheWelcomeOverlay) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    int welcomed = 0;
    GUIManager::OnWelcome.add([&] { ++welcomed; });
    backKey(h);  // the exit popup is up
    // The main menu itself ends the loading picture, so another screen is shown.
    GameStates::SetCurrent_State_TO(GAME_STATE::NONE);
    fe.gm->isLoading = true;
    h.runFrames(1);
    const auto& cmds = h.drawList().commands;
    ASSERT_FALSE(cmds.empty());
    const mvz::DrawCommand* loading = h.findTexture("TEX_LOADING_SCREEN");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->rect, (mvz::Rect{0, 0, 960, 640}));
    // Same depth as the popup and drawn after it, so it lies in front.
    EXPECT_EQ(&cmds.back(), loading);
    EXPECT_GE(welcomed, 2);
}

TEST(GuiPass, EveryScreenSwitchResetsTheBackKeyCount) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    GameStates::SetCurrent_State_TO(GAME_STATE::GAME_DECISION);  // drops the presses
    backKey(h);
    backKey(h);
    EXPECT_EQ(gui::backKeycount, 2);
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    EXPECT_EQ(gui::backKeycount, 0);
    backKey(h);
    EXPECT_EQ(gui::backKeycount, 1) << "the press that opens the confirmation counts one";
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    EXPECT_EQ(gui::backKeycount, 0) << "also a switch to the screen already shown";
}

TEST(GuiPass, DisplayMessageCyclesThroughTheTips) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    for (int i = 0; i < 6; ++i) fe.driver->displayMessage();
    EXPECT_EQ(GUIManager::msgIndex, 0);
    fe.driver->displayMessage();
    EXPECT_EQ(GUIManager::msgIndex, 1);
    EXPECT_EQ(GUIManager::LoadingMessages[1], "Earn coins to buy the Cricket Goodies in the next upgrade");
}

}  // namespace

#include "app/GameScenes.h"

namespace {

// The main-menu scene as the game starts it: a scripted back press shows the
// exit popup over the menu, and YES ends the run.
TEST(GuiPassScene, ScriptedBackThenYesQuitsFromTheMainMenu) {
    mvz::GameHarness h;
    mvz::registerGameScenes();
    ASSERT_TRUE(h.bootScene("MainMenu"));
    ASSERT_TRUE(h.playScript("3 back\n"));
    h.runFrames(2);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    ASSERT_NE(h.findTexture("TEX_QUIT_GAME_BG"), nullptr);
    EXPECT_NE(h.findTexture("TEX_MENU_BG"), nullptr) << "the menu still draws under the popup";
    EXPECT_FALSE(mvz::engine().quitRequested());
    ASSERT_TRUE(h.playScript("2 tap 496 379\n"));
    EXPECT_TRUE(mvz::engine().quitRequested());
}

}  // namespace
