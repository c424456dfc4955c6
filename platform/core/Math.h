// Maths types and helpers shared by the whole engine layer.
//
// Conventions (the only place they are written down):
//  - Left-handed, y up: +z is forward, +x right, +y up. A positive turn about
//    +y takes +z towards +x (GLM's angle-axis rotations give exactly that).
//  - Euler angles are in degrees, (pitch x, heading y, roll z), applied about
//    the world axes in the order Z, then X, then Y: q = qY * qX * qZ.
//  - forward = (cos p sin h, -sin p, cos p cos h) for pitch p and heading h.
//  - Angles returned by eulerAngles() lie in [0, 360).
//  - Rect: y grows with its own axis; contains() is inclusive on the left/top
//    (min) edges and exclusive on the right/bottom (max) edges.
#pragma once

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace mvz {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 position() const { return {x, y}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // Left/top inclusive, right/bottom exclusive; works for negative sizes too.
  bool contains(Vec2 p) const;
  bool overlaps(const Rect& o) const;
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  constexpr Rect translated(Vec2 d) const { return {x + d.x, y + d.y, width, height}; }
  // The overlap of two rectangles with positive sizes (zero-sized when apart).
  Rect intersect(const Rect& o) const;
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

float clamp(float v, float lo, float hi);
int clamp(int v, int lo, int hi);
float clamp01(float v);
float lerp(float a, float b, float t);            // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
Vec2 lerp(Vec2 a, Vec2 b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
Color lerp(const Color& a, const Color& b, float t);
float inverseLerp(float a, float b, float v);     // clamped; 0 when a == b
float deltaAngle(float from, float to);           // shortest signed turn, (-180, 180]
float lerpAngle(float a, float b, float t);       // along the shortest turn, t clamped
// Moves by at most maxDelta and lands exactly on target when within reach.
float moveTowards(float current, float target, float maxDelta);
Vec2 moveTowards(Vec2 current, Vec2 target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
float moveTowardsAngle(float current, float target, float maxDelta);
float angle(Vec3 from, Vec3 to);                  // unsigned, degrees, 0 for zero vectors
float angle(Vec2 from, Vec2 to);
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
bool approximately(float a, float b);             // relative and absolute tolerance
float sign(float v);                              // 1 for v >= 0, else -1
float ceil(float v);                              // never returns -0
int ceilToInt(float v);
float floor(float v);
int floorToInt(float v);
float roundHalfEven(float v);                     // 2.5 -> 2, 3.5 -> 4
int roundToInt(float v);                          // half to even
int truncToInt(float v);                          // toward zero, saturating, NaN -> 0
float repeat(float t, float length);              // t modulo length into [0, length)
float pingPong(float t, float length);
float smoothStep(float from, float to, float t);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

Vec3 normalizeSafe(Vec3 v);                       // zero for (near) zero vectors
float magnitude(Vec3 v);
float distance(Vec3 a, Vec3 b);
Vec3 clampMagnitude(Vec3 v, float maxLength);
Vec3 project(Vec3 v, Vec3 onNormal);
Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
Vec3 reflect(Vec3 v, Vec3 normal);

// Rotations, in the conventions above.
Quat euler(Vec3 degrees);                         // (pitch, heading, roll)
Quat euler(float pitch, float heading, float roll);
Vec3 eulerAngles(const Quat& q);                  // each in [0, 360)
Quat angleAxis(float degrees, Vec3 axis);
Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
Quat fromToRotation(Vec3 from, Vec3 to);
Quat slerp(const Quat& a, const Quat& b, float t);  // t clamped
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float angle(const Quat& a, const Quat& b);        // degrees
Vec3 forward(float pitch, float heading);         // the formula above
Vec3 rotate(const Quat& q, Vec3 v);
Quat identity();

Mat4 trs(Vec3 position, const Quat& rotation, Vec3 scale);
Mat4 inverse(const Mat4& m);
Vec3 transformPoint(const Mat4& m, Vec3 p);
Vec3 transformVector(const Mat4& m, Vec3 v);

}  // namespace math
}  // namespace mvz
