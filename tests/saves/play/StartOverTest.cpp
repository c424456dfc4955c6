// Starting a left quick match over from the menu's offer: the runs of the
// abandoned match go to the career total only when the player was batting
// and the result screen had not yet credited them, and the set-up opens only
// for a wallet that can pay for a match.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/MatchTrip.h"

namespace {

using matchtrip::MatchView;
using matchtrip::Trip;
using Mode = mvz::AutoPlayer::Mode;

TEST(StartOver, TheAbandonedMatchsRunsAreBankedWhenThePlayerWasBatting) {
    struct Case {
        const char* what;
        Mode mode;
        uint64_t seed;
        bool credited;  // the result screen had credited the match already
        bool banked;
    };
    const Case cases[] = {
        {"batting only", Mode::BatOnly, 21, false, true},
        {"bowling only", Mode::BowlOnly, 22, false, false},
        {"bat and bowl, bowling", Mode::BatAndBowl, 6, false, false},
        {"bat and bowl, batting", Mode::BatAndBowl, 3, false, true},
        {"batting only, already credited", Mode::BatOnly, 23, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trip::Options o;
        o.mode = c.mode;
        Trip t(c.seed, o, Trip::InMemory{});
        ASSERT_TRUE(t.playBalls(4)) << t.playing->status();
        const MatchView left = MatchView::of(*t.gm(), *t.match());
        ASSERT_EQ(left.playerBatting, c.banked || c.credited) << left.text();
        ASSERT_TRUE(t.leaveByTheBackKey());
        const int careerRuns = mvz::prefs().getInt("Total_Runs");
        if (c.credited) mvz::prefs().setInt("QCoinsAdded", 1);

        ASSERT_TRUE(t.press("BTN_QUICK_MATCH_NORMAL"));
        ASSERT_EQ(Trip::screen(), GAME_STATE::GAMEDATASAVE_POPUP);
        ASSERT_TRUE(t.press("BTN_NO_NORMAL"));
        EXPECT_EQ(Trip::screen(), GAME_STATE::SELECT_TEAM);
        const int expected = careerRuns + (c.banked ? left.runs : 0);
        EXPECT_EQ(mvz::prefs().getInt("Total_Runs"), expected) << left.text();
        EXPECT_EQ(t.gm()->Total_Runs, expected);
        EXPECT_EQ(t.gm()->Total_level, GameManager::LevelForRuns(expected));
        EXPECT_EQ(mvz::prefs().getInt("QisShowGameSaveDataPopup"), 0);
        EXPECT_EQ(mvz::prefs().getInt("QuickMatchSelected"), 0);
    }
}

TEST(StartOver, TheSetUpNeedsAHundredCoinsElseTheMenuShows) {
    for (const int coins : {99, 100}) {
        SCOPED_TRACE(coins);
        Trip t(2, {}, Trip::InMemory{});
        ASSERT_TRUE(t.playBalls(2)) << t.playing->status();
        ASSERT_TRUE(t.leaveByTheBackKey());
        mvz::prefs().setInt("Initial_coin", coins);
        ASSERT_TRUE(t.press("BTN_QUICK_MATCH_NORMAL"));
        ASSERT_EQ(Trip::screen(), GAME_STATE::GAMEDATASAVE_POPUP);
        ASSERT_TRUE(t.press("BTN_NO_NORMAL"));
        EXPECT_EQ(t.gm()->Total_Coins, coins) << "the wallet is read back from the store";
        EXPECT_EQ(Trip::screen(), coins >= 100 ? GAME_STATE::SELECT_TEAM : GAME_STATE::MAIN_MENU);
        if (coins < 100) {
            EXPECT_TRUE(t.gm()->isShowPlayLive_PopUp);
        }
        EXPECT_EQ(mvz::prefs().getInt("QisShowGameSaveDataPopup"), 0) << "started over either way";
    }
}

}  // namespace
