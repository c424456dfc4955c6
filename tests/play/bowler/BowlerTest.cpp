/*
 * Drives the bowler through a real match and checks no-ball booking, the run-up banner, marks and
 * clips by type, and the swap with his fielding double. Most tests wait for a bowler state, or for
 * the ball's useTranslate to become 1 at the release, instead of counting frames. startMatch has
 * to come first, because it sets match and the bowler's details.
 */
#include "field/Banners.h"
#include "platform/core/Transform.h"
#include "play/BowlerScript.h"
#include "tests/play/delivery/DeliveryFixture.h"

using mvz::Vec3;

TEST_F(DeliveryTest, FrontFootNoBallIsBookedAtTheReleaseAndSaved) {
    startMatch(true);
    playTap();
    ASSERT_TRUE(runUntil([this] { return bowler()->currentState == BOWLER_STATES::THROWBALL; }, 400));
    // The flag is raised in the stride and the totals are read before the release, so each rise of
    // one below belongs to the release. A no-ball moves NoOfBallsThrown on too.
    indicator()->isNoBall = true;
    const int runs = match->CurrentMatchRuns, extras = match->TotalGameExtras, partnership = match->MatchPartnerShip;
    const int bowlerExtras = bowler()->BowlerObject->BowlerExtras;
    const int balls = match->NoOfBallsThrown;
    ASSERT_TRUE(runUntil([this] { return ball()->useTranslate == 1; }, 120));
    EXPECT_EQ(match->NoOfBallsThrown, balls + 1);
    EXPECT_EQ(match->BallsTypeList.back(), BALL_TYPE::NO_BALL);
    EXPECT_EQ(match->CurrentMatchRuns, runs + 1);
    EXPECT_EQ(match->TotalGameExtras, extras + 1);
    EXPECT_EQ(match->MatchPartnerShip, partnership + 1);
    EXPECT_EQ(bowler()->BowlerObject->BowlerExtras, bowlerExtras + 1);
    // The fallback of -1 makes a missing key fail here.
    EXPECT_EQ(mvz::prefs().getInt("QCurrentMatchRunsSET", -1), runs + 1) << "saved at once";
}

TEST_F(DeliveryTest, RunUpBannerByTheDraw) {
    struct Case { int draw; BANNERS banner; };
    for (const Case& c : {Case{70, BANNERS::BANNER_BOWLER_TO_BATSMAN_DETAILS}, Case{71, BANNERS::BANNER_BATSMAN_DETAILS}}) {
        SCOPED_TRACE(c.draw);
        // Each draw gets a fresh match. SetUp drops the old harness before building another, so it
        // can follow the framework's own call.
        SetUp();
        startMatch(true);
        playTap();
        ASSERT_TRUE(runUntil([this] { return bowler()->currentState == BOWLER_STATES::IDLE_TO_RUN_POSE; }, 400));
        // Queued in the state just before RUNCYCLE, so that the draw is waiting when the banner is
        // chosen.
        mvz::rng().script({static_cast<double>(c.draw)});
        ASSERT_TRUE(runUntil([this] { return bowler()->currentState == BOWLER_STATES::RUNCYCLE; }, 5));
        EXPECT_EQ(Banners::SharedInstance()->currentBanner, c.banner);
        TearDown();
    }
}

TEST_F(DeliveryTest, ArmTypeAndMark) {
    startMatch(true);
    BowlerScript* b = bowler();
    b->setBowlerHandType(BOWLER_HAND_TYPE::RH_BOWLER);
    const Vec3 size = b->transform().localScale();
    EXPECT_GT(size.z, 0.0f);
    b->setBowlerHandType(BOWLER_HAND_TYPE::LH_BOWLER);
    // Only z changes sign: (x, y, z) becomes (x, y, -z). Going back to the right hand must restore
    // the size exactly.
    EXPECT_EQ(b->transform().localScale(), size * Vec3(1, 1, -1)) << "mirrored";
    EXPECT_NEAR(b->transform().localEulerAngles().y, 180.0f, 1e-3);
    b->setBowlerHandType(BOWLER_HAND_TYPE::RH_BOWLER);
    EXPECT_EQ(b->transform().localScale(), size);
    b->SetBowlerType(BOWLER_TYPE::SPIN_BOWLER);
    EXPECT_EQ(b->transform().position(), b->SpinBowlerPos->position());
    // Set straight after the spinner, so the mark he keeps is the spinner's.
    b->SetBowlerType(BOWLER_TYPE::ALL_ROUNDER);
    EXPECT_EQ(b->transform().position(), b->SpinBowlerPos->position()) << "an all-rounder keeps the mark";
    EXPECT_EQ(b->clipSlot(BOWLER_STATES::THROWBALL), 3) << "and plays the pace clips";
    b->SetBowlerType(BOWLER_TYPE::MEDIUM_FAST_BOWLER);
    EXPECT_EQ(b->transform().position(), b->FastBowlerPos->position());
    b->SetBowlerType(BOWLER_TYPE::SPIN_BOWLER);
    EXPECT_EQ(b->clipSlot(BOWLER_STATES::THROWBALL), 8);
    EXPECT_EQ(b->clipSlot(BOWLER_STATES::BOWLER_RETURN_BACK), 15);
    gm->isFunMode = true;
    // The type is already spin, so this shows that asking for a fast bowler has no effect in this
    // mode.
    b->SetBowlerType(BOWLER_TYPE::FAST_BOWLER);
    EXPECT_EQ(b->bowlerType, BOWLER_TYPE::SPIN_BOWLER) << "hit-and-score bowls spin";
    gm->isFunMode = false;
}

TEST_F(DeliveryTest, FollowThroughHandsOverToTheFieldingDouble) {
    startMatch(true);
    playTap();
    ASSERT_TRUE(runUntil([this] { return ball()->useTranslate == 1; }, 500));
    indicator()->isNoBall = false;
    ASSERT_TRUE(runUntil([this] { return bowler()->currentState == BOWLER_STATES::FIELDER; }, 300));
    EXPECT_FALSE(bowler()->gameObject().activeSelf());
    ASSERT_NE(bowler()->Fielder, nullptr);
    EXPECT_TRUE(bowler()->Fielder->activeSelf());
    // The fielders' reset at the hit of an over's first ball keeps the double in play.
    umpire()->setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
    EXPECT_FALSE(bowler()->gameObject().activeSelf());
    EXPECT_TRUE(bowler()->Fielder->activeSelf());
    bowler()->StartBowler();
    EXPECT_TRUE(bowler()->gameObject().activeSelf());
    EXPECT_FALSE(bowler()->Fielder->activeSelf());
    EXPECT_EQ(bowler()->currentState, BOWLER_STATES::IDLE);
}
