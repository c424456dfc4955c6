/*
 * Checks the two ways a ball gets moved: a single launch by velocity through ballThrow(), and a
 * lob that runs frame by frame once a target is set. The fixture rebuilds a thrower, a ball and a
 * target for each test. The launch tests read the body's velocity straight after the call without
 * running a frame, while the lob test steps the engine and compares positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "play/ThrowBall.h"

using mvz::Vec3;

namespace {

class ThrowBallTest : public ::testing::Test {
protected:
    void SetUp() override {
        mvz::engine().reset();
        mvz::engine().setFixedFrameTime(1.0 / 60.0);
        mvz::engine().buildBatch([this] {
            thrower = mvz::engine().createObject("Thrower")->addComponent<ThrowBall>();
            ballObj = mvz::engine().createObject("ThrownBall");
            ballObj->transform().setPosition(Vec3(0, 2, 0));
            ballObj->addComponent<mvz::SphereCollider>()->setRadius(0.2f);
            body = ballObj->addComponent<mvz::Rigidbody>();
            body->setUseGravity(false);
            targetObj = mvz::engine().createObject("Target");
            thrower->ballToThrow = ballObj;
            thrower->player = &targetObj->transform();
        });
    }
    void TearDown() override { mvz::engine().reset(); }
    // Degrees above the horizontal. The x and z parts are merged into one length, so the heading
    // of the throw does not affect the result.
    float launchAngle() const {
        const Vec3 v = body->velocity();
        return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * mvz::math::kRad2Deg;
    }

    ThrowBall* thrower = nullptr;
    mvz::GameObject* ballObj = nullptr;
    mvz::GameObject* targetObj = nullptr;
    mvz::Rigidbody* body = nullptr;
};

}  // namespace

TEST_F(ThrowBallTest, ALevelTargetIsThrownAtFifteenDegreesOnce) {
    targetObj->transform().setPosition(Vec3(0, 2, 40));
    thrower->ballThrow();
    EXPECT_TRUE(thrower->ballCounter);
    EXPECT_NEAR(launchAngle(), 15.0f, 1e-3);
    const float g = glm::length(mvz::physics().gravity());
    // Level range is v * v * sin(2 * angle) / g, solved here for v: with 40 units and sin 30 =
    // 0.5, v is sqrt(80 * g).
    EXPECT_NEAR(glm::length(body->velocity()), std::sqrt(40.0f * g / std::sin(2 * 15 * mvz::math::kDeg2Rad)), 1e-3);
    const Vec3 first = body->velocity();
    // A new distance and heading, so a second launch would show up as a different velocity.
    targetObj->transform().setPosition(Vec3(10, 2, 10));
    thrower->ballThrow();
    EXPECT_EQ(body->velocity(), first) << "a second call changes nothing";
}

TEST_F(ThrowBallTest, ALaunchBelowTenDegreesIsClampedToTen) {
    // Eight degrees below: 7 degrees, clamped to 10. (Exactly ten below makes
    // the formula's range, and so the speed, zero.)
    const float d = 30.0f;
    // Puts the target about 4.22 under the ball's height of 2, at y = -2.22.
    targetObj->transform().setPosition(Vec3(0, 2 - d * std::tan(8 * mvz::math::kDeg2Rad), d));
    EXPECT_NEAR(thrower->ElevationAngle(thrower->player), -8.0f, 1e-3);
    thrower->ballThrow();
    EXPECT_NEAR(launchAngle(), 10.0f, 1e-3);
}

TEST_F(ThrowBallTest, TheLobEndsOnTheTargetAndFollowsIt) {
    targetObj->transform().setPosition(Vec3(3, 0, 12));
    // ballThrow() is not called here: the frames run below carry the lob.
    thrower->target = &targetObj->transform();
    thrower->speed = 2.0f;
    mvz::engine().runFrames(40);  // 0.67 s: past the half second the lob takes
    EXPECT_EQ(ballObj->transform().position(), Vec3(3, 0, 12));
    // One frame is enough after arrival: the ball takes the new position at once instead of
    // starting another half-second lob.
    targetObj->transform().setPosition(Vec3(4, 1, 12));
    mvz::engine().runFrames(1);
    EXPECT_EQ(ballObj->transform().position(), Vec3(4, 1, 12));
}
