/*
 * Bowls a spinner's ball onto the stumps and checks that a random draw picks the breaking clip,
 * then that the next pitch view replaces the broken set. A draw of 60 gives SPIN_BALL_1 and 61
 * gives SPIN_BALL_2. Each case runs in a match of its own, set up and torn down inside the loop.
 */
#include "platform/core/Handle.h"
#include "play/Stumps.h"
#include "tests/play/delivery/DeliveryFixture.h"

using mvz::Vec3;

TEST_F(DeliveryTest, SpinnerBreaksTheStumpsByTheDrawAndFreshStumpsStand) {
    struct Case { int draw; STUMPS_ANIMATION clip; };
    for (const Case& c : {Case{61, STUMPS_ANIMATION::SPIN_BALL_2}, Case{60, STUMPS_ANIMATION::SPIN_BALL_1}}) {
        SCOPED_TRACE(c.draw);
        SetUp();
        startMatch(true, BOWLER_TYPE::SPIN_BOWLER);
        playTap();
        ASSERT_TRUE(runUntil([this] { return bowler()->currentState == BOWLER_STATES::THROWBALL; }, 400));
        // Set once the bowler is in his throw, so that these values replace the computer's own
        // choice; x = 0 keeps the ball straight.
        ball()->BallCursor->transform().setPosition(Vec3(0, 0, 26));
        indicator()->ballLenghtType = BALL_LENGTH_TYPES::YORKER;
        indicator()->ballSpinDirection = 0;
        indicator()->isNoBall = false;
        ASSERT_TRUE(runUntil([this] { return ball()->useTranslate == 1; }, 200));
        // The commentary draw, then the stumps' draw.
        mvz::rng().script({10, static_cast<double>(c.draw)});
        ASSERT_TRUE(runUntil([this] { return ball()->ishitToStump; }, 90));
        Stumps* broken = Stumps::SharedInstance();
        ASSERT_NE(broken, nullptr);
        EXPECT_EQ(broken->lastPlayed, c.clip);
        // Taken while the set still exists: the handle turns null when the object is destroyed,
        // which a plain pointer could not show.
        const mvz::Handle<Stumps> brokenHandle(broken);
        EXPECT_TRUE(Stumps::isStumpHit);
        // The next pitch view puts up a fresh set, which the accessor finds.
        match->setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
        harness->runFrames(2);
        Stumps* fresh = Stumps::SharedInstance();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(brokenHandle.get(), nullptr) << "the broken stumps are gone";
        EXPECT_EQ(fresh->lastPlayed, STUMPS_ANIMATION::NORMAL);
        EXPECT_FALSE(Stumps::isStumpHit);
        TearDown();
    }
}
