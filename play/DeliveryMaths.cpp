/*
 * Computes the figures of a delivery from its arguments alone, so nothing is remembered between
 * calls; the one running state is the Lob, which the caller owns and lobStep() advances. The
 * bounce functions build on each other: typeIndex() guards the table lookups, bounceRise() and
 * bounceTurn() give two angles, and rotation, direction and velocity change all derive from that
 * pair. Several functions answer unusable input with nullopt, -1 or a default cell, which callers
 * have to check for.
 */
#include "play/DeliveryMaths.h"

#include <cmath>

using mvz::Quat;
using mvz::Vec2;
using mvz::Vec3;
namespace math = mvz::math;

int DeliveryMaths::typeIndex(BOWLER_TYPE type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 5 ? i : 4;
}

float DeliveryMaths::bounceRise(int lengthType) {
    // The clamp also keeps the divisor at 1 or more: length 0 rises 19.5 / 5 = 3.9 degrees and
    // length 4 the full 19.5.
    const int l = math::clamp(lengthType, 0, 4);
    return kMaxRise / static_cast<float>(5 - l);
}

float DeliveryMaths::bounceTurn(int spin, BOWLER_TYPE type) {
    return static_cast<float>(spin) * kSpinOffset[typeIndex(type)];
}

Quat DeliveryMaths::bounceRotation(int lengthType, int spin, BOWLER_TYPE type) {
    // A negative pitch raises the forward axis above the horizontal.
    return math::euler(-bounceRise(lengthType), bounceTurn(spin, type), 0.0f);
}

Vec3 DeliveryMaths::bounceDirection(int lengthType, int spin, BOWLER_TYPE type) {
    // Has to use the same pitch and yaw as bounceRotation, or the ball would face one way and be
    // pushed another.
    return math::forward(-bounceRise(lengthType), bounceTurn(spin, type));
}

Vec3 DeliveryMaths::bounceVelocityChange(int lengthType, int spin, BOWLER_TYPE type, int bowlingSpeed) {
    return bounceDirection(lengthType, spin, type) * (static_cast<float>(bowlingSpeed) * kBounceSpeed[typeIndex(type)]);
}

Vec3 DeliveryMaths::fireBallVelocityChange(Vec3 ball, Vec3 hitPoint, int bowlingSpeed, float step) {
    // The offset is not normalised, so the change grows with distance: 10 units away, at speed 50
    // and step 0.02, it is 10.
    return (hitPoint - ball) * (static_cast<float>(bowlingSpeed) * step);
}

Vec3 DeliveryMaths::exitVelocityChange(Vec3 shotDirection, float power, int bowlingSpeed, float step) {
    return shotDirection * (power * static_cast<float>(bowlingSpeed)) * step;
}

std::optional<std::pair<int, int>> DeliveryMaths::shotPowerRange(int difficultyIndex, bool playerBatting,
                                                                  bool lofted) {
    switch (difficultyIndex) {
        case 2:
            // The computer's range ignores loft and rises with the index, from 30-39 up to 40-49,
            // while the player's range along the ground falls from 40-49 to 30-39.
            if (!playerBatting) return std::pair{40, 49};
            return lofted ? std::pair{40, 49} : std::pair{30, 39};
        case 1:
            if (!playerBatting) return std::pair{35, 44};
            return lofted ? std::pair{40, 54} : std::pair{35, 44};
        case 0:
            if (!playerBatting) return std::pair{30, 39};
            return lofted ? std::pair{40, 59} : std::pair{40, 49};
        default:
            return std::nullopt;
    }
}

std::pair<int, int> DeliveryMaths::scoopPowerRange(bool lofted) {
    return lofted ? std::pair{35, 39} : std::pair{20, 34};
}

Vec3 DeliveryMaths::lobStep(Lob& lob, Vec3 objectPos, Vec3 target, float speed, float height, float step,
                            bool resetProgressAtStart) {
    // A zero startPos marks the first step, when the start is captured. Reaching the target does
    // not clear it, so the caller has to reset the Lob before another one.
    if (lob.startPos == Vec3(0.0f)) {
        lob.startPos = objectPos;
        if (resetProgressAtStart) lob.lerpPos = 0.0f;
    }
    lob.lerpPos = math::clamp(lob.lerpPos + step * speed, 0.0f, 1.0f);
    // The end of the lob is the target itself: no rounding of the curve's tail.
    if (lob.lerpPos >= 1.0f) return target;
    Vec3 p = lob.startPos + (target - lob.startPos) * lob.lerpPos;
    // Adds half a sine wave to the straight line: with both ends at y = 2 and height 3, the
    // midpoint is at 2 + 3 = 5.
    p.y += height * std::sin(math::kPi * lob.lerpPos);
    return p;
}

float DeliveryMaths::elevationAngle(Vec3 from, Vec3 target) {
    const Vec3 d = target - from;
    const Vec3 flat(d.x, 0.0f, d.z);
    const float a = math::angle(d, flat);
    return d.y < 0.0f ? -a : a;
}

std::optional<Vec3> DeliveryMaths::ballisticVelocity(Vec3 from, Vec3 target, float angleDegrees, float g) {
    const Vec3 d = target - from;
    const float h = d.y;
    Vec3 f(d.x, 0.0f, d.z);
    const float r = glm::length(f);
    const float a = angleDegrees * 0.017453292f;
    f.y = r * std::tan(a);
    const Vec3 dir = math::normalizeSafe(f);
    const float range = r + h / std::tan(a);
    const float s2 = std::sin(2.0f * a);
    // An angle of 0 ends here, before the range, which was divided by tan(0), is put to use.
    if (s2 == 0.0f) return std::nullopt;
    const float v2 = range * g / s2;
    // Written as a negated test so that NaN is rejected too. For a level target 10 units away at
    // 45 degrees with g = 10, v2 is about 100 and the speed about 10.
    if (!(v2 >= 0.0f) || !std::isfinite(v2)) return std::nullopt;
    return dir * std::sqrt(v2);
}

Vec3 DeliveryMaths::shadowPosition(Vec3 ball, Vec3 shadow) { return {ball.x, shadow.y, ball.z}; }

Vec3 DeliveryMaths::accuracyPosition(Vec3 accuracy, Vec3 shadow) {
    return {accuracy.x, accuracy.y, math::clamp(shadow.z, -kAccuracyLimit, kAccuracyLimit)};
}

int DeliveryMaths::bowlingSpeed(int bowlingMaxSpeed, int bowlingSpeedConstant, float gauge) {
    // A higher gauge bowls slower, and the fraction is dropped: 140 - 41 * 0.5 = 119.5 becomes
    // 119.
    return math::truncToInt(static_cast<float>(bowlingMaxSpeed) - static_cast<float>(bowlingSpeedConstant) * gauge);
}

float DeliveryMaths::playerGauge(float secondsSinceStart) { return math::pingPong(secondsSinceStart, 1.0f); }

float DeliveryMaths::computerGauge(float gauge, float maxValue, float indicatorSpeed, float secondsSinceStart) {
    // The stop is reached after 0.5 / indicatorSpeed seconds, and the clamp holds the gauge there
    // afterwards.
    const float t = math::clamp(indicatorSpeed * 2.0f * secondsSinceStart, 0.0f, 1.0f);
    return gauge + (maxValue - gauge) * t;
}

float DeliveryMaths::needleAngle(float gauge, float stopAngle, float topSpeedAngle, float topSpeed) {
    const float t = math::clamp(gauge * 100.0f / topSpeed, 0.0f, 1.0f);
    return stopAngle + (topSpeedAngle - stopAngle) * t;
}

std::optional<float> DeliveryMaths::speedLabelX(float gauge) {
    if (gauge < 0.0f) return std::nullopt;
    if (gauge < 0.35f) return 0.0f;
    if (gauge < 0.65f) return -36.0f;
    return -72.0f;
}

float DeliveryMaths::spinStripX(int spin, bool playerBatsInBackView) {
    const int g = playerBatsInBackView ? 2 : -2;
    // In the back view spin 2 sits at 0 and spin -2 at -412; the other view swaps them, and spin 0
    // is at -206 in both.
    return -103.0f * static_cast<float>(std::abs(g - spin));
}

int DeliveryMaths::nearestLength(const std::vector<std::optional<Vec3>>& markers, Vec3 cursor) {
    int best = -1;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < markers.size(); ++i) {
        if (!markers[i]) continue;
        const float d = glm::length(*markers[i] - cursor);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

Vec3 DeliveryMaths::dragTarget(Vec3 p, float pressZ, float xLimit, float yLimit) {
    // The pointer's y drives the marker's z along the pitch, while its height is pinned to 0 and z
    // cannot come below 3.
    return {math::clamp(p.x, -xLimit, xLimit), 0.0f, math::clamp(p.y + pressZ, 3.0f, yLimit)};
}

bool DeliveryMaths::isWideOf(BATSMAN_TYPE hand, float ballX, float strikerX) {
    // Both limits have to be met: with the striker at x = 1.5, a ball at 1.2 is not wide.
    if (hand == BATSMAN_TYPE::RH_BATSMAN) return ballX >= 1.0f && ballX >= strikerX;
    return ballX <= -1.0f && ballX <= strikerX;
}

bool DeliveryMaths::isFour(bool grounded, bool batMadUmpire, bool ballMadUmpire) {
    return (grounded && !batMadUmpire) || ballMadUmpire;
}

float DeliveryMaths::clampAngle(float angle, float min, float max) {
    // At most one full turn is taken off: 725 becomes 365 and is then left to the clamp.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return math::clamp(angle, min, max);
}

DeliveryMaths::SpriteCell DeliveryMaths::spriteCell(int cols, int rows, int rowNumber, int colNumber,
                                                    int totalCells, int fps, float secondsSinceStart) {
    SpriteCell cell;
    if (cols <= 0 || rows <= 0 || totalCells <= 0) return cell;
    const int index = static_cast<int>(static_cast<float>(fps) * secondsSinceStart) % totalCells;
    const Vec2 size(1.0f / static_cast<float>(cols), 1.0f / static_cast<float>(rows));
    const int u = index % cols;
    const int v = index / cols;
    // Rows count downwards while the offset is measured from the bottom. With 4 columns, 2 rows, 8
    // cells, 10 fps and no start offsets, 0.55 s gives index 5, so u = 1, v = 1 and the offset is
    // (0.25, 0).
    cell.offset = Vec2(static_cast<float>(colNumber + u) * size.x,
                       1.0f - size.y - static_cast<float>(rowNumber + v) * size.y);
    cell.scale = size;
    return cell;
}
