// Whole quick matches played from the main menu by the scripted player, on a
// fresh store: the screens in order, a scorecard that adds up, the wallet
// changed by the match's award, and the same card from the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/store/PrefStore.h"
#include "tests/support/AutoMatch.h"

namespace {

using automatch::AutoMatch;
using automatch::inOrder;
using automatch::joined;
using Card = mvz::Scorecard;

// The sums a scorecard must agree with, innings by innings.
void expectConsistent(const Card& card) {
    ASSERT_FALSE(card.innings().empty()) << card.text();
    EXPECT_EQ(card.lawBreaks(), std::vector<std::string>{}) << card.text();
}

// Runs the batsmen made: the ball was hit (extras are not theirs).
int offTheBat(const Card::Innings& in) {
    int runs = 0;
    for (const Card::Batsman& b : in.batsmen) runs += b.runs;
    return runs;
}

// The coins a quick match pays: nothing for a loss or a tie; a win pays the
// bat's multiplier (2 for the first bat) times the runs made when the player's
// side chased, or times the margin short of the target when it defended.
int expectedAward(const Card& card) {
    if (card.result() != "YOU WON" || card.innings().empty()) return 0;
    const Card::Innings& chase = card.innings().back();
    return chase.yours ? 2 * chase.runs : 2 * (chase.target - chase.runs);
}

TEST(QuickMatch, AFreshInstallPlaysAWholeMatchAndReturnsToTheMenu) {
    AutoMatch run(1);
    ASSERT_TRUE(run.play()) << run.player.status() << "\nscreens: " << joined(run.player.screens());
    const auto& seen = run.player.screens();
    EXPECT_TRUE(inOrder(seen, {"MAIN_MENU", "SELECT_TEAM", "PLAY_MODE", "TOSS", "TOSS_RESULT",
                               "START_BATSMAN_SELECT_SCREEN", "BOWLER_SELECT_SCREEN", "INNINGS_END",
                               "START_BATSMAN_SELECT_SCREEN", "BOWLER_SELECT_SCREEN", "GAME_DECISION", "MAIN_MENU"}))
        << joined(seen);
    // Both tutorials of a first match, each closed once, and both roles played.
    for (const char* once : {"TUTORIAL_BATTING", "TUTORIAL_BOWLING"})
        EXPECT_EQ(std::count(seen.begin(), seen.end(), once), 1) << once << ": " << joined(seen);
    for (const char* role : {"BATTING", "BOWLING"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), role), seen.end()) << role << ": " << joined(seen);
    EXPECT_EQ(seen.back(), "MAIN_MENU");

    const Card& card = run.card;
    ASSERT_EQ(card.innings().size(), 2u) << card.text();
    EXPECT_EQ(card.oversPerSide(), 3);
    EXPECT_NE(card.innings()[0].yours, card.innings()[1].yours);
    expectConsistent(card);
    EXPECT_EQ(card.innings()[1].target, card.innings()[0].runs + 1);
    const Card::Innings& batted = card.innings()[0].yours ? card.innings()[0] : card.innings()[1];
    EXPECT_GT(offTheBat(batted), 0) << "the scripted player's shots meet the ball\n" << card.text();
    EXPECT_FALSE(card.result().empty());
    EXPECT_EQ(card.walletBefore(), 5000) << "a fresh install's wallet";
    EXPECT_EQ(card.coinsAwarded(), expectedAward(card)) << card.text();
    EXPECT_EQ(mvz::prefs().getInt("Initial_coin"), card.walletAfter());
}

}  // namespace

namespace {

// The set-up screen read as a person reads it: the overs strip turned to 5,
// the carousel to batting only.
TEST(QuickMatch, TheOversAndPlayModeArePickedOnTheSetUpScreens) {
    mvz::AutoPlayer::Options o;
    o.overs = 5;
    o.mode = mvz::AutoPlayer::Mode::BatOnly;
    AutoMatch run(3, o);
    ASSERT_TRUE(run.play()) << run.player.status();
    EXPECT_EQ(run.card.oversPerSide(), 5);
    ASSERT_EQ(run.card.innings().size(), 1u) << run.card.text();
    EXPECT_TRUE(run.card.innings()[0].yours);
    EXPECT_GT(run.card.innings()[0].target, 0);
    EXPECT_GT(offTheBat(run.card.innings()[0]), 0) << run.card.text();
    expectConsistent(run.card);
    const auto& seen = run.player.screens();
    EXPECT_TRUE(inOrder(seen, {"PLAY_MODE", "GROUND_VIEW", "TARGET", "START_BATSMAN_SELECT_SCREEN", "TUTORIAL_BATTING",
                               "BATTING", "GAME_DECISION", "MAIN_MENU"}))
        << joined(seen);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "TOSS"), 0) << "no toss for one innings";
}

TEST(QuickMatch, TheSameSeedGivesTheSameScorecardByteForByte) {
#ifdef MVZ_SANITIZED
    GTEST_SKIP() << "a replay of two whole matches: the sanitizer build plays each path once";
#endif
    std::string first;
    {
        AutoMatch run(7, {}, "a");
        ASSERT_TRUE(run.play()) << run.player.status();
        first = run.card.text();
    }
    AutoMatch again(7, {}, "b");
    ASSERT_TRUE(again.play()) << again.player.status();
    EXPECT_EQ(again.card.text(), first);
}

// Many matches through the same player, each bounded in frames: every
// one reaches the menu again with a scorecard that adds up and a store that
// opens, holds a whole-number wallet and no half-written saved match. Seed
// 1019 once had a caught ball thrown in and the caught batsman run out too.
TEST(QuickMatch, TwentyMatchesWithDifferentSeedsAllFinishWithAValidStore) {
    using Mode = mvz::AutoPlayer::Mode;
    const Mode modes[] = {Mode::BatOnly, Mode::BowlOnly, Mode::BatAndBowl};
    std::vector<uint64_t> seeds;
#ifdef MVZ_SANITIZED
    seeds.push_back(100);  // the sanitizer build checks the path once; the others play them all
#else
    for (uint64_t seed = 100; seed < 120; ++seed) seeds.push_back(seed);
    seeds.push_back(1019);
#endif
    for (const uint64_t seed : seeds) {
        SCOPED_TRACE(seed);
        mvz::AutoPlayer::Options o;
        o.mode = modes[seed % 3];
        o.maxFrames = 60 * 60 * 20;
        AutoMatch run(seed, o);
        // Every fourth player kept the swipe controls of an earlier install.
        if (seed % 4 == 0) mvz::prefs().setInt("controlCount", 0);
        ASSERT_TRUE(run.play()) << run.player.status() << "\nscreens: " << joined(run.player.screens());
        expectConsistent(run.card);
        EXPECT_EQ(run.card.innings().size(), o.mode == Mode::BatAndBowl ? 2u : 1u) << run.card.text();
        EXPECT_EQ(run.card.coinsAwarded(), expectedAward(run.card)) << run.card.text();
        ASSERT_TRUE(mvz::prefs().flush());
        auto store = mvz::SqlitePrefStore::open(run.dir / "prefs.db");
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->hasKey("Initial_coin"));
        EXPECT_EQ(store->getInt("Initial_coin", -1), run.card.walletAfter());
        EXPECT_EQ(store->getInt("QisShowGameSaveDataPopup", 0), 0) << "the finished match leaves no saved match";
        EXPECT_EQ(store->getInt("QCoinsAdded", 0), 0);
    }
}

}  // namespace

namespace {

// What the silent output was asked to play, in order: the clip's name (the
// part after "SOUNDS/"), on which object, looping or not.
struct Heard {
    std::string clip, on;
    bool loop = false;
};
std::vector<Heard> heard() {
    std::vector<Heard> out;
    for (const mvz::AudioEvent& e : mvz::audio().log()) {
        if (e.kind != mvz::AudioEvent::Kind::Play) continue;
        const std::string name = e.clip.rfind("SOUNDS/", 0) == 0 ? e.clip.substr(7) : e.clip;
        out.push_back({name, e.source, e.loop});
    }
    return out;
}
// The first play whose clip starts with `clip` on `on`, from `from`; npos when none.
size_t find(const std::vector<Heard>& h, const std::string& clip, const std::string& on, size_t from = 0) {
    for (size_t i = from; i < h.size(); ++i)
        if (h[i].clip.rfind(clip, 0) == 0 && h[i].on == on) return i;
    return std::string::npos;
}

// A whole quick match is heard: the menu's music, the crowd looping over the
// match, the bat on the ball, the commentary on a boundary, the result.
TEST(QuickMatch, TheMatchIsHeardFromTheMenuToTheResult) {
    AutoMatch run(1);
    ASSERT_TRUE(run.play()) << run.player.status();
    const std::vector<Heard> h = heard();
    const size_t menu = find(h, "MAIN_MENU", "Main Camera");
    ASSERT_NE(menu, std::string::npos) << "the menu's music";
    EXPECT_TRUE(h[menu].loop);
    const size_t crowd = find(h, "INGAME_CROWD_MUSIC", "InGamecontroller", menu);
    ASSERT_NE(crowd, std::string::npos) << "the crowd over the match";
    EXPECT_TRUE(h[crowd].loop);
    const size_t hit = find(h, "BALL_HIT", "Ball", crowd);
    ASSERT_NE(hit, std::string::npos) << "the bat meeting the ball";
    EXPECT_FALSE(h[hit].loop);
    const size_t four = find(h, "COMMENTARY_FOUR_", "Ball", hit), six = find(h, "COMMENTARY_SIX_", "Ball", hit);
    EXPECT_TRUE(four != std::string::npos || six != std::string::npos) << "the commentary on a boundary";
    const size_t lost = find(h, "YOU_LOST", "LoseGround_Camera", crowd), won = find(h, "YOU_WIN", "YouWin_CheerGirl_Camera", crowd);
    EXPECT_TRUE(lost != std::string::npos || won != std::string::npos) << "the result";
    EXPECT_NE(find(h, "MAIN_MENU", "Main Camera", std::min(lost, won)), std::string::npos) << "the menu's music again";
}

}  // namespace
