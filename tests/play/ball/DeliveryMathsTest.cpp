/*
 * Checks the ball arithmetic of the game, from the bounce and the shot to throws, gauges, markers
 * and umpire calls, mostly by tables of inputs and expected results. The functions are called
 * directly with plain numbers and vectors, so no scene or frame loop is needed. The lob is the
 * exception to one call per result: its progress is kept in a struct that the caller passes to
 * every step. Results that pass through trigonometry are compared within a tolerance, while
 * clamped and end positions must match exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "play/DeliveryMaths.h"

using mvz::Vec3;
namespace math = mvz::math;
using D = DeliveryMaths;

namespace {
// Angle above the horizontal plane in degrees. Dividing by the length lets it take velocities as
// well as unit directions, but not a zero vector.
float riseOf(Vec3 d) { return std::asin(d.y / glm::length(d)) * math::kRad2Deg; }
// Sideways angle in degrees, 0 straight along +z and positive towards +x.
float turnOf(Vec3 d) { return std::atan2(d.x, d.z) * math::kRad2Deg; }
}  // namespace

// One row of the bounce table: rise and turn are in degrees, and speedFactor is the share of the
// bowling speed kept after the bounce.
struct BounceCase {
    int length;
    int spin;
    BOWLER_TYPE type;
    float rise;
    float turn;
    float speedFactor;
};

TEST(BounceTable, AngleAndSpeedByLengthSpinAndStyle) {
    // The rise equals 19.5 / (5 - length), so length 4 gives 19.5 and length 2 gives 6.5. The turn
    // is spin times 2 for fast, 2.5 for medium fast and 3 for the other styles, and the style
    // alone sets the speed factor.
    const BounceCase cases[] = {
        {4, 0, BOWLER_TYPE::FAST_BOWLER, 19.5f, 0.0f, 0.7f},
        {3, 0, BOWLER_TYPE::FAST_BOWLER, 9.75f, 0.0f, 0.7f},
        {2, 0, BOWLER_TYPE::FAST_BOWLER, 6.5f, 0.0f, 0.7f},
        {1, 0, BOWLER_TYPE::FAST_BOWLER, 4.875f, 0.0f, 0.7f},
        {0, 0, BOWLER_TYPE::FAST_BOWLER, 3.9f, 0.0f, 0.7f},
        {2, -2, BOWLER_TYPE::MEDIUM_FAST_BOWLER, 6.5f, -5.0f, 0.65f},
        {2, -2, BOWLER_TYPE::FAST_BOWLER, 6.5f, -4.0f, 0.7f},
        {1, 2, BOWLER_TYPE::SPIN_BOWLER, 4.875f, 6.0f, 0.6f},
        {0, 1, BOWLER_TYPE::ALL_ROUNDER, 3.9f, 3.0f, 0.6f},
        {4, -1, BOWLER_TYPE::NONE, 19.5f, -3.0f, 0.6f},
    };
    const int bowlingSpeed = 90;
    for (const BounceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " spin " << c.spin << " type "
                                        << static_cast<int>(c.type));
        const Vec3 dir = D::bounceDirection(c.length, c.spin, c.type);
        EXPECT_NEAR(riseOf(dir), c.rise, 1e-4);
        EXPECT_NEAR(turnOf(dir), c.turn, 1e-4);
        EXPECT_NEAR(glm::length(dir), 1.0f, 1e-6);
        // The rotation's forward axis is the same direction.
        const Vec3 fwd = math::rotate(D::bounceRotation(c.length, c.spin, c.type), {0, 0, 1});
        EXPECT_NEAR(glm::length(fwd - dir), 0.0f, 1e-5);
        const Vec3 dv = D::bounceVelocityChange(c.length, c.spin, c.type, bowlingSpeed);
        // For a fast bowler this is 90 x 0.7 = 63, whatever the length or spin.
        EXPECT_NEAR(glm::length(dv), bowlingSpeed * c.speedFactor, 1e-3);
        EXPECT_NEAR(glm::length(glm::normalize(dv) - dir), 0.0f, 1e-5);
    }
}

// Fixes the sign of the turn apart from the table, and checks that a ball without spin still
// rises.
TEST(BounceTable, PositiveSpinTurnsTowardsPlusX) {
    EXPECT_GT(D::bounceDirection(2, 2, BOWLER_TYPE::SPIN_BOWLER).x, 0.0f);
    EXPECT_LT(D::bounceDirection(2, -2, BOWLER_TYPE::SPIN_BOWLER).x, 0.0f);
    EXPECT_GT(D::bounceDirection(2, 0, BOWLER_TYPE::SPIN_BOWLER).y, 0.0f);
}

TEST(BounceTable, FireBallAimsAtTheHitPointScaledByTheStep) {
    // The difference (0, 2, 20) is multiplied by 100 x 0.02 = 2. It is not normalised first, so a
    // hit point further away gives a larger change.
    const Vec3 dv = D::fireBallVelocityChange({0, 1, -10}, {0, 3, 10}, 100, 0.02f);
    EXPECT_FLOAT_EQ(dv.x, 0.0f);
    EXPECT_FLOAT_EQ(dv.y, 4.0f);
    EXPECT_FLOAT_EQ(dv.z, 40.0f);
}

TEST(HitTable, ExitVelocityIsDirectionTimesPowerTimesSpeedTimesStep) {
    struct Case { Vec3 dir; float power; int speed; float step; Vec3 expected; };
    // In the first row 40 x 90 x 0.02 = 72 along -z. The third direction is shorter than one unit
    // and is used as it stands: 35 x 120 x 0.01 = 42, and half of that is 21.
    const Case cases[] = {
        {{0, 0, -1}, 40, 90, 0.02f, {0, 0, -72}},
        {{0.6f, 0.8f, 0}, 80, 100, 0.02f, {96, 128, 0}},
        {{0, 0.5f, -0.5f}, 35, 120, 0.01f, {0, 21, -21}},
        {{1, 0, 0}, 0, 120, 0.02f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 v = D::exitVelocityChange(c.dir, c.power, c.speed, c.step);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3);
        EXPECT_NEAR(v.z, c.expected.z, 1e-3);
    }
}

TEST(ShotPowerTable, RangesByDifficultySideAndLoft) {
    struct Case { int difficulty; bool player; bool lofted; int lo; int hi; };
    // As difficulty goes from 0 to 2, the player's unlofted range drops from 40-49 to 30-39 while
    // the other side's climbs from 30-39 to 40-49. Lofting changes the range for the player alone.
    const Case cases[] = {
        {2, true, false, 30, 39}, {2, true, true, 40, 49}, {2, false, false, 40, 49}, {2, false, true, 40, 49},
        {1, true, false, 35, 44}, {1, true, true, 40, 54}, {1, false, false, 35, 44}, {1, false, true, 35, 44},
        {0, true, false, 40, 49}, {0, true, true, 40, 59}, {0, false, false, 30, 39}, {0, false, true, 30, 39},
    };
    for (const Case& c : cases) {
        const auto r = D::shotPowerRange(c.difficulty, c.player, c.lofted);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->first, c.lo) << c.difficulty << c.player << c.lofted;
        EXPECT_EQ(r->second, c.hi) << c.difficulty << c.player << c.lofted;
    }
    // A difficulty outside 0 to 2 gives no range at all instead of the nearest one.
    EXPECT_FALSE(D::shotPowerRange(3, true, false).has_value());
    EXPECT_FALSE(D::shotPowerRange(-1, false, false).has_value());
    EXPECT_EQ(D::scoopPowerRange(true), (std::pair{35, 39}));
    EXPECT_EQ(D::scoopPowerRange(false), (std::pair{20, 34}));
    EXPECT_FLOAT_EQ(D::kFunModeShotPower, 80.0f);
}

TEST(LobTable, EndsExactlyOnTheGlovesPoint) {
    const Vec3 start(12.5f, 0.3f, -40.1f);
    const Vec3 gloves(0.37f, 1.1f, 31.9f);
    const float speeds[] = {1.0f, 0.8f, 1.7f, 0.3f};
    for (float speed : speeds) {
        // Each speed needs a new Lob, because the struct carries the progress and the start point
        // from one step to the next.
        D::Lob lob;
        Vec3 p = start;
        float highest = p.y;
        int steps = 0;
        // The step limit turns a lob that never arrives into a failed check instead of an endless
        // loop.
        while (lob.lerpPos < 1.0f && steps < 10000) {
            p = D::lobStep(lob, p, gloves, speed, 10.0f, 0.02f);
            highest = std::max(highest, p.y);
            ++steps;
        }
        EXPECT_EQ(p, gloves) << "speed " << speed;  // exactly, not nearly
        // The start is taken from the first step and kept, although each later call passes in the
        // position already moved.
        EXPECT_EQ(lob.startPos, start);
        // Each step advances by speed x 0.02, so speed 1 needs 50 steps and speed 0.8 needs 62.5.
        // The tolerance of 1 covers the part step and rounding.
        EXPECT_NEAR(steps, 1.0f / (speed * 0.02f), 1.0f) << speed;
        EXPECT_GT(highest, 10.0f);  // raised by the height at mid-flight
        // After the end the object follows a moving target.
        EXPECT_EQ(D::lobStep(lob, p, gloves + Vec3(1, 0, 0), speed, 10.0f, 0.02f), gloves + Vec3(1, 0, 0));
    }
}

TEST(LobTable, MidFlightIsRaisedByTheHeight) {
    D::Lob lob;
    // One step of 25 x 0.02 reaches the halfway point at once: z lies midway between 0.5 and 10.5,
    // and y is the full height of 10 above the level line.
    const Vec3 p = D::lobStep(lob, {0, 0, 0.5f}, {0, 0, 10.5f}, 25.0f, 10.0f, 0.02f);  // lerpPos 0.5
    EXPECT_NEAR(lob.lerpPos, 0.5f, 1e-6);
    EXPECT_NEAR(p.z, 5.5f, 1e-5);
    EXPECT_NEAR(p.y, 10.0f, 1e-5);
}

TEST(ThrowTable, BallisticLaunchLandsUnderGravity) {
    const float g = 9.81f;
    const auto v = D::ballisticVelocity({0, 1, 0}, {0, 1, 30}, 45.0f, g);
    ASSERT_TRUE(v.has_value());
    // At equal heights and 45 degrees the range is v squared over g, so 30 units need a speed of
    // sqrt(30 x g).
    EXPECT_NEAR(glm::length(*v), std::sqrt(30.0f * g), 1e-3);
    EXPECT_NEAR(riseOf(*v), 45.0f, 1e-3);
    EXPECT_NEAR(D::elevationAngle({0, 0, 0}, {0, 0, 20}), 0.0f, 1e-4);
    EXPECT_NEAR(D::elevationAngle({0, 0, 0}, {10, -10, 0}), -45.0f, 1e-3);
    // A steep drop makes the range negative: no real speed.
    EXPECT_FALSE(D::ballisticVelocity({0, 0, 0}, {0, -50, 10}, 20.0f, g).has_value());
    // A higher target lengthens the range by h / tan(a).
    const auto up = D::ballisticVelocity({0, 0, 0}, {0, 10, 10}, 45.0f, g);
    ASSERT_TRUE(up.has_value());
    // The target is 10 away and 10 up, so the range becomes 10 + 10 / tan(45) = 20.
    EXPECT_NEAR(glm::length(*up), std::sqrt(20.0f * g), 1e-3);
}

TEST(ShadowTable, ShadowUnderTheBallAccuracyAlongThePitch) {
    EXPECT_EQ(D::shadowPosition({1.5f, 7, -3}, {9, 0.05f, 9}), Vec3(1.5f, 0.05f, -3));
    struct Case { float shadowZ; float expected; };
    // Values beyond 29.46 on either side are cut to that limit, and those within pass unchanged.
    const Case cases[] = {{-40, -29.46f}, {-29.46f, -29.46f}, {0, 0}, {12.25f, 12.25f}, {29.5f, 29.46f}, {100, 29.46f}};
    for (const Case& c : cases) {
        // Only z is taken from the second point. The x and y stay those of the first.
        EXPECT_EQ(D::accuracyPosition({4, 0.2f, 0}, {1, 0, c.shadowZ}), Vec3(4, 0.2f, c.expected));
    }
}

TEST(GaugeTable, SpeedNoBallNeedleAndLabels) {
    // The gauge takes off up to 60 from 140, so half a gauge leaves 110. The fraction is dropped,
    // not rounded, as the 119.6 case shows.
    EXPECT_EQ(D::bowlingSpeed(140, 60, 0.0f), 140);
    EXPECT_EQ(D::bowlingSpeed(140, 60, 1.0f), 80);
    EXPECT_EQ(D::bowlingSpeed(140, 60, 0.5f), 110);
    EXPECT_EQ(D::bowlingSpeed(140, 60, 0.333f), 120);  // 120.02 truncated
    EXPECT_EQ(D::bowlingSpeed(140, 60, 0.34f), 119);   // 119.6 truncated
    // The limit itself already counts as a no-ball.
    EXPECT_TRUE(D::isNoBallGauge(0.85f));
    EXPECT_FALSE(D::isNoBallGauge(0.849f));
    // The needle turns 145 degrees over the full gauge, so 0.5 gives -285 - 72.5 = -357.5. A gauge
    // above 1 is held at the end position.
    EXPECT_FLOAT_EQ(D::needleAngle(0.0f), -285.0f);
    EXPECT_FLOAT_EQ(D::needleAngle(1.0f), -430.0f);
    EXPECT_FLOAT_EQ(D::needleAngle(0.5f), -357.5f);
    EXPECT_FLOAT_EQ(D::needleAngle(1.7f), -430.0f);
    struct Label { float gauge; std::optional<float> x; };
    // Each band includes its lower edge: 0.35 already gives the second label and 0.65 the third. A
    // gauge below 0 has no label position.
    const Label labels[] = {{-0.1f, std::nullopt}, {0, 0.0f}, {0.349f, 0.0f}, {0.35f, -36.0f},
                            {0.649f, -36.0f}, {0.65f, -72.0f}, {1.0f, -72.0f}};
    for (const Label& l : labels) EXPECT_EQ(D::speedLabelX(l.gauge), l.x) << l.gauge;
    // Each step of spin moves the strip by 103, counted from -2 when the flag is false and from +2
    // when it is true, so the two settings mirror each other.
    EXPECT_FLOAT_EQ(D::spinStripX(-2, false), 0.0f);
    EXPECT_FLOAT_EQ(D::spinStripX(2, false), -412.0f);
    EXPECT_FLOAT_EQ(D::spinStripX(0, false), -206.0f);
    EXPECT_FLOAT_EQ(D::spinStripX(2, true), 0.0f);
    EXPECT_FLOAT_EQ(D::spinStripX(-2, true), -412.0f);
}

TEST(GaugeTable, PlayerGaugeSwingsAndComputerGaugeReachesItsStop) {
    EXPECT_FLOAT_EQ(D::playerGauge(0.25f), 0.25f);
    // The gauge runs up to 1 and back down: 1.25 is a quarter into the way back, and 2.5 is
    // half-way up the second swing.
    EXPECT_FLOAT_EQ(D::playerGauge(1.25f), 0.75f);
    EXPECT_FLOAT_EQ(D::playerGauge(2.5f), 0.5f);
    // Half the time gives half of the stop value 0.6. Once reached, the stop is held however long
    // the time runs.
    EXPECT_FLOAT_EQ(D::computerGauge(0.0f, 0.6f, 0.5f, 0.5f), 0.3f);
    EXPECT_FLOAT_EQ(D::computerGauge(0.0f, 0.6f, 0.5f, 1.0f), 0.6f);  // 1 / (2 x 0.5) s
    EXPECT_FLOAT_EQ(D::computerGauge(0.0f, 0.6f, 0.5f, 50.0f), 0.6f);
}

TEST(MarkerTable, NearestLengthAndDragBounds) {
    // A marker's index is its length number, so an empty entry is skipped without renumbering
    // those behind it.
    const std::vector<std::optional<Vec3>> markers = {Vec3(0, 0, 28), Vec3(0, 0, 24), std::nullopt, Vec3(0, 0, 14),
                                                      Vec3(0, 0, 8)};
    EXPECT_EQ(D::nearestLength(markers, {0, 0, 27}), 0);
    EXPECT_EQ(D::nearestLength(markers, {0, 0, 26}), 0);  // halfway: the lower length
    EXPECT_EQ(D::nearestLength(markers, {0, 0, 19}), 1);  // halfway between 1 and 3
    EXPECT_EQ(D::nearestLength(markers, {2, 0, 9}), 4);
    // With no marker to choose from the result is -1, which a caller must check before using it as
    // an index.
    EXPECT_EQ(D::nearestLength({std::nullopt, std::nullopt}, {0, 0, 0}), -1);
    EXPECT_EQ(D::nearestLength({}, {0, 0, 0}), -1);
    // The drag's y is added to 20 to give z, held between 3 and 30, while x is held within 4
    // either side. In the last case z is 20 + 2 = 22, and the drag's own z plays no part.
    EXPECT_EQ(D::dragTarget({100, 100, 7}, 20, 4, 30), Vec3(4, 0, 30));
    EXPECT_EQ(D::dragTarget({-100, -100, 7}, 20, 4, 30), Vec3(-4, 0, 3));
    EXPECT_EQ(D::dragTarget({1.5f, 2, -3}, 20, 4, 30), Vec3(1.5f, 0, 22));
}

TEST(CallTable, WideLineForBothHandsAndBoundaryCall) {
    struct Case { BATSMAN_TYPE hand; float ballX; float strikerX; bool wide; };
    // For a right-hander the ball must reach x = 1 and also lie outside the striker, so 1.5 is not
    // wide when he stands at 2. The left-hander's rows are the same with the signs turned.
    const Case cases[] = {
        {BATSMAN_TYPE::RH_BATSMAN, 1.0f, 0.0f, true},   {BATSMAN_TYPE::RH_BATSMAN, 0.99f, 0.0f, false},
        {BATSMAN_TYPE::RH_BATSMAN, 1.5f, 2.0f, false},  // side-stepped outside the ball
        {BATSMAN_TYPE::RH_BATSMAN, 2.5f, 2.0f, true},   {BATSMAN_TYPE::RH_BATSMAN, -3.0f, 0.0f, false},
        {BATSMAN_TYPE::LH_BATSMAN, -1.0f, 0.0f, true},  {BATSMAN_TYPE::LH_BATSMAN, -0.99f, 0.0f, false},
        {BATSMAN_TYPE::LH_BATSMAN, -1.5f, -2.0f, false},  // the mirror: side-stepped outside
        {BATSMAN_TYPE::LH_BATSMAN, -2.5f, -2.0f, true}, {BATSMAN_TYPE::LH_BATSMAN, 3.0f, 0.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(D::isWideOf(c.hand, c.ballX, c.strikerX), c.wide)
            << static_cast<int>(c.hand) << " " << c.ballX << " " << c.strikerX;
    // The third flag alone makes a four. Without it the first must be set and the second clear.
    EXPECT_TRUE(D::isFour(true, false, false));
    EXPECT_FALSE(D::isFour(false, false, false));
    EXPECT_FALSE(D::isFour(true, true, false));
    EXPECT_TRUE(D::isFour(false, false, true));
    EXPECT_TRUE(D::isFour(false, true, true));
}

TEST(SmallTables, ClampAngleAndSpriteCells) {
    // Whole turns are removed before the limits apply, so -370 becomes -10, whereas 200 stays 200
    // and is cut to 90.
    EXPECT_FLOAT_EQ(D::clampAngle(-370, -90, 90), -10);
    EXPECT_FLOAT_EQ(D::clampAngle(370, -90, 90), 10);
    EXPECT_FLOAT_EQ(D::clampAngle(200, -90, 90), 90);
    const auto first = D::spriteCell(5, 5, 0, 0, 25, 5, 0.0f);
    EXPECT_FLOAT_EQ(first.offset.x, 0.0f);
    // Rows are counted from the top while the offset is measured from the bottom, so the first of
    // five rows starts at 1 - 0.2 = 0.8.
    EXPECT_FLOAT_EQ(first.offset.y, 0.8f);
    EXPECT_FLOAT_EQ(first.scale.x, 0.2f);
    // 1.4 seconds at 5 cells per second is index 7. With five columns that is row 1, column 2, so
    // x is 2 x 0.2 and y is 0.8 - 0.2.
    const auto seventh = D::spriteCell(5, 5, 0, 0, 25, 5, 1.4f);  // index 7: column 2, row 1
    EXPECT_FLOAT_EQ(seventh.offset.x, 0.4f);
    EXPECT_NEAR(seventh.offset.y, 0.6f, 1e-6);
    const auto wrapped = D::spriteCell(5, 5, 0, 0, 25, 5, 5.0f);  // 25 mod 25
    EXPECT_FLOAT_EQ(wrapped.offset.x, 0.0f);
}
