#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "play/DeliveryMaths.h"

namespace mvz {
class GameObject;
class Transform;
}  // namespace mvz

// A stand-alone thrower: lobs a ball object at a target along the keeper
// lob's curve, or launches it once on a ballistic path that lands on a target
// under the physics gravity.
class ThrowBall : public mvz::Component {
public:
    mvz::GameObject* ballToThrow = nullptr;
    mvz::Transform* player = nullptr;  // target of the ballistic throw
    bool ballCounter = false;
    mvz::GameObject* ball = nullptr;
    float speed = 1.0f;
    float trajectoryHeight = 10.0f;
    mvz::Vec3 startPos{0.0f};
    float lerpPos = 0.0f;
    mvz::Transform* target = nullptr;  // target of the lob

    void throwBall();
    void LobTrajectory(mvz::Transform* objectTrans, mvz::Transform* targetTrans);
    void ballThrow();
    float ElevationAngle(mvz::Transform* targetTrans) const;
    mvz::Vec3 BallisticVel(mvz::Transform* targetTrans, float angle) const;

    void Update() override { throwBall(); }
};
