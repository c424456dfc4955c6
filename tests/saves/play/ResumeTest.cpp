// A match left by the back key and offered again by the main menu: Yes
// brings the same match back and play goes on from the next ball; No starts
// the mode afresh and the old snapshot is gone from the store. For a quick
// match and for a hit-and-score game, as the scripted player plays them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/support/MatchTrip.h"

namespace {

using matchtrip::MatchView;
using matchtrip::Trip;

mvz::AutoPlayer::Options hitAndScore() {
    mvz::AutoPlayer::Options o;
    o.game = mvz::AutoPlayer::Game::HitNScore;
    return o;
}

// The stadium the match scene stands in.
std::string stadiumShown() {
    const auto stadiums = mvz::engine().findGameObjectsWithTag("Stadium");
    return stadiums.size() == 1 ? stadiums.front()->name() : std::to_string(stadiums.size()) + " stadiums";
}

// Every player's record of both teams, in their stored form.
std::vector<std::string> allFigures(const GameManager& gm) {
    std::vector<std::string> out;
    for (const Player_DetailsList* team : {&gm.PlayerTeam, &gm.OpponentTeam}) {
        for (const auto& p : *team) out.push_back(p->ToRecordString());
    }
    return out;
}

// Frames until the resumed match waits at the pitch (or a line-up it must
// show first).
bool resumedAtThePitch(Trip& t) {
    for (int i = 0; i < 600; ++i) {
        if (Trip::atPitch()) return true;
        t.frame();
    }
    return false;
}

// Seeds whose quick match is played on ground 0 (hit-and-score plays on 1):
// in the first the player bowls first, in the second he bats.
constexpr uint64_t kBowlingSeed = 6;
constexpr uint64_t kBattingSeed = 3;

TEST(ResumeAQuickMatch, YesBringsBackTheSameMatchOnItsGroundAndPlayGoesOn) {
  for (const uint64_t seed : {kBowlingSeed, kBattingSeed}) {
    SCOPED_TRACE(seed);
    Trip t(seed);
    ASSERT_TRUE(t.playBalls(3)) << t.playing->status();
    const MatchView left = MatchView::of(*t.gm(), *t.match());
    const std::string stadium = stadiumShown();
    const std::vector<std::string> figures = allFigures(*t.gm());
    ASSERT_EQ(left.ground, 0) << "the seed's match is on the first ground";
    ASSERT_TRUE(t.leaveByTheBackKey());

    // Another mode in between: a hit-and-score game entered and left.
    ASSERT_TRUE(t.press("BTN_FUN_N_EARN_NORMAL"));
    ASSERT_TRUE(t.waitFor("FunGame", GAME_STATE::INGAME));
    ASSERT_EQ(t.gm()->GroundIndex, 1);
    t.frames(30);
    ASSERT_TRUE(t.leaveByTheBackKey());

    ASSERT_TRUE(t.press("BTN_QUICK_MATCH_NORMAL"));
    ASSERT_EQ(Trip::screen(), GAME_STATE::GAMEDATASAVE_POPUP);
    EXPECT_NE(t.h.findText(matchtrip::resumeQuestion("Quick Match")), nullptr) << "the offer shows";
    ASSERT_TRUE(t.press("BTN_YES_NORMAL", 1));
    ASSERT_TRUE(t.waitFor("InGame", GAME_STATE::INGAME));
    ASSERT_TRUE(resumedAtThePitch(t));
    const MatchView back = MatchView::of(*t.gm(), *t.match());
    EXPECT_EQ(back, left) << "left:    " << left.text() << "\nresumed: " << back.text();
    EXPECT_EQ(stadiumShown(), stadium);
    EXPECT_EQ(allFigures(*t.gm()), figures) << "every player's figures come back";

    // The next ball, then on to the result.
    t.newPlayer();
    const int ballsBefore = t.balls;
    ASSERT_TRUE(t.playUntil([&] { return t.balls == ballsBefore + 1 && Trip::atPitch(); })) << t.playing->status();
    const MatchView next = MatchView::of(*t.gm(), *t.match());
    EXPECT_EQ(next.balls + 6 * next.overs, left.balls + 6 * left.overs + 1) << next.text();
    EXPECT_GE(next.runs, left.runs);
    ASSERT_TRUE(t.playToTheEnd()) << t.playing->status();
    EXPECT_EQ(mvz::prefs().getInt("QisShowGameSaveDataPopup"), 0) << "a finished match is not offered";
  }
}

TEST(ResumeAQuickMatch, NoStartsAFreshMatchAndTheSnapshotIsGone) {
    Trip t(kBattingSeed);
    ASSERT_TRUE(t.playBalls(3)) << t.playing->status();
    const MatchView left = MatchView::of(*t.gm(), *t.match());
    ASSERT_TRUE(t.leaveByTheBackKey());
    const int careerRuns = mvz::prefs().getInt("Total_Runs");

    ASSERT_TRUE(t.press("BTN_QUICK_MATCH_NORMAL"));
    ASSERT_EQ(Trip::screen(), GAME_STATE::GAMEDATASAVE_POPUP);
    ASSERT_TRUE(t.press("BTN_NO_NORMAL"));
    EXPECT_EQ(Trip::screen(), GAME_STATE::SELECT_TEAM) << "the quick match's set-up";

    auto disk = t.onDisk();
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(disk->getInt("QisShowGameSaveDataPopup"), 0);
    EXPECT_EQ(disk->getInt("QFistSaveData"), 0);
    EXPECT_EQ(disk->getInt("QCurrentMatchRunsSET"), 0);
    EXPECT_EQ(disk->getInt("QNoOfBallsThrownSET"), 0);
    EXPECT_EQ(disk->getInt("QBallsTypeList.Count"), 0);
    EXPECT_FALSE(disk->hasKey("QBallsTypeList.ToString()0"));
    // The abandoned match's runs are banked when the player was batting.
    EXPECT_EQ(disk->getInt("Total_Runs"), careerRuns + (left.playerBatting ? left.runs : 0)) << left.text();

    // The next match is a new one from its toss.
    t.newPlayer();
    ASSERT_TRUE(t.playUntil([] { return Trip::match() != nullptr && Trip::match()->currentState == INGAME_STATES::TOSS_SCREEN; }))
        << t.playing->status();
    EXPECT_EQ(Trip::match()->CurrentMatchRuns, 0);
    EXPECT_EQ(Trip::match()->NoOfBallsThrown, 0);
    ASSERT_TRUE(t.playToTheEnd()) << t.playing->status();
}

TEST(ResumeAHitAndScoreGame, YesBringsBackItsRunsAndBallsAndNoStartsAfresh) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Trip t(kBattingSeed, hitAndScore(), yes ? "yes" : "no");
        ASSERT_TRUE(t.playBalls(3)) << t.playing->status();
        const MatchView left = MatchView::of(*t.gm(), *t.match());
        const int funBalls = t.match()->no_FunBallsPlayed;
        ASSERT_GT(funBalls, 0);
        ASSERT_TRUE(t.leaveByTheBackKey());
        const int careerRuns = mvz::prefs().getInt("Total_Runs");

        ASSERT_TRUE(t.press("BTN_FUN_N_EARN_NORMAL"));
        ASSERT_EQ(Trip::screen(), GAME_STATE::GAMEDATASAVE_POPUP);
        EXPECT_NE(t.h.findText(matchtrip::resumeQuestion("HIT AND SCORE")), nullptr);
        ASSERT_TRUE(t.press(yes ? "BTN_YES_NORMAL" : "BTN_NO_NORMAL", 1));
        ASSERT_TRUE(t.waitFor("FunGame", GAME_STATE::INGAME));
        t.frames(5);
        if (yes) {
            EXPECT_EQ(t.match()->CurrentMatchRuns, left.runs);
            EXPECT_EQ(t.match()->no_FunBallsPlayed, funBalls);
            EXPECT_EQ(mvz::prefs().getInt("Total_Runs"), careerRuns);
        } else {
            EXPECT_EQ(t.match()->CurrentMatchRuns, 0);
            EXPECT_EQ(t.match()->no_FunBallsPlayed, 0);
            auto disk = t.onDisk();
            ASSERT_NE(disk, nullptr);
            EXPECT_EQ(disk->getInt("Total_Runs"), careerRuns + left.runs) << "the left game's runs banked";
            for (const char* key : {"FunModeCurrentMatchRunsSET", "no_FunBallsPlayedSET", "HCurrentMatchRunsSET",
                                    "HNoOfBallsThrownSET", "HBallsTypeList.Count"}) {
                EXPECT_EQ(disk->getInt(key), 0) << key;
            }
        }
        // Play goes on to the out, from the balls already played or from none.
        t.newPlayer();
        ASSERT_TRUE(t.playUntil([] { return Trip::match() != nullptr &&
                                            Trip::match()->currentState == INGAME_STATES::RESET_FUN_MODE; }))
            << t.playing->status();
        EXPECT_GT(t.match()->no_FunBallsPlayed, yes ? funBalls : 0);
        if (yes) {
            EXPECT_GE(t.match()->CurrentMatchRuns, left.runs);
        }
        ASSERT_TRUE(t.playToTheEnd()) << t.playing->status();
    }
}

}  // namespace
