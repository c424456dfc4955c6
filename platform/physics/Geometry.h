#pragma once
// Shape geometry for the ball physics: signed distances, closest points and the
// interval of a moving sphere against each collider shape. Everything works in
// world space on plain GLM types, so it can be tested without any scene.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace mvz {

enum class ShapeType { Plane, Box, Sphere, Capsule };

// A collider shape placed in the world.
//  Plane  : infinite half-space below the surface through `center` with normal
//           rot*(0,1,0) when halfExtents.x/z are 0; otherwise a two-sided flat
//           rectangle of those half sizes in the local x/z plane.
//  Box    : oriented box of half sizes halfExtents.
//  Sphere : radius about center.
//  Capsule: segment of half length halfHeight along local axis `axis`, radius.
struct WorldShape {
    ShapeType type = ShapeType::Sphere;
    glm::vec3 center{0.0f};
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float halfHeight = 0.5f;
    int axis = 1;
};

// World-space axis-aligned bounds.
struct Aabb {
    glm::vec3 lo{0.0f};
    glm::vec3 hi{0.0f};
    bool overlaps(const Aabb& o) const {
        return lo.x <= o.hi.x && hi.x >= o.lo.x && lo.y <= o.hi.y && hi.y >= o.lo.y &&
               lo.z <= o.hi.z && hi.z >= o.lo.z;
    }
};

namespace geom {

constexpr float kHuge = 1.0e30f;

bool isInfinitePlane(const WorldShape& s);

// Bounds of the shape, grown by `margin` on every side.
Aabb bounds(const WorldShape& s, float margin = 0.0f);

// Closest point of the solid shape to p (p itself when p is inside).
glm::vec3 closestPoint(const WorldShape& s, const glm::vec3& p);

// Signed distance from p to the shape's surface (negative inside) and the
// outward surface normal at the nearest surface point.
float signedDistance(const WorldShape& s, const glm::vec3& p, glm::vec3* normal = nullptr);

// Parameter interval [tin, tout] of the line p + t*d (t unbounded) over which a
// sphere of radius r centred on the line touches or overlaps the shape. False
// when the line never comes that close. A ray test is r = 0.
bool sweepInterval(const WorldShape& s, const glm::vec3& p, const glm::vec3& d, float r,
                   float& tin, float& tout);

// Primitive intervals, exposed for reuse.
bool sphereInterval(const glm::vec3& c, float R, const glm::vec3& p, const glm::vec3& d,
                    float& tin, float& tout);
bool capsuleInterval(const glm::vec3& a, const glm::vec3& b, float R, const glm::vec3& p,
                     const glm::vec3& d, float& tin, float& tout);

}  // namespace geom
}  // namespace mvz
