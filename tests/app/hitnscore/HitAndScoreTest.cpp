// Whole hit-and-score games played from the main menu by the scripted player,
// through the bowler's real deliveries, on a fresh store: the screens in order,
// the runs and balls the result shows, the payment and the best kept.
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
using Game = mvz::AutoPlayer::Game;

mvz::AutoPlayer::Options hitAndScore() {
    mvz::AutoPlayer::Options o;
    o.game = Game::HitNScore;
    return o;
}

// What a game pays on a store whose best was `best` (0: none yet): runs times
// the first bat's 2; a new best adds the margin over an earlier best and the
// popup's OK 500 more.
int expectedAward(int runs, int best, bool bestBefore) {
    if (runs <= best) return 2 * runs;
    return 2 * runs + (bestBefore ? runs - best : 0) + 500;
}

std::string resultLine(int runs, int balls) {
    return " " + std::to_string(runs) + (runs > 1 ? " RUNS IN " : " RUN IN ") + std::to_string(balls) +
           (balls > 1 ? " BALLS " : " BALL ");
}

TEST(HitAndScore, AFreshInstallPlaysAGameFromTheMenuToItsOutAndBack) {
    AutoMatch run(1, hitAndScore());
    ASSERT_TRUE(run.play()) << run.player.status() << "\nscreens: " << joined(run.player.screens());
    const auto& seen = run.player.screens();
    EXPECT_TRUE(inOrder(seen, {"MAIN_MENU", "HITNSCORE_INTRO", "TUTORIAL_FUNMODE", "BATTING", "HITNSCORE_RESULT",
                               "MAIN_MENU"}))
        << joined(seen);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "HITNSCORE_RESULT"), 1) << joined(seen);
    EXPECT_EQ(seen.back(), "MAIN_MENU");

    const mvz::Scorecard& card = run.card;
    SCOPED_TRACE(card.text());
    ASSERT_TRUE(card.hitAndScore());
    EXPECT_EQ(card.result(), "OUT");
    EXPECT_GT(card.funBalls(), 0);
    EXPECT_GT(card.funRuns(), 0) << "the scripted player hits and scores";
    EXPECT_NE(std::find(seen.begin(), seen.end(), "HITNSCORE_BEST"), seen.end()) << "the first game is a best";
    EXPECT_EQ(card.walletBefore(), 5000);
    EXPECT_EQ(card.coinsAwarded(), expectedAward(card.funRuns(), 0, false));
    mvz::PrefStore& p = mvz::prefs();
    EXPECT_EQ(p.getInt("Initial_coin"), card.walletAfter());
    EXPECT_EQ(p.getInt("no_oldMatchRunsSET"), card.funRuns());
    EXPECT_EQ(p.getInt("no_oldFunBallPlayedSET"), card.funBalls());
    EXPECT_EQ(p.getInt("FirstTimeHITMode"), 1);
    EXPECT_EQ(p.getInt("HisBatsManOutSET"), 0) << "the main menu clears the out";
    EXPECT_EQ(p.getInt("HisShowGameSaveDataPopup"), 0) << "no game left to resume";
}

// Games on several seeds, each followed by a second game on the same store:
// the result screen shows the card's runs and balls, the second game is paid
// against the first one's best, and a game with no runs is paid nothing.
TEST(HitAndScore, TwoGamesInARowArePaidAgainstTheBestKept) {
    // Seeds: no runs, then a first best; a best, then no runs; a best beaten.
    for (uint64_t seed : {2u, 13u, 14u}) {
        SCOPED_TRACE(seed);
        mvz::AutoPlayer::Options o = hitAndScore();
        o.maxFrames = 60 * 60 * 20;
        AutoMatch run(seed, o);
        ASSERT_TRUE(run.play()) << run.player.status() << "\nscreens: " << joined(run.player.screens());
        const int best = run.card.funRuns();
        EXPECT_EQ(run.card.coinsAwarded(), expectedAward(best, 0, false)) << run.card.text();

        mvz::AutoPlayer again(o);
        mvz::Scorecard second;
        ASSERT_TRUE(run.playOn(again, second)) << again.status() << "\nscreens: " << joined(again.screens());
        SCOPED_TRACE(second.text());
        EXPECT_EQ(second.result(), "OUT");
        EXPECT_EQ(again.screens().front(), "MAIN_MENU");
        EXPECT_EQ(std::count(again.screens().begin(), again.screens().end(), "TUTORIAL_FUNMODE"), 0)
            << "the tutorial comes once: " << joined(again.screens());
        EXPECT_EQ(second.walletBefore(), run.card.walletAfter());
        EXPECT_EQ(second.coinsAwarded(), expectedAward(second.funRuns(), best, best > 0));
        EXPECT_EQ(mvz::prefs().getInt("no_oldMatchRunsSET"), std::max(best, second.funRuns()));
        EXPECT_EQ(again.resultShown(), resultLine(second.funRuns(), second.funBalls()));
    }
}

}  // namespace
