// Scripted deliveries through the real scene: bowled, struck from the bat
// point, and finished by the fielders, the keeper and the umpire.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "play/Stumps.h"
#include "tests/field/fielders/FieldingMatch.h"

using mvz::Vec3;
using F = FIELDER_STATES;
using K = WICKET_KEEPER_STATES;
using S = INGAME_STATES;

namespace {

// Plays single deliveries through the booted match scene and checks who ends the ball, how, and
// what the score shows afterwards. Each test builds its own FieldingMatch, reaches the pitch view
// and bowls, then replaces the ball's flight with strike or pass and steps frames in runUntil
// until a flag, state or decision turns up. strike and pass clear the recorded fielder and keeper
// states, so saw speaks only of what followed them. The names overloads turn those records into
// enum numbers for the failure messages.
std::string names(const std::vector<F>& v) {
    std::string s;
    for (F x : v) s += std::to_string(static_cast<int>(x)) + " ";
    return s;
}
std::string names(const std::vector<K>& v) {
    std::string s;
    for (K x : v) s += std::to_string(static_cast<int>(x)) + " ";
    return s;
}

// Aims along the ground from the bat point at a fielder, at `speed`.
Vec3 along(Vec3 to, float speed) {
    Vec3 d = to - FieldingMatch::batPoint();
    // Height is dropped before normalising, so `speed` is purely horizontal. The downward 2 is
    // added after the scaling: a speed of 45 gives about 45.04 in total, and the ball is sent down
    // to the ground instead of floating at bat height.
    d.y = 0.0f;
    return mvz::math::normalizeSafe(d) * speed + Vec3(0.0f, -2.0f, 0.0f);
}

TEST(FieldingDelivery, GroundHitIsChasedGatheredThrownOnALobAndTakenByTheKeeper) {
    FieldingMatch m;
    ASSERT_TRUE(m.toPitchView());
    ASSERT_TRUE(m.bowl());
    Fielder* f = m.fielderNear(Vec3(40, 0, -40));
    ASSERT_NE(f, nullptr);
    m.watched = f;
    m.strike(along(f->transform().position(), 45.0f));
    bool lobbed = false;
    // The throw flag is sampled on every pass of the loop, because a look at the end would show
    // only its last value and could miss a throw already completed.
    ASSERT_TRUE(m.runUntil([&] {
        lobbed = lobbed || m.ball()->isBallThrownAtWeeketKeeper;
        return m.ball()->isBallAtWicketKeeper;
    }, 15)) << "fielder " << names(m.fielderStates) << " keeper " << names(m.keeperStates);
    EXPECT_TRUE(lobbed);
    // The man who gathers need not be the one aimed at, so the thrower is looked up from the
    // transform the keeper holds.
    m.watched = m.fielderOf(m.keeper()->fielder);
    ASSERT_NE(m.watched, nullptr);
    // byFielder has followed every fielder since the strike, so the thrower's whole history is
    // there. It is copied by hand because frame() would refresh fielderStates only on the next
    // step.
    m.fielderStates = m.byFielder[m.watched];
    EXPECT_TRUE(m.saw(F::MOVE_TOWARDS_BALL)) << names(m.fielderStates);
    EXPECT_TRUE(m.saw(F::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR) || m.saw(F::PICK_AND_THROW_TOWARD_WICKET_KEEPER) ||
                m.saw(F::UNDER_ARM_THROW)) << names(m.fielderStates);
    EXPECT_TRUE(m.saw(K::CATCH_RIGHT)) << names(m.keeperStates);
    EXPECT_TRUE(m.runUntil([&] { return m.match->currentState == S::SHOW_PITCH; }, 6)) << static_cast<int>(m.match->currentState);
}

}  // namespace

namespace {

// Lofted from the bat point to come down at `height` over `to` after `t` seconds.
Vec3 lofted(Vec3 to, float t, float height) {
    const Vec3 from = FieldingMatch::batPoint();
    const float g = 9.81f;
    // Solves height = from.y + v*t - g*t*t/2 for the upward speed v; x and z are plain distance
    // over time. With t = 2.2 the gravity term is about 23.7, which adds about 10.8 to v. `t` must
    // not be zero, and g has to agree with the gravity acting on the ball or it comes down
    // elsewhere.
    return Vec3((to.x - from.x) / t, (height - from.y + 0.5f * g * t * t) / t, (to.z - from.z) / t);
}

TEST(FieldingDelivery, LoftedBallIsCaughtAppealedAndGivenOut) {
    FieldingMatch m;
    ASSERT_TRUE(m.toPitchView());
    ASSERT_TRUE(m.bowl());
    Fielder* f = m.fielderNear(Vec3(-40, 0, -30));
    ASSERT_NE(f, nullptr);
    m.watched = f;
    const int wickets = m.match->WicketCount;
    // Held from before the strike, so the checks after the wicket read this man whoever
    // BatsmanObject points to by then.
    std::shared_ptr<Player_Details> striker = m.batsman()->BatsmanObject;
    ASSERT_TRUE(striker);
    m.strike(lofted(f->transform().position(), 2.2f, 4.0f));
    ASSERT_TRUE(m.runUntil([&] { return m.umpire()->currentDecision == UMPIRE_DECISION::OUT; }, 10))
        << "fielder " << names(m.fielderStates) << " decision " << static_cast<int>(m.umpire()->currentDecision);
    EXPECT_TRUE(m.saw(F::CATCH_BOWLER)) << names(m.fielderStates);
    EXPECT_TRUE(m.saw(F::APPEAL)) << names(m.fielderStates);
    EXPECT_EQ(m.match->WicketCount, wickets + 1);
    EXPECT_EQ(striker->outStatus, "Caught out");
    EXPECT_TRUE(striker->isOut);
    EXPECT_EQ(mvz::prefs().getInt("QisBatsManOutSET"), 1);
    EXPECT_TRUE(m.runUntil([&] { return m.match->currentState == S::BATSMAN_EXIT_GROUND; }, 8))
        << static_cast<int>(m.match->currentState);
}

// The bowler's copy running into a ball the catcher already holds leaves it
// with him: one catch, one wicket, and no throw for the keeper to run the
// caught batsman out a second time.
TEST(FieldingDelivery, ACaughtBallMeetingTheBowlersCopyStaysWithTheCatcher) {
    FieldingMatch m;
    ASSERT_TRUE(m.toPitchView());
    ASSERT_TRUE(m.bowl());
    Fielder* f = m.fielderNear(Vec3(-40, 0, -30));
    Fielder* copy = nullptr;
    // The bowler's copy is the fielder with a Bowler set. fielderNear skips such fielders, so `f`
    // and `copy` cannot be the same man.
    for (Fielder* x : m.match->Fielders)
        if (x != nullptr && x->Bowler != nullptr) copy = x;
    ASSERT_NE(f, nullptr);
    ASSERT_NE(copy, nullptr);
    m.watched = f;
    const int wickets = m.match->WicketCount;
    std::shared_ptr<Player_Details> striker = m.batsman()->BatsmanObject;
    std::shared_ptr<Player_Details> bowler = BowlerScript::SharedInstance()->BowlerObject;
    ASSERT_TRUE(striker && bowler);
    // Counted before the strike so that a second credit for the same ball would show as +2.
    const int bowlerWickets = bowler->Wickets;
    m.strike(lofted(f->transform().position(), 2.2f, 4.0f));
    ASSERT_TRUE(m.runUntil([&] { return f->currentState == F::CATCH_BOWLER; }, 10)) << names(m.fielderStates);
    // With the striker out of his ground, a throw reaching the keeper would lead to a stumping
    // rather than a plain catch, so a stray throw would show up in the checks below.
    m.batsman()->insideCrease = false;  // the batsmen were running
    mvz::ContactInfo c;
    c.otherTag = "Ball";
    // The contact is delivered by hand, carrying only the ball's tag, so the meeting happens at
    // once and does not depend on where the copy has run to.
    copy->OnTriggerEnter(c);
    EXPECT_EQ(copy->currentState, F::IDLE) << "the copy does not take the ball";
    bool thrown = false;
    ASSERT_TRUE(m.runUntil([&] {
        thrown = thrown || m.ball()->isBallThrownAtWeeketKeeper;
        return m.match->currentState == S::BATSMAN_EXIT_GROUND;
    }, 10)) << "fielder " << names(m.fielderStates) << " keeper " << names(m.keeperStates);
    EXPECT_FALSE(thrown);
    EXPECT_FALSE(m.saw(K::STUMP_RIGHT) || m.saw(K::STUMP_LEFT)) << names(m.keeperStates);
    EXPECT_EQ(m.match->WicketCount, wickets + 1);
    EXPECT_EQ(striker->outStatus, "Caught out");
    EXPECT_EQ(bowler->Wickets, bowlerWickets + 1);
}

TEST(FieldingDelivery, MissedBallIsTakenByTheKeeperAndTheNextBallFollows) {
    FieldingMatch m;
    ASSERT_TRUE(m.toPitchView());
    ASSERT_TRUE(m.bowl());
    const int runs = m.match->CurrentMatchRuns;
    // Past the bat, straight at the keeper's gloves.
    m.pass(Vec3(0.8f, 2.5f, 20.0f), Vec3(0.0f, 0.0f, 45.0f));
    // pass leaves isHitToBat alone and starts no fielders' chase, so the ball is the keeper's to
    // take.
    ASSERT_TRUE(m.runUntil([&] { return m.ball()->isBallAtWicketKeeper; }, 4)) << names(m.keeperStates);
    EXPECT_TRUE(m.saw(K::CATCH_RIGHT) || m.saw(K::CATCH_LEFT)) << names(m.keeperStates);
    EXPECT_TRUE(m.runUntil([&] { return m.match->currentState == S::SHOW_PITCH; }, 5)) << static_cast<int>(m.match->currentState);
    EXPECT_EQ(m.match->CurrentMatchRuns, runs);
    EXPECT_EQ(m.match->WicketCount, 0);
}

TEST(FieldingDelivery, WideInTheFrontZoneIsDivedForAndCalledWide) {
    FieldingMatch m;
    ASSERT_TRUE(m.toPitchView());
    ASSERT_TRUE(m.bowl());
    const int runs = m.match->CurrentMatchRuns;
    const int extras = m.match->TotalGameExtras;
    // The velocity has no sideways part, so the ball keeps to x = 2.0 all the way, against 0.8 in
    // the missed-ball test.
    m.pass(Vec3(2.0f, 2.5f, 18.0f), Vec3(0.0f, 0.0f, 45.0f));
    ASSERT_TRUE(m.runUntil([&] { return m.umpire()->currentDecision == UMPIRE_DECISION::WIDE; }, 6))
        << "keeper " << names(m.keeperStates) << " wide " << m.ball()->isWideBall;
    EXPECT_TRUE(m.ball()->isWideBall);
    // World -x is the keeper's right, so for a keeper near x = 0 this ball is on his left.
    // DIVE_RIGHT is still the expected state: KeeperTest's table has the same answer for a wide in
    // the left half of the front zone.
    EXPECT_TRUE(m.saw(K::DIVE_RIGHT)) << names(m.keeperStates);
    // The one run for the wide is counted twice over, in the match total and in the extras.
    EXPECT_EQ(m.match->CurrentMatchRuns, runs + 1);
    EXPECT_EQ(m.match->TotalGameExtras, extras + 1);
    EXPECT_EQ(m.match->BallsTypeList.back(), BALL_TYPE::WIDE_BALL);
}

TEST(FieldingDelivery, ThrowInWithTheStrikerOutOfHisGroundIsARunOut) {
    FieldingMatch m;
    ASSERT_TRUE(m.toPitchView());
    ASSERT_TRUE(m.bowl());
    std::shared_ptr<Player_Details> striker = m.batsman()->BatsmanObject;
    Fielder* f = m.fielderNear(Vec3(40, 0, -40));
    m.strike(along(f->transform().position(), 45.0f));
    // insideCrease is what turns the keeper's take of a throw from a catch into a stumping, so it
    // has to be false before the ball reaches him.
    m.batsman()->insideCrease = false;  // caught short going for a run
    m.batsman()->isBatsmanAtKeeperEnd = true;
    ASSERT_TRUE(m.runUntil([&] { return m.umpire()->currentDecision == UMPIRE_DECISION::OUT; }, 15))
        << "keeper " << names(m.keeperStates);
    EXPECT_TRUE(m.saw(K::STUMP_RIGHT) || m.saw(K::STUMP_LEFT)) << names(m.keeperStates);
    EXPECT_EQ(striker->outStatus, "Run out");
    EXPECT_EQ(m.match->WicketCount, 1);
    EXPECT_TRUE(Stumps::isStumpHit);
}

}  // namespace
