/*
 * Places the capsule in the world, scaling its radius by the larger of the two cross-axis scales
 * and its height by the scale along its axis.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace mvz {

WorldShape CapsuleCollider::worldShape() const {
    const Transform& t = transform();
    Vec3 sc = glm::abs(t.lossyScale());
    int a = direction_;
    float across = std::max(sc[(a + 1) % 3], sc[(a + 2) % 3]);
    WorldShape s;
    s.type = ShapeType::Capsule;
    s.center = center() == Vec3(0.0f) ? t.position() : t.transformPoint(center());
    s.rot = t.rotation();
    s.axis = a;
    s.radius = std::fabs(radius_) * across;
    // Height 2 and radius 0.5 at scale 1 leave 0.5; a capsule no taller than its diameter becomes
    // a sphere.
    s.halfHeight = std::max(0.0f, std::fabs(height_) * sc[a] * 0.5f - s.radius);
    return s;
}

}  // namespace mvz
