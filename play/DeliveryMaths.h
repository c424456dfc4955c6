#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "match/Player_Details.h"
#include "platform/core/Math.h"

// The numbers of one delivery, free of scene objects: the bounce off the pitch,
// the hit off the bat, the shot power, the lob to the keeper, the shadow and
// accuracy marker, the speed gauge and its dial, the wide line and the
// boundary call. The ball, the bowler, the delivery set-up and the HUD use
// these so that the tables can be checked without a scene.
class DeliveryMaths {
public:
    // ---- tables by BOWLER_TYPE (FAST, MEDIUM_FAST, SPIN, ALL_ROUNDER, NONE) --
    static constexpr float kTransLateSpeed[5] = {120, 120, 120, 120, 120};
    static constexpr float kBounceSpeed[5] = {0.7f, 0.65f, 0.6f, 0.6f, 0.6f};
    static constexpr float kSpinOffset[6] = {2, 2.5f, 3, 3, 3, 3};
    // The bouncer's rise; a length L rises kMaxRise / (5 - L) degrees.
    static constexpr float kMaxRise = 19.5f;
    static constexpr float kAccuracyLimit = 29.46f;

    static int typeIndex(BOWLER_TYPE type);

    // ---- the bounce -----------------------------------------------------------
    // Degrees above the horizontal for a length type 0..4 (clamped into range).
    static float bounceRise(int lengthType);
    // Degrees of turn about the vertical: spin x the bowler's spin offset.
    static float bounceTurn(int spin, BOWLER_TYPE type);
    // The ball's rotation after the bounce, fixed in ground coordinates.
    static mvz::Quat bounceRotation(int lengthType, int spin, BOWLER_TYPE type);
    // Its forward direction.
    static mvz::Vec3 bounceDirection(int lengthType, int spin, BOWLER_TYPE type);
    // The velocity change added at the bounce: direction x bowlingSpeed x BounceSpeed.
    static mvz::Vec3 bounceVelocityChange(int lengthType, int spin, BOWLER_TYPE type, int bowlingSpeed);
    // The fire ball: (hit point - ball) x bowlingSpeed x step.
    static mvz::Vec3 fireBallVelocityChange(mvz::Vec3 ball, mvz::Vec3 hitPoint, int bowlingSpeed, float step);

    // ---- the hit ----------------------------------------------------------------
    // The velocity change of the one-step acceleration of a hit:
    // shot direction x power x bowlingSpeed x step.
    static mvz::Vec3 exitVelocityChange(mvz::Vec3 shotDirection, float power, int bowlingSpeed, float step);

    // Inclusive range of the shot power for the normal mode by "DifficultyIndex",
    // side and loft; none for an unknown index (the power is then kept).
    static std::optional<std::pair<int, int>> shotPowerRange(int difficultyIndex, bool playerBatting, bool lofted);
    // The scoop's range, whatever the difficulty.
    static std::pair<int, int> scoopPowerRange(bool lofted);
    static constexpr float kFunModeShotPower = 80.0f;

    // ---- the lob to the keeper ----------------------------------------------------
    struct Lob {
        mvz::Vec3 startPos{0.0f};  // zero: no lob under way
        float lerpPos = 0.0f;
    };
    // One step of the lob; returns the object's new position. The last step
    // lands exactly on the target.
    static mvz::Vec3 lobStep(Lob& lob, mvz::Vec3 objectPos, mvz::Vec3 target, float speed, float height,
                             float step, bool resetProgressAtStart = true);

    // ---- the throw of the stand-alone thrower -------------------------------------
    static float elevationAngle(mvz::Vec3 from, mvz::Vec3 target);
    // The launch velocity that lands on the target under gravity of magnitude g;
    // none when the formula has no real speed.
    static std::optional<mvz::Vec3> ballisticVelocity(mvz::Vec3 from, mvz::Vec3 target, float angleDegrees,
                                                      float g);

    // ---- the shadow and the accuracy marker ----------------------------------------
    static mvz::Vec3 shadowPosition(mvz::Vec3 ball, mvz::Vec3 shadow);
    static mvz::Vec3 accuracyPosition(mvz::Vec3 accuracy, mvz::Vec3 shadow);

    // ---- the speed gauge ------------------------------------------------------------
    static int bowlingSpeed(int bowlingMaxSpeed, int bowlingSpeedConstant, float gauge);
    // The player's swinging gauge: 0 to 1 in a second, back in the next.
    static float playerGauge(float secondsSinceStart);
    // The computer's gauge moving to its stop.
    static float computerGauge(float gauge, float maxValue, float indicatorSpeed, float secondsSinceStart);
    static constexpr float kNoBallGauge = 0.85f;
    static bool isNoBallGauge(float gauge) { return gauge >= kNoBallGauge; }
    // Needle angle on the dial.
    static float needleAngle(float gauge, float stopAngle = -285.0f, float topSpeedAngle = -430.0f,
                             float topSpeed = 100.0f);
    // X of the speed label strip (one of its three cells); none for a negative gauge.
    static std::optional<float> speedLabelX(float gauge);
    // X of the spin arrow strip (a strip of five 103-unit cells).
    static float spinStripX(int spin, bool playerBatsInBackView);

    // ---- the pitch marker -------------------------------------------------------------
    // Index of the nearest length marker (ties keep the lower index); -1 without one.
    static int nearestLength(const std::vector<std::optional<mvz::Vec3>>& markers, mvz::Vec3 cursor);
    // Where a drag step puts the marker.
    static mvz::Vec3 dragTarget(mvz::Vec3 pointerWorldPlusOffset, float pressZ, float xLimit, float yLimit);

    // ---- calls ---------------------------------------------------------------------
    // Wide of the striker: right-handed when x >= 1 and x >= his x; left-handed,
    // the mirror, when x <= -1 and x <= his x.
    static bool isWideOf(BATSMAN_TYPE hand, float ballX, float strikerX);
    static bool isFour(bool grounded, bool batMadUmpire, bool ballMadUmpire);

    static float clampAngle(float angle, float min, float max);

    // The sprite sheet cell of the marker's flip-book: texture offset and scale.
    struct SpriteCell {
        mvz::Vec2 offset{0.0f};
        mvz::Vec2 scale{1.0f};
    };
    static SpriteCell spriteCell(int cols, int rows, int rowNumber, int colNumber, int totalCells, int fps,
                                 float secondsSinceStart);
};
