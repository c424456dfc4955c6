// How the keeper takes an arriving ball, and the guards of his catch and run.
#include <gtest/gtest.h>

#include <cmath>

#include "field/Effects.h"
#include "platform/anim/AnimationClip.h"
#include "tests/field/fielders/FieldingMatch.h"

using mvz::Vec3;
using K = WICKET_KEEPER_STATES;

namespace {

// Checks which state the keeper picks for a ball at a given side and height, and how his catch,
// run and stumping states end. SetUp brings a match to the pitch view without bowling. For the
// choices, take places the ball by hand and calls setWicketKeeperState directly, so the answer is
// read before a frame passes; the tests of endings set a state themselves and step frames until it
// gives way or the umpire decides.
class KeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.toPitchView());
        k = m.keeper();
        ball = m.ball();
        // Recorded once, so take measures from where he first stood and not from wherever a state
        // has since moved him.
        at = k->transform().position();
    }

    // The ball `right` units to the keeper's right (world -x), `up` above him,
    // five in front, heading for him; then his choice.
    K take(float right, float up, bool wide, bool thrown = false) {
        // He is put back to IDLE because an appealing keeper makes no choice. The ball's reset
        // comes before the two flags are set, so that it cannot undo them.
        k->setCurrentStateTo(K::IDLE);
        ball->resetBallVariables();
        ball->isWideBall = wide;
        ball->isBallThrownAtWeeketKeeper = thrown;
        const Vec3 p(at.x - right, at.y + up, at.z - 5.0f);
        ball->body()->setPosition(p);
        ball->transform().setPosition(p);
        ball->transform().setEulerAngles(Vec3(7, 0, 3));  // flattened to its heading by the keeper
        // No frame runs between the move and the choice, so the colliders are brought to the
        // ball's new place by hand.
        mvz::physics().syncColliders();
        k->setWicketKeeperState();
        return k->currentState;
    }

    FieldingMatch m;
    WicketKeeper* k = nullptr;
    BallScript* ball = nullptr;
    Vec3 at{0.0f};
};

TEST_F(KeeperTest, ZoneSideAndWideFlagChooseTheTake) {
    struct Row {
        float right;
        bool wide;
        K want;
    };
    // The wide flag changes the answer only on the keeper's left: at -0.5 CATCH_LEFT becomes
    // DIVE_RIGHT, and at -3 it becomes DIVE_LEFT. At 8 and 20 units he dives without the flag.
    const Row rows[] = {
        {3.0f, false, K::CATCH_RIGHT},  {3.0f, true, K::CATCH_RIGHT},   // off side
        {0.5f, false, K::CATCH_RIGHT},  {0.5f, true, K::CATCH_RIGHT},   // front, his right half
        {-0.5f, false, K::CATCH_LEFT},  {-0.5f, true, K::DIVE_RIGHT},   // front, his left half
        {-3.0f, false, K::CATCH_LEFT},  {-3.0f, true, K::DIVE_LEFT},    // leg side
        {8.0f, false, K::DIVE_RIGHT},   {-8.0f, false, K::DIVE_LEFT},   // long off, long leg
        {20.0f, false, K::DIVE_RIGHT},  {-20.0f, false, K::DIVE_LEFT},  // no zone: by offset
    };
    for (const Row& r : rows) {
        EXPECT_EQ(take(r.right, 0.0f, r.wide), r.want) << "right " << r.right << " wide " << r.wide;
        EXPECT_NEAR(ball->transform().eulerAngles().x, 0.0f, 1e-3f);
    }
}

TEST_F(KeeperTest, HeadHighUntouchedBallIsJumpCaughtButNotOneOffTheBat) {
    EXPECT_EQ(take(0.0f, 14.0f, false), K::CATCH_JUMP);
    // Set up by hand because take resets the ball and has no way to mark it as hit.
    k->setCurrentStateTo(K::IDLE);
    ball->resetBallVariables();
    ball->isHitToBat = true;
    // At 20 units to his right the ball is outside the zones, so with the jump ruled out the
    // offset decides, as in the table's row for 20.
    const Vec3 p(at.x - 20.0f, at.y + 14.0f, at.z - 5.0f);
    ball->transform().setPosition(p);
    ball->body()->setPosition(p);
    k->setWicketKeeperState();
    EXPECT_EQ(k->currentState, K::DIVE_RIGHT);
}

TEST_F(KeeperTest, ThrowInIsCaughtOrTheStumpsBrokenOnTheSideItCameIn) {
    EXPECT_EQ(take(0.0f, 0.0f, false, true), K::CATCH_RIGHT);
    // SetUp leaves the striker home, which gave the catch above. Once he is out of his ground, the
    // same throw breaks the stumps and stumpRightSide picks the side.
    m.batsman()->insideCrease = false;
    k->stumpRightSide = true;
    EXPECT_EQ(take(0.0f, 0.0f, false, true), K::STUMP_RIGHT);
    k->stumpRightSide = false;
    EXPECT_EQ(take(0.0f, 0.0f, false, true), K::STUMP_LEFT);
}

TEST_F(KeeperTest, NothingWhileAppealing) {
    k->setCurrentStateTo(K::APPEAL);
    // A throw would make an idle keeper catch or stump, so an unchanged APPEAL shows that the
    // guard held.
    ball->isBallThrownAtWeeketKeeper = true;
    k->setWicketKeeperState();
    EXPECT_EQ(k->currentState, K::APPEAL);
}

TEST_F(KeeperTest, RunToTheStumpsEndsWhateverTheStumpPointsHeight) {
    // The target hangs at y = 4 while he runs along the ground, so arrival has to be judged on x
    // and z; a distance that counted height might never close.
    k->StumpPosition->setPosition(Vec3(0.0f, 4.0f, MatchSceneLayout::kStumpsZ + 2.2f));
    k->setCurrentStateTo(K::RUN_TOWARDS_STUMP);
    ASSERT_TRUE(m.runUntil([&] { return k->currentState == K::IDLE; }, 2));
    const Vec3 p = k->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, MatchSceneLayout::kStumpsZ + 2.2f, 1e-3f);
    EXPECT_NEAR(p.y, at.y, 1e-3f) << "he stays on the ground";
}

TEST_F(KeeperTest, CatchEndsWhenItsClipEndsEvenIfItsTimeNeverPassedTheMark) {
    // A clip over in three frames: its time reads 0.33, 0.67, then 0 once it stops.
    k->animationClip[static_cast<size_t>(K::CATCH_LEFT)] = mvz::makeClip("QuickCatchLeft", 0.05f);
    k->dist = 0.0f;
    k->setCurrentStateTo(K::CATCH_LEFT);
    // If the catch ended only on its time passing a mark above 0.67, the drop back to 0 would
    // leave him in CATCH_LEFT for good.
    EXPECT_TRUE(m.runUntil([&] { return k->currentState == K::IDLE; }, 1)) << static_cast<int>(k->currentState);
}

TEST_F(KeeperTest, StumpingBreaksTheStumpsAndAnOutOfHisGroundStrikerIsRunOut) {
    std::shared_ptr<Player_Details> striker = m.batsman()->BatsmanObject;
    m.batsman()->insideCrease = false;
    m.batsman()->RunningRuns = 3;
    m.match->CurrentMatchRuns = 10;
    k->stumpRightSide = true;
    k->setCurrentStateTo(K::STUMP_RIGHT);
    ASSERT_TRUE(m.runUntil([&] { return m.umpire()->currentDecision == UMPIRE_DECISION::OUT; }, 3));
    const auto played = Stumps::SharedInstance()->lastPlayed;
    // A stumping from the keeper's right plays one of the LEFT animations. The range check accepts
    // whichever of them was drawn and relies on the enum keeping them in sequence.
    EXPECT_GE(static_cast<int>(played), static_cast<int>(STUMPS_ANIMATION::STUMPING_LEFT_1));
    EXPECT_LE(static_cast<int>(played), static_cast<int>(STUMPS_ANIMATION::STUMPING_LEFT_3));
    EXPECT_EQ(m.match->CurrentMatchRuns, 9) << "three run: one comes off";
    EXPECT_EQ(m.match->WicketCount, 1);
    EXPECT_TRUE(m.batsman()->isBatsManOut);
}

TEST_F(KeeperTest, StumpingWithTheStrikerHomeIsNotOut) {
    m.batsman()->insideCrease = true;
    // The state is forced, so the stumping goes ahead with the striker home and it is left to
    // insideCrease to save him.
    k->setCurrentStateTo(K::STUMP_LEFT);
    ASSERT_TRUE(m.runUntil([&] { return m.umpire()->currentDecision == UMPIRE_DECISION::NODDING; }, 3));
    EXPECT_EQ(m.match->WicketCount, 0);
    EXPECT_FALSE(m.batsman()->isBatsManOut);
}

}  // namespace
