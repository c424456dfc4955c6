// Leaving a quick match that the scripted player is playing, by the back key
// and by the pause menu: each confirmation's No goes back and play goes on,
// its Yes saves the match and lands on the main menu.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Time.h"
#include "tests/support/MatchTrip.h"
#include "tests/support/SnapshotChecks.h"

namespace {

using matchtrip::MatchView;
using matchtrip::Trip;

// The saved match on the store's file: whole, offered, and the one the
// player left.
void expectSavedOnDisk(const Trip& t, const MatchView& left) {
    auto disk = t.onDisk();
    ASSERT_NE(disk, nullptr);
    snapshotchecks::expectWholeSnapshot(*disk);
    EXPECT_EQ(disk->getInt("QisShowGameSaveDataPopup"), 1);
    EXPECT_EQ(disk->getInt("QFistSaveData"), 1);
    EXPECT_EQ(disk->getInt("QCurrentMatchRunsSET"), left.runs);
    EXPECT_EQ(disk->getInt("QWicketCountSET"), left.wickets);
    EXPECT_EQ(disk->getInt("QNoOfOversDoneSET"), left.overs);
    EXPECT_EQ(disk->getInt("QBatsmanIndexSET"), left.striker);
    EXPECT_EQ(disk->getInt("QBowlerIndexSET"), left.bowler);
    EXPECT_EQ(disk->getInt("QGroundIndexSET"), left.ground);
    EXPECT_EQ(disk->getInt("QplayerTeamIndexSET"), left.playerTeam);
    EXPECT_EQ(disk->getInt("QopponentTeamIndexSET"), left.opponentTeam);
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(Player_Details::FromRecordString(disk->getString("Qplayer" + std::to_string(i))).has_value()) << i;
        EXPECT_TRUE(Player_Details::FromRecordString(disk->getString("Qopponent" + std::to_string(i))).has_value()) << i;
    }
}

TEST(LeaveAMatch, TheBackKeyAsksAndNoGoesOnAndYesSavesForTheMenu) {
    Trip t(3);
    ASSERT_TRUE(t.playBalls(3)) << t.playing->status();
    const MatchView before = MatchView::of(*t.gm(), *t.match());

    t.back();
    ASSERT_NE(t.h.findText(matchtrip::kLeaveQuestion), nullptr) << "the confirmation shows";
    EXPECT_NE(t.h.findControl("BTN_NO_NORMAL"), nullptr);
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 0.0f) << "the match stands still under it";
    t.frames(30);
    ASSERT_NE(t.h.findText(matchtrip::kLeaveQuestion), nullptr) << "it stays until answered";
    EXPECT_EQ(MatchView::of(*t.gm(), *t.match()), before);

    ASSERT_TRUE(t.press("BTN_NO_NORMAL"));
    EXPECT_EQ(t.h.findText(matchtrip::kLeaveQuestion), nullptr);
    EXPECT_EQ(Trip::screen(), GAME_STATE::INGAME);
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 1.0f);
    EXPECT_FALSE(GameManager::isPop);
    // Play goes on: the next ball is bowled and the match is at the pitch again.
    ASSERT_TRUE(t.playBalls(4)) << t.playing->status();
    const MatchView left = MatchView::of(*t.gm(), *t.match());
    EXPECT_EQ(left.balls + 6 * left.overs, before.balls + 6 * before.overs + 1) << left.text();

    t.back();
    ASSERT_NE(t.h.findText(matchtrip::kLeaveQuestion), nullptr);
    ASSERT_TRUE(t.press("BTN_YES_NORMAL"));
    EXPECT_EQ(Trip::screen(), GAME_STATE::MAIN_MENU);
    ASSERT_TRUE(t.menuReady());
    EXPECT_EQ(Trip::match(), nullptr) << "the match scene is gone";
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 1.0f);
    EXPECT_FALSE(GameManager::isPop);
    expectSavedOnDisk(t, left);
}

TEST(LeaveAMatch, ThePauseMenusMainMenuAsksAndNoOrBackReturnsToThePause) {
    Trip t(4);
    ASSERT_TRUE(t.playBalls(2)) << t.playing->status();
    const MatchView left = MatchView::of(*t.gm(), *t.match());

    ASSERT_TRUE(t.press("BTN_PAUSE_NORMAL"));
    ASSERT_EQ(Trip::screen(), GAME_STATE::PAUSE_MENU);
    ASSERT_TRUE(t.press("BTN_PAUSE_MAIN_MENU_NORMAL"));
    ASSERT_EQ(Trip::screen(), GAME_STATE::PAUSE_TO_MAIN_MENU);
    EXPECT_NE(t.h.findText(matchtrip::kPauseQuestion), nullptr);

    ASSERT_TRUE(t.press("BTN_NO_NORMAL"));
    EXPECT_EQ(Trip::screen(), GAME_STATE::PAUSE_MENU) << "No goes back to the pause";
    ASSERT_TRUE(t.press("BTN_PAUSE_MAIN_MENU_NORMAL"));
    ASSERT_EQ(Trip::screen(), GAME_STATE::PAUSE_TO_MAIN_MENU);
    t.back();
    EXPECT_EQ(Trip::screen(), GAME_STATE::PAUSE_MENU) << "so does the back key";

    // The pause's close goes back to the match, which plays on.
    ASSERT_TRUE(t.press("BTN_NORMAL_HITPLAY_CLOSE_SYMBOL"));
    EXPECT_EQ(Trip::screen(), GAME_STATE::INGAME);
    ASSERT_TRUE(t.playBalls(3)) << t.playing->status();
    const MatchView later = MatchView::of(*t.gm(), *t.match());
    EXPECT_EQ(later.balls + 6 * later.overs, left.balls + 6 * left.overs + 1) << later.text();

    ASSERT_TRUE(t.press("BTN_PAUSE_NORMAL"));
    ASSERT_TRUE(t.press("BTN_PAUSE_MAIN_MENU_NORMAL"));
    ASSERT_TRUE(t.press("BTN_YES_NORMAL"));
    EXPECT_EQ(Trip::screen(), GAME_STATE::MAIN_MENU);
    ASSERT_TRUE(t.menuReady());
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 1.0f);
    EXPECT_FALSE(t.gm()->audioPausedByPauseMenu) << "the pause's silence ends with the match";
    expectSavedOnDisk(t, later);
}

}  // namespace
