/*
 * Checks the sweep and distance functions of geom against values worked out by hand. sweepInterval
 * moves a sphere from a start point by a delta and gives entry and exit as fractions of that
 * delta, while signedDistance measures from a single point and can also return the normal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Geometry.h"

using namespace mvz;

namespace {

// Zero half extents make a plane infinite; otherwise x and z bound a rectangle.
WorldShape make(ShapeType t, glm::vec3 half = glm::vec3(1.0f), float radius = 0.5f,
                float halfHeight = 1.0f) {
    WorldShape s;
    s.type = t;
    s.halfExtents = half;
    s.radius = radius;
    s.halfHeight = halfHeight;
    return s;
}

}  // namespace

TEST(Geometry, SweptSphereMeetsEachShapeAtItsExactTimeOfImpact) {
    // Offset of the sphere's centre from the box edge on each axis when they touch diagonally:
    // contact is at x = y = 1.354, so tin is (3 - 1.354) / 3 = 0.549.
    const float k = std::sqrt(0.125f);  // 0.5 / sqrt(2)
    struct Case {
        const char* what;
        WorldShape shape;
        glm::vec3 from, delta;
        float r, tin;
    } cases[] = {
        {"box face", make(ShapeType::Box), {0, 5, 0}, {0, -5, 0}, 0.5f, 3.5f / 5.0f},
        {"box edge, rounded", make(ShapeType::Box), {3, 3, 0}, {-3, -3, 0}, 0.5f,
         (3.0f - 1.0f - k) / 3.0f},
        {"sphere", make(ShapeType::Sphere), {0, 0, -4}, {0, 0, 4}, 0.25f, (4.0f - 0.75f) / 4.0f},
        {"capsule side", make(ShapeType::Capsule), {-4, 0.5f, 0}, {4, 0, 0}, 0.5f, 3.0f / 4.0f},
        {"capsule cap", make(ShapeType::Capsule), {0, 6, 0}, {0, -6, 0}, 0.5f, 4.0f / 6.0f},
        {"infinite plane", make(ShapeType::Plane, glm::vec3(0.0f)), {7, 2, 7}, {0, -4, 0}, 0.5f,
         1.5f / 4.0f},
        {"ray on a rectangle", make(ShapeType::Plane, {2, 0, 2}), {1, 3, 1}, {0, -6, 0}, 0.0f,
         0.5f},
    };
    for (const auto& c : cases) {
        float tin, tout;
        ASSERT_TRUE(geom::sweepInterval(c.shape, c.from, c.delta, c.r, tin, tout)) << c.what;
        EXPECT_NEAR(tin, c.tin, 1e-5f) << c.what;
        EXPECT_GE(tout, tin) << c.what;
    }
}

// The first path runs 0.45 outside the box edge on both axes, 0.636 from it, which is more than
// the 0.5 radius.
TEST(Geometry, NearMissesAndSignedDistances) {
    float tin, tout;
    // Passes the box's rounded corner without touching it (the square corner
    // of a plain grown box would count it).
    EXPECT_FALSE(geom::sweepInterval(make(ShapeType::Box), {1.45f, 1.45f, -5}, {0, 0, 10}, 0.5f,
                                     tin, tout));
    EXPECT_FALSE(geom::sweepInterval(make(ShapeType::Plane, {2, 0, 2}), {3, 3, 0}, {0, -6, 0}, 0.0f,
                                     tin, tout))
        << "beside a finite rectangle";
    glm::vec3 n;
    EXPECT_NEAR(geom::signedDistance(make(ShapeType::Box), {0, 0.25f, 0}, &n), -0.75f, 1e-6f);
    EXPECT_EQ(n, glm::vec3(0, 1, 0));
    // Height 1 is the end of the capsule's core segment, so the distance is 3 - 0.5: halfHeight
    // leaves out the round caps.
    EXPECT_NEAR(geom::signedDistance(make(ShapeType::Capsule), {3, 1.0f, 0}, &n), 2.5f, 1e-6f);
    EXPECT_EQ(n, glm::vec3(1, 0, 0));
    EXPECT_NEAR(geom::signedDistance(make(ShapeType::Plane, glm::vec3(0.0f)), {0, -2, 0}), -2.0f,
                1e-6f);
}
