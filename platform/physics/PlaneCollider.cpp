/*
 * Builds the world-space plane from the transform; the size's y goes with the object's z, so size
 * (10, 4) at scale (2, 1, 3) gives half extents (10, 0, 6).
 */
#include "platform/physics/PlaneCollider.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace mvz {

WorldShape PlaneCollider::worldShape() const {
    const Transform& t = transform();
    Vec3 sc = glm::abs(t.lossyScale());
    WorldShape s;
    s.type = ShapeType::Plane;
    s.center = center() == Vec3(0.0f) ? t.position() : t.transformPoint(center());
    s.rot = t.rotation();
    s.halfExtents = Vec3(std::fabs(size_.x) * sc.x * 0.5f, 0.0f, std::fabs(size_.y) * sc.z * 0.5f);
    return s;
}

}  // namespace mvz
