/*
 * Checks what a match settles as it starts, given the flags and preferences put in place
 * beforehand. A test picks a match with setQuickMatch and sets the mode flags on gm before the
 * scene starts. firstState() then builds the scene, listens for state changes and runs one frame;
 * the watchdog test uses start() instead. Tests that loop over several set-ups load the main menu
 * between rows, so each row starts a match of its own.
 */
#include <string>
#include <vector>

#include "field/Fielder.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "tests/match/MatchFixture.h"

namespace {

using S = INGAME_STATES;

class MatchStartTest : public MatchTest {
protected:
    // Starts the built scene, recording the first state the match enters.
    S firstState() {
        // The scene is built first because `match` has to exist before a listener can be added,
        // and the listener has to be in place before INGAME and the frame, or the first entry
        // could be missed.
        build();
        S first = S::NONE;
        bool seen = false;
        match->stateEntered.add([&](S s) {
            // One start can enter several states, as fun mode goes from SET_FUN_MODE on to
            // SHOW_PITCH, so later entries must not overwrite the first.
            if (!seen) first = s;
            seen = true;
        });
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        mvz::engine().runFrame();
        return first;
    }
};

TEST_F(MatchStartTest, EachModeEntersItsFirstStateAndGroup) {
    struct Case {
        const char* mode;
        S first;
        int group;
    };
    for (const Case c : {Case{"quick", S::SHOW_ENTIRE_GROUND_VIEW, 1}, Case{"fun", S::SET_FUN_MODE, 1},
                         Case{"weekly", S::SET_WEEKELY_TOURNAMENT, 0}, Case{"league", S::SET_ZCT, 0}}) {
        SCOPED_TRACE(c.mode);
        setQuickMatch(Kind::Full, true, 2);
        const std::string mode = c.mode;
        // At most one of the three flags is true per row, and "quick" leaves them all false;
        // assigning all three also clears the flag of the row before.
        gm->isFunMode = mode == "fun";
        gm->isPlayingWeekly_Tournament = mode == "weekly";
        gm->isPlayingZCT = mode == "league";
        if (mode == "fun") prefs().setString("DataPrefix", "H");
        EXPECT_EQ(firstState(), c.first);
        EXPECT_EQ(prefs().getInt("GroupNormal"), c.group);
        ASSERT_TRUE(mvz::engine().loadSceneImmediate("MainMenu"));
    }
}

TEST_F(MatchStartTest, HitAndScoreOffersItsOwnSavedRound) {
    setQuickMatch(Kind::BattingOnly, true, 0);
    prefs().setString("DataPrefix", "H");
    prefs().setInt("QisShowGameSaveDataPopup", 0);
    gm->isFunMode = true;
    EXPECT_EQ(firstState(), S::SET_FUN_MODE);
    EXPECT_EQ(match->currentState, S::SHOW_PITCH) << "the set-up goes on to the first ball, which saves";
    EXPECT_EQ(prefs().getInt("HisShowGameSaveDataPopup"), 1);
    EXPECT_EQ(prefs().getInt("isFunModeSET"), 1);
    EXPECT_EQ(prefs().getInt("QisShowGameSaveDataPopup"), 0);
}

TEST_F(MatchStartTest, TheControlSettingChoosesTheBattingControls) {
    struct Case {
        int count;
        bool joystick, buttons;
    };
    for (const Case c : {Case{2, true, false}, Case{1, false, true}, Case{0, false, false}, Case{3, true, true}}) {
        SCOPED_TRACE(c.count);
        setQuickMatch(Kind::BattingOnly, true, 2);
        // Both flags begin true, so a false afterwards comes from the start: count 1 turns the
        // joystick off, 2 the buttons, 0 both, and 3 ends with both on.
        gm->isJoyStickMode = true;
        gm->isButtonMode = true;
        gm->controlCount = c.count;
        firstState();
        EXPECT_EQ(gm->isJoyStickMode, c.joystick);
        EXPECT_EQ(gm->isButtonMode, c.buttons);
        ASSERT_TRUE(mvz::engine().loadSceneImmediate("MainMenu"));
    }
}

TEST_F(MatchStartTest, TheNearestFielderChasesAndTheFirstOfEqualsWins) {
    setQuickMatch(Kind::BattingOnly, true, 2);
    firstState();
    std::vector<Fielder*> out;
    for (Fielder* f : match->Fielders) {
        if (f->Bowler == nullptr) out.push_back(f);
    }
    ASSERT_GE(out.size(), 3u);
    mvz::GameObject* ball = mvz::engine().findWithTag("Ball");
    // The others are parked from x = 120 outwards, leaving two candidates at -10 and 10. Both are
    // 10 away from the ball at 0, and the earlier one must win.
    for (size_t i = 0; i < out.size(); ++i) out[i]->transform().setPosition({100.0f + 10.0f * i, 0, 0});
    out[0]->transform().setPosition({-10, 0, 0});
    out[1]->transform().setPosition({10, 0, 0});
    ball->transform().setPosition({0, 0, 0});
    match->FielderIndexPrev = -1;
    match->ActivateNearFielder();
    EXPECT_TRUE(out[0]->activate);
    EXPECT_FALSE(out[1]->activate);
    const int chosen = match->FielderIndexPrev;
    ball->transform().setPosition({-5, 0, 0});
    match->ActivateNearFielder();
    EXPECT_EQ(match->FielderIndexPrev, chosen);
    // Now 19 from the first and 1 from the second, so the chase changes hands and the former
    // chaser has to be switched off.
    ball->transform().setPosition({9, 0, 0});
    match->ActivateNearFielder();
    EXPECT_FALSE(out[0]->activate);
    EXPECT_TRUE(out[1]->activate);
}

}  // namespace

namespace {

// The time-scale watchdog, scheduled from the controller's creation: a stopped
// clock that the game-wide object still records as running is started again
// and the in-match screen comes back; a recorded pause, or a running clock, is
// left alone.
TEST_F(MatchStartTest, TheWatchdogRestartsAClockStoppedBehindTheGamesBack) {
    setQuickMatch(Kind::BattingOnly, true, 2);
    start();
    ASSERT_NE(match, nullptr);
    EXPECT_TRUE(match->isInvoking("chekForTimeScale"));
    struct Row { const char* what; float recorded, engine; bool restarts; };
    for (const Row r : {Row{"stopped behind its back", 1.0f, 0.0f, true}, Row{"a recorded pause", 0.0f, 0.0f, false},
                        Row{"running", 1.0f, 1.0f, false}}) {
        SCOPED_TRACE(r.what);
        // Set anew for each row, so that INGAME afterwards can only come from the check itself.
        GameStates::SetCurrent_State_TO(GAME_STATE::PAUSE_MENU);
        gm->TimeScale = r.recorded;
        mvz::time().setTimeScale(r.engine);
        match->chekForTimeScale();
        EXPECT_FLOAT_EQ(mvz::time().timeScale(), r.restarts ? 1.0f : r.engine);
        EXPECT_EQ(GameStates::currentState, r.restarts ? GAME_STATE::INGAME : GAME_STATE::PAUSE_MENU);
    }
    mvz::time().setTimeScale(1.0f);
    gm->TimeScale = 1.0f;
}

}  // namespace
