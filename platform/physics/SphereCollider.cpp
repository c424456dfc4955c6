/*
 * Places the sphere in world space; its radius follows the largest axis scale, so 0.5 at scale (1,
 * 3, 2) becomes 1.5 and stays round.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace mvz {

WorldShape SphereCollider::worldShape() const {
    WorldShape s;
    s.type = ShapeType::Sphere;
    s.center = center() == Vec3(0.0f) ? transform().position()
                                     : transform().transformPoint(center());
    s.rot = transform().rotation();
    s.radius = std::fabs(radius_) * maxAbsScale();
    return s;
}

}  // namespace mvz
