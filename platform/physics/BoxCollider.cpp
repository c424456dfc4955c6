/*
 * Scales the box into world space; the absolute value keeps half extents from going negative when
 * the object is mirrored by a negative scale.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"

namespace mvz {

WorldShape BoxCollider::worldShape() const {
    const Transform& t = transform();
    WorldShape s;
    s.type = ShapeType::Box;
    s.center = center() == Vec3(0.0f) ? t.position() : t.transformPoint(center());
    s.rot = t.rotation();
    s.halfExtents = glm::abs(size_ * t.lossyScale()) * 0.5f;
    return s;
}

}  // namespace mvz
