// Help with its guides, the credits, the placeholder screens and the welcome hook.
#include <gtest/gtest.h>

#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "shell/GUIManager.h"
#include "shell/ImageDisplay.h"
#include "shell/SwipeControl1.h"
#include "shell/gui.h"
#include "tests/screens/menus/FrontEndRun.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TextOverlap.h"

namespace {

using menustest::FrontEndRun;

// Drives the help, credits, placeholder and welcome screens the way a player would, by taps,
// swipes and the back key on a started front end. A tap or key changes the global GameStates state
// or the game manager's fields, and the tests then look at these and at what the last frame drew.
// The helpers here need the main menu as their start and tap fixed rectangles. helpCount names the
// help page: 0 for its menu, 1 for batting, 2 for bowling, 3 for the fun mode. The later tests
// turn to scrolling and timed changes.
void openHelp(FrontEndRun& r) {
    r.dismissPlayLive();
    r.tapRect(23, 550, 84, 85);
    // A failed ASSERT in a helper leaves only the helper, so the calling test would run on from
    // the wrong screen.
    ASSERT_EQ(GameStates::currentState, GAME_STATE::HELP);
    ASSERT_EQ(r.gm->helpCount, 0);
}

void battingGuide(FrontEndRun& r) { r.tapRect(112, 179, 240, 265); }
void bowlingGuide(FrontEndRun& r) { r.tapRect(613, 199, 244, 246); }
void guideBack(FrontEndRun& r) { r.tapRect(18, 578, 130, 43); }
void helpClose(FrontEndRun& r) { r.tapRect(796, 578, 130, 43); }

// Looked up anew on each call, because the object goes away when a guide closes; null therefore
// means that no guide is open.
mvz::GameObject* viewer() { return mvz::engine().findIncludingInactive("ImageDisplay(Clone)"); }

TEST(Help, GuidesOpenWithTheirPageCountsAndPageBySwipes) {
    FrontEndRun run;
    openHelp(run);
    battingGuide(run);
    EXPECT_EQ(run.gm->helpCount, 1);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->getComponent<ImageDisplay>()->totalScreens, 8);
    // This pointer belongs to the batting guide's viewer and must not be used after guideBack. The
    // bowling guide's checks ask viewer() again.
    auto* swipe = viewer()->getComponent<SwipeControl1>();
    // Pages count from 0, so 8 screens end at 7 and the bowling guide's 5 end at 4.
    EXPECT_EQ(swipe->maxValue, 7);
    const int first = swipe->currentValue;
    // A quick drag of 450 to the left, followed by a second in which the page can settle before it
    // is read.
    run.h.swipe({700, 320}, {250, 320}, 0.2);
    run.h.runSeconds(1.0);
    EXPECT_EQ(swipe->currentValue, first + 1) << "one swipe turns one page";
    EXPECT_NE(run.h.findTexture("TEX_HELP_BATTING_ACTIVE"), nullptr);
    run.screenshot("help_batting_guide");

    guideBack(run);
    EXPECT_EQ(run.gm->helpCount, 0);
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::HELP);

    bowlingGuide(run);
    EXPECT_EQ(run.gm->helpCount, 2);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->getComponent<ImageDisplay>()->totalScreens, 5);
    EXPECT_EQ(viewer()->getComponent<SwipeControl1>()->maxValue, 4);
    EXPECT_EQ(viewer()->getComponent<SwipeControl1>()->currentValue, 0) << "the bowling guide starts on page one";
    run.h.runFrames(1);
    EXPECT_NE(run.h.findTexture("TEX_HELP_BOWLING_ACTIVE"), nullptr);

    // Closing straight from a guide must do the work of both steps: reset the page, remove the
    // viewer and return to the main menu.
    helpClose(run);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    // The popup is up again on the menu, which is why openHelp dismisses it every time.
    EXPECT_TRUE(run.gm->isShowPlayLive_PopUp);
    EXPECT_EQ(run.gm->helpCount, 0);
    EXPECT_EQ(viewer(), nullptr);
}

// The back key answers the page's own Back on a guide and Close on the menu
// page, without the return-to-menu confirmation; the buttons do the same.
TEST(Help, TheBackKeyAndTheScreensOwnButtonsGoBackAPageThenToTheMenu) {
    FrontEndRun run;
    openHelp(run);
    battingGuide(run);
    run.h.back();
    run.h.runFrames(2);
    // The press has to be used up by the guide. If it stayed set, the help menu page could answer
    // the same press and close as well.
    EXPECT_FALSE(gui::isBackKeyPressed) << "the page takes the press";
    EXPECT_EQ(GameStates::currentState, GAME_STATE::HELP);
    EXPECT_EQ(run.gm->helpCount, 0) << "back on the help menu page";
    EXPECT_EQ(run.h.findTexture("TEX_QUIT_GAME_BG"), nullptr);
    run.h.back();
    run.h.runFrames(2);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_EQ(run.h.findTexture("TEX_QUIT_GAME_BG"), nullptr);

    openHelp(run);
    battingGuide(run);
    guideBack(run);
    EXPECT_EQ(run.gm->helpCount, 0);
    helpClose(run);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
}

TEST(Help, InTheFunModeTheFunGuideShowsWhateverPageWasAsked) {
    FrontEndRun run;
    openHelp(run);
    run.gm->isFunMode = true;
    // The batting page is asked for on purpose; one frame in the fun mode must turn it into page
    // 3.
    run.gm->helpCount = 1;
    run.h.runFrames(1);
    EXPECT_EQ(run.gm->helpCount, 3);
    EXPECT_NE(run.h.findTexture("TEX_GUIDE_10"), nullptr);
    EXPECT_EQ(run.h.findTexture("TEX_GUIDE_1"), nullptr);
    helpClose(run);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU) << "back to the screen before";
}

TEST(Help, AMatchTutorialClosesBackToTheMatchAndEndsTheTutorial) {
    FrontEndRun run;
    run.dismissPlayLive();
    InGamecontroller* match = nullptr;
    run.h.boot([&] { match = mvz::engine().createObject("InGamecontroller")->addComponent<InGamecontroller>(); });
    run.h.runFrames(1);
    // The match state is entered before help, so that the match is the screen to which closing
    // returns.
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    // With the bowling flag off, batting is the first one set. Closing clears that one and leaves
    // the fun mode's flag for later.
    match->showBowlingTutorial = false;
    match->showBattingtutorial = true;
    match->showFunModeTutorial = true;
    run.gm->helpCount = 1;
    GameStates::SetCurrent_State_TO(GAME_STATE::HELP);
    run.h.runFrames(1);
    EXPECT_EQ(run.h.findControl("BTN_BACK_HELP_NORMAL"), nullptr) << "no back button in a match";
    helpClose(run);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_FALSE(match->showBattingtutorial);
    EXPECT_TRUE(match->showFunModeTutorial) << "only the first tutorial flag set is cleared";
    EXPECT_EQ(run.gm->helpCount, 0);
}

TEST(Credits, ScrollUpOnePerPassComeBackFromBelowAndTheBackKeyReturns) {
    FrontEndRun run;
    run.dismissPlayLive();
    run.tapRect(868, 548, 84, 85);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::ABOUT_US);
    // The start is read and not assumed, since the credits may already have moved during the tap;
    // each frame then takes off 1.
    const float start = run.gm->Yposition;
    run.h.runFrames(10);
    EXPECT_FLOAT_EQ(run.gm->Yposition, start - 10.0f);
    run.gm->Yposition = 0.0f;  // the headings in view
    run.h.runFrames(1);
    EXPECT_NE(run.h.findTextContaining("Executive Producer"), nullptr);
    // One step reaches -850, which still counts as on screen. The next frame jumps to exactly 350,
    // without a further step.
    run.gm->Yposition = -849.0f;
    run.h.runFrames(1);
    EXPECT_FLOAT_EQ(run.gm->Yposition, -850.0f);
    run.h.runFrames(1);
    EXPECT_FLOAT_EQ(run.gm->Yposition, 350.0f) << "past -850 the credits start again from below";

    // Five frames move the credits away from 350, so finding 350 after the back key shows that
    // leaving resets the scroll.
    run.h.runFrames(5);
    run.h.back();
    run.h.runFrames(1);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_FALSE(gui::isBackKeyPressed);
    EXPECT_FLOAT_EQ(run.gm->Yposition, 350.0f);
    EXPECT_TRUE(run.gm->isShowPlayLive_PopUp);
}

// The help menu's words lie under the two guide buttons, where the buttons
// leave them whole: gold lines under the cards, and no words running behind
// the cards (white letters between them).
TEST(Help, TheWelcomeWordsStandClearOfTheGuideButtons) {
    FrontEndRun run;
    openHelp(run);
    run.h.runFrames(1);
    EXPECT_GT(framepixels::goldPixels(run.h, 100, 448, 760, 60), 3000) << "the welcome lines under the buttons";
    // A pixel counts as white when its first three channels are all above 230, so the dimmer edges
    // of letters are left out.
    const auto white = [](const std::uint8_t* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; };
    // The area is the gap between the cards: the batting card ends at 112 + 240 = 352, and 352 +
    // 261 = 613 is where the bowling card begins. Fewer than 50 of its 31320 pixels may be white.
    EXPECT_LT(framepixels::count(run.h, 352, 250, 261, 120, white), 50) << "no words between the buttons";
}

// All the way up, each name reads under its heading: no line of the credits
// is drawn over another one, the maker's line under the logo included.
TEST(Credits, NoLineLiesOverAnother) {
    FrontEndRun run;
    run.dismissPlayLive();
    run.tapRect(868, 548, 84, 85);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::ABOUT_US);
    int looked = 0;
    // Each look moves 20. From -832 a look passes -850 and lands near 350 again, which keeps the
    // first condition true, so the limit of 100 looks is what ends the loop then.
    while (run.gm->Yposition > -840.0f && looked < 100) {
        run.h.runFrames(20);
        ++looked;
        const std::vector<std::string> over = textoverlap::overlappingTexts(run.h.drawList());
        EXPECT_TRUE(over.empty()) << "at " << run.gm->Yposition << ": " << testing::PrintToString(over);
        if (!over.empty()) break;
    }
    // Guards against a pass without scrolling: at least 51 looks mean 1020 frames of credits
    // examined.
    EXPECT_GT(looked, 50) << "the credits scrolled through";
}

TEST(PlaceholderScreens, GameCenterReturnsToTheMenuAndMultiplayerToTheScreenBefore) {
    FrontEndRun run;
    run.dismissPlayLive();
    GameStates::SetCurrent_State_TO(GAME_STATE::GAMECENTER);
    run.h.runFrames(1);
    run.tapRect(57, 530, 163, 68);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    // Settings comes first, so that the screen before differs from the main menu and the return
    // can be told apart.
    GameStates::SetCurrent_State_TO(GAME_STATE::SETTINGS);
    GameStates::SetCurrent_State_TO(GAME_STATE::MULTIPLAYER);
    run.h.runFrames(1);
    EXPECT_NE(run.h.findTexture("TEX_COMING_SOON"), nullptr);
    run.tapRect(57, 530, 163, 68);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::SETTINGS);
}

TEST(WelcomeHook, RemovesItselfOnItsHundredAndSixtyFirstCall) {
    FrontEndRun run;
    GameManager* gm = run.gm;
    // The hook is registered with gm as its owner, so that WelcomeScreen has an entry of its own
    // to remove on the last call.
    GUIManager::OnWelcome.add([gm] { gm->WelcomeScreen(); }, gm);
    for (int call = 1; call <= 160; ++call) {
        gm->WelcomeScreen();
        if (call == 80) EXPECT_FLOAT_EQ(gm->incPosy, 400.0f);
    }
    EXPECT_FLOAT_EQ(gm->incrementWelcomePos, 80.0f);
    EXPECT_FALSE(GUIManager::OnWelcome.empty());
    // Call 161: the hook list empties and the position goes back to 0, ready for another welcome.
    gm->WelcomeScreen();
    EXPECT_TRUE(GUIManager::OnWelcome.empty());
    EXPECT_FLOAT_EQ(gm->incrementWelcomePos, 0.0f);
}

}  // namespace

namespace {

TEST(PlaceholderScreens, TheLeaderboardFrameScrollsByDragAndGoesBack) {
    menustest::FrontEndRun run;
    run.dismissPlayLive();
    // The pause menu is entered first to give the leaderboard a screen to go back to.
    GameStates::SetCurrent_State_TO(GAME_STATE::PAUSE_MENU);
    GameStates::SetCurrent_State_TO(GAME_STATE::LEADERBOARD);
    run.h.runFrames(1);
    EXPECT_NE(run.h.findTexture("TEX_LEADERBOARD_FRAME"), nullptr);
    run.h.drag({480, 300}, {480, 400}, 0.2);
    // Only movement is checked, not its direction or size.
    EXPECT_NE(run.gm->scrollPosition_leaderboard.y, 0.0f);
    run.tapRect(663, 531, 187, 69);  // refresh: nothing to fetch
    EXPECT_EQ(GameStates::currentState, GAME_STATE::LEADERBOARD);
    run.tapRect(57, 531, 163, 68);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::PAUSE_MENU);
}

TEST(PlaceholderScreens, TheTimedReturnsSwitchAfterTheirWait) {
    menustest::FrontEndRun run;
    run.dismissPlayLive();
    run.gm->WaitFortapToInGame(0.5f);
    // 0.4 seconds lie before the wait of 0.5 and the further 0.2 after it, so the switch is caught
    // from both sides.
    run.h.runSeconds(0.4);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    run.h.runSeconds(0.2);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    // Called without a time, this return must finish within the one second run below.
    run.gm->WaitFortapToMainMenu();
    run.h.runSeconds(1.0);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
}

}  // namespace
