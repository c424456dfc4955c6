#pragma once
// The ball's physical settings in one table. Units are scene units and seconds.
//
// Chosen so that a ball sliding on the ground (its rotation is frozen, so it
// slides rather than rolls) slows with a constant friction deceleration of
// friction * |gravity| = 0.4 * 9.81 = 3.92 units/s^2, i.e. 0.078 units/s per
// 0.02 s step near rest. That is below 0.1, so a ball coming to rest always
// spends at least one step with a speed in the band (0.1, 0.2], and it passes
// through every speed up to its launch speed (the "at most 20" test).

#include <glm/glm.hpp>

namespace mvz {

struct PhysicMaterial {
    float bounciness = 0.0f;  // restitution, 0..1
    float friction = 0.4f;    // Coulomb coefficient
};

namespace physics_settings {

inline constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};
inline constexpr float kFixedStep = 0.02f;

// Normal approach speeds below this do not bounce: the ball settles instead.
inline constexpr float kBounceThreshold = 1.0f;
// Gap within which a sphere still counts as touching a surface.
inline constexpr float kContactSkin = 0.01f;
// Sub-steps of one swept move after contacts.
inline constexpr int kMaxSweepIterations = 4;

// The match ball.
inline constexpr float kBallMass = 1.0f;
inline constexpr float kBallDrag = 0.05f;
inline constexpr float kBallRadius = 0.25f;
inline constexpr PhysicMaterial kBallMaterial{0.5f, 0.4f};
// The outfield ground and the pitch strip.
inline constexpr PhysicMaterial kGroundMaterial{0.3f, 0.4f};
inline constexpr PhysicMaterial kPitchMaterial{0.4f, 0.4f};

}  // namespace physics_settings

// Contact materials combine as the average of the two bounciness values and of
// the two friction values; there is no other combine mode.
constexpr PhysicMaterial combineMaterials(const PhysicMaterial& a, const PhysicMaterial& b) {
    return {(a.bounciness + b.bounciness) * 0.5f, (a.friction + b.friction) * 0.5f};
}

namespace physics_settings {
// The slowing per step near rest must stay below the width of the band
// (0.1 units/s) on the ground and on the pitch. A scene that changes the
// gravity must keep friction * |gravity| * step below 0.1 as well.
constexpr float restingLossPerStep(const PhysicMaterial& surface) {
    return combineMaterials(kBallMaterial, surface).friction * -kGravity.y * kFixedStep;
}
static_assert(restingLossPerStep(kGroundMaterial) < 0.1f);
static_assert(restingLossPerStep(kPitchMaterial) < 0.1f);
}  // namespace physics_settings

}  // namespace mvz
