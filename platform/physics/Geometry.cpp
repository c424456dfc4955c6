/*
 * Answers distance, closest-point, bounds and sweep questions for the four collider shapes. A
 * moving sphere is handled by growing the shape by the sphere's radius and intersecting the
 * sphere's path, as a line, with the grown shape. Capsules are built from a cylinder and two
 * spheres, and boxes from slabs and edge capsules, with the partial intervals joined into one. Box
 * work is done in the box's local frame, and a finite plane goes through the same code as a box
 * without thickness. The functions keep no state.
 */
#include "platform/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace mvz::geom {
namespace {

constexpr float kEps = 1.0e-9f;

glm::vec3 planeNormal(const WorldShape& s) { return s.rot * glm::vec3(0.0f, 1.0f, 0.0f); }

glm::vec3 axisDir(const WorldShape& s) {
    glm::vec3 a(0.0f);
    a[std::clamp(s.axis, 0, 2)] = 1.0f;
    return s.rot * a;
}

void capsuleEnds(const WorldShape& s, glm::vec3& a, glm::vec3& b) {
    glm::vec3 u = axisDir(s) * s.halfHeight;
    a = s.center - u;
    b = s.center + u;
}

// A finite plane becomes a box with zero half size in local y, so it shares the box code and is
// solid from both sides.
glm::vec3 flatBoxHalf(const WorldShape& s) {
    return s.type == ShapeType::Plane ? glm::vec3(s.halfExtents.x, 0.0f, s.halfExtents.z)
                                      : s.halfExtents;
}

// Slab test of the local line q + t*dl against the box [-e, e].
bool slabInterval(const glm::vec3& e, const glm::vec3& q, const glm::vec3& dl, float& tin,
                  float& tout) {
    // Start with the whole line and let each axis cut it down. With e = 1, q = -3 and dl = 2 on
    // one axis, the cuts are at t = 1 and t = 2.
    tin = -kHuge;
    tout = kHuge;
    for (int i = 0; i < 3; ++i) {
        // A line parallel to this pair of faces never crosses them: it lies between them for every
        // t or misses the box. Handling it here also avoids dividing by almost zero.
        if (std::fabs(dl[i]) < kEps) {
            if (q[i] < -e[i] || q[i] > e[i]) return false;
            continue;
        }
        float t1 = (-e[i] - q[i]) / dl[i];
        float t2 = (e[i] - q[i]) / dl[i];
        if (t1 > t2) std::swap(t1, t2);
        tin = std::max(tin, t1);
        tout = std::min(tout, t2);
        if (tin > tout) return false;
    }
    return true;
}

// Widens the interval to cover both parts, including any gap between them. That is exact for the
// callers because their pieces together form one convex solid, which a line meets in a single
// interval.
void unite(bool& any, float& tin, float& tout, float a, float b) {
    if (!any) {
        tin = a;
        tout = b;
        any = true;
    } else {
        tin = std::min(tin, a);
        tout = std::max(tout, b);
    }
}

// Interval of the line against the box e grown by r with rounded edges.
bool roundedBoxInterval(const glm::vec3& e, float r, const glm::vec3& q, const glm::vec3& dl,
                        float& tin, float& tout) {
    float a, b;
    // The box grown on all axes, with sharp corners, contains the rounded one, so missing it rules
    // out a hit early.
    if (!slabInterval(e + glm::vec3(r), q, dl, a, b)) return false;
    if (r <= 0.0f) {
        tin = a;
        tout = b;
        return true;
    }
    bool any = false;
    // Three boxes, each grown along one axis only, cover the flat faces moved out by r. They leave
    // the rounded edges and corners open.
    for (int i = 0; i < 3; ++i) {
        glm::vec3 g = e;
        g[i] += r;
        if (slabInterval(g, q, dl, a, b)) unite(any, tin, tout, a, b);
    }
    // The twelve edges, four along each axis, are tested as capsules of radius r. Their round ends
    // also cover the eight corners.
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3, k = (i + 2) % 3;
        for (int sj = -1; sj <= 1; sj += 2) {
            for (int sk = -1; sk <= 1; sk += 2) {
                glm::vec3 p0(0.0f), p1(0.0f);
                p0[j] = p1[j] = sj * e[j];
                p0[k] = p1[k] = sk * e[k];
                p0[i] = -e[i];
                p1[i] = e[i];
                if (capsuleInterval(p0, p1, r, q, dl, a, b)) unite(any, tin, tout, a, b);
            }
        }
    }
    return any;
}

float boxSignedDistance(const glm::vec3& e, const glm::vec3& q, glm::vec3& nLocal) {
    // Clamping gives the nearest point of the box. When q is outside, the difference is both the
    // distance and the normal direction, which at an edge or corner is slanted.
    glm::vec3 c = glm::clamp(q, -e, e);
    glm::vec3 diff = q - c;
    float out = glm::length(diff);
    if (out > 0.0f) {
        nLocal = diff / out;
        return out;
    }
    // Inside: the nearest face decides.
    int best = 0;
    // For half sizes of 1 and q = (0.8, 0, 0), the x face is nearest at depth 0.2, so the result
    // is -0.2 with the normal along +x.
    float bestDepth = kHuge;
    for (int i = 0; i < 3; ++i) {
        float depth = e[i] - std::fabs(q[i]);
        if (depth < bestDepth) {
            bestDepth = depth;
            best = i;
        }
    }
    nLocal = glm::vec3(0.0f);
    nLocal[best] = q[best] < 0.0f ? -1.0f : 1.0f;
    return -bestDepth;
}

glm::vec3 closestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment of almost no length has no usable direction, so its start point is returned
    // instead of dividing by zero.
    float t = len2 > kEps ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// The up vector is used when the given vector vanishes, as the cross product with x does for a
// capsule lying along x.
glm::vec3 anyPerpendicular(const glm::vec3& fallback) {
    return glm::length(fallback) > kEps ? glm::normalize(fallback) : glm::vec3(0, 1, 0);
}

}  // namespace

bool isInfinitePlane(const WorldShape& s) {
    return s.type == ShapeType::Plane && s.halfExtents.x <= 0.0f && s.halfExtents.z <= 0.0f;
}

Aabb bounds(const WorldShape& s, float margin) {
    Aabb box;
    switch (s.type) {
        case ShapeType::Sphere:
            box.lo = s.center - glm::vec3(s.radius + margin);
            box.hi = s.center + glm::vec3(s.radius + margin);
            return box;
        case ShapeType::Capsule: {
            glm::vec3 a, b;
            capsuleEnds(s, a, b);
            box.lo = glm::min(a, b) - glm::vec3(s.radius + margin);
            box.hi = glm::max(a, b) + glm::vec3(s.radius + margin);
            return box;
        }
        case ShapeType::Plane:
            if (isInfinitePlane(s)) {
                box.lo = glm::vec3(-kHuge);
                box.hi = glm::vec3(kHuge);
                return box;
            }
            [[fallthrough]];
        case ShapeType::Box: {
            glm::vec3 e = flatBoxHalf(s);
            glm::mat3 m = glm::mat3_cast(s.rot);
            glm::vec3 ext(0.0f);
            // Each local axis adds its share to the world extent. A box with half sizes of 1
            // turned 45 degrees about y reaches 0.707 + 0.707, about 1.414, in x.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) ext[i] += std::fabs(m[j][i]) * e[j];
            box.lo = s.center - ext - glm::vec3(margin);
            box.hi = s.center + ext + glm::vec3(margin);
            return box;
        }
    }
    return box;
}

glm::vec3 closestPoint(const WorldShape& s, const glm::vec3& p) {
    switch (s.type) {
        case ShapeType::Sphere: {
            glm::vec3 d = p - s.center;
            float len = glm::length(d);
            // A point inside is returned unchanged, which also keeps a point exactly at the center
            // from dividing by a zero length.
            return len <= s.radius ? p : s.center + d * (s.radius / len);
        }
        case ShapeType::Capsule: {
            glm::vec3 a, b;
            capsuleEnds(s, a, b);
            glm::vec3 c = closestOnSegment(a, b, p);
            glm::vec3 d = p - c;
            float len = glm::length(d);
            return len <= s.radius ? p : c + d * (s.radius / len);
        }
        case ShapeType::Plane:
            if (isInfinitePlane(s)) {
                glm::vec3 n = planeNormal(s);
                float h = glm::dot(p - s.center, n);
                // Everything below the surface counts as solid, so only points above it are
                // projected onto it.
                return h <= 0.0f ? p : p - n * h;
            }
            [[fallthrough]];
        case ShapeType::Box: {
            glm::vec3 e = flatBoxHalf(s);
            // The conjugate undoes the rotation because s.rot is taken to be of unit length. The
            // clamped point is then turned back into world space.
            glm::vec3 q = glm::conjugate(s.rot) * (p - s.center);
            return s.center + s.rot * glm::clamp(q, -e, e);
        }
    }
    return p;
}

float signedDistance(const WorldShape& s, const glm::vec3& p, glm::vec3* normal) {
    glm::vec3 n(0, 1, 0);
    float dist = 0.0f;
    switch (s.type) {
        case ShapeType::Sphere: {
            glm::vec3 d = p - s.center;
            float len = glm::length(d);
            n = len > kEps ? d / len : glm::vec3(0, 1, 0);
            dist = len - s.radius;
            break;
        }
        case ShapeType::Capsule: {
            glm::vec3 a, b;
            capsuleEnds(s, a, b);
            glm::vec3 d = p - closestOnSegment(a, b, p);
            float len = glm::length(d);
            // On the capsule's segment every sideways direction is equally near, so one
            // perpendicular to the axis is picked.
            n = len > kEps ? d / len : anyPerpendicular(glm::cross(axisDir(s), glm::vec3(1, 0, 0)));
            dist = len - s.radius;
            break;
        }
        case ShapeType::Plane:
            if (isInfinitePlane(s)) {
                n = planeNormal(s);
                dist = glm::dot(p - s.center, n);
                break;
            }
            [[fallthrough]];
        case ShapeType::Box: {
            glm::vec3 q = glm::conjugate(s.rot) * (p - s.center);
            glm::vec3 nl;
            dist = boxSignedDistance(flatBoxHalf(s), q, nl);
            if (normal) n = s.rot * nl;
            break;
        }
    }
    if (normal) *normal = n;
    return dist;
}

// Solves |m + t*d| = R as a quadratic in t, with b as half the usual linear term. For R = 1, m =
// (-3, 0, 0) and d = (2, 0, 0), the roots are 1 and 2.
bool sphereInterval(const glm::vec3& c, float R, const glm::vec3& p, const glm::vec3& d,
                    float& tin, float& tout) {
    glm::vec3 m = p - c;
    float a = glm::dot(d, d);
    float cc = glm::dot(m, m) - R * R;
    // a is a squared length, so a d shorter than about 3e-5 counts as standing still. The sphere
    // then overlaps for every t or for none.
    if (a < kEps) {
        if (cc > 0.0f) return false;
        tin = -kHuge;
        tout = kHuge;
        return true;
    }
    float b = glm::dot(m, d);
    float disc = b * b - a * cc;
    if (disc < 0.0f) return false;
    float sq = std::sqrt(disc);
    tin = (-b - sq) / a;
    tout = (-b + sq) / a;
    return true;
}

bool capsuleInterval(const glm::vec3& a, const glm::vec3& b, float R, const glm::vec3& p,
                     const glm::vec3& d, float& tin, float& tout) {
    bool any = false;
    float t0, t1;
    glm::vec3 ab = b - a;
    float len = glm::length(ab);
    if (len > kEps) {
        glm::vec3 u = ab / len;
        glm::vec3 m = p - a;
        // Removing the parts along the axis turns the cylinder test into a circle test in the
        // plane across it.
        glm::vec3 dp = d - u * glm::dot(d, u);
        glm::vec3 mp = m - u * glm::dot(m, u);
        float qa = glm::dot(dp, dp);
        float qc = glm::dot(mp, mp) - R * R;
        bool cyl = true;
        float c0 = -kHuge, c1 = kHuge;
        // A line parallel to the axis is inside the endless cylinder for every t or never; the end
        // slab then limits it.
        if (qa < kEps) {
            cyl = qc <= 0.0f;
        } else {
            float qb = glm::dot(mp, dp);
            float disc = qb * qb - qa * qc;
            if (disc < 0.0f) {
                cyl = false;
            } else {
                float sq = std::sqrt(disc);
                c0 = (-qb - sq) / qa;
                c1 = (-qb + sq) / qa;
            }
        }
        if (cyl) {
            // Clip to the slab between the end caps.
            float s0 = glm::dot(m, u), sd = glm::dot(d, u);
            float a0 = -kHuge, a1 = kHuge;
            bool slab = true;
            if (std::fabs(sd) < kEps) {
                slab = s0 >= 0.0f && s0 <= len;
            } else {
                // The times at which the line passes the planes through both segment ends, swapped
                // if it runs from b towards a.
                a0 = (0.0f - s0) / sd;
                a1 = (len - s0) / sd;
                if (a0 > a1) std::swap(a0, a1);
            }
            if (slab) {
                float lo = std::max(c0, a0), hi = std::min(c1, a1);
                if (lo <= hi) unite(any, tin, tout, lo, hi);
            }
        }
    }
    if (sphereInterval(a, R, p, d, t0, t1)) unite(any, tin, tout, t0, t1);
    // With a zero-length segment both end spheres are the same one, so the second is skipped.
    if (len > kEps && sphereInterval(b, R, p, d, t0, t1)) unite(any, tin, tout, t0, t1);
    return any;
}

bool sweepInterval(const WorldShape& s, const glm::vec3& p, const glm::vec3& d, float r,
                   float& tin, float& tout) {
    switch (s.type) {
        case ShapeType::Sphere:
            return sphereInterval(s.center, s.radius + r, p, d, tin, tout);
        case ShapeType::Capsule: {
            glm::vec3 a, b;
            capsuleEnds(s, a, b);
            return capsuleInterval(a, b, s.radius + r, p, d, tin, tout);
        }
        case ShapeType::Plane:
            if (isInfinitePlane(s)) {
                glm::vec3 n = planeNormal(s);
                float s0 = glm::dot(p - s.center, n);
                float nd = glm::dot(d, n);
                if (std::fabs(nd) < kEps) {
                    // Moving parallel to the plane keeps the height constant, so the sphere
                    // touches for all t or never.
                    if (s0 > r) return false;
                    tin = -kHuge;
                    tout = kHuge;
                    return true;
                }
                // The time when the center is r above the surface. Starting 5 above with r = 1 and
                // nd = -8 gives t = (1 - 5) / -8 = 0.5.
                float t = (r - s0) / nd;
                // Heading down, contact starts at t and never ends, since the space below is
                // solid. Heading up, the sphere has been in contact all along and leaves at t.
                if (nd < 0.0f) {
                    tin = t;
                    tout = kHuge;
                } else {
                    tin = -kHuge;
                    tout = t;
                }
                return true;
            }
            [[fallthrough]];
        case ShapeType::Box: {
            // Turning both the start and the direction into the box frame leaves t unchanged, so
            // the interval needs no conversion back.
            glm::quat inv = glm::conjugate(s.rot);
            return roundedBoxInterval(flatBoxHalf(s), r, inv * (p - s.center), inv * d, tin,
                                      tout);
        }
    }
    return false;
}

}  // namespace mvz::geom
