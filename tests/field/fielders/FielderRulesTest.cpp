// A fielder's own rules: the throw by the keeper's distance, the appeal's
// verdict, and the guards of the gather and of the appeal's banner poll.
#include <gtest/gtest.h>

#include <cmath>

#include "field/Effects.h"
#include "play/BallIndicatorScript.h"
#include "platform/anim/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "tests/field/fielders/FieldingMatch.h"

using mvz::Vec3;
using F = FIELDER_STATES;

namespace {

// Puts a real match at the pitch view and picks one fielder down the ground to work on. The tests
// call his contact handlers directly with made-up contacts, so they decide exactly when the ball
// or the rope reaches him.
class FielderRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.toPitchView());
        f = m.fielderNear(Vec3(0, 0, -100));
        ASSERT_NE(f, nullptr);
        // Set straight on the match, without a bowler's run-up, so that a contact is handled as
        // during play.
        m.match->currentState = INGAME_STATES::READY_TO_PLAY;
    }

    // The fielder `d` from the keeper, on the keeper's line down the ground.
    void placeFromKeeper(float d) {
        // Shares the keeper's x and differs by d in z, so the distance over the ground is d. His
        // own height is kept.
        const Vec3 k = m.keeper()->transform().position();
        f->transform().setPosition(Vec3(k.x, f->transform().position().y, k.z - d));
    }

    // A grounded ball arriving at him.
    void ballArrives() {
        BallScript* b = m.ball();
        // The reset comes first, so that it cannot undo the grounded flag set after it.
        b->resetBallVariables();
        b->isBallGrounded = true;
        const Vec3 p = f->transform().position() + Vec3(0.0f, -2.0f, 1.0f);
        // Body and transform are both moved, so they agree without waiting for a physics step.
        b->body()->setPosition(p);
        b->transform().setPosition(p);
        mvz::ContactInfo c;
        c.otherTag = "Ball";
        f->OnTriggerEnter(c);
    }

    FieldingMatch m;
    // Points at a fielder in m's scene and is not owned here.
    Fielder* f = nullptr;
};

TEST_F(FielderRulesTest, ThrowChosenByTheDistanceToTheKeeper) {
    // The distances sit on both sides of each limit: the near throw gives way between 159.9 and
    // 160.5, and the longer one to the under-arm throw between 169.5 and 170.5.
    const std::pair<float, F> rows[] = {{150.0f, F::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR},
                                        {159.9f, F::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR},
                                        {160.5f, F::PICK_AND_THROW_TOWARD_WICKET_KEEPER},
                                        {169.5f, F::PICK_AND_THROW_TOWARD_WICKET_KEEPER},
                                        {170.5f, F::UNDER_ARM_THROW}};
    for (const auto& [d, want] : rows) {
        // Puts him back to his starting state, so the throw from the row before has no say in this
        // one.
        f->StartFielder();
        placeFromKeeper(d);
        ballArrives();
        EXPECT_EQ(f->currentState, want) << d;
        EXPECT_TRUE(m.ball()->isBallInFielderHand);
        // The keeper is handed the thrower's own transform, hence the comparison of addresses.
        EXPECT_EQ(m.keeper()->fielder, &f->transform());
    }
}

// The rope stops a fielder running into it, but not one with the ball in his
// hands: he throws it in, so the delivery ends.
TEST_F(FielderRulesTest, TheRopeStopsAChaserButNotAFielderWithTheBall) {
    mvz::ContactInfo rope;
    rope.otherTag = "StadiumBoundary";
    const F keeps[] = {F::PICK_AND_THROW_TOWARD_WICKET_KEEPER, F::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR,
                       F::UNDER_ARM_THROW, F::CATCH_BOWLER};
    for (const F state : keeps) {
        // The rope can be reported as a trigger or as a collision, and neither may pull him out of
        // a state in which he holds the ball.
        f->StartFielder();
        f->setCurrentStateTo(state);
        f->OnTriggerEnter(rope);
        EXPECT_EQ(f->currentState, state) << static_cast<int>(state);
        f->OnCollisionEnter(rope);
        EXPECT_EQ(f->currentState, state) << static_cast<int>(state);
    }
    for (const F state : {F::MOVE_TOWARDS_BALL, F::WAIT_FOR_BALL_TO_COME_CLOSE}) {
        f->StartFielder();
        f->setCurrentStateTo(state);
        // Raised by hand, so that the rope clearing it can be seen.
        f->activate = true;
        f->OnTriggerEnter(rope);
        EXPECT_EQ(f->currentState, F::IDLE) << static_cast<int>(state);
        EXPECT_FALSE(f->activate);
    }
}

TEST_F(FielderRulesTest, BallInTheAirReachingHimIsCaught) {
    BallScript* b = m.ball();
    b->resetBallVariables();
    // The ball is not moved to him: the contact and this flag are enough to make it a catch. With
    // the flag true the same contact leads to a gather and throw, as in ballArrives.
    b->isBallGrounded = false;
    mvz::ContactInfo c;
    c.otherTag = "Ball";
    f->OnTriggerEnter(c);
    EXPECT_EQ(f->currentState, F::CATCH_BOWLER);
    EXPECT_TRUE(f->ballPick);
}

TEST_F(FielderRulesTest, GatherWithTheBallAlreadyAtHisHandDoesNotDivideByZero) {
    ASSERT_TRUE(m.bowl());
    BallScript* b = m.ball();
    b->useTranslate = -1;
    // Kinematic, so gravity and collisions do not carry the ball away from the hand while the
    // gather starts.
    b->body()->setKinematic(true);
    b->isBallGrounded = true;
    b->body()->setPosition(f->DummyballPosition->position());
    b->transform().setPosition(f->DummyballPosition->position());
    // Body, transform and shadow all go to the same point, so the gap is zero whichever of them is
    // measured.
    b->ballShadow->setPosition(f->DummyballPosition->position());
    f->setCurrentStateTo(F::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR);
    // Exactly zero is the case under test. A near miss would make the rest of the test pass
    // without proving anything.
    ASSERT_EQ(f->dist, 0.0f);
    ASSERT_TRUE(m.runUntil([&] { return b->isBallThrownAtWeeketKeeper; }, 3)) << static_cast<int>(f->currentState) << " t " << f->clipTime() << " gs " << static_cast<int>(GameStates::currentState);
    const Vec3 p = f->transform().position();
    // A division by the zero distance would give an infinity or a NaN, which would then spread
    // into his position or the clip time.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(f->clipTime()));
    EXPECT_FLOAT_EQ(b->speed, 1.1999999f);
    EXPECT_FLOAT_EQ(b->trajectoryHeight, 5.0f);
}

TEST_F(FielderRulesTest, AppealPollStopsWhenTheBallIsOver) {
    f->setCurrentStateTo(F::APPEAL);
    // Entering APPEAL starts the poll, and StartFielder has to cancel it.
    EXPECT_TRUE(f->isInvoking("EffectDelayWait"));
    f->StartFielder();  // the umpire puts the fielders back
    EXPECT_FALSE(f->isInvoking("EffectDelayWait"));
    Effects::SharedInstance()->DisplayEffect(EFFECTS::NONE);
    // Gives a poll that was still alive two seconds to raise a banner over the cleared one.
    m.h.runSeconds(2.0);
    EXPECT_EQ(Effects::SharedInstance()->currentEffect, EFFECTS::NONE);
}

// The appeal's verdict, given when his appeal clip has ended.
struct VerdictRow {
    const char* what;
    // The two umpire powers, then whether the ball touched the bat, and whether it was a free hit
    // or a no-ball.
    bool batMad, ballMad, hitBat, freeHit, noBall;
    UMPIRE_DECISION decision;
};

class AppealVerdictTest : public ::testing::TestWithParam<VerdictRow> {};

TEST_P(AppealVerdictTest, DecisionAndCaughtOutBookkeeping) {
    const VerdictRow& r = GetParam();
    // Each row builds its own match, so the wicket count starts from zero.
    FieldingMatch m;
    ASSERT_TRUE(m.toPitchView());
    Fielder* f = m.fielderNear(Vec3(0, 0, -100));
    InGamecontroller* match = m.match;
    match->currentState = INGAME_STATES::READY_TO_PLAY;
    match->use_Power_BatMadUmpire = r.batMad;
    match->use_Power_BallMadUmpire = r.ballMad;
    match->isFreeHit = r.freeHit;
    BallIndicatorScript::SharedInstance()->isNoBall = r.noBall;
    m.ball()->isHitToBat = r.hitBat;
    BatsmanScript* bat = m.batsman();
    // Two runs were taken on this ball and are already in the batsman's 9. A catch cancels them, 9
    // - 2 = 7; the other verdicts leave him on 9.
    bat->RunningRuns = 2;
    match->CurrentMatchRuns = 30;
    match->MatchPartnerShip = 12;
    bat->BatsmanObject->BatsmanRuns = 9;
    f->setCurrentStateTo(F::APPEAL);
    // With the clip stopped it counts as ended, so the direct call below gives the verdict at once
    // instead of waiting for the animation.
    f->animaton->stop();
    f->appeal();
    EXPECT_EQ(m.umpire()->currentDecision, r.decision) << r.what;
    EXPECT_EQ(f->currentState, F::IDLE);
    if (r.decision == UMPIRE_DECISION::OUT) {
        EXPECT_EQ(bat->BatsmanObject->outStatus, "Caught out");
        EXPECT_EQ(match->WicketCount, 1);
        EXPECT_EQ(bat->BatsmanObject->BatsmanRuns, 7) << "the two run on the ball come off";
        EXPECT_EQ(mvz::prefs().getInt("QisBatsManOutSET"), 1);
    } else {
        EXPECT_EQ(match->WicketCount, 0);
        EXPECT_EQ(bat->BatsmanObject->BatsmanRuns, 9);
    }
}

// The rows fix the order of the rules. Bat mad wins even with ball mad on, and ball mad gives out
// even though the ball never touched the bat. Without a power, no touch means not out; with a
// touch, a free hit or a no-ball still saves the batsman, and only the plain catch is out.
INSTANTIATE_TEST_SUITE_P(
    Rows, AppealVerdictTest,
    ::testing::Values(VerdictRow{"bat mad beats ball mad", true, true, true, false, false, UMPIRE_DECISION::NODDING},
                      VerdictRow{"ball mad", false, true, false, false, false, UMPIRE_DECISION::OUT},
                      VerdictRow{"off the body", false, false, false, false, false, UMPIRE_DECISION::NODDING},
                      VerdictRow{"free hit", false, false, true, true, false, UMPIRE_DECISION::NODDING},
                      VerdictRow{"no-ball", false, false, true, false, true, UMPIRE_DECISION::NO_BALL},
                      VerdictRow{"clean catch", false, false, true, false, false, UMPIRE_DECISION::OUT}));

}  // namespace

namespace {

// Hit-and-score: where the ball meets the fielder decides a dive, a catch or the zone's runs.
TEST_F(FielderRulesTest, HitAndScoreFielderDivesCatchesOrGivesTheZonesRuns) {
    m.gm->isFunMode = true;
    struct Row {
        Vec3 rel;  // ball in his frame: x to his right, y up
        F want;
        int runs;
    };
    // The side offset decides a dive, with the sign of x choosing right or left. At 0.5 to the
    // side he needs no dive: a height of 6 is a catch, and a height of 1 gives the runs.
    const Row rows[] = {{Vec3(3.0f, 0.5f, 1.0f), F::DIVE_RIGHT, 0},
                        {Vec3(-3.0f, 0.5f, 1.0f), F::DIVE_LEFT, 0},
                        {Vec3(0.5f, 6.0f, 1.0f), F::CATCH_BOWLER, 0},
                        {Vec3(0.5f, 1.0f, 1.0f), F::IDLE, 2}};
    for (const Row& r : rows) {
        f->StartFielder();
        m.match->currentState = INGAME_STATES::READY_TO_PLAY;
        BallScript* b = m.ball();
        b->resetBallVariables();
        // Set after the reset, along with runIndex, which supplies the 2 runs expected in the last
        // row.
        b->isHitToBat = true;
        b->runIndex = 2;
        // Turns the offset from his frame into the world's, so x stays his own right whichever way
        // he faces.
        const Vec3 p = f->transform().position() + f->transform().transformDirection(r.rel);
        b->body()->setPosition(p);
        b->transform().setPosition(p);
        // Read again for each row, because the total carries over from one to the next.
        const int runs = m.match->CurrentMatchRuns;
        mvz::ContactInfo c;
        c.otherTag = "Ball";
        f->OnTriggerEnter(c);
        EXPECT_EQ(f->currentState, r.want) << r.rel.x << "," << r.rel.y;
        EXPECT_EQ(m.match->CurrentMatchRuns, runs + r.runs);
        EXPECT_TRUE(b->isBallInFielderHand);
        EXPECT_EQ(CameraManager::SharedInstance()->cameraType, CAMERA_TYPES::STEADY);
        if (r.runs == 2) EXPECT_EQ(Effects::SharedInstance()->currentEffect, EFFECTS::EFFECT_2_RUNS);
    }
}

}  // namespace
