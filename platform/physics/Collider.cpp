/*
 * Keeps a collider in the physics world from Awake() until OnDestroy() or the destructor,
 * whichever comes first. The later of the two does nothing, because unregistering resets the id
 * that the physics module checks on entry.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace mvz {

Collider::~Collider() { physics().unregisterCollider(this); }

void Collider::Awake() { physics().registerCollider(this); }

void Collider::OnDestroy() { physics().unregisterCollider(this); }

Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody>()) return rb;
    return nullptr;
}

float Collider::maxAbsScale() const {
    Vec3 s = glm::abs(transform().lossyScale());
    return std::max({s.x, s.y, s.z});
}

}  // namespace mvz
