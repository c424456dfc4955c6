/*
 * Keeps the body's settings in a local description until the body has an id in the physics world,
 * and in the world's own record afterwards. Accessors reach whichever applies through desc(),
 * while position and rotation live on the transform.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace mvz {

Rigidbody::~Rigidbody() { physics().unregisterBody(this); }

void Rigidbody::Awake() { physics().registerBody(this); }

void Rigidbody::OnDestroy() { physics().unregisterBody(this); }

BodyDesc& Rigidbody::desc() {
    if (id_ != kNoPhysicsId)
        if (BodyDesc* d = physics().world().body(id_)) return *d;
    // Also reached when an id is set but the world finds no body for it.
    return local_;
}

const BodyDesc& Rigidbody::desc() const { return const_cast<Rigidbody*>(this)->desc(); }

Vec3 Rigidbody::velocity() const { return desc().velocity; }

void Rigidbody::setVelocity(Vec3 v) {
    if (!desc().kinematic) desc().velocity = v;
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    if (id_ != kNoPhysicsId) {
        physics().world().addForce(id_, f, mode);
        return;
    }
    if (local_.kinematic) return;
    // With mass 2, an impulse of 6 queues a velocity change of 3; a mass of zero or less counts as
    // 1.
    float invMass = local_.mass > 0.0f ? 1.0f / local_.mass : 1.0f;
    switch (mode) {
        case ForceMode::VelocityChange: local_.pendingVelocity += f; break;
        case ForceMode::Impulse: local_.pendingVelocity += f * invMass; break;
        case ForceMode::Acceleration: local_.pendingAccel += f; break;
        case ForceMode::Force: local_.pendingAccel += f * invMass; break;
    }
}

Vec3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::setPosition(Vec3 p) {
    transform().setPosition(p);
    // Tells this jump apart from movePosition, which writes the same transform but leaves the flag
    // alone.
    jumpPending_ = true;
}

void Rigidbody::movePosition(Vec3 p) { transform().setPosition(p); }

Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::setRotation(Quat q) { transform().setRotation(q); }

}  // namespace mvz
