#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationState.h"
#include "tests/play/batting/BattingFixture.h"

namespace {

class RunningTest : public BattingTest {
protected:
    // A delivery played, then the ball taken out of play so that only the batsmen move.
    void SetUp() override {
        BattingTest::SetUp();
        startMatch(true);
        bowlToRelease();
        batsman()->setCurrentStateTo(BS::SKIP_SHOT);
        ball()->gameObject().setActive(false);
        runFrames(1);
    }

    // One run pressed; follows it to the crease end, recording the striker's
    // states and the completed-run count as they change, and the mirror.
    void runOnce(std::vector<std::string>& events) {
        BatsmanScript* bat = batsman();
        bat->setCurrentStateTo(BS::RUN);
        BS last = bat->currentState;
        int runs = bat->RunningRuns;
        events.push_back(BATSMAN_STATES_Name(last));
        for (int i = 0; i < 600 && bat->currentState != BS::RUNNER_STAND; ++i) {
            runFrames(1);
            if (bat->currentState != last) {
                last = bat->currentState;
                events.push_back(BATSMAN_STATES_Name(last));
            }
            if (bat->RunningRuns != runs) {
                runs = bat->RunningRuns;
                events.push_back("run " + std::to_string(runs));
            }
            // (the first frame may hold no physics step, in which the runner has not yet followed)
            if (i > 0 && (bat->isIn(BS::RUN) || bat->isIn(BS::CREASE_BAT))) {
                ASSERT_FLOAT_EQ(runner()->transform().position().z, -bat->transform().position().z);
            }
        }
    }
};

TEST_F(RunningTest, RunPressesGiveOneToFourRunsWithTheCreaseEventsInOrder) {
    BatsmanScript* bat = batsman();
    const int total = match->CurrentMatchRuns;
    const int before = bat->BatsmanObject->BatsmanRuns;
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        std::vector<std::string> events;
        runOnce(events);
        EXPECT_EQ(events, (std::vector<std::string>{"RUN", "CREASE_BAT", "run " + std::to_string(n), "RUNNER_STAND"}));
        EXPECT_EQ(bat->RunningRuns, n);
        EXPECT_TRUE(bat->insideCrease);
        EXPECT_TRUE(bat->isBatsmanAtCreaseEndLine);
        EXPECT_TRUE(match->toggleRunButton);
        EXPECT_EQ(bat->isBatsmanAtKeeperEnd, n % 2 == 0);
        // The two batsmen stand at opposite ends.
        EXPECT_LT(bat->transform().position().z * runner()->transform().position().z, 0.0f);
    }
    EXPECT_EQ(match->RunsSequenceList, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(match->CurrentMatchRuns, total + 4);
    EXPECT_EQ(bat->BatsmanObject->BatsmanRuns, before + 4);
    EXPECT_FALSE(bat->isStrikeChanged);  // four crossings
    // A fifth run is refused: only the state value changes.
    bat->setCurrentStateTo(BS::RUN);
    EXPECT_FALSE(bat->isIn(BS::RUN));
    runFrames(30);
    EXPECT_EQ(bat->RunningRuns, 4);
}

// Both batsmen run on the match's own clip of the state.
TEST_F(RunningTest, BothBatsmenRunOnTheMatchsClipOfTheState) {
    const auto& clips = match->BatsmanAnimationClips;
    ASSERT_GT(clips.size(), static_cast<size_t>(BS::RUN));
    const mvz::AnimationClip* run = clips[static_cast<size_t>(BS::RUN)].get();
    ASSERT_NE(run, nullptr);
    batsman()->setCurrentStateTo(BS::RUN);
    runFrames(3);
    for (mvz::Animation* model : {batsman()->animation_Child, runner()->animation_Child}) {
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->isPlaying("RUN"));
        ASSERT_NE(model->state("RUN"), nullptr);
        EXPECT_EQ(&model->state("RUN")->clip(), run);
    }
}

TEST_F(RunningTest, ACancelledRunBringsBothBatsmenBackAndCountsNothing) {
    BatsmanScript* bat = batsman();
    const float strikerZ = bat->transform().position().z;
    const float runnerZ = runner()->transform().position().z;
    bat->setCurrentStateTo(BS::RUN);
    runFrames(6);
    ASSERT_FALSE(bat->insideCrease);
    bat->setCurrentStateTo(BS::CANCEL_RUN);
    EXPECT_TRUE(bat->runCancel);
    ASSERT_TRUE(runUntil([&] { return bat->currentState == BS::RUNNER_STAND; }, 5));
    EXPECT_EQ(bat->RunningRuns, 0);
    EXPECT_FALSE(bat->runCancel);
    EXPECT_FALSE(bat->isStrikeChanged);
    EXPECT_TRUE(bat->insideCrease);
    EXPECT_TRUE(bat->isBatsmanAtKeeperEnd);
    EXPECT_GT(bat->transform().position().z, 26.0f) << "started at " << strikerZ;
    EXPECT_LT(runner()->transform().position().z, -26.0f) << "started at " << runnerZ;
    EXPECT_TRUE(match->RunsSequenceList.empty());
}

TEST_F(RunningTest, TheStrikeChangesAtTheNextGuardAfterAnOddNumberOfRuns) {
    BatsmanScript* bat = batsman();
    const auto striker = bat->BatsmanObject;
    const auto other = bat->RunnerObject;
    const int strikerIndex = gm->BatsManIndex;
    std::vector<std::string> events;
    runOnce(events);
    EXPECT_TRUE(bat->isStrikeChanged);
    EXPECT_EQ(bat->BatsmanObject, striker);  // not before the next ball
    bat->setCurrentStateTo(BS::IDLE_STAND);
    EXPECT_EQ(bat->BatsmanObject, other);
    EXPECT_EQ(bat->RunnerObject, striker);
    EXPECT_EQ(gm->RunnerIndex, strikerIndex);
    EXPECT_FALSE(bat->isStrikeChanged);
    // The next ball: both back at their ends; two runs give no change.
    runner()->StartRunner();
    bat->setCurrentStateTo(BS::IDLE_TAP);
    runFrames(2);
    ASSERT_EQ(bat->RunningRuns, 0);
    runOnce(events);
    runOnce(events);
    bat->setCurrentStateTo(BS::IDLE_STAND);
    EXPECT_EQ(bat->BatsmanObject, other);
}

}  // namespace
