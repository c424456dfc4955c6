// The clock: fixed frames, physics steps, time scale and the real clock.
#include <gtest/gtest.h>

#include "tests/platform/core/CoreFixture.h"

using namespace coretest;
using mvz::time;

namespace {

// Counts callbacks and keeps the last delta seen by each kind, so a test can compare steps with
// frames. steps is raised before it is compared, so a zeroScaleAtStep of 2 acts inside the second
// step and the default -1 never matches.
class StepCounter : public mvz::Component {
 public:
  int steps = 0, frames = 0, guiPasses = 0;
  // frameDelta starts at -1, so a delta of 0 in a test must come from an Update that ran.
  float stepDelta = 0, frameDelta = -1;
  float zeroScaleAtStep = -1;  // sets the scale to 0 inside that step
  void FixedUpdate() override {
    ++steps;
    stepDelta = time().deltaTime();
    if (steps == zeroScaleAtStep) time().setTimeScale(0.0f);
  }
  void Update() override {
    ++frames;
    frameDelta = time().deltaTime();
  }
  void OnGUI() override { ++guiPasses; }
};

class TimeTest : public CoreTest {
 protected:
  StepCounter* counter = nullptr;
  void SetUp() override {
    CoreTest::SetUp();
    counter = eng().createObject("counter")->addComponent<StepCounter>();
  }
};

TEST_F(TimeTest, SixtyFramesAreOneSecondAndFiftySteps) {
  eng().runFrames(60);
  // A tick is a microsecond: 60 frames of 1/60 s make 1000000, and one second over 0.02 s gives
  // the 50 steps.
  EXPECT_EQ(time().gameTicks(), 1000000);
  EXPECT_EQ(counter->steps, 50);
  EXPECT_FLOAT_EQ(counter->stepDelta, 0.02f);
  EXPECT_FLOAT_EQ(counter->frameDelta, 1.0f / 60.0f);
  EXPECT_EQ(time().frameCount(), 60);
  eng().runFrames(540);
  EXPECT_EQ(time().gameTicks(), 10000000);
  EXPECT_EQ(counter->steps, 500);
  EXPECT_FLOAT_EQ(time().realtimeSinceStartup(), 10.0f);
}

TEST_F(TimeTest, ScaleZeroStopsStepsAndGameTimeButNotFramesOrGui) {
  eng().runFrames(6);
  int steps = counter->steps;
  auto t = time().gameTicks();
  time().setTimeScale(0.0f);
  eng().runFrames(30);
  EXPECT_EQ(counter->steps, steps);
  EXPECT_EQ(time().gameTicks(), t);
  EXPECT_EQ(counter->frames, 36);
  EXPECT_EQ(counter->guiPasses, 36);
  EXPECT_EQ(counter->frameDelta, 0.0f);
  EXPECT_FLOAT_EQ(time().realtimeSinceStartup(), 36.0f / 60.0f);
  time().setTimeScale(-3.0f);
  EXPECT_EQ(time().timeScale(), 0.0f);
}

TEST_F(TimeTest, SlowFramesTakeAtMostFiveSteps) {
  // 0.25 s holds twelve steps of 0.02 s; the cap lets five of them run.
  eng().setFixedFrameTime(0.25);
  eng().runFrame();
  EXPECT_EQ(counter->steps, 5);
  eng().runFrame();
  EXPECT_EQ(counter->steps, 10);  // the surplus is dropped, no catching up
}

TEST_F(TimeTest, ScaleZeroInsideAStepSkipsTheRestAndEmptiesTheAccumulator) {
  eng().setFixedFrameTime(0.1);  // five steps due
  counter->zeroScaleAtStep = 2;
  eng().runFrame();
  EXPECT_EQ(counter->steps, 2);
  time().setTimeScale(1.0f);
  eng().setFixedFrameTime(0.03);
  eng().runFrame();
  EXPECT_EQ(counter->steps, 3);  // 0.03 s: one step, nothing left over from before
  eng().runFrame();
  // The frame before left 0.01 s, and 0.01 + 0.03 s makes two steps. Had the three skipped steps
  // stayed due, that frame would have run four.
  EXPECT_EQ(counter->steps, 5);
}

TEST_F(TimeTest, HalfScaleHalvesGameTimeAndSteps) {
  time().setTimeScale(0.5f);
  eng().runFrames(120);
  EXPECT_EQ(time().gameTicks(), 1000000);
  EXPECT_EQ(counter->steps, 50);
  EXPECT_FLOAT_EQ(counter->frameDelta, 0.5f / 60.0f);
}

TEST_F(TimeTest, RealFrameTimeReadsTheClockClampedToATenth) {
  mvz::Time::Ticks now = 1000;
  // The lambda reads now by reference, so raising now between frames moves the clock.
  time().setClock([&] { return now; });
  eng().setFixedFrameTime(0);
  eng().runFrame();  // first frame: nominal 1/60
  now += 30000;
  eng().runFrame();
  EXPECT_FLOAT_EQ(time().unscaledDeltaTime(), 0.03f);
  now += 2000000;  // a stall
  eng().runFrame();
  EXPECT_FLOAT_EQ(time().unscaledDeltaTime(), 0.1f);
  // The clamp holds for the delta alone: real time counts the whole stall, 0.03 + 2 s.
  EXPECT_NEAR(time().realtimeSinceStartup(), 2.03f, 1e-5f);
}

}  // namespace
