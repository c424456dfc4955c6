#include <cmath>
#include <tuple>
#include <utility>

#include "field/WicketKeeper.h"
#include "play/Batsman_Slow_Animation.h"
#include "play/DeliveryMaths.h"
#include "play/DeliverySceneSetup.h"
#include "play/Stumps.h"
#include "tests/play/delivery/DeliveryFixture.h"

using mvz::Vec3;

namespace {
float riseOf(Vec3 v) { return std::asin(v.y / glm::length(v)) * mvz::math::kRad2Deg; }
}  // namespace

TEST_F(DeliveryTest, ComputerBowlsInRangeAndTheKeeperGatherLeadsToTheNextBall) {
    for (std::uint64_t seed : {3u, 11u, 29u, 57u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        SetUp();
        mvz::rng().seed(seed);
        startMatch(true);
        playTap();
        ASSERT_TRUE(runUntil([this] { return match->currentState == INGAME_STATES::START_BOWLING ||
                                              match->currentState == INGAME_STATES::READY_TO_PLAY; }, 200));
        BallIndicatorScript* ind = indicator();
        const int length = static_cast<int>(ind->ballLenghtType);
        EXPECT_GE(length, 0);
        EXPECT_LE(length, 4);
        const Vec3 marker = ind->BallLengthTypes[static_cast<size_t>(length)]->position();
        const float dx = length == 0 ? 2.0f : 3.0f, dz = length == 0 ? 1.0f : 2.0f;
        EXPECT_LE(std::abs(cursorPos().x - marker.x), dx + 1e-4f);
        EXPECT_LE(std::abs(cursorPos().z - marker.z), dz + 1e-4f);
        EXPECT_GE(ind->maxValue, 0.4f);
        EXPECT_LE(ind->maxValue, 0.92f);
        EXPECT_GE(ind->indicatorCurrentValue, ind->maxValue);
        EXPECT_EQ(ind->isNoBall, ind->indicatorCurrentValue >= 0.85f);
        EXPECT_GE(ind->ballSpinDirection, -2);
        EXPECT_LE(ind->ballSpinDirection, 2);
        if (length == 0) EXPECT_EQ(ind->ballSpinDirection, 0);
        ind->isNoBall = false;  // the return to the next ball is the subject here

        const int balls = match->NoOfBallsThrown;
        const Vec3 pitched = runToPitch();
        EXPECT_EQ(match->NoOfBallsThrown, balls + 1);
        EXPECT_EQ(match->BallsTypeList.back(), BALL_TYPE::GOOD_BALL);
        EXPECT_NEAR(pitched.x, cursorPos().x, 1.5f);
        EXPECT_NEAR(pitched.z, cursorPos().z, 1.5f);
        ASSERT_TRUE(runUntil([this] { return ball()->isBallAtWicketKeeper || ball()->ishitToStump; }, 120));
        if (ball()->ishitToStump) {
            // A straight one: bowled.
            EXPECT_TRUE(batsman()->isBatsManOut);
            EXPECT_TRUE(runUntil([this] { return umpire()->currentDecision == UMPIRE_DECISION::OUT; }, 120));
        } else {
            EXPECT_EQ(match->currentState, INGAME_STATES::READY_TO_PLAY);
            // The return to the bowler follows the gather (1.3 s, or the keeper's own take).
            ASSERT_TRUE(runUntil([this] { return match->currentState != INGAME_STATES::READY_TO_PLAY; }, 400));
            if (ball()->isWideBall) {
                EXPECT_EQ(match->currentState, INGAME_STATES::UMPIRE_DECISION) << "the wide is signalled";
            } else {
                EXPECT_TRUE(match->currentState == INGAME_STATES::BOWLER_RETURN_BACK ||
                            match->currentState == INGAME_STATES::SHOW_PITCH)
                    << static_cast<int>(match->currentState);
            }
        }
        TearDown();
    }
}

TEST_F(DeliveryTest, PlayerBowlsWithDragTapsArrowsAndTheBallPitchesAtTheMarker) {
    startMatch(false);
    playTap();
    ASSERT_TRUE(runUntil([this] { return match->currentState == INGAME_STATES::SET_BALL_CURSOR; }, 30));
    harness->runFrames(2);
    const Vec3 before = cursorPos();
    // Drag up the screen from a point on the grass: the marker follows along the pitch.
    const glm::vec2 from = designPointOf(Vec3(6, 0, -6));
    harness->drag(from, from + glm::vec2(0, -60), 0.5);
    harness->runFrames(20);
    const Vec3 dragged = cursorPos();
    EXPECT_EQ(match->currentState, INGAME_STATES::SET_BALL_CURSOR) << "a long drag confirms nothing";
    EXPECT_GT(dragged.z, before.z + 1.0f);
    EXPECT_FLOAT_EQ(dragged.y, 0.0f);
    EXPECT_LE(std::abs(dragged.x), DeliverySceneSetup::kCursorXLimit);
    // A short tap on the ground confirms the marker and its length.
    harness->tap(designPointOf(Vec3(-7, 0, -12)));
    ASSERT_TRUE(runUntil([this] { return match->currentState == INGAME_STATES::SET_BOWLING_SPEED; }, 10));
    EXPECT_EQ(static_cast<int>(indicator()->ballLenghtType), indicator()->GetBallLengthType());
    EXPECT_EQ(cursorPos(), dragged) << "the tap leaves the marker where it is";
    // The gauge stops at the tap.
    harness->runFrames(17);
    harness->tap(480, 300);
    ASSERT_EQ(match->currentState, INGAME_STATES::SET_SPIN_DIR);
    const float gauge = indicator()->indicatorCurrentValue;
    EXPECT_EQ(indicator()->isNoBall, gauge >= 0.85f);
    // Spin: left, left, left stays at -2; right once gives -1.
    for (int i = 0; i < 3; ++i) harness->tap(105, 600);
    EXPECT_EQ(indicator()->ballSpinDirection, -2);
    harness->tap(255, 600);
    EXPECT_EQ(indicator()->ballSpinDirection, -1);
    harness->runFrames(3);
    harness->tap(870, 600);
    ASSERT_TRUE(runUntil([this] { return match->currentState == INGAME_STATES::START_BOWLING; }, 5));
    EXPECT_FLOAT_EQ(indicator()->indicatorCurrentValue, gauge) << "the gauge keeps its stop";
    EXPECT_EQ(indicator()->ballSpinDirection, -1);
    indicator()->isNoBall = false;
    const Vec3 pitched = runToPitch();
    EXPECT_NEAR(pitched.x, dragged.x, 1.5f);
    EXPECT_NEAR(pitched.z, dragged.z, 1.5f);
}

TEST_F(DeliveryTest, ReleaseTimesAfterTheStrideAndTheBounceByTheTable) {
    struct Case { BOWLER_TYPE type; float delay; int length; int spin; };
    const Case cases[] = {
        {BOWLER_TYPE::FAST_BOWLER, 0.79f, 4, 0},
        {BOWLER_TYPE::MEDIUM_FAST_BOWLER, 0.79f, 2, -2},
        {BOWLER_TYPE::SPIN_BOWLER, 0.72f, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type));
        SetUp();
        startMatch(true, c.type);
        playTap();
        ASSERT_TRUE(runUntil([this] { return bowler()->currentState == BOWLER_STATES::THROWBALL; }, 400));
        EXPECT_EQ(match->currentState, INGAME_STATES::READY_TO_PLAY);
        const double stride = mvz::time().timeAsDouble();
        indicator()->ballLenghtType = static_cast<BALL_LENGTH_TYPES>(c.length);
        indicator()->ballSpinDirection = c.spin;
        indicator()->isNoBall = false;
        ASSERT_TRUE(runUntil([this] { return ball()->useTranslate == 1; }, 120));
        // Frame steps: the timer ends in one frame, the handler releases in the next.
        EXPECT_GE(mvz::time().timeAsDouble() - stride, c.delay - 1e-6);
        EXPECT_LE(mvz::time().timeAsDouble() - stride, c.delay + 2.0 / 60.0 + 1e-6);
        // The bounce: the velocity change of the step after the first contact.
        ASSERT_TRUE(runUntil([this] { return ball()->useTranslate == 0; }, 60));
        const Vec3 v0 = ball()->body()->velocity();
        ASSERT_TRUE(runUntil([this] { return ball()->useTranslate == -1; }, 5));
        const Vec3 expected = DeliveryMaths::bounceDirection(c.length, c.spin, c.type) *
                              (static_cast<float>(ball()->bowlingSpeed) *
                               DeliveryMaths::kBounceSpeed[static_cast<int>(c.type)]);
        const Vec3 dv = ball()->body()->velocity() - v0;
        // Gravity and drag of one step aside, the change is the table's.
        EXPECT_NEAR(dv.x, expected.x, 0.5f);
        EXPECT_NEAR(dv.z, expected.z, 1.5f);
        const Vec3 fwd = ball()->transform().forward();
        EXPECT_NEAR(riseOf(fwd), DeliveryMaths::bounceRise(c.length), 1e-3);
        EXPECT_NEAR(std::atan2(fwd.x, fwd.z) * mvz::math::kRad2Deg, DeliveryMaths::bounceTurn(c.spin, c.type), 1e-3);
        TearDown();
    }
}

// The play tap counts from the pitch view's 11th GUI pass: a touch released
// on the 10th is ignored, the same touch released on the 11th bowls.
TEST_F(DeliveryTest, ThePlayTapCountsFromTheEleventhPass) {
    startMatch(true);
    // The two taps are far enough apart on the button that the second is a
    // tap of its own, not the second half of a double tap.
    for (const auto& [pass, bowls, x] : {std::tuple{10, false, 870.0f}, std::tuple{11, true, 820.0f}}) {
        SCOPED_TRACE(pass);
        bool gameplay = false;
        match->setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
        const auto watch =
            match->stateEntered.add([&](INGAME_STATES s) { gameplay = gameplay || s == INGAME_STATES::SET_GAMEPLAY; });
        harness->runFrames(pass - 2);
        harness->press(x, 600);
        harness->release(x, 600);  // the pass-th pass since the entry
        EXPECT_EQ(gameplay, bowls) << "waited " << match->waittoTap;
        harness->runFrames(2);
        EXPECT_EQ(gameplay, bowls) << "a touch once released is spent";
        match->stateEntered.remove(watch);
    }
}

// While the player bats the computer runs up from the left in 81 draws of
// 100 (0 to 80), from the right otherwise.
TEST_F(DeliveryTest, TheComputerBowlsFromTheLeftOnADrawBelowEightyOne) {
    startMatch(true);
    for (const auto& [draw, left] : {std::pair{80.0, true}, std::pair{81.0, false}, std::pair{0.0, true}}) {
        SCOPED_TRACE(draw);
        match->isLeftSideBowler = !left;
        match->setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
        mvz::rng().script({draw});
        match->setCurrentInGameStateTo(INGAME_STATES::SET_GAMEPLAY);
        EXPECT_EQ(mvz::rng().scriptedLeft(), 0u);
        EXPECT_EQ(match->isLeftSideBowler, left);
        EXPECT_FALSE(match->showSideSelectionBtn);
    }
}
