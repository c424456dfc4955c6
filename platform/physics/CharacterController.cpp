/*
 * Sweeps the capsule's lower sphere through the physics world, stops at each hit, slides the rest
 * of the motion along the surface and writes the result to the transform. The gravity walk is
 * built on that move and reads the grounded flag left by the previous one, so the fall speed
 * builds up only across airborne frames.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace mvz {
namespace {
constexpr float kGroundNormal = 0.7f;  // steeper than about 45 degrees is a wall
constexpr float kProbe = 0.02f;
}  // namespace

unsigned CharacterController::move(Vec3 motion) {
    if (!isActiveAndEnabled()) return CollidedNone;
    Physics& ph = physics();
    ph.syncColliders();
    WorldShape shape = worldShape();
    Vec3 up = shape.rot * Vec3(0, 1, 0);
    Vec3 foot = shape.center - up * shape.halfHeight;
    // Kept so that the transform ends up in the same place relative to the swept sphere as before.
    Vec3 offset = transform().position() - foot;
    std::uint64_t group = ph.groupOf(*this);
    unsigned flags = CollidedNone;
    Vec3 start = foot;
    Vec3 remaining = motion;
    for (int i = 0; i < 3 && glm::length(remaining) > 1.0e-6f; ++i) {
        float t;
        Vec3 n;
        PhysicsId hit;
        if (!ph.world().sphereCast(foot, remaining, shape.radius, group, t, n, hit, physicsId())) {
            foot += remaining;
            break;
        }
        // The tiny push along the normal lifts the sphere off the surface before the next sweep.
        foot += remaining * t + n * 1.0e-4f;
        flags |= n.y > kGroundNormal ? CollidedBelow : n.y < -kGroundNormal ? CollidedAbove
                                                                           : CollidedSides;
        // Drop the part already travelled, then the part along the normal, which leaves motion
        // along the surface.
        remaining *= (1.0f - t);
        remaining -= n * glm::dot(remaining, n);
    }
    float t;
    Vec3 n;
    PhysicsId hit;
    grounded_ = (flags & CollidedBelow) ||
                (ph.world().sphereCast(foot, Vec3(0, -kProbe, 0), shape.radius, group, t, n, hit,
                                       physicsId()) &&
                 n.y > kGroundNormal);
    float dt = time().deltaTime();
    // Measured from the distance really covered, so a blocked move gives a lower speed than was
    // asked for.
    velocity_ = dt > 0.0f ? (foot - start) / dt : Vec3(0.0f);
    transform().setPosition(foot + offset);
    return flags;
}

bool CharacterController::simpleMove(Vec3 speed) {
    float dt = time().deltaTime();
    fallSpeed_ = grounded_ ? 0.0f : fallSpeed_ + physics().gravity().y * dt;
    // While grounded, a push down by kProbe keeps the sphere meeting the floor.
    move(Vec3(speed.x * dt, std::min(fallSpeed_, 0.0f) * dt - (grounded_ ? kProbe : 0.0f),
              speed.z * dt));
    if (grounded_) fallSpeed_ = 0.0f;
    return grounded_;
}

}  // namespace mvz
