// The opening fly-over: a timed cut-scene that the skip button cuts short.
#include <gtest/gtest.h>

#include "shell/gui.h"
#include "tests/match/matchflow/FlowRun.h"

namespace {

using flowtest::FlowRun;
using flowtest::S;

// Both kinds of quick match, skipped or watched to the end.
TEST(GroundView, TheFlightEndsByItselfOrAtTheSkipOnTheTossOrTheTarget) {
    struct Case { bool full, skip; S next; };
    for (const Case c : {Case{true, true, S::TOSS_SCREEN}, Case{true, false, S::TOSS_SCREEN},
                         Case{false, true, S::TARGET_SCREEN}, Case{false, false, S::TARGET_SCREEN}}) {
        SCOPED_TRACE(testing::Message() << "full " << c.full << " skip " << c.skip);
        FlowRun run;
        run.start(c.full, 2);
        ASSERT_EQ(run.match->currentState, S::SHOW_ENTIRE_GROUND_VIEW);
        EXPECT_NE(run.h.findTexture("BTN_SKIP_NORMAL"), nullptr);
        run.h.back();
        run.h.runFrames(1);
        EXPECT_EQ(run.match->currentState, S::SHOW_ENTIRE_GROUND_VIEW) << "the back key does nothing here";
        if (c.skip) {
            run.h.runSeconds(1);
            run.h.tap(flowtest::kSkip);
            run.h.runFrames(1);
            EXPECT_EQ(run.match->currentState, c.next);
            EXPECT_LT(run.h.framesRun(), kGroundFlightSeconds * 60 / 2);
        } else {
            run.h.runSeconds(kGroundFlightSeconds - 1.5);
            EXPECT_EQ(run.match->currentState, S::SHOW_ENTIRE_GROUND_VIEW) << "the flight is still on";
            run.h.runSeconds(1.5);
            EXPECT_EQ(run.match->currentState, c.next);
        }
    }
}

// A skipped flight stays ended: the player already on the line-up is not
// sent back to the target when the flight would have ended.
TEST(GroundView, ASkippedFlightDoesNotCallTheTargetBackLater) {
    FlowRun run;
    run.start(false, 2);
    run.h.tap(flowtest::kSkip);
    run.h.runFrames(1);
    ASSERT_EQ(run.match->currentState, S::TARGET_SCREEN);
    run.h.tap(flowtest::kTossContinue);
    run.h.runFrames(1);
    ASSERT_EQ(run.match->currentState, S::START_BATSMAN_SELECT_SCREEN);
    run.h.runSeconds(kGroundFlightSeconds + 1);
    EXPECT_EQ(run.match->currentState, S::START_BATSMAN_SELECT_SCREEN);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::START_BATSMAN_SELECT_SCREEN);
}

// The back key neither leaves nor pauses the opening cut-scenes and the toss.
TEST(GroundView, TheBackKeyDoesNothingOnTheOpeningCutScenesAndTheToss) {
    FlowRun run;
    run.start(true, 2);
    flowtest::Plan plan;
    plan.skipGroundView = plan.skipToss = plan.skipEntries = false;
    plan.tossDraws = {10};  // won: the result waits for the choice
    for (const S state : {S::SHOW_ENTIRE_GROUND_VIEW, S::TOSS_SCREEN, S::TOSS_RESULT, S::BATSMAN_ENTERING_GROUND}) {
        SCOPED_TRACE(FlowRun::stateName(state));
        ASSERT_TRUE(run.playUntil(plan, [&] { return run.match->currentState == state; }, 30));
        run.h.runFrames(5);
        run.h.back();
        run.h.runFrames(2);
        EXPECT_EQ(run.match->currentState, state);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
        EXPECT_FALSE(gui::isBackKeyPressed);
    }
}

}  // namespace
