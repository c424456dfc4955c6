// The achievement tests of a match, on overs scripted ball by ball in the real
// match scene: which achievements each over earns, in which order, and that
// an achievement once earned is never earned again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"
#include "progression/Achievement.h"
#include "tests/progression/achievements/ScriptedOvers.h"

namespace {

using A = ACHIEVEMENTS;
using Side = ScriptedOvers::Side;

std::vector<A> heldOf() {
    std::vector<A> held;
    for (int i = 0; i < 26; ++i) {
        if (Achievement::isUnLock(static_cast<A>(i))) held.push_back(static_cast<A>(i));
    }
    return held;
}

std::string names(const std::vector<A>& ids) {
    std::string out;
    for (A id : ids) out += std::to_string(static_cast<int>(id)) + " ";
    return out;
}

struct Case {
    const char* name;
    Side side;
    const char* overs;
    std::vector<A> held;  // exactly these, in no order
};

TEST(AchievementTests, ScriptedOversEarnWhatTheirTestsAskFor) {
    const std::vector<Case> cases = {
        {"three fours in one over", Side::Batting, "4.4.4.", {A::SERIAL_HITTER}},
        {"three fours spread over two overs", Side::Batting, "....44/4.....", {}},
        {"20 runs in an over, not more", Side::Batting, "6644..", {A::BALL_BLASTER}},
        {"19 runs in an over", Side::Batting, "664.1.", {}},
        {"50 on the tenth legal ball", Side::Batting, "666666/.446",
         {A::POWER_HITTER, A::THUNDER_BLADE, A::BALL_BLASTER, A::GOLDEN_OVER_BAT, A::RAISE_TO_BAT, A::QUICK_HITTER}},
        {"50 on the eleventh legal ball", Side::Batting, "666666/..446",
         {A::POWER_HITTER, A::THUNDER_BLADE, A::BALL_BLASTER, A::GOLDEN_OVER_BAT, A::QUICK_HITTER}},
        {"a bowled hat-trick opening a maiden", Side::Bowling, "bbb...",
         {A::THE_DESOLATOR, A::BATSMEN_DILEMMA, A::RAISE_TO_BALL}},
        {"a maiden ending on a bowled hat-trick", Side::Bowling, "...bbb",
         {A::THE_DESOLATOR, A::BATSMEN_DILEMMA, A::RAISE_TO_BALL, A::GOLDEN_OVER_BALL}},
        {"three wickets caught", Side::Bowling, "ccc..1", {}},
        {"three bowled with a wide between", Side::Bowling, "bbwb..", {A::THE_DESOLATOR}},
        {"four bowled in an over, six in a row", Side::Bowling, "bbbbbb",
         {A::THE_DESOLATOR, A::THE_WRECKING_BALL, A::BATSMEN_DILEMMA, A::BATSMEN_NIGHTMARE, A::RAISE_TO_BALL,
          A::GOLDEN_OVER_BALL}},
        {"two maidens in a row", Side::Bowling, "....../......", {A::RAISE_TO_BALL, A::THE_BOWL_NATOR}},
        {"three maidens in a row", Side::Bowling, "....../....../......",
         {A::RAISE_TO_BALL, A::THE_BOWL_NATOR, A::DOT_KING}},
        {"a maiden broken by a wide", Side::Bowling, "...w...", {}},
        {"all out for 9", Side::Bowling, "b1b1b1/b1b1b1/b1b1b1/b", {A::THE_DESOLATOR}},
        {"all out for 20", Side::Bowling, "b1b1b1/b1b1b1/b1b1b1/111111/11111b", {A::THE_DESOLATOR, A::NUKER}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedOvers s;
        ASSERT_TRUE(s.start(c.side, 10));
        s.play(c.overs);
        std::vector<A> want = c.held;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names(heldOf()), names(want));
    }
}

// The two fast-scoring achievements of one delivery are queued in the order
// of their tests, and each key is written at once.
TEST(AchievementTests, TwoUnlocksOfOneDeliveryQueueInTestOrder) {
    ScriptedOvers s;
    ASSERT_TRUE(s.start(Side::Batting));
    s.play("666666/.44");
    Achievement* a = Achievement::SharedInstance();
    ASSERT_NE(a, nullptr);
    const std::vector<A> before = a->achievementList;
    s.ball('6');
    std::vector<A> added(a->achievementList.begin() + static_cast<std::ptrdiff_t>(before.size()),
                         a->achievementList.end());
    EXPECT_EQ(names(added), names({A::RAISE_TO_BAT, A::QUICK_HITTER}));
    EXPECT_TRUE(Achievement::isUnLock(A::RAISE_TO_BAT));
    EXPECT_TRUE(Achievement::isUnLock(A::QUICK_HITTER));
}

// Only the player's bowled wickets count towards the lifetime totals, and
// they reach the store at once.
TEST(AchievementTests, LifetimeWicketsCountThePlayersBowledWicketsOnly) {
    struct WicketCase {
        const char* name;
        Side side;
        const char* overs;
        int total;
    };
    for (const WicketCase& c : {WicketCase{"two bowled", Side::Bowling, "b.b", 2},
                                WicketCase{"a catch", Side::Bowling, "c..", 0},
                                WicketCase{"the player's batsman bowled", Side::Batting, "b..", 0}}) {
        SCOPED_TRACE(c.name);
        ScriptedOvers s;
        ASSERT_TRUE(s.start(c.side));
        mvz::prefs().setInt("TotalWicketCount", 98);
        s.match->TotalWicketCount = 98;
        s.play(c.overs);
        EXPECT_EQ(mvz::prefs().getInt("TotalWicketCount"), 98 + c.total);
        EXPECT_EQ(s.match->TotalWicketCount, 98 + c.total);
        EXPECT_EQ(Achievement::isUnLock(A::WICKET_SLAYER), 98 + c.total >= 100);
        EXPECT_EQ(mvz::prefs().getInt("TournamentWicketCount"), 0) << "no tournament match";
    }
}

// An achievement whose test keeps passing (no arm stops it) is earned once:
// over three matches in a row its plate shows once and its key stays set.
TEST(AchievementTests, AnUnarmedTestThatKeepsPassingShowsItsPlateOnceOverThreeMatches) {
    ScriptedOvers s;
    ASSERT_TRUE(s.start(Side::Batting));
    // Earned in earlier games: the four that make the collector's achievement.
    for (A id : {A::THUNDER_BLADE, A::RAISE_TO_BAT, A::BRAXTOR, A::BLADE_MASTER}) {
        mvz::prefs().setInt(s.gm->AchievementIcons[static_cast<std::size_t>(id)], 1);
    }
    std::vector<int> plates;
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE("match " + std::to_string(game + 1));
        if (game > 0) {
            ASSERT_TRUE(s.start(Side::Batting, 5, true));
        }
        Achievement* a = Achievement::SharedInstance();
        ASSERT_NE(a, nullptr);
        s.play("1.1.1./..1...");
        s.h.runSeconds(8.0);
        plates.push_back(a->count);
        EXPECT_TRUE(a->achievementList.empty());
        EXPECT_TRUE(Achievement::isUnLock(A::OMNIVAR));
    }
    EXPECT_EQ(plates, (std::vector<int>{1, 0, 0}));
}

}  // namespace
