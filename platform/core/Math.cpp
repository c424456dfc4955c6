/*
 * Stateless arithmetic on scalars, vectors, rectangles, rotations and matrices; angles come in and
 * go out in degrees, and radians stay inside. Larger helpers rest on smaller ones: repeat() wraps
 * a value, deltaAngle() turns that into a shortest turn, and lerpAngle() and moveTowardsAngle()
 * step along it. Zero vectors and zero lengths mostly get a fixed result instead of a division by
 * zero. Only smoothDamp() changes an argument, the velocity that its caller keeps between steps.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace mvz {

bool Rect::contains(Vec2 p) const {
  // A negative size puts the far edge before x, so the edges are sorted first: x 10 with width -4
  // covers 6 up to, but not including, 10.
  float x0 = std::min(x, x + width), x1 = std::max(x, x + width);
  float y0 = std::min(y, y + height), y1 = std::max(y, y + height);
  return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
}

bool Rect::overlaps(const Rect& o) const {
  return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
}

Rect Rect::intersect(const Rect& o) const {
  const float nx = std::max(x, o.x), ny = std::max(y, o.y);
  const float w = std::min(xMax(), o.xMax()) - nx, h = std::min(yMax(), o.yMax()) - ny;
  return {nx, ny, std::max(0.0f, w), std::max(0.0f, h)};
}

namespace math {

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
Color lerp(const Color& a, const Color& b, float t) {
  t = clamp01(t);
  return {lerpUnclamped(a.r, b.r, t), lerpUnclamped(a.g, b.g, t), lerpUnclamped(a.b, b.b, t),
          lerpUnclamped(a.a, b.a, t)};
}
// A falling range works too: a 10, b 0, v 2.5 gives -7.5 / -10 = 0.75.
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

float repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // Floor, unlike a remainder, lifts negative input into the range: repeat(-1, 3) is -1 + 3 = 2.
  // Rounding can still land a tiny negative t on length itself, which wrap360() allows for.
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
  // One period runs up and back: pingPong(5, 3) wraps 5 within 6, then gives 3 - |5 - 3| = 1.
  t = repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float deltaAngle(float from, float to) {
  float d = repeat(to - from, 360.0f);
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

Vec2 moveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  float d = deltaAngle(current, target);
  // Within reach, the target comes back exactly as passed. Otherwise the result counts on from
  // current and may leave [0, 360): 350 towards 20 by 10 gives 360.
  if (-maxDelta < d && d < maxDelta) return target;
  return moveTowards(current, current + d, maxDelta);
}

float angle(Vec3 from, Vec3 to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  float c = clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

float angle(Vec2 from, Vec2 to) { return angle(Vec3(from, 0.0f), Vec3(to, 0.0f)); }

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  float a = angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -a : a;
}

bool approximately(float a, float b) {
  // The absolute floor of 8e-6 rules up to magnitude 8; beyond that the tolerance grows, reaching
  // 0.001 at 1000.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}

float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

float ceil(float v) { return std::ceil(v) + 0.0f; }  // -0 + 0 is +0
float floor(float v) { return std::floor(v) + 0.0f; }

// Converting NaN or an out-of-range value to int is undefined behaviour, so those cases are
// settled before the cast; a double holds both int limits exactly.
static int saturate(double v) {
  if (std::isnan(v)) return 0;
  if (v >= double(INT_MAX)) return INT_MAX;
  if (v <= double(INT_MIN)) return INT_MIN;
  return int(v);
}

int ceilToInt(float v) { return saturate(std::ceil(double(v))); }
int floorToInt(float v) { return saturate(std::floor(double(v))); }
float roundHalfEven(float v) { return std::nearbyint(v) + 0.0f; }  // default mode: to nearest even
int roundToInt(float v) { return saturate(std::nearbyint(double(v))); }
int truncToInt(float v) { return saturate(std::trunc(double(v))); }

float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x), the decay of a critically damped spring.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step passed the target from either side; the value then stops there with zero
  // velocity instead of swinging back.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = deltaTime > 0.0f ? (out - target) / deltaTime : 0.0f;
  }
  return out;
}

Vec3 normalizeSafe(Vec3 v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0.0f);
}
float magnitude(Vec3 v) { return glm::length(v); }
float distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
Vec3 clampMagnitude(Vec3 v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength && len > 0.0f ? v / len * maxLength : v;
}
Vec3 project(Vec3 v, Vec3 n) {
  float d = glm::dot(n, n);
  return d < 1e-15f ? Vec3(0.0f) : n * (glm::dot(v, n) / d);
}
Vec3 projectOnPlane(Vec3 v, Vec3 n) { return v - project(v, n); }
// n must have unit length: unlike project(), this does not divide by its squared length.
Vec3 reflect(Vec3 v, Vec3 n) { return v - 2.0f * glm::dot(v, n) * n; }

Quat identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

Quat angleAxis(float degrees, Vec3 axis) {
  Vec3 a = normalizeSafe(axis);
  if (a == Vec3(0.0f)) return identity();
  return glm::angleAxis(degrees * kDeg2Rad, a);
}

Quat euler(float pitch, float heading, float roll) {
  Quat qx = glm::angleAxis(pitch * kDeg2Rad, Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(heading * kDeg2Rad, Vec3(0, 1, 0));
  Quat qz = glm::angleAxis(roll * kDeg2Rad, Vec3(0, 0, 1));
  return qy * qx * qz;
}
Quat euler(Vec3 d) { return euler(d.x, d.y, d.z); }

static float wrap360(float deg) {
  float r = repeat(deg, 360.0f);
  if (r >= 360.0f) r -= 360.0f;
  // Values within about 0.00036 of a full turn become 0, so rounding noise does not show as
  // 359.9999.
  if (approximately(r, 360.0f)) r = 0.0f;
  return r + 0.0f;
}

Vec3 eulerAngles(const Quat& qIn) {
  // R = Ry * Rx * Rz: R[1][2] (row 1, col 2) = -sin p, R[1][0] = cos p sin r,
  // R[1][1] = cos p cos r, R[0][2] = sin h cos p, R[2][2] = cos h cos p.
  glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  auto R = [&](int row, int col) { return m[col][row]; };
  float sp = clamp(-R(1, 2), -1.0f, 1.0f);
  float p = std::asin(sp);
  float h, r;
  if (std::fabs(sp) < 0.99999f) {
    h = std::atan2(R(0, 2), R(2, 2));
    r = std::atan2(R(1, 0), R(1, 1));
  } else {  // gimbal lock: fold roll into heading
    // At pitch 90 only heading minus roll can be recovered, so euler(90, 30, 10) reads back as
    // (90, 20, 0); at pitch -90 it is their sum.
    h = std::atan2(-R(2, 0), R(0, 0));
    r = 0.0f;
  }
  return {wrap360(p * kRad2Deg), wrap360(h * kRad2Deg), wrap360(r * kRad2Deg)};
}

Vec3 forward(float pitch, float heading) {
  float p = pitch * kDeg2Rad, h = heading * kDeg2Rad;
  return {std::cos(p) * std::sin(h), -std::sin(p), std::cos(p) * std::cos(h)};
}

Vec3 rotate(const Quat& q, Vec3 v) { return q * v; }

Quat lookRotation(Vec3 fwd, Vec3 up) {
  Vec3 f = normalizeSafe(fwd);
  if (f == Vec3(0.0f)) return identity();
  // Up cross forward is right in these axes. The true up is rebuilt from f and r below, so the one
  // passed in need not be perpendicular or of unit length.
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {  // forward parallel to up: pick any right
    r = glm::cross(Vec3(1, 0, 0), f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: images of +x, +y, +z
  return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = normalizeSafe(from), b = normalizeSafe(to);
  if (a == Vec3(0.0f) || b == Vec3(0.0f)) return identity();
  float d = glm::dot(a, b);
  if (d > 0.999999f) return identity();
  // For opposite vectors both 1 + d and the cross product vanish, so a half turn about some
  // perpendicular axis is used.
  if (d < -0.999999f) {
    Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  Vec3 c = glm::cross(a, b);
  // (1 + cos, sin * axis) is a multiple of the half-angle quaternion, and normalising removes the
  // factor: at 90 degrees, (1, 1) becomes (0.707, 0.707).
  return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

float angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Angles under about 0.16 degrees count as 0, which makes rotateTowards() finish exactly on its
  // target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float a = angle(from, to);
  if (a == 0.0f) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / a));
}

Mat4 trs(Vec3 position, const Quat& rotation, Vec3 scale) {
  Mat4 m = glm::mat4_cast(rotation);
  // Scaling the columns applies the scale before the rotation, along the object's own axes.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1.0f);
  return m;
}

Mat4 inverse(const Mat4& m) { return glm::inverse(m); }
// w = 1 adds the translation, and w = 0 in transformVector() leaves it out.
Vec3 transformPoint(const Mat4& m, Vec3 p) { return Vec3(m * Vec4(p, 1.0f)); }
Vec3 transformVector(const Mat4& m, Vec3 v) { return Vec3(m * Vec4(v, 0.0f)); }

}  // namespace math
}  // namespace mvz
