/*
 * Moves a ball in two separate ways. Update steps the lob each frame and sets the position
 * directly, while ballThrow gives the rigidbody one launch velocity and leaves the flight to
 * physics. startPos and lerpPos hold the lob's progress between frames, and ballCounter holds
 * ballThrow to a single launch.
 */
#include "play/ThrowBall.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace math = mvz::math;

void ThrowBall::throwBall() {
    if (ballToThrow != nullptr) LobTrajectory(&ballToThrow->transform(), target);
}

void ThrowBall::LobTrajectory(mvz::Transform* objectTrans, mvz::Transform* targetTrans) {
    if (objectTrans == nullptr || targetTrans == nullptr) return;
    const float t = mvz::time().deltaTime();
    const mvz::Vec3 look = objectTrans->position() - transform().position();
    // A zero vector gives no direction to turn to. The turn covers 4t of the remaining angle, so a
    // 0.02-second frame closes 8% of it.
    if (glm::length(look) > 0.0f) {
        transform().setRotation(math::slerp(transform().rotation(), math::lookRotation(look), 4.0f * t));
    }
    DeliveryMaths::Lob lob{startPos, lerpPos};
    // This thrower keeps its progress when a lob starts.
    const mvz::Vec3 p = DeliveryMaths::lobStep(lob, objectTrans->position(), targetTrans->position(), speed,
                                               trajectoryHeight, t, false);
    startPos = lob.startPos;
    lerpPos = lob.lerpPos;
    objectTrans->setPosition(p);
}

void ThrowBall::ballThrow() {
    if (ballCounter || ballToThrow == nullptr || player == nullptr) return;
    // Set first, because both helpers measure from ball when it is present.
    ball = ballToThrow;
    // The launch aims 15 degrees above the elevation, within 10 to 85: an elevation of 0 gives 15,
    // and 80 gives 85 instead of 95.
    const float angle = math::clamp(ElevationAngle(player) + 15.0f, 10.0f, 85.0f);
    if (auto* rb = ball->getComponent<mvz::Rigidbody>()) rb->setVelocity(BallisticVel(player, angle));
    ballCounter = true;
}

float ThrowBall::ElevationAngle(mvz::Transform* targetTrans) const {
    const mvz::GameObject* b = ball != nullptr ? ball : ballToThrow;
    if (b == nullptr || targetTrans == nullptr) return 0.0f;
    return DeliveryMaths::elevationAngle(b->transform().position(), targetTrans->position());
}

mvz::Vec3 ThrowBall::BallisticVel(mvz::Transform* targetTrans, float angle) const {
    const mvz::GameObject* b = ball != nullptr ? ball : ballToThrow;
    if (b == nullptr || targetTrans == nullptr) return mvz::Vec3(0.0f);
    // A launch the formula cannot reach gives no speed: the ball is left at rest.
    const auto v = DeliveryMaths::ballisticVelocity(b->transform().position(), targetTrans->position(), angle,
                                                    glm::length(mvz::physics().gravity()));
    return v.value_or(mvz::Vec3(0.0f));
}
