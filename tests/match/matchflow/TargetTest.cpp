// The target of a one-innings quick match: the player's level sets the
// difficulty, the difficulty the runs per over.
#include <gtest/gtest.h>

#include <string>

#include "tests/match/matchflow/FlowRun.h"

namespace {

using flowtest::FlowRun;
using flowtest::S;

TEST(Target, TheLevelSetsTheDifficultyAndTheDifficultyTheTarget) {
    // The level comes from the career runs, whatever level the store held.
    struct Case { int runs, storedLevel, storedDifficulty, difficulty; };
    // Levels up to 5: 0; 6 to 10: 1; 11 to 15: 2.
    const Case cases[] = {{0, 1, 2, 0},    {400, 1, 2, 0},  {500, 1, 0, 1}, {1300, 1, 0, 1},
                          {1500, 1, 0, 2}, {2700, 1, 0, 2}, {0, 16, 1, 0},  {2700, 40, 0, 2}};
    const float perOver[3][2] = {{7.4f, 8.5f}, {8.8f, 10.0f}, {12.0f, 18.0f}};
    constexpr int kOvers = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs);
        FlowRun run;
        run.start(false, kOvers);
        run.gm->Total_Runs = c.runs;
        mvz::prefs().setInt("Total_Runs", c.runs);
        mvz::prefs().setInt("Total_level", c.storedLevel);
        mvz::prefs().setInt("DifficultyIndex", c.storedDifficulty);
        run.h.tap(flowtest::kSkip);
        run.h.runFrames(1);
        ASSERT_EQ(run.match->currentState, S::TARGET_SCREEN);
        EXPECT_EQ(mvz::prefs().getInt("DifficultyIndex"), c.difficulty);
        const int target = run.match->TargetRuns;
        EXPECT_GE(target, static_cast<int>(perOver[c.difficulty][0] * kOvers));
        EXPECT_LE(target, static_cast<int>((perOver[c.difficulty][1] + 1.0f) * kOvers));
        EXPECT_NE(run.h.findText(std::to_string(target) + " RUNS          30 BALLS"), nullptr);
    }
}

}  // namespace
