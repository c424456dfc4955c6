// A quick challenge played from the main menu by the scripted player on a
// fresh install: the screens in order, the fee, the round batted, the result
// with its stars and stamp, and the way back to the menu; the store agrees
// with what the result showed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"
#include "tests/support/AutoMatch.h"

namespace {

using automatch::AutoMatch;
using automatch::inOrder;
using automatch::joined;

TEST(Challenge, AFreshInstallPlaysRoundOneFromTheMenuToItsStarsAndBack) {
    mvz::AutoPlayer::Options o;
    o.game = mvz::AutoPlayer::Game::Challenge;
    AutoMatch run(1, o);
    ASSERT_TRUE(run.play()) << run.player.status() << "\nscreens: " << joined(run.player.screens());
    const auto& seen = run.player.screens();
    EXPECT_TRUE(inOrder(seen, {"MAIN_MENU", "SELECT_TEAM_TOUR", "QUICK_CHALLANGES", "SUB_CHALLANGES_ONE", "TARGET",
                               "BATTING", "GAME_DECISION"}))
        << joined(seen);
    // Won, Next leads back to the round list and out through the challenge
    // screens; lost, the result's Main menu leads straight there.
    const bool won = run.card.result() == "YOU WON";
    const std::vector<std::string> after =
        won ? std::vector<std::string>{"GAME_DECISION", "SUB_CHALLANGES_ONE", "QUICK_CHALLANGES", "SELECT_TEAM_TOUR",
                                       "MAIN_MENU"}
            : std::vector<std::string>{"GAME_DECISION", "MAIN_MENU"};
    EXPECT_TRUE(std::equal(after.rbegin(), after.rend(), seen.rbegin())) << joined(seen);
    EXPECT_EQ(seen.back(), "MAIN_MENU");

    const mvz::Scorecard& card = run.card;
    SCOPED_TRACE(card.text());
    EXPECT_EQ(card.challenge(), 1);
    EXPECT_EQ(card.challengeRound(), 1);
    EXPECT_EQ(card.oversPerSide(), 20);
    EXPECT_EQ(card.walletBefore(), 4500) << "the round's fee of 500 was taken on entry";
    EXPECT_EQ(run.player.starsShown(), card.stars()) << "the panel shows the stars the round earned";
    mvz::PrefStore& p = mvz::prefs();
    EXPECT_EQ(p.getInt("SC_First_StarCount1"), card.stars());
    EXPECT_EQ(p.getInt("02"), card.result() == "YOU WON" ? 1 : 0);
    EXPECT_EQ(p.getInt("QCCoinsAdded"), 1);
    EXPECT_EQ(p.getInt("Initial_coin"), card.walletAfter());
    EXPECT_EQ(run.player.coinsShown(), card.coinsAwarded()) << "the panel's total is what the wallet gained";
    // No achievement is tested in a quick challenge.
    for (const char* key : {"AWESOME TRIO", "SUPER HITTER", "VELMORA", "TOLV"}) EXPECT_EQ(p.getInt(key), 0) << key;
}

}  // namespace
