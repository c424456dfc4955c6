// The in-match screen's pause control and the pause menus: what each button
// does to the match clock, the audio listener and the screen.
#include <gtest/gtest.h>

#include "platform/store/PrefStore.h"
#include "play/Batsman_Slow_Animation.h"
#include "shell/gui.h"
#include "tests/screens/inmatch/InMatchRun.h"

namespace {

using inmatchtest::InMatchRun;

// Drives the pause menu of a running quick match by taps on fixed design rectangles, then reads
// the outcome from GameStates, the clock, the audio listener and the recorded GUI. A test builds
// an InMatchRun, brings it to the pitch and only then pauses, because the pause control belongs to
// the in-match HUD. Mode flags are set on the game manager before the pause menu draws, since its
// layout depends on them. The assertion in this helper returns from the helper alone, so a test
// still runs on after a pause that failed.
void pause(InMatchRun& run) {
    run.tapRect(0, 570, 59, 61);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::PAUSE_MENU);
}

TEST(PauseMenu, PauseFreezesTheClockAndAudioAndResumeReleasesBoth) {
    InMatchRun run;
    ASSERT_NE(run.match, nullptr);
    run.atPitch();
    ASSERT_TRUE(run.match->isDisplayHud);
    EXPECT_FLOAT_EQ(InMatchRun::timeScale(), 1.0f);
    // The key is the prefix Q plus FistSaveData, one of the two the main menu needs before it
    // offers a saved match; it is already 1 before any pause.
    EXPECT_EQ(mvz::prefs().getInt("QFistSaveData"), 1);

    pause(run);
    // Further frames at time scale 0 show that nothing in the frame loop sets the clock going
    // again while the menu is up.
    run.h.runFrames(3);
    EXPECT_FLOAT_EQ(InMatchRun::timeScale(), 0.0f);
    EXPECT_TRUE(InMatchRun::audioPaused());
    EXPECT_NE(run.h.findText("PAUSED"), nullptr);
    EXPECT_NE(run.h.findText("YOUR TEAM"), nullptr);
    EXPECT_NE(run.h.findText("OPPONENT TEAM"), nullptr);
    run.screenshot("pause_menu");

    run.tapRect(892, 65, 32, 32);  // the close symbol
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_FLOAT_EQ(InMatchRun::timeScale(), 1.0f);
    EXPECT_FALSE(InMatchRun::audioPaused());
}

TEST(PauseMenu, PauseIsIgnoredDuringTheUmpiresDecisionTheReplayOrWithoutTheHud) {
    struct Case {
        const char* what;
        bool umpire, replay, hideHud;
    };
    // Each case turns on one blocker and leaves the other two off, so a failure names its cause. A
    // new run per case keeps one blocker from leaking into the next.
    for (const Case c : {Case{"umpire", true, false, false}, Case{"replay", false, true, false},
                         Case{"no HUD", false, false, true}}) {
        SCOPED_TRACE(c.what);
        InMatchRun run;
        run.atPitch();
        // Written straight to the field, so none of the setter's own steps run and only the state
        // value differs from an ordinary pitch.
        if (c.umpire) run.match->currentState = INGAME_STATES::UMPIRE_DECISION;
        Batsman_Slow_Animation::is_BatsmanSlow_Animation_Playing = c.replay;
        if (c.hideHud) run.match->isDisplayHud = false;
        run.tapRect(0, 570, 59, 61);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
        EXPECT_FLOAT_EQ(InMatchRun::timeScale(), 1.0f);
        // The flag is static and outlives the run. Left set, it would block the pause control in
        // later tests of the same process; the checks above are non-fatal, so this line is reached
        // even when they fail.
        Batsman_Slow_Animation::is_BatsmanSlow_Animation_Playing = false;
    }
}

// Resuming with sound switched off ("soundON" 1) leaves the audio paused.
TEST(PauseMenu, ResumeWithSoundOffKeepsTheAudioPaused) {
    InMatchRun run;
    run.atPitch();
    // Stored before the pause, so that the resume finds the sound already switched off.
    mvz::prefs().setInt("soundON", 1);
    pause(run);
    // The centre is (910, 82.5), next to the close symbol's (908, 81), and the symbol lies wholly
    // inside this larger area.
    run.tapRect(855, 40, 110, 85);  // the invisible corner area
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_FLOAT_EQ(InMatchRun::timeScale(), 1.0f);
    EXPECT_TRUE(InMatchRun::audioPaused());
    run.h.runFrames(3);
    EXPECT_TRUE(InMatchRun::audioPaused()) << "the in-match screen does not resume it either";
}

// Settings opened from the pause and left again resume the match and its
// audio; help's close goes back to the pause menu, which keeps both frozen.
TEST(PauseMenu, SettingsAndHelpFromThePause) {
    InMatchRun run;
    run.atPitch();
    // Settings open from the pause only while the match is at SHOW_PITCH, so the tap below depends
    // on this state.
    ASSERT_EQ(run.match->currentState, INGAME_STATES::SHOW_PITCH);
    pause(run);
    run.tapRect(505, 284, 244, 53);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::SETTINGS);
    EXPECT_TRUE(run.match->isInGameSettingON);
    EXPECT_FLOAT_EQ(InMatchRun::timeScale(), 0.0f);
    // The screen gets frames to draw before its button is looked up by name.
    run.h.runFrames(2);
    ASSERT_TRUE(run.h.clickControl("BTN_SETTINGS_CANCEL_NORMAL"));
    run.h.runFrames(2);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_FLOAT_EQ(InMatchRun::timeScale(), 1.0f);
    EXPECT_FALSE(InMatchRun::audioPaused()) << "back from settings the audio plays again";
    EXPECT_FALSE(run.match->isInGameSettingON);

    // The second pause in the same run also shows that coming back from settings leaves the pause
    // control working.
    pause(run);
    run.tapRect(505, 356, 240, 68);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::HELP);
    run.h.runFrames(2);
    ASSERT_TRUE(run.h.clickControl("BTN_HELP_CLOSE_NORMAL"));
    run.h.runFrames(2);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::PAUSE_MENU);
    EXPECT_FLOAT_EQ(InMatchRun::timeScale(), 0.0f);
    EXPECT_TRUE(InMatchRun::audioPaused());
}

TEST(PauseMenu, SettingsActOnlyAtThePitch) {
    InMatchRun run;
    run.atPitch();
    pause(run);
    // Changed after the pause, so the pause itself succeeds as usual and only the settings tap
    // meets the other state. The same rectangle opens settings when the match is at SHOW_PITCH.
    run.match->currentState = INGAME_STATES::READY_TO_PLAY;
    run.tapRect(505, 284, 244, 53);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::PAUSE_MENU);
}

TEST(PauseMenu, ButtonsLeadToTheirScreens) {
    struct Case {
        float x, y, w, h;
        GAME_STATE to;
    };
    // A tap leaves the pause menu, so each button needs its own run. The third one leads to the
    // leave-match confirmation and not straight to the main menu.
    for (const Case c : {Case{175, 264, 240, 68, GAME_STATE::SCORE_BOARD}, Case{175, 356, 240, 68, GAME_STATE::STORE},
                         Case{505, 446, 240, 68, GAME_STATE::PAUSE_TO_MAIN_MENU},
                         Case{175, 446, 240, 68, GAME_STATE::ACHIEVEMENTS}}) {
        SCOPED_TRACE(GAME_STATE_Name(c.to));
        InMatchRun run;
        run.atPitch();
        pause(run);
        run.tapRect(c.x, c.y, c.w, c.h);
        EXPECT_EQ(GameStates::currentState, c.to);
    }
}

TEST(PauseMenu, TheBackKeyLeadsToTheLeaveMatchConfirmation) {
    InMatchRun run;
    run.atPitch();
    pause(run);
    // Setting the flag and invoking the state by hand handles the key at once, without a frame in
    // between.
    gui::isBackKeyPressed = true;
    GameStates::InvokeCurrentState();
    EXPECT_EQ(GameStates::currentState, GAME_STATE::PAUSE_TO_MAIN_MENU);
    // The press must be used up here, or the confirmation just opened would see the same key.
    EXPECT_FALSE(gui::isBackKeyPressed);
}

TEST(PauseMenu, TournamentHeadersHaveNoScorecardOrAchievements) {
    InMatchRun run;
    run.atPitch();
    run.gm->isPlayingWeekly_Tournament = true;
    pause(run);
    run.h.runFrames(1);
    EXPECT_NE(run.h.findText("Weekly Tournament"), nullptr);
    EXPECT_EQ(run.h.findText("YOUR TEAM"), nullptr);
    EXPECT_EQ(run.h.findControl("BTN_PAUSE_SCOREBOARD_NORMAL"), nullptr);
    EXPECT_EQ(run.h.findControl("BTN_PAUSE_ACHIEVEMENTS_NORMAL"), nullptr);
    // The centre (297, 492.5) falls inside the area that opens achievements in a quick match (y
    // 446 to 514), so reaching settings also shows that the other button is gone.
    run.tapRect(175, 466, 244, 53);  // settings, moved down
    EXPECT_EQ(GameStates::currentState, GAME_STATE::SETTINGS);
}

TEST(PauseMenu, FunModeOverlayResumesAndOpensHelpOnItsPage) {
    InMatchRun run;
    run.atPitch();
    run.gm->isFunMode = true;
    pause(run);
    run.h.runFrames(1);
    EXPECT_NE(run.h.findTexture("TEX_PAUSE_FUN_BG"), nullptr);
    EXPECT_EQ(run.h.findControl("BTN_LEADERBOARD_NORMAL"), nullptr);
    run.tapRect(358, 174, 240, 68);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_FLOAT_EQ(InMatchRun::timeScale(), 1.0f);
    EXPECT_FALSE(InMatchRun::audioPaused());

    // The resume tap closed the menu, so help needs a new pause.
    pause(run);
    run.tapRect(358, 261, 240, 68);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::HELP);
    EXPECT_EQ(run.gm->helpCount, 3);
}

}  // namespace
