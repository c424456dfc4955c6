#include <cmath>

#include "tests/play/batting/BattingFixture.h"

namespace {

// Straight down on the screen: a right-hander's straight drive in the front view.
const mvz::Vec2 kFrom{480.0f, 420.0f};
const mvz::Vec2 kTo{480.0f, 220.0f};

TEST_F(BattingTest, ATimedSwipeHitsTheBallWithTheClipTrackingItThenTheReturnClip) {
    startMatch(true);
    ASSERT_FALSE(gm->isBackview);
    bowlToRelease();
    ASSERT_TRUE(runUntil([] { return ball()->isInAccuracyZone; }, 3));
    swipe(kFrom, kTo);
    BatsmanScript* bat = batsman();
    ASSERT_EQ(bat->currentState, BS::STRAIGHT_DRIVE);
    EXPECT_TRUE(bat->setShotSpeed);
    EXPECT_FALSE(bat->isPlayWithNormalSpeed);  // timed against the ball
    EXPECT_GT(bat->dist, 0.0f);
    // While the ball comes on, the clip stands at the ball's share of the way.
    int tracked = 0;
    float last = 0.0f;
    while (!ball()->isHitToBat && tracked < 200) {
        const float d = mvz::math::distance(ball()->transform().position(), bat->startPoint);
        const float t = clipTime(BS::STRAIGHT_DRIVE);
        if (d < bat->dist && !ball()->isHitToBody) {
            EXPECT_NEAR(t, std::max(last, d / bat->dist * bat->animationLength), 0.02f) << tracked;
        }
        EXPECT_GE(t + 1e-6f, last);  // never moves back
        last = t;
        ++tracked;
        runFrames(1);
    }
    EXPECT_TRUE(ball()->isHitToBat) << "ball at " << ball()->transform().position().z;
    EXPECT_GE(last, bat->batOffLength);
    EXPECT_FLOAT_EQ(bat->batOffLength, bat->animationLength - 0.1f);
    // The shot plays out, then the return clip follows.
    ASSERT_TRUE(runUntil([&] { return bat->animation_Child->isPlaying("STRAIGHT_DRIVE_RETURN"); }, 3));
    EXPECT_FALSE(bat->setShotSpeed);
    EXPECT_EQ(bat->currentState, BS::STRAIGHT_DRIVE);  // a swiped shot does not go back to the guard by itself
}

TEST_F(BattingTest, ASwipeReleasedInAFrameWithoutAPhysicsStepStillGivesItsShot) {
    startMatch(true);
    bowlToRelease();
    ASSERT_TRUE(runUntil([] { return ball()->isInAccuracyZone; }, 3));
    mvz::input().pushPointerDown(0, kFrom);
    runFrames(1);
    mvz::input().pushPointerMove(0, kTo);
    runFrames(1);
    // A very short frame: no physics step runs in it.
    mvz::engine().setFixedFrameTime(0.001);
    mvz::input().pushPointerUp(0, kTo);
    runFrames(1);
    EXPECT_EQ(batsman()->currentState, BS::IDLE_TAP);
    mvz::engine().setFixedFrameTime(1.0 / 60.0);
    runFrames(1);
    EXPECT_EQ(batsman()->currentState, BS::STRAIGHT_DRIVE);
}

TEST_F(BattingTest, NoShotFromASecondFingerOrASwipeEndingOverTheHud) {
    startMatch(true);
    bowlToRelease();
    ASSERT_TRUE(runUntil([] { return ball()->isInAccuracyZone; }, 3));
    // Ends in the top-left HUD rectangle (design (0, 0, 150, 150)).
    swipe(kFrom, {60.0f, 600.0f});
    EXPECT_EQ(batsman()->currentState, BS::IDLE_TAP);
    // A second finger while the first is down: it gives nothing.
    mvz::input().pushPointerDown(0, kFrom);
    runFrames(1);
    swipe({200.0f, 400.0f}, {700.0f, 400.0f}, 1);
    EXPECT_EQ(batsman()->currentState, BS::IDLE_TAP);
    // The first finger's own swipe still counts once it lifts.
    mvz::input().pushPointerMove(0, kTo);
    runFrames(1);
    mvz::input().pushPointerUp(0, kTo);
    runFrames(2);
    EXPECT_EQ(batsman()->currentState, BS::STRAIGHT_DRIVE);
}

TEST_F(BattingTest, ASwipeBeforeTheDeliveryIsNotRead) {
    startMatch(true);
    runFrames(12);
    swipe(kFrom, kTo);
    EXPECT_NE(batsman()->currentState, BS::STRAIGHT_DRIVE);
}

}  // namespace
