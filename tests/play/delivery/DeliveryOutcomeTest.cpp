/*
 * Bowls set deliveries in a real match and checks how each ends: wicket, boundary, wide, credited
 * runs, replay or rebound off the body. A test starts the match, releases a ball with a chosen
 * marker and length, and in most cases runs on to the bounce before it stages a hit or contact by
 * hand. The ball's useTranslate paces this, being 1 in the flight from the hand and -1 once it has
 * bounced. Results are then read from the ball, the umpire, the batsman and the match totals.
 */
#include <cmath>
#include <filesystem>

#include "field/Effects.h"
#include "field/Fielder.h"
#include "play/Batsman_Slow_Animation.h"
#include "play/DeliveryMaths.h"
#include "play/Stumps.h"
#include "tests/play/delivery/DeliveryFixture.h"

using mvz::Vec3;

namespace {

// Adds staged bowling and hitting to the shared fixture. A failed ASSERT in one of these void
// helpers leaves only the helper, so the calling test still runs its next lines.
class DeliveryOutcomeTest : public DeliveryTest {
protected:
    // The computer bowls; the marker, length and spin are set at the stride,
    // before the ball leaves the hand.
    void bowlAt(Vec3 marker, int length, int spin = 0, bool noBall = false) {
        playTap();
        ASSERT_TRUE(runUntil([this] { return bowler()->currentState == BOWLER_STATES::THROWBALL; }, 400));
        ball()->BallCursor->transform().setPosition(marker);
        // A plain cast with no range check: the caller must pass a number that BALL_LENGTH_TYPES
        // defines. The tests here use 0, 1 and 2.
        indicator()->ballLenghtType = static_cast<BALL_LENGTH_TYPES>(length);
        indicator()->ballSpinDirection = spin;
        indicator()->isNoBall = noBall;
        ASSERT_TRUE(runUntil([this] { return ball()->useTranslate == 1; }, 120));
    }
    void runToBounce() {
        // Stricter than the fixture's runToPitch, which accepts any value other than 1: here the
        // flight has to end in -1.
        ASSERT_TRUE(runUntil([this] { return ball()->useTranslate == -1; }, 120)) << "no bounce";
    }
    // A hit as the bat gives it: the ball leaves with this velocity.
    void hitWith(Vec3 velocity) {
        ball()->isHitToBat = true;
        // Cleared so that only a ground contact after the hit counts. That contact is what
        // separates a four from a six at the rope.
        ball()->isBallGrounded = false;
        // The body must be dynamic before it gets a velocity, since physics does not carry a
        // kinematic body along by its velocity.
        ball()->body()->setKinematic(false);
        ball()->body()->setVelocity(velocity);
    }
};

}  // namespace

TEST_F(DeliveryOutcomeTest, BowledBreaksTheStumpsAndLeadsToOut) {
    startMatch(true);
    const int wickets = match->WicketCount;
    // Marker x 0 keeps the ball on the line of the stumps, and nobody plays a shot, so it goes
    // through to them.
    bowlAt(Vec3(0, 0, 26), 0);
    ASSERT_TRUE(runUntil([this] { return ball()->ishitToStump; }, 120)) << "the ball missed the stumps";
    EXPECT_TRUE(batsman()->isBatsManOut);
    ASSERT_NE(batsman()->BatsmanObject, nullptr);
    EXPECT_EQ(batsman()->BatsmanObject->outStatus, "Bowled out");
    EXPECT_EQ(match->WicketCount, wickets + 1);
    EXPECT_EQ(bowler()->BowlerObject->Wickets, 1);
    EXPECT_EQ(mvz::prefs().getInt(match->batsManOutKey()), 1);
    EXPECT_TRUE(Stumps::isStumpHit);
    ASSERT_NE(Stumps::SharedInstance(), nullptr);
    EXPECT_EQ(Stumps::SharedInstance()->lastPlayed, STUMPS_ANIMATION::FAST_BALL_1);
    EXPECT_FALSE(Fielder::fieldingActivated);
    // The umpire is asked for the out 1.2 s later.
    harness->runSeconds(1.0);
    // Brackets the delay: no OUT after 1.0 s, then OUT within 30 more frames, about half a second.
    EXPECT_NE(umpire()->currentDecision, UMPIRE_DECISION::OUT);
    ASSERT_TRUE(runUntil([this] { return umpire()->currentDecision == UMPIRE_DECISION::OUT; }, 30));
    EXPECT_TRUE(runUntil([this] { return match->currentState == INGAME_STATES::BATSMAN_EXIT_GROUND; }, 600))
        << static_cast<int>(match->currentState);
}

TEST_F(DeliveryOutcomeTest, BowledOffANoBallIsNotOut) {
    startMatch(true);
    bowlAt(Vec3(0, 0, 26), 0, 0, true);
    // The stumps are still struck, as in the test above; what the no-ball changes is the wicket
    // and the umpire's call.
    ASSERT_TRUE(runUntil([this] { return ball()->ishitToStump; }, 120));
    EXPECT_FALSE(batsman()->isBatsManOut);
    EXPECT_EQ(match->BallsTypeList.back(), BALL_TYPE::NO_BALL);
    ASSERT_TRUE(runUntil([this] { return umpire()->currentDecision != UMPIRE_DECISION::IDLE; }, 90));
    EXPECT_EQ(umpire()->currentDecision, UMPIRE_DECISION::NO_BALL);
}

TEST_F(DeliveryOutcomeTest, ABoundaryAfterAGroundContactIsAFourWithoutOneASix) {
    struct Case { const char* what; Vec3 velocity; UMPIRE_DECISION call; int runs; };
    // The vertical speed decides the call: -6 drives the ball into the ground before the rope,
    // while 12 and 40 carry it over without a bounce.
    const Case cases[] = {
        {"along the ground", Vec3(150, -6, 0), UMPIRE_DECISION::FOUR, 4},
        {"in the air", Vec3(100, 12, 0), UMPIRE_DECISION::SIX, 6},
        {"forty high over the rope", Vec3(90, 40, 0), UMPIRE_DECISION::SIX, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        startMatch(true);
        bowlAt(Vec3(0, 0, 16), 2);
        runToBounce();
        // Read after the bounce, so whatever the release booked is already in and the difference
        // is the boundary's alone.
        const int runs = match->CurrentMatchRuns;
        // The rule under test is the rope's: no fielder cuts the ball off.
        for (Fielder* f : mvz::engine().findObjectsOfType<Fielder>()) f->gameObject().setActive(false);
        hitWith(c.velocity);
        ASSERT_TRUE(runUntil([this] { return ball()->isHitToBoundaryLine; }, 300)) << "never reached the rope";
        ASSERT_TRUE(runUntil([this] { return umpire()->currentDecision != UMPIRE_DECISION::IDLE; }, 60));
        EXPECT_EQ(umpire()->currentDecision, c.call);
        EXPECT_EQ(match->CurrentMatchRuns, runs + c.runs);
        // Neither delayed call may still be pending once the umpire has signalled.
        EXPECT_FALSE(ball()->isInvoking("waitForBallToGround_Four"));
        EXPECT_FALSE(ball()->isInvoking("waitForBallToGround_Six"));
        TearDown();
    }
}

TEST_F(DeliveryOutcomeTest, RopeAndGroundInOneStepIsASixTriggersComeFirst) {
    // The platform delivers a step's trigger entries before its collisions: a
    // ball that lands in the step in which it crosses the rope was not yet
    // grounded when the rope saw it.
    startMatch(true);
    bowlAt(Vec3(0, 0, 16), 2);
    runToBounce();
    for (Fielder* f : mvz::engine().findObjectsOfType<Fielder>()) f->gameObject().setActive(false);
    const int runs = match->CurrentMatchRuns;
    hitWith(Vec3(0, -20, 100));
    // From 0.5 up and falling at 20, the ball needs about 0.025 s to drop, and at 100 it travels
    // 2.5 outwards in that time, from z 119. Ground and rope are thus reached almost together.
    ball()->body()->setPosition(Vec3(0, 0.5f, 119.0f));
    ASSERT_TRUE(runUntil([this] { return ball()->isHitToBoundaryLine; }, 10));
    EXPECT_TRUE(ball()->isBallGrounded) << "the ground was touched in the same step";
    ASSERT_TRUE(runUntil([this] { return umpire()->currentDecision != UMPIRE_DECISION::IDLE; }, 60));
    EXPECT_EQ(umpire()->currentDecision, UMPIRE_DECISION::SIX);
    EXPECT_EQ(match->CurrentMatchRuns, runs + 6);
}

TEST_F(DeliveryOutcomeTest, HitAndScoreRunsAreCreditedOncePerBall) {
    startMatch(true);
    bowlAt(Vec3(0.9f, 0, 16), 2);
    runToBounce();
    // Switched on after the bounce, so the delivery itself is bowled under the normal rules.
    gm->isFunMode = true;
    struct Case { int runIndex; int added; };
    // The index is not simply the number of runs: 5, 0 and 7 add nothing, while 2 adds two.
    for (const Case& c : {Case{5, 0}, Case{0, 0}, Case{7, 0}, Case{2, 2}}) {
        const int before = match->CurrentMatchRuns;
        // Raised again for every case, because crediting needs a ball that counts as hit.
        ball()->isHitToBat = true;
        ball()->showRunsEffect(c.runIndex);
        EXPECT_EQ(match->CurrentMatchRuns, before + c.added) << c.runIndex;
    }
    // A fielder's pick-up credits the ball; the rest test in the next steps
    // then finds it in his hand and must not credit it again.
    const int before = match->CurrentMatchRuns;
    ball()->isHitToBat = true;
    ball()->runIndex = 1;
    ball()->showRunsEffect(ball()->runIndex);
    ball()->isBallInFielderHand = true;
    harness->runFrames(6);
    // A second credit by the rest test would make this before + 2. The same test also ends the
    // ball, clearing isHitToBat and making the body kinematic.
    EXPECT_EQ(match->CurrentMatchRuns, before + 1);
    EXPECT_FALSE(ball()->isHitToBat);
    EXPECT_TRUE(ball()->body()->isKinematic());
    gm->isFunMode = false;
}

TEST_F(DeliveryOutcomeTest, WideLineForBothHandsSideStepsAndVoidCases) {
    struct Case {
        const char* what;
        BATSMAN_TYPE hand;
        float strikerX;
        float ballX;
        bool noBall;
        bool touched;
        bool wide;
    };
    // The side and the striker's place both count. With the ball at x 3.0, a right-hander at 0.6
    // gets a wide but one at 3.8 does not; for a left-hander the signs turn round, so -3.0 is wide
    // and 3.0 is not.
    const Case cases[] = {
        {"right-hander, outside off", BATSMAN_TYPE::RH_BATSMAN, 0.6f, 3.0f, false, false, true},
        {"right-hander stepped across", BATSMAN_TYPE::RH_BATSMAN, 3.8f, 3.0f, false, false, false},
        {"left-hander, outside off", BATSMAN_TYPE::LH_BATSMAN, -0.6f, -3.0f, false, false, true},
        {"left-hander stepped across", BATSMAN_TYPE::LH_BATSMAN, -3.8f, -3.0f, false, false, false},
        {"left-hander, ball on the right-hander's wide side", BATSMAN_TYPE::LH_BATSMAN, -0.6f, 3.0f, false, false, false},
        {"a no-ball is not also a wide", BATSMAN_TYPE::RH_BATSMAN, 0.6f, 3.0f, true, false, false},
        {"a touched ball is not a wide", BATSMAN_TYPE::RH_BATSMAN, 0.6f, 3.0f, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        startMatch(true);
        batsman()->batsManType = c.hand;
        Vec3 at = batsman()->transform().position();
        at.x = c.strikerX;
        batsman()->transform().setPosition(at);
        bowlAt(Vec3(c.ballX, 0, 16), 2, 0, c.noBall);
        runToBounce();
        // Set between the bounce and z 31, so the touch is known before the wide is read.
        ball()->isHitToBody = c.touched;
        ASSERT_TRUE(runUntil([this] { return ballPos().z > 31.0f; }, 60));
        EXPECT_EQ(ball()->isWideBall, c.wide);
        TearDown();
    }
}

TEST_F(DeliveryOutcomeTest, TheReplayFreezesGameTimeAndRestoresIt) {
    startMatch(true);
    bowlAt(Vec3(0, 0, 16), 2);
    runToBounce();
    match->isLaftShot = true;
    batsman()->shotDirection = glm::normalize(Vec3(0.3f, 0.5f, -1.0f));
    batsman()->pos = ballPos();
    // The order matters: setShortPercentForNormalMode takes the 45 and OnBatHit takes the 5.
    mvz::rng().script({45, 5});  // the lofted power at difficulty 1, then the replay draw
    ball()->body()->setVelocity(Vec3(0.0f));
    ball()->setShortPercentForNormalMode();
    EXPECT_FLOAT_EQ(ball()->shotPowerPercent, 45.0f);
    ball()->OnBatHit();
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 0.0f);
    EXPECT_TRUE(Batsman_Slow_Animation::is_BatsmanSlow_Animation_Playing);
    const float frozenAt = mvz::time().time();
    const Vec3 onBat = batsman()->pos;
    // Frames go on while game time is stopped, so the clip has to run on real time. Thirty frames
    // are about half of it.
    harness->runFrames(30);
    EXPECT_FLOAT_EQ(mvz::time().time(), frozenAt) << "game time stands still";
    EXPECT_EQ(ballPos(), onBat) << "the ball stays on the bat";
    EXPECT_TRUE(Batsman_Slow_Animation::is_BatsmanSlow_Animation_Playing);
    // A 2 s clip at 1.99 x real time: about 61 frames, then one more.
    ASSERT_TRUE(runUntil([] { return !Batsman_Slow_Animation::is_BatsmanSlow_Animation_Playing; }, 60));
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 1.0f);
    EXPECT_FALSE(Batsman_Slow_Animation::batsManSlow->activeSelf());
    harness->runFrames(5);
    EXPECT_GT(mvz::time().time(), frozenAt);
    // At a bowlingSpeed of 100 this gives 45 * 100 * 0.02 = 90, and the check accepts 81 to 99,
    // which leaves room for the change in speed over the few frames flown.
    const float expected = 45.0f * static_cast<float>(ball()->bowlingSpeed) * 0.02f;
    EXPECT_NEAR(glm::length(ball()->body()->velocity()), expected, expected * 0.1f) << "the flight goes on";
}

TEST_F(DeliveryOutcomeTest, NoReplayForAGroundShot) {
    startMatch(true);
    bowlAt(Vec3(0, 0, 16), 2);
    runToBounce();
    match->isLaftShot = false;
    batsman()->pos = ballPos();
    // Both draws are scripted as in the replay test, but with isLaftShot false the hit must leave
    // the time scale at 1.
    mvz::rng().script({40, 0});
    ball()->setShortPercentForNormalMode();
    ball()->OnBatHit();
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 1.0f);
    EXPECT_FALSE(Batsman_Slow_Animation::is_BatsmanSlow_Animation_Playing);
}

TEST_F(DeliveryOutcomeTest, ScreenshotsOfOneDeliveryWithTheHud) {
    startMatch(true);
    const std::filesystem::path dir = std::filesystem::path(MVZ_BINARY_DIR) / "screenshots" / "delivery";
    std::filesystem::create_directories(dir);
    playTap();
    ASSERT_TRUE(runUntil([this] { return bowler()->currentState == BOWLER_STATES::RUNCYCLE; }, 400));
    harness->runFrames(40);
    EXPECT_TRUE(harness->saveScreenshot((dir / "1_runup.png").string()));
    ASSERT_TRUE(runUntil([this] { return bowler()->currentState == BOWLER_STATES::THROWBALL; }, 400));
    ball()->BallCursor->transform().setPosition(Vec3(1.5f, 0, 18));
    indicator()->ballLenghtType = BALL_LENGTH_TYPES::GOOD_LENGTH;
    indicator()->isNoBall = false;
    ASSERT_TRUE(runUntil([this] { return ball()->useTranslate == 1; }, 400));
    // A few frames on, so that the picture shows the ball clear of the hand.
    harness->runFrames(3);
    EXPECT_TRUE(harness->saveScreenshot((dir / "2_release.png").string()));
    ASSERT_TRUE(runUntil([this] { return ball()->useTranslate == -1; }, 120));
    EXPECT_TRUE(harness->saveScreenshot((dir / "3_bounce.png").string()));
    ASSERT_TRUE(runUntil([this] { return ball()->isBallAtWicketKeeper; }, 120));
    EXPECT_TRUE(harness->saveScreenshot((dir / "4_keeper.png").string()));
    for (const char* f : {"1_runup.png", "2_release.png", "3_bounce.png", "4_keeper.png"}) {
        // The pictures are not compared with anything; the size check only catches empty or
        // cut-off files.
        EXPECT_GT(std::filesystem::file_size(dir / f), 1000u) << f;
    }
}

namespace {

// The vampire-batsman power sends a ball that strikes the body back along the
// striker's shot, or, while he stands in any of his idle actions, back up the
// pitch at a random turn of 110 to 249 degrees.
struct VampireRow {
    // The state the striker is put in before the contact; idle picks which direction the test
    // expects.
    BATSMAN_STATES state;
    bool idle;
};

// Joins the delivery helpers with the parameter interface, so that TEST_P can use both bowlAt and
// GetParam.
class VampireBodyHitTest : public DeliveryOutcomeTest, public ::testing::WithParamInterface<VampireRow> {};

TEST_P(VampireBodyHitTest, TheBallLeavesTheBodyAlongTheShotOrBackUpThePitch) {
    const VampireRow& row = GetParam();
    startMatch(true);
    match->use_Power_VampireBatsMan = true;
    bowlAt(Vec3(0, 0, 18), 1);
    runToBounce();
    batsman()->setCurrentStateTo(row.state);
    const Vec3 shot = mvz::math::normalizeSafe(Vec3(1.0f, 0.0f, 0.2f));
    // Held in the idle rows too, on purpose: its z is about +0.196, so an idle striker's ball that
    // followed it would fail the check for a negative z.
    batsman()->shotDirection = shot;  // the last shot's, still held
    mvz::ContactInfo body;
    body.otherTag = "BatsMan";
    // The contact is handed straight to the ball with the batsman's tag, so the test does not
    // depend on the two bodies meeting.
    ball()->OnCollisionEnter(body);
    harness->runFrames(1);
    Vec3 v = ball()->body()->velocity();
    v.y = 0.0f;
    ASSERT_GT(glm::length(v), 1.0f) << "the power drives the ball off the body";
    const Vec3 d = mvz::math::normalizeSafe(v);
    if (row.idle) {
        // Within 110 to 249 degrees the cosine is largest at 110, about -0.342 (249 gives -0.358),
        // so one upper bound on z covers every random turn.
        EXPECT_LE(d.z, std::cos(glm::radians(110.0f)) + 1e-3f) << "back up the pitch";
    } else {
        EXPECT_NEAR(d.x, shot.x, 1e-3f);
        EXPECT_NEAR(d.z, shot.z, 1e-3f);
    }
    EXPECT_TRUE(ball()->isHitToBody);
}

INSTANTIATE_TEST_SUITE_P(States, VampireBodyHitTest,
                         ::testing::Values(VampireRow{BATSMAN_STATES::IDLE_STAND_TO_TAP, true},
                                           VampireRow{BATSMAN_STATES::IDLE_TAP, true},
                                           VampireRow{BATSMAN_STATES::IDLE_STAND, true},
                                           VampireRow{BATSMAN_STATES::SKIP_SHOT, false}),
                         [](const ::testing::TestParamInfo<VampireRow>& i) {
                             // The state's name labels the case. The framework needs these labels
                             // to be unique, so a state can be listed only once.
                             return std::string(BATSMAN_STATES_Name(i.param.state));
                         });

}  // namespace
