// A wicket in a quick match: the batsman out walks off, the batsman choice
// comes once, the next batsman comes in at the right end.
#include <gtest/gtest.h>

#include <algorithm>

#include "play/BatsmanScript.h"
#include "tests/match/matchflow/FlowRun.h"

namespace {

using flowtest::FlowRun;
using flowtest::Plan;
using flowtest::S;

int countOf(const std::vector<std::string>& v, const std::string& t) {
    return static_cast<int>(std::count(v.begin(), v.end(), t));
}

TEST(Wicket, TheBatsmanOutWalksOffTheChoiceComesOnceAndTheNextManTakesHisEnd) {
    FlowRun run;
    run.start(false, 10);
    Plan plan;
    plan.swipe = false;  // no shots: the computer's straight balls bowl him
    plan.skipEntries = false;
    ASSERT_TRUE(run.playUntil(plan, [&] { return run.match->currentState == S::BATSMAN_EXIT_GROUND; }))
        << run.joined(run.flow());
    const flowtest::Ball last = run.balls.back();
    const Player_DetailsList& side = run.gm->PlayerTeam;
    const Player_Details& out = *side[static_cast<size_t>(last.striker)];
    EXPECT_TRUE(out.isOut);
    EXPECT_FALSE(out.outStatus.empty());
    EXPECT_NE(out.outStatus, "Not out");
    EXPECT_EQ(run.match->WicketCount, 1);

    // The walk off, cut short: the choice comes at once, and the walk's own
    // delayed switch no longer brings it a second time.
    run.h.runFrames(10);
    EXPECT_NE(run.h.findTexture("BTN_SKIP_NORMAL"), nullptr);
    run.screenshot("flow_wicket_exit");
    run.h.tap(flowtest::kSkip);
    run.harvestScreens();
    EXPECT_EQ(GameStates::currentState, GAME_STATE::BATSMAN_SELECT_SCREEN);
    const size_t shown = run.trace.size();
    run.h.runSeconds(6);
    run.harvestScreens();
    const std::vector<std::string> after(run.trace.begin() + static_cast<long>(shown), run.trace.end());
    EXPECT_EQ(countOf(after, "S:BATSMAN_SELECT_SCREEN") + countOf(after, "G:BATSMAN_SELECT_SCREEN"), 0)
        << "the batsman choice came twice: " << run.joined(after);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::BATSMAN_SELECT_SCREEN);
    run.screenshot("flow_next_batsman_choice");
    run.h.tap(flowtest::kLineUpContinue);
    run.h.runFrames(2);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);

    // The next ball: the one not out stays, the new man faces unless the over
    // has just ended.
    ASSERT_TRUE(run.playUntil(plan, [&] { return run.balls.size() > 1 && run.balls.back().wickets == 1; }, 30));
    const flowtest::Ball next = run.balls.back();
    const bool overEnded = next.oversDone > last.oversDone;
    const int fresh = next.striker == last.nonStriker ? next.nonStriker : next.striker;
    EXPECT_NE(fresh, last.striker);
    EXPECT_NE(fresh, last.nonStriker);
    EXPECT_EQ(next.striker, overEnded ? last.nonStriker : fresh);
    EXPECT_EQ(side[static_cast<size_t>(fresh)]->BallsPlayed, 0);

    // Ten more balls: every one faced by the right man.
    ASSERT_TRUE(run.playUntil(plan, [&] { return run.balls.size() > 12 || GameStates::currentState == GAME_STATE::GAME_DECISION; }));
    int checked = 0;
    const std::vector<std::string> faults = run.strikeFaults(&checked);
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_GE(checked, 8);
}

}  // namespace
