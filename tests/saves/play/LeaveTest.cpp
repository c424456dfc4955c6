// Leaving a quick match that the scripted player is playing, by the back key
// and by the pause menu: each confirmation's No goes back and play goes on,
// its Yes saves the match and lands on the main menu.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "shell/gui.h"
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

// A second back press closes the confirmation and the match goes on;
// presses the openers' walk swallowed before it opened count for nothing.
TEST(LeaveAMatch, ASecondBackPressClosesTheConfirmationAndTheMatchGoesOn) {
    Trip t(8);
    ASSERT_TRUE(t.playUntil([] {
        return Trip::screen() == GAME_STATE::INGAME && Trip::match() != nullptr &&
               Trip::match()->currentState == INGAME_STATES::BATSMAN_ENTERING_GROUND;
    })) << t.playing->status();
    t.back();
    t.back();
    EXPECT_EQ(t.h.findText(matchtrip::kLeaveQuestion), nullptr) << "the walk swallows the back key";
    ASSERT_TRUE(t.playBalls(0)) << t.playing->status();
    const MatchView before = MatchView::of(*t.gm(), *t.match());

    t.back();
    ASSERT_NE(t.h.findText(matchtrip::kLeaveQuestion), nullptr);
    t.frames(20);
    EXPECT_NE(t.h.findText(matchtrip::kLeaveQuestion), nullptr) << "one press opened it and it stays";
    t.back();
    EXPECT_EQ(t.h.findText(matchtrip::kLeaveQuestion), nullptr) << "a second press closes it";
    EXPECT_EQ(Trip::screen(), GAME_STATE::INGAME);
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 1.0f);
    EXPECT_EQ(MatchView::of(*t.gm(), *t.match()), before);
    ASSERT_TRUE(t.playBalls(1)) << t.playing->status();
}

// Left after the over's sixth legal ball is booked, before the bowler walks
// back: the menu stays (no bowler choice, no result after it), and the match
// comes back with that over still to close, which it closes before going on.
TEST(LeaveAMatch, LeaveDuringTheSixthBall) {
    Trip t(6);
    const auto sixthBooked = [] {
        const InGamecontroller* m = Trip::match();
        if (m == nullptr || Trip::screen() != GAME_STATE::INGAME) return false;
        int good = 0;
        for (BALL_TYPE b : m->BallsTypeList) good += b == BALL_TYPE::GOOD_BALL ? 1 : 0;
        return good == 6 && m->currentState != INGAME_STATES::SHOW_PITCH &&
               m->currentState != INGAME_STATES::BOWLER_RETURN_BACK;
    };
    ASSERT_TRUE(t.playUntil(sixthBooked)) << t.playing->status();
    const int oversBefore = t.match()->NoOfOversDone;
    const int deliveries = static_cast<int>(t.match()->BallsTypeList.size());
    const bool playerBowls = !t.match()->isPlayerBatting;

    t.back();
    ASSERT_NE(t.h.findText(matchtrip::kLeaveQuestion), nullptr);
    mvz::logger().clearCapture();
    ASSERT_TRUE(t.press("BTN_YES_NORMAL", 1));
    for (int i = 0; i < 600; ++i) {
        ASSERT_EQ(Trip::screen(), GAME_STATE::MAIN_MENU) << "frame " << i;
        t.frame();
    }
    EXPECT_EQ(mvz::engine().activeSceneName(), "MainMenu");
    for (const std::string& line : mvz::logger().capturedTexts()) {
        EXPECT_EQ(line.find("screen BOWLER_SELECT_SCREEN"), std::string::npos) << line;
        EXPECT_EQ(line.find("screen GAME_DECISION"), std::string::npos) << line;
    }
    auto disk = t.onDisk();
    ASSERT_NE(disk, nullptr);
    snapshotchecks::expectWholeSnapshot(*disk);
    EXPECT_EQ(disk->getInt("QNoOfOversDoneSET"), oversBefore) << "the over is saved unclosed";
    EXPECT_EQ(disk->getInt("QBallsTypeList.Count"), deliveries);
    EXPECT_EQ(disk->getInt("QisShowGameSaveDataPopup"), 1);

    ASSERT_TRUE(t.menuReady());
    ASSERT_TRUE(t.press("BTN_QUICK_MATCH_NORMAL"));
    ASSERT_TRUE(t.press("BTN_YES_NORMAL", 1));
    ASSERT_TRUE(t.waitFor("InGame", playerBowls ? GAME_STATE::BOWLER_SELECT_SCREEN : GAME_STATE::INGAME))
        << GAME_STATE_Name(Trip::screen());
    EXPECT_EQ(t.match()->NoOfOversDone, oversBefore + 1) << "the over closes on coming back";
    EXPECT_TRUE(t.match()->BallsTypeList.empty());
    t.newPlayer();
    const int ballsBefore = t.balls;
    ASSERT_TRUE(t.playUntil([&] { return t.balls == ballsBefore + 1 && Trip::atPitch(); })) << t.playing->status();
    EXPECT_EQ(t.match()->NoOfOversDone, oversBefore + 1);
    EXPECT_EQ(t.match()->NoOfBallsThrown, 1) << "the next over's first ball";
}

// Presses counted before the confirmation opened (here three, as a screen
// that swallows the back key counts them) do not close it: only a second
// press made while it is shown does.
TEST(LeaveAMatch, TheConfirmationCountsOnlyThePressesMadeWhileItIsShown) {
    Trip t(9, {}, Trip::InMemory{});
    ASSERT_TRUE(t.playBalls(1)) << t.playing->status();
    gui::backKeycount = 3;
    t.back();
    ASSERT_NE(t.h.findText(matchtrip::kLeaveQuestion), nullptr);
    t.frames(10);
    EXPECT_NE(t.h.findText(matchtrip::kLeaveQuestion), nullptr) << "it stays open";
    t.back();
    EXPECT_EQ(t.h.findText(matchtrip::kLeaveQuestion), nullptr);
    EXPECT_EQ(Trip::screen(), GAME_STATE::INGAME);
}

// A quick challenge left by the pause menu is lost, as its question says:
// nothing is saved or offered under its prefix.
TEST(LeaveAMatch, APausedQuickChallengeLeftForTheMenuIsNotSaved) {
    Trip t(10, {}, Trip::InMemory{});
    ASSERT_TRUE(t.playBalls(1)) << t.playing->status();
    // The match is played as a quick challenge from here on (no menu leads to one yet).
    t.gm()->isPlayingQuickChallenges = true;
    t.gm()->DataPrefix = "QC";
    ASSERT_TRUE(t.press("BTN_PAUSE_NORMAL"));
    ASSERT_TRUE(t.press("BTN_PAUSE_MAIN_MENU_NORMAL"));
    EXPECT_NE(t.h.findText("Do you want to return \n\nto main menu? \n\nAll your current data \n\nwill be lost."),
              nullptr);
    ASSERT_TRUE(t.press("BTN_YES_NORMAL"));
    ASSERT_TRUE(t.menuReady());
    EXPECT_FALSE(mvz::prefs().hasKey("QCisShowGameSaveDataPopup"));
    EXPECT_FALSE(mvz::prefs().hasKey("QCplayer0"));
}

// The back key's Yes on a screen outside a match goes to the menu and leaves
// the match saved before as it was. The screen is one the menu opens that has
// no Back button of its own (a Back button takes the back key itself).
TEST(LeaveAMatch, TheConfirmationOutsideAMatchKeepsTheSavedMatch) {
    Trip t(11, {}, Trip::InMemory{});
    ASSERT_TRUE(t.playBalls(2)) << t.playing->status();
    const MatchView left = MatchView::of(*t.gm(), *t.match());
    ASSERT_TRUE(t.leaveByTheBackKey());
    const std::string striker = mvz::prefs().getString("Qplayer" + std::to_string(left.striker));

    bool asked = false;
    for (const char* entry : {"BTN_ACHIEVMENT_NORMAL", "BTN_ABOUT_US_NORMAL", "BTN_STORE_NORMAL"}) {
        ASSERT_TRUE(t.press(entry)) << entry;
        ASSERT_NE(Trip::screen(), GAME_STATE::MAIN_MENU) << entry;
        t.back();
        asked = t.h.findText(matchtrip::kLeaveQuestion) != nullptr;
        if (asked) break;
        ASSERT_TRUE(t.menuReady()) << entry << "'s Back leads to the menu";
    }
    if (!asked) GTEST_SKIP() << "every screen the menu opens takes the back key with its own Back";
    ASSERT_TRUE(t.press("BTN_YES_NORMAL"));
    ASSERT_TRUE(t.menuReady());
    EXPECT_EQ(mvz::prefs().getString("Qplayer" + std::to_string(left.striker)), striker);
    EXPECT_EQ(mvz::prefs().getInt("QCurrentMatchRunsSET"), left.runs);
    ASSERT_TRUE(t.press("BTN_QUICK_MATCH_NORMAL"));
    ASSERT_EQ(Trip::screen(), GAME_STATE::GAMEDATASAVE_POPUP) << "still offered";
    ASSERT_TRUE(t.press("BTN_YES_NORMAL", 1));
    ASSERT_TRUE(t.waitFor("InGame", GAME_STATE::INGAME));
    for (int i = 0; i < 600 && !Trip::atPitch(); ++i) t.frame();
    EXPECT_EQ(MatchView::of(*t.gm(), *t.match()), left);
}

}  // namespace
