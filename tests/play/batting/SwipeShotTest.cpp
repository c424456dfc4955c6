#include <cmath>

#include "platform/render/Camera.h"
#include "play/SwipeTrail.h"
#include "tests/play/batting/BattingFixture.h"

namespace {

// Straight down on the screen: a right-hander's straight drive in the front view.
const mvz::Vec2 kFrom{480.0f, 420.0f};
const mvz::Vec2 kTo{480.0f, 220.0f};

// A swipe from kFrom to `to` whose release falls in a frame so short that no
// physics step runs in it; the frames after it are of the usual length.
void swipeReleasedInAFrameWithoutAStep(mvz::Vec2 to) {
    mvz::input().pushPointerDown(0, kFrom);
    mvz::engine().runFrame();
    mvz::input().pushPointerMove(0, to);
    mvz::engine().runFrame();
    mvz::engine().setFixedFrameTime(0.001);
    mvz::input().pushPointerUp(0, to);
    mvz::engine().runFrame();
    mvz::engine().setFixedFrameTime(1.0 / 60.0);
}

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
    swipeReleasedInAFrameWithoutAStep(kTo);
    EXPECT_EQ(batsman()->currentState, BS::IDLE_TAP);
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

// The HUD test sees the release in the same physics step as the swipe, even
// when the frame of the release runs no step.
TEST_F(BattingTest, ASwipeEndingOverTheHudInAFrameWithoutAPhysicsStepGivesNoShot) {
    startMatch(true);
    bowlToRelease();
    ASSERT_TRUE(runUntil([] { return ball()->isInAccuracyZone; }, 3));
    swipeReleasedInAFrameWithoutAStep({60.0f, 600.0f});  // in the top-left HUD rectangle
    runFrames(2);
    EXPECT_EQ(batsman()->currentState, BS::IDLE_TAP);
}

TEST_F(BattingTest, ASwipeBeforeTheDeliveryIsNotRead) {
    startMatch(true);
    runFrames(12);
    swipe(kFrom, kTo);
    EXPECT_NE(batsman()->currentState, BS::STRAIGHT_DRIVE);
}

}  // namespace

namespace {

// The shot is started by the swipe's lift; these press and move first, then
// lift once the ball is where the case wants it.
class ShotTimingTest : public BattingTest {
protected:
    void liftWhen(const std::function<bool()>& ready) {
        mvz::input().pushPointerDown(0, kFrom);
        runFrames(1);
        mvz::input().pushPointerMove(0, (kFrom + kTo) * 0.5f);
        runFrames(1);
        ASSERT_TRUE(runUntil(ready, 3));
        mvz::input().pushPointerUp(0, kTo);
        ASSERT_TRUE(runUntil([] { return striker()->currentState == BS::STRAIGHT_DRIVE; }, 0.2));
    }
    static BatsmanScript* striker() { return BatsmanScript::SharedInstance(); }
    static float toBat() { return mvz::math::distance(ball()->transform().position(), striker()->pos); }
    static mvz::GameObject& volume() {
        return striker()->shotColliders[static_cast<size_t>(BS::STRAIGHT_DRIVE)]->gameObject();
    }
    static bool over() {
        BallScript* b = ball();
        return b->isHitToBat || b->isHitToBody || b->ishitToStump || b->isBallAtWicketKeeper;
    }
};

// Wherever the ball is in the accuracy zone when the shot starts, from the
// bowler's hand to a few steps short of the bat, the clip is moved with it and
// reaches the bat-off pose as the ball reaches the shot's volume: it is hit.
TEST_F(ShotTimingTest, AShotStartedWhileTheBallIsInTheAccuracyZoneMeetsIt) {
    for (const float from : {60.0f, 40.0f, 25.0f, 10.0f}) {
        SCOPED_TRACE(from);
        SetUp();
        startMatch(true);
        bowlToRelease();
        liftWhen([from] { return toBat() <= from; });
        BatsmanScript* bat = batsman();
        ASSERT_TRUE(ball()->isInAccuracyZone);
        EXPECT_FALSE(bat->isPlayWithNormalSpeed);
        EXPECT_TRUE(volume().activeSelf());
        // The volume stands at the bat point, not scaled with the striker's body.
        EXPECT_LT(mvz::math::distance(volume().transform().position(), bat->pos), 1e-4f);
        EXPECT_EQ(volume().transform().lossyScale(), mvz::Vec3(1.0f));
        ASSERT_TRUE(runUntil(over, 3));
        EXPECT_TRUE(ball()->isHitToBat) << "shot started " << bat->dist << " from the bat";
        EXPECT_GE(clipTime(BS::STRAIGHT_DRIVE), bat->batOffLength);
        TearDown();
    }
}

// Started with the ball all but on the bat, the shot still gets its volume
// (the ball is in the zone), but the ball reaches the volume before the clip
// reaches its bat-off time: nothing happens there, the ball goes on past.
TEST_F(ShotTimingTest, ABallOnTheBatBeforeTheBatOffTimeIsNotHit) {
    startMatch(true);
    bowlToRelease();
    liftWhen([] { return toBat() <= 4.0f && ball()->isInAccuracyZone; });
    BatsmanScript* bat = batsman();
    EXPECT_FALSE(bat->isPlayWithNormalSpeed);
    ASSERT_TRUE(volume().activeSelf());
    const float batZ = bat->pos.z;
    bool metTheVolume = false;
    for (int frame = 0; frame < 180 && !over(); ++frame) {
        const mvz::Vec3 p = ball()->transform().position();
        if (!metTheVolume && p.z >= batZ) {
            // Through the volume's face while it was on, before the bat-off time.
            metTheVolume = true;
            EXPECT_TRUE(volume().activeSelf());
            EXPECT_LT(std::fabs(p.x - bat->pos.x), 3.0f);
            EXPECT_LT(clipTime(BS::STRAIGHT_DRIVE), bat->batOffLength);
        }
        runFrames(1);
    }
    EXPECT_TRUE(metTheVolume);
    EXPECT_FALSE(ball()->isHitToBat);
    EXPECT_TRUE(ball()->isBallAtWicketKeeper || ball()->isHitToBody || ball()->ishitToStump);
}

// Once the ball has reached the bat it has left the accuracy zone: a shot
// started then gets no volume and plays by the clock.
TEST_F(ShotTimingTest, AShotStartedOnceTheBallHasPassedTheBatGetsNoVolume) {
    startMatch(true);
    bowlToRelease();
    liftWhen([] { return ball()->transform().position().z > striker()->pos.z; });
    EXPECT_FALSE(ball()->isInAccuracyZone);
    EXPECT_TRUE(batsman()->isPlayWithNormalSpeed);
    EXPECT_FALSE(volume().activeSelf());
    ASSERT_TRUE(runUntil(over, 3));
    EXPECT_FALSE(ball()->isHitToBat);
}

}  // namespace

namespace {

// Where the swipe streak shows on the screen (pixels, y up).
mvz::Vec2 onScreen(const mvz::Vec3& world) {
    const mvz::Vec3 p = mvz::Camera::main()->worldToScreenPoint(world);
    return {p.x, p.y};
}
float fromLine(mvz::Vec2 p, mvz::Vec2 a, mvz::Vec2 b) {
    const mvz::Vec2 d = glm::normalize(b - a), q = p - a;
    return std::fabs(q.x * d.y - q.y * d.x);
}

// A real swipe leaves a streak that starts under the finger's first point,
// flies along the swipe to its end and goes a moment after it gets there; a
// swipe of 10 pixels is a tap and leaves none, one of 11 is a swipe.
TEST_F(BattingTest, ASwipeLeavesAStreakAlongItsPath) {
    struct Case {
        float length;
        bool streak;
    };
    for (const Case c : {Case{200.0f, true}, Case{11.0f, true}, Case{10.0f, false}}) {
        SCOPED_TRACE(c.length);
        SetUp();
        startMatch(true);
        bowlToRelease();
        ASSERT_TRUE(runUntil([] { return ball()->isInAccuracyZone; }, 3));
        SwipeTrail* trail = SwipeTrail::SharedInstance();
        ASSERT_NE(trail, nullptr);
        ASSERT_FALSE(trail->swipeMovingObject);
        const mvz::Vec2 to = kFrom + mvz::Vec2(0.0f, -c.length);
        swipe(kFrom, to);
        mvz::GameObject* streak = trail->swipeMovingObject.get();
        if (!c.streak) {
            EXPECT_EQ(streak, nullptr);
            TearDown();
            continue;
        }
        ASSERT_NE(streak, nullptr);
        EXPECT_LT(glm::length(onScreen(trail->endPos) - to), 1.0f) << "it flies to the swipe's end";
        mvz::Vec2 at = onScreen(streak->transform().position());
        EXPECT_LT(glm::length(at - kFrom), c.length) << "it set off from the swipe's start";
        // On its way it keeps to the swipe's line and closes in on its end.
        int frames = 0;
        while (trail->showTrailEffect && frames++ < 120) {
            runFrames(1);
            const mvz::Vec2 now = onScreen(streak->transform().position());
            if (c.length > 20.0f) EXPECT_LT(fromLine(now, kFrom, to), 2.0f);
            EXPECT_LE(glm::length(now - to), glm::length(at - to) + 0.01f);
            at = now;
        }
        EXPECT_FALSE(trail->showTrailEffect) << "it got there";
        EXPECT_LT(mvz::math::distance(streak->transform().position(), trail->endPos), 1.2f);
        runFrames(15);  // a quarter of a second: still there
        EXPECT_TRUE(trail->swipeMovingObject);
        runFrames(10);
        EXPECT_FALSE(trail->swipeMovingObject) << "gone 0.3 s after it arrived";
        TearDown();
    }
}

}  // namespace
