#pragma once
// The simple character mover: a capsule collider moved by code with
// collisions, a grounded flag and gravity. Moves slide along what they meet;
// the collision test uses the capsule's lower sphere, which is enough for
// people walking on the ground. Fielders and batsmen do not need it: their
// positions are set by code and their capsule colliders take part anyway.

#include "platform/physics/CapsuleCollider.h"

namespace mvz {

enum CollisionFlags : unsigned { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController : public CapsuleCollider {
public:
    // Moves by `motion`, stopping at and sliding along solids.
    unsigned move(Vec3 motion);
    // Walks at `speed` (units per second, its y ignored) for this frame's
    // time, with gravity; true when grounded afterwards.
    bool simpleMove(Vec3 speed);
    bool isGrounded() const { return grounded_; }
    Vec3 velocity() const { return velocity_; }

    std::unique_ptr<Component> clone() const override {
        return std::make_unique<CharacterController>(*this);
    }

private:
    bool grounded_ = false;
    float fallSpeed_ = 0.0f;
    Vec3 velocity_{0.0f};
};

}  // namespace mvz
