/*
 * Drives the screen switching of GameStates and GameManager and checks what a switch does to the
 * screen fields, the texture cache, the preferences and a running match. A direct switch takes
 * effect inside SetCurrent_State_TO, while setGameStateAfter and StateDelay wait in game time and
 * need engine frames to finish. GameStates and Images hold static state shared by the tests, so
 * SetUp starts the game again and empties the cache before each one. Tests that need a match call
 * startMatch first, since several effects depend on a match controller being present.
 */
#include <set>

#include "match/InGamecontroller.h"
#include "platform/core/Time.h"
#include "shell/GUIManager.h"
#include "shell/Images.h"
#include "tests/shell/state/ShellFixture.h"

namespace {

// GAME_STATE values with no entry in GameStates::States; 2 is SPLASH_SCREEN, for example. The
// table test checks both directions, so a screen that gains a handler must leave this list and a
// new screen without one must join it.
const std::set<int> kWithoutHandler = {2, 4, 5, 8, 27, 28, 31, 32, 40, 47, 50, 60, 65, 66, 67, 70, 73};

// Starts each test on the main menu, after the one frame that start() runs.
class ScreenMachineTest : public ShellTest {
protected:
    void SetUp() override {
        // The base opens the store and registers the scene, and start() needs both.
        ShellTest::SetUp();
        gm = start();
        ASSERT_NE(gm, nullptr);
        // The screen machine alone: with the GUI pass driver off no screen
        // handler runs, and the cache holds only what a test loads.
        if (auto* driver = gm->getComponent<GUIManager>()) driver->setEnabled(false);
        // That first frame ran with the driver still on, so anything it cached is dropped here.
        // The exact cache count in the texture test depends on an empty start.
        Images::Reset();
    }

    // A match controller in the loaded scene: the sign that a match runs.
    // One frame runs, in which the controller's match start takes place.
    InGamecontroller* startMatch() {
        auto* match = mvz::engine().createObject("InGamecontroller")->addComponent<InGamecontroller>();
        mvz::engine().runFrame();
        return match;
    }

    void runSeconds(double s) { mvz::engine().runSeconds(s); }

    GameManager* gm = nullptr;
};

TEST_F(ScreenMachineTest, EveryScreenButTheListedOnesHasItsHandler) {
    EXPECT_EQ(GameStates::States.size(), 64u);
    for (int value = 0; value < GAME_STATE_COUNT; ++value) {
        const bool registered = GameStates::States.count(static_cast<GAME_STATE>(value)) == 1;
        // Compares presence in the table with absence from the list, so both a missing and an
        // unexpected handler fail, with the screen named in the message.
        EXPECT_EQ(registered, kWithoutHandler.count(value) == 0) << GAME_STATE_Name(static_cast<GAME_STATE>(value));
    }
    EXPECT_EQ(GameStates::States.at(GAME_STATE::MAIN_MENU), &GameManager::MainMenu);
    EXPECT_EQ(GameStates::States.at(GAME_STATE::INGAME), &GameManager::InGame);
    // This handler's name does not follow its screen's name, so the pairing is pinned here.
    EXPECT_EQ(GameStates::States.at(GAME_STATE::WEEKLY_TOURNAMENT_POPUP), &GameManager::W_GameDataSave_Popup);
    EXPECT_EQ(GameStates::States.at(GAME_STATE::NONE), &GameManager::None);
    EXPECT_EQ(GameStates::_currentState, &GameManager::MainMenu);
}

// Registering must insert only when the screen has no entry yet. RegisterGameStates already ran
// during start-up, so a second call has to leave the size at 64 and the handlers in place.
TEST_F(ScreenMachineTest, TheFirstRegistrationOfAScreenStays) {
    GameStates::RegisterStates(GAME_STATE::MAIN_MENU, &GameManager::AboutUs);
    EXPECT_EQ(GameStates::States.at(GAME_STATE::MAIN_MENU), &GameManager::MainMenu);
    gm->RegisterGameStates();
    EXPECT_EQ(GameStates::States.size(), 64u);
}

TEST_F(ScreenMachineTest, ASwitchRemembersThePreviousScreenAndInstallsTheHandler) {
    // Values a switch must overwrite: setX goes back to -724 and moveOut to -1.
    gm->setX = 12.0f;
    gm->moveOut = 1;
    GameStates::SetCurrent_State_TO(GAME_STATE::HELP);
    GameStates::SetCurrent_State_TO(GAME_STATE::SETTINGS);
    // Two switches in a row show that only the last screen is remembered: HELP, not the MAIN_MENU
    // before it.
    EXPECT_EQ(GameStates::previousState, GAME_STATE::HELP);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::SETTINGS);
    EXPECT_EQ(GameStates::_currentState, &GameManager::settings);
    EXPECT_FLOAT_EQ(gm->setX, -724.0f);
    EXPECT_EQ(gm->moveOut, -1);

    GameStates::SetCurrent_State_TO(GAME_STATE::SPLASH_SCREEN);
    EXPECT_EQ(static_cast<int>(GameStates::currentState), 2);
    // A screen without a handler must clear the pointer. If the settings handler stayed installed,
    // the next invoke would run the wrong screen.
    EXPECT_EQ(GameStates::_currentState, nullptr);
    GameStates::InvokeCurrentState();  // nothing to run, and no failure

    GameStates::SetCurrent_State_TO(GAME_STATE::SPLASH_SCREEN);
    // Switching to the screen already shown still counts as a switch, so it becomes its own
    // predecessor.
    EXPECT_EQ(GameStates::previousState, GAME_STATE::SPLASH_SCREEN);
}

TEST_F(ScreenMachineTest, EverySwitchReleasesTheCachedTextures) {
    Images::RegisterTextureCatalogue();
    ASSERT_NE(Images::getTexture(IMAGE_TYPE::TEX_COMMON_BG), nullptr);
    ASSERT_NE(Images::getTexture(IMAGE_TYPE::TEX_LOADING_SCREEN), nullptr);
    ASSERT_EQ(Images::imageCache.size(), 2u);
    GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);  // the same screen again
    EXPECT_TRUE(Images::imageCache.empty());
    EXPECT_EQ(GameStates::previousState, GAME_STATE::MAIN_MENU);

    ASSERT_NE(Images::getTexture(IMAGE_TYPE::TEX_COMMON_BG), nullptr);
    GameStates::SetCurrent_State_TO(GAME_STATE::SPLASH_SCREEN);  // a screen without a handler
    EXPECT_TRUE(Images::imageCache.empty());
}

// The offer is dropped when the screen being left is MAIN_MENU and isPlayedCurrentT20 is "yes".
// The first switch meets both conditions and stores 0; the second starts from SETTINGS, so the 1
// written again must stay.
TEST_F(ScreenMachineTest, LeavingTheMainMenuAfterTheDailyMatchDropsItsResumeOffer) {
    prefs().setString("isPlayedCurrentT20", "yes");
    prefs().setInt("ZCTisShowGameSaveDataPopup", 1);
    GameStates::SetCurrent_State_TO(GAME_STATE::SETTINGS);
    EXPECT_EQ(prefs().getInt("ZCTisShowGameSaveDataPopup"), 0);

    prefs().setInt("ZCTisShowGameSaveDataPopup", 1);
    GameStates::SetCurrent_State_TO(GAME_STATE::HELP);  // not from the main menu
    EXPECT_EQ(prefs().getInt("ZCTisShowGameSaveDataPopup"), 1);
}

TEST_F(ScreenMachineTest, LineUpScreensPutARunningMatchInTheirState) {
    GameStates::SetCurrent_State_TO(GAME_STATE::BATSMAN_SELECT_SCREEN);  // no match: screen only
    EXPECT_EQ(GameStates::currentState, GAME_STATE::BATSMAN_SELECT_SCREEN);

    InGamecontroller* match = startMatch();
    GameStates::SetCurrent_State_TO(GAME_STATE::BATSMAN_SELECT_SCREEN);
    EXPECT_EQ(match->currentState, INGAME_STATES::BATSMAN_SELECT_SCREEN);
    GameStates::SetCurrent_State_TO(GAME_STATE::BOWLER_SELECT_SCREEN);
    EXPECT_EQ(match->currentState, INGAME_STATES::BOWLER_SELECT_SCREEN);
    // A marker value: INGAME is not a line-up screen, so the switch must leave the match state as
    // it is.
    match->currentState = INGAME_STATES::READY_TO_PLAY;
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    EXPECT_EQ(match->currentState, INGAME_STATES::READY_TO_PLAY);
}

TEST_F(ScreenMachineTest, ADelayedSwitchWaitsItsGameTime) {
    gm->setGameStateAfter(GAME_STATE::INGAME, 1.0f);
    // 0.9 s falls short of the 1.0 s delay and the further 0.2 s makes 1.1 s, which leaves room
    // for frame rounding on both sides.
    runSeconds(0.9);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    runSeconds(0.2);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_EQ(GameStates::previousState, GAME_STATE::MAIN_MENU);
}

TEST_F(ScreenMachineTest, APendingDelayedSwitchSurvivesASceneLoad) {
    gm->setGameStateAfter(GAME_STATE::SETTINGS, 1.0f);
    // The load replaces the scene while the delay is still waiting, so the manager and its waiting
    // coroutine both have to outlive it.
    ASSERT_TRUE(mvz::engine().loadScene("MainMenu"));
    runSeconds(1.1);
    EXPECT_EQ(GameManager::SharedInstance(), gm);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::SETTINGS);
}

TEST_F(ScreenMachineTest, ADelayedSwitchHoldsWhileTheTimeScaleIsZero) {
    gm->setGameStateAfter(GAME_STATE::INGAME, 1.0f);
    runSeconds(0.5);
    mvz::time().setTimeScale(0.0f);
    // At scale 0 these five seconds add no game time. The wait stands at 0.5 s, and the 0.6 s
    // after the scale returns brings it to 1.1 s, past the limit of 1.0 s.
    runSeconds(5.0);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    mvz::time().setTimeScale(1.0f);
    runSeconds(0.6);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
}

TEST_F(ScreenMachineTest, ACancelledOrOvertakenDelayedSwitchDoesNotSwitch) {
    gm->setGameStateAfter(GAME_STATE::INGAME, 1.0f);
    gm->stopAllCoroutine = true;
    runSeconds(1.5);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);

    gm->setGameStateAfter(GAME_STATE::INGAME, 1.0f);
    // A direct switch made during the wait wins: when the second is over, the screen must not jump
    // to INGAME.
    GameStates::SetCurrent_State_TO(GAME_STATE::GAME_DECISION);
    runSeconds(1.5);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::GAME_DECISION);
}

TEST_F(ScreenMachineTest, ACancelledDelayedSwitchToTheMainMenuLoadsNothing) {
    int loads = 0;
    mvz::engine().sceneLoaded.add([&](const std::string&) { ++loads; });
    // A delayed switch to the main menu also loads its scene, while GAME_DECISION stands for a
    // plain switch. Both start from INGAME, so a switch that slipped through would show.
    for (GAME_STATE target : {GAME_STATE::MAIN_MENU, GAME_STATE::GAME_DECISION}) {
        SCOPED_TRACE(GAME_STATE_Name(target));
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        gm->setGameStateAfter(target, 1.0f);
        gm->stopAllCoroutine = true;
        runSeconds(1.5);
        EXPECT_EQ(loads, 0);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
        // The cancelled wait must leave the stop flag set.
        EXPECT_TRUE(gm->stopAllCoroutine);
    }
}

TEST_F(ScreenMachineTest, ADelayedSwitchToTheMainMenuReloadsItAndCancelsTheOthers) {
    GameStates::SetCurrent_State_TO(GAME_STATE::SETTINGS);
    int loads = 0;
    // Adds 1 only for the main-menu scene, since the comparison is evaluated before the addition.
    mvz::engine().sceneLoaded.add([&](const std::string& name) { loads += name == "MainMenu"; });
    gm->setGameStateAfter(GAME_STATE::MAIN_MENU, 1.0f);
    // Due at 2.0 s, after the main-menu switch at 1.0 s, which must cancel it. The two runs add up
    // to 3.1 s, so a surviving wait would have moved the screen to HELP.
    gm->StateDelay(GAME_STATE::HELP, 2.0f);
    runSeconds(1.1);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_TRUE(gm->stopAllCoroutine);
    EXPECT_FALSE(gm->isCoroutineRunning("StateDelay"));
    runSeconds(2.0);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_EQ(GameManager::SharedInstance(), gm);
}

TEST_F(ScreenMachineTest, ADelayedLineUpSwitchFirstPutsTheMatchBackOnThePitch) {
    InGamecontroller* match = startMatch();
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    // Both flags start false so that a true afterwards can only come from the delayed switch.
    gm->selectBatsman = false;
    gm->selectBowler = false;
    gm->setGameStateAfter(GAME_STATE::BATSMAN_SELECT_SCREEN, 5.0f);
    runSeconds(5.1);
    EXPECT_TRUE(gm->selectBatsman);
    EXPECT_TRUE(gm->selectBowler);
    // The match went to the pitch, then the screen switch put it in the line-up state.
    EXPECT_EQ(GameStates::currentState, GAME_STATE::BATSMAN_SELECT_SCREEN);
    EXPECT_EQ(match->currentState, INGAME_STATES::BATSMAN_SELECT_SCREEN);

    // Leaving a line-up screen by a delay: the opening pair is still to come.
    match->showPlayerSelectScreenAtStart = true;
    gm->StateDelay(GAME_STATE::INGAME, 1.0f);
    runSeconds(1.1);
    EXPECT_EQ(match->currentState, INGAME_STATES::BATSMAN_ENTERING_GROUND);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);

    match->showPlayerSelectScreenAtStart = false;
    // Back on a line-up screen, because the match state changes when a delay leaves one. With no
    // opening pair to come, the match goes to SHOW_PITCH instead of BATSMAN_ENTERING_GROUND.
    GameStates::SetCurrent_State_TO(GAME_STATE::BOWLER_SELECT_SCREEN);
    gm->StateDelay(GAME_STATE::INGAME, 1.0f);
    runSeconds(1.1);
    EXPECT_EQ(match->currentState, INGAME_STATES::SHOW_PITCH);
}

TEST_F(ScreenMachineTest, DuringASceneLoadADelayedLineUpSwitchOnlySwitchesTheScreen) {
    mvz::engine().registerScene("InGame", 1, [] {});
    InGamecontroller* match = startMatch();
    // The repeated loads below would otherwise destroy the match object and leave this pointer
    // dangling.
    mvz::engine().dontDestroyOnLoad(&match->gameObject());
    GameStates::SetCurrent_State_TO(GAME_STATE::BATSMAN_SELECT_SCREEN);
    // Marks the match state. Outside a load, this same switch would change it to
    // BATSMAN_ENTERING_GROUND or SHOW_PITCH.
    match->currentState = INGAME_STATES::READY_TO_PLAY;
    gm->StateDelay(GAME_STATE::INGAME, 0.5f);
    // Stops just short of the 0.5 s delay; the loop then steps single frames, at most ten, so a
    // switch that never comes fails instead of hanging.
    runSeconds(0.45);
    // Each frame asks for a load, so one is under way when the delay ends.
    for (int i = 0; i < 10 && GameStates::currentState != GAME_STATE::INGAME; ++i) {
        ASSERT_TRUE(mvz::engine().loadScene("InGame"));
        mvz::engine().runFrame();
    }
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_EQ(match->currentState, INGAME_STATES::READY_TO_PLAY);
    EXPECT_TRUE(gm->selectBatsman);
}

TEST_F(ScreenMachineTest, TheTimeScaleChangesOnlyDuringAMatch) {
    // With no match controller in the scene the call is ignored and the scale stays 1.
    gm->setTimeScale(0.0f);
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 1.0f);
    InGamecontroller* match = startMatch();
    gm->setTimeScale(0.0f);
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(gm->TimeScale, 0.0f);
    // While this flag is set, even a running match refuses the change, so the scale stays at 0
    // when 1 is asked for.
    match->isLaftShot = true;
    gm->setTimeScale(1.0f);
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 0.0f);
}

}  // namespace
