// The season competition's three screens as a player meets them: the details
// and terms, the day's fixtures and the leaderboard with its four tabs, what
// each shows of the player's season, where each button and the back key lead.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "match/InGamecontroller.h"
#include "platform/input/Input.h"
#include "shell/gui.h"
#include "tests/progression/season/SeasonRun.h"

namespace {

using namespace seasontest;

// ---- details -------------------------------------------------------------------------

TEST(SeasonDetails, OkFromTheMainMenuLeadsToTheFixturesOrAfterTodaysMatchToTheLeaderboard) {
    // The day's state decides where OK leads. Only the way straight to the leaderboard starts the
    // wait for fixtures, which is why that flag is true in the played case alone.
    struct Case {
        bool played;
        GAME_STATE next;
        bool waitsForFixtures;
    };
    for (const Case c : {Case{false, GAME_STATE::T20_FIXTURE_SCREEN, false},
                         Case{true, GAME_STATE::T20_LEADERBOARD, true}}) {
        SCOPED_TRACE(c.played ? "played today" : "not played today");
        // This runs before the screens start, so they find the store as an earlier session would
        // have left it. Registered begins as yes so that the no read after the tap shows a real
        // reset, not an untouched default.
        SeasonRun run(GAME_STATE::COMPETITION_DETAILS_SCREEN, [&] {
            playedToday(c.played);
            mvz::prefs().setString("Registered", "yes");
        });
        EXPECT_TRUE(run.drawn("TEX_T20_COMPETITION_DETAILS_BG"));
        EXPECT_TRUE(run.drawn("TEX_CHECKARROW")) << "the terms start accepted";
        run.tap(at::kDetailsOk);
        EXPECT_EQ(GameStates::currentState, c.next);
        EXPECT_EQ(mvz::prefs().getString("Registered"), "no");
        EXPECT_EQ(run.gm->isCoroutineRunning("WaitForT20_LeaderBoardLoad"), c.waitsForFixtures);
    }
}

TEST(SeasonDetails, UntickingTheTermsGreysOkAndTickingThemAgainOpensIt) {
    SeasonRun run(GAME_STATE::COMPETITION_DETAILS_SCREEN);
    run.tap(at::kTermsBox);
    EXPECT_FALSE(run.gm->isAcceptedTerms_T20);
    EXPECT_FALSE(run.drawn("TEX_CHECKARROW"));
    EXPECT_FALSE(run.enabled("BTN_OK_NORMAL"));
    // The tap on the greyed button must be ignored. Checking the enabled flag alone would not show
    // that the press leads nowhere.
    run.tap(at::kDetailsOk);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::COMPETITION_DETAILS_SCREEN);

    run.tap(at::kTermsBox);
    EXPECT_TRUE(run.gm->isAcceptedTerms_T20);
    run.tap(at::kDetailsOk);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::T20_FIXTURE_SCREEN);
}

// Reached from the other screens' competition icon, the details show no OK
// and no terms, and Back returns there.
TEST(SeasonDetails, FromTheCompetitionIconOnlyBackIsOffered) {
    // Both screens that carry the icon are tried, since Back must remember which one opened the
    // details and not lead to a fixed place.
    for (const GAME_STATE from : {GAME_STATE::T20_FIXTURE_SCREEN, GAME_STATE::T20_LEADERBOARD}) {
        SCOPED_TRACE(GAME_STATE_Name(from));
        SeasonRun run(from);
        run.tap(at::kCompetitionIcon);
        ASSERT_EQ(GameStates::currentState, GAME_STATE::COMPETITION_DETAILS_SCREEN);
        EXPECT_FALSE(run.drawn("BTN_OK_NORMAL"));
        EXPECT_FALSE(run.drawn("TEX_T20_TEAM_SELECT_BOX"));
        // Presses the spot where OK sits when the details are opened from the main menu. Besides
        // not being drawn, the button must leave no live area behind.
        run.tap(at::kDetailsOk);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::COMPETITION_DETAILS_SCREEN);
        run.tap(at::kDetailsBack);
        EXPECT_EQ(GameStates::currentState, from);
    }
}

// ---- fixtures -----------------------------------------------------------------------

TEST(SeasonFixtures, ContinueIsOpenOnlyToARegisteredPlayer) {
    struct Case {
        const char* registered;
        GAME_STATE after;
    };
    // The comparison is exact: an empty value and the capital YES are refused just like no, and
    // only the lower-case yes opens Continue. Code that writes this key has to keep that spelling.
    for (const Case c : {Case{"no", GAME_STATE::T20_FIXTURE_SCREEN}, Case{"", GAME_STATE::T20_FIXTURE_SCREEN},
                         Case{"YES", GAME_STATE::T20_FIXTURE_SCREEN}, Case{"yes", GAME_STATE::T20_LEADERBOARD}}) {
        SCOPED_TRACE(c.registered);
        SeasonRun run(GAME_STATE::T20_FIXTURE_SCREEN, [&] { mvz::prefs().setString("Registered", c.registered); });
        // The expected state follows from the destination: a case that ends on the leaderboard
        // needs an enabled button, and one that stays on the fixtures needs a disabled one.
        EXPECT_EQ(run.enabled("BTN_CONTINUE_NORMAL"), c.after == GAME_STATE::T20_LEADERBOARD);
        run.tap(at::kContinue);
        EXPECT_EQ(GameStates::currentState, c.after);
    }
}

TEST(SeasonFixtures, WithoutLeagueDataOnlyTheFramesTheQuestionAndTheButtonsShow) {
    SeasonRun run(GAME_STATE::T20_FIXTURE_SCREEN);
    EXPECT_TRUE(run.drawn("TEX_T20_FIXTURE_SCREEN_BG"));
    EXPECT_TRUE(run.drawn("TEX_T20_TEAMS_SUPPORTER_BG"));
    EXPECT_TRUE(run.shows("Which Team do you want to support?"));
    // These parts belong to the teams themselves, so with an empty fixture list none may be drawn,
    // not even as an empty plate or box.
    for (const char* part : {"TEX_T20_TEAMS_NAME", "TEX_T20_TEAMS_FLAG", "TEX_T20_TEAM_SELECT_BOX", "TEX_CHECKARROW"})
        EXPECT_FALSE(run.drawn(part)) << part;
    EXPECT_TRUE(run.drawn("BTN_BACK_NORMAL"));
    EXPECT_TRUE(run.drawn("BTN_CONTINUE_NORMAL"));
    run.screenshot("season_fixtures_empty");
}

// The league service would fill the day's fixtures; one fixture short of a
// name shows a blank for it.
TEST(SeasonFixtures, TheDaysFixturesShowInCapitalsAndAShortFixtureLeavesABlank) {
    SeasonRun run(GAME_STATE::T20_FIXTURE_SCREEN, [] {
        // The fixtures are placed in the static map before the screen starts. SeasonRun's
        // destructor empties the map again, so these teams do not reach the next test.
        GameManager::groupTeams[0] = {"Harbour Hawks", "Ridge Rangers"};
        GameManager::groupTeams[1] = {"Delta Dhows"};
    });
    for (const char* name : {"HARBOUR HAWKS", "RIDGE RANGERS", "DELTA DHOWS"}) EXPECT_TRUE(run.shows(name)) << name;
    // Drawing must only read the map. Filling the gap by appending a blank name, or by touching a
    // missing key, would change these sizes and make a short fixture look complete to later code.
    EXPECT_EQ(GameManager::groupTeams.size(), 2u);
    EXPECT_EQ(GameManager::groupTeams[1].size(), 1u);
    int plates = 0;
    // Adds one for each draw command whose texture path contains the plate's name. Two fixtures of
    // two teams make four plates, though only three names exist.
    for (const mvz::DrawCommand& c : run.h.drawList().commands) plates += c.texture.find("TEX_T20_TEAMS_NAME") != std::string::npos;
    EXPECT_EQ(plates, 4) << "a name plate for each team, the missing one left blank";
    int flags = 0;
    for (const mvz::DrawCommand& c : run.h.drawList().commands) flags += c.texture.find("TEX_T20_TEAMS_FLAG") != std::string::npos;
    EXPECT_EQ(flags, 4);
    run.screenshot("season_fixtures_two_matches");
}

TEST(SeasonFixtures, BackAndTheBackKeyUnregisterClearTheSupportedTeamAndReturnToTheMenu) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "Back");
        SeasonRun run(GAME_STATE::T20_FIXTURE_SCREEN, [] { mvz::prefs().setString("Registered", "yes"); });
        // Both flags start opposite to the values checked at the end, so the test fails if leaving
        // the screen forgets either of them.
        run.gm->T20_Team_3 = true;
        run.gm->isShowPlayLive_PopUp = false;
        if (key) {
            run.backKey();
        } else {
            run.tap(at::kFixturesBack);
        }
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
        EXPECT_EQ(mvz::prefs().getString("Registered"), "no");
        EXPECT_FALSE(run.gm->T20_Team_3);
        EXPECT_TRUE(run.gm->isShowPlayLive_PopUp);
        // The press has to be used up by this screen. If the flag stayed set, the menu now showing
        // could react to the same press.
        EXPECT_FALSE(gui::isBackKeyPressed) << "no return-to-menu popup after the screen left";
    }
}

// ---- leaderboard ------------------------------------------------------------------

// 1200 season runs before today and 45 today: the season figure holds today's
// runs until the day is marked played.
TEST(SeasonLeaderboard, EveryTabShowsTheSeasonWithTodaysRunsUntilTheDayIsMarkedPlayed) {
    struct Tab {
        Area area;
        const char* background;
        bool showsToday;
    };
    const Tab tabs[] = {{at::kDailyTab, "TEX_T20_LEADERBOARD_BG_DAILY_WINNER", true},
                        {at::k5000Tab, "TEX_T20_LEADERBOARD_BG_5000_RUNS", false},
                        {at::kHattrickTab, "TEX_T20_LEADERBOARD_BG_HATRICK_SCREEN", true},
                        {at::kSeasonTab, "TEX_T20_LEADERBOARD_BG_SEASON_WINNER", true}};
    // Before the day is marked played the season figure is 1200 + 45 = 1245; afterwards it is 1200
    // alone. The stored numbers are the same in both passes, so the played mark is what makes the
    // difference.
    for (const bool played : {false, true}) {
        SeasonRun run(GAME_STATE::T20_LEADERBOARD, [&] {
            mvz::prefs().setInt("UserPreviousZCtRuns", 1200);
            mvz::prefs().setInt("ZCTCurrentMatchRunsSET", 45);
            playedToday(played);
        });
        for (const Tab& tab : tabs) {
            SCOPED_TRACE(std::string(tab.background) + (played ? " played" : " not played"));
            run.tap(tab.area);
            ASSERT_TRUE(run.drawn(tab.background));
            EXPECT_TRUE(run.shows(played ? "1200" : "1245"));
            EXPECT_FALSE(run.shows(played ? "1245" : "1200"));
            // This needs a match on the whole label: 1245 also ends in 45, yet the 5000-run tab
            // must report no separate figure for today. The other three tabs show today's 45
            // whether or not the day is marked played.
            EXPECT_EQ(run.shows("45"), tab.showsToday);
        }
    }
}

TEST(SeasonLeaderboard, SeasonRunsNearTheIntLimitHoldThereInsteadOfWrapping) {
    SeasonRun run(GAME_STATE::T20_LEADERBOARD, [] {
        // Ten below the largest int plus 45 would pass the limit by 35. Signed overflow is
        // undefined in C++ and would commonly show as a negative total, so the sum has to stop at
        // the limit.
        mvz::prefs().setInt("UserPreviousZCtRuns", std::numeric_limits<int>::max() - 10);
        mvz::prefs().setInt("ZCTCurrentMatchRunsSET", 45);
    });
    EXPECT_TRUE(run.shows(std::to_string(std::numeric_limits<int>::max())));
}

TEST(SeasonLeaderboard, ATabPressSelectsThatTabAloneAndTheSelectedTabHasNoButton) {
    SeasonRun run(GAME_STATE::T20_LEADERBOARD);
    struct Step {
        Area area;
        int selected;  // 0 daily, 1 5000 runs, 2 hat-trick, 3 season winner
        const char* frame;
    };
    // The 5000-run tab is pressed twice running: the second press falls on the selected tab, which
    // has no button, and must change nothing. The remaining steps visit the other three tabs out
    // of screen order, so a selection that merely moved one along would fail.
    const Step steps[] = {{at::k5000Tab, 1, "TEX_T20_BG_FRAME_5000_RUNS"},
                          {at::k5000Tab, 1, "TEX_T20_BG_FRAME_5000_RUNS"},
                          {at::kDailyTab, 0, "TEX_T20_BG_FRAME_DAILY_WINNER"},
                          {at::kSeasonTab, 3, "TEX_T20_BG_FRAME_SEASON_WINNER"},
                          {at::kHattrickTab, 2, "TEX_T20_BG_FRAME_HATTRICK_BOX"}};
    EXPECT_TRUE(run.gm->T20_LeaderBoard_Daily_Winner);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.frame);
        run.tap(s.area);
        const bool flags[4] = {run.gm->T20_LeaderBoard_Daily_Winner, run.gm->T20_LeaderBoard_5000_Runs,
                               run.gm->T20_LeaderBoard_Hattrick, run.gm->T20_LeaderBoard_Season_Winner};
        // Four separate flags hold the selection, so nothing in their types prevents two being
        // set. Checking all of them after each press enforces that exactly one is true.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(flags[i], i == s.selected) << "tab " << i;
        EXPECT_TRUE(run.drawn(s.frame));
        int frames = 0;
        // Counts by the shared start of the frame names, which catches a frame left over from the
        // previous tab as well as a missing one.
        for (const mvz::DrawCommand& c : run.h.drawList().commands) frames += c.texture.find("TEX_T20_BG_FRAME_") != std::string::npos;
        EXPECT_EQ(frames, 1);
    }
}

TEST(SeasonLeaderboard, BeforeTodaysMatchOkStartsTheSeasonMatchWithTheChosenTeams) {
    SeasonRun run(GAME_STATE::T20_LEADERBOARD, [] { playedToday(false); });
    EXPECT_TRUE(run.drawn("BTN_OK_NORMAL"));
    EXPECT_FALSE(run.drawn("BTN_BACK_NORMAL"));
    // The teams are changed after the screen has opened, so the stored values can match only if OK
    // saves the current choice at the press. The match load itself follows within the next few
    // frames.
    run.gm->playerTeamIndex = 3;
    run.gm->opponentTeamIndex = 5;
    run.tap(at::kBoardOkOrBack);
    EXPECT_EQ(mvz::prefs().getInt("playerTeamIndex"), 3);
    EXPECT_EQ(mvz::prefs().getInt("opponentTeamIndex"), 5);
    run.h.runFrames(3);
    EXPECT_EQ(run.inGameLoads, 1);
    EXPECT_TRUE(run.gm->isPlayingZCT);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
}

TEST(SeasonLeaderboard, AfterTodaysMatchBackLeavesForTheMenuWithTheAlreadyPlayedBanner) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "Back");
        SeasonRun run(GAME_STATE::T20_LEADERBOARD, [] { playedToday(true); });
        EXPECT_TRUE(run.drawn("BTN_BACK_NORMAL"));
        EXPECT_FALSE(run.drawn("BTN_OK_NORMAL"));
        if (key) {
            run.backKey();
        } else {
            run.tap(at::kBoardOkOrBack);
        }
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
        // This flag marks the day as already played for the menu. The test for leaving before the
        // match expects it to stay false.
        EXPECT_TRUE(run.gm->isNotAllowToPlay_ZCT);
        EXPECT_TRUE(run.gm->isShowPlayLive_PopUp);
        EXPECT_EQ(run.inGameLoads, 0);
    }
}

// Before today's match the screen has no Back of its own: the back key still
// leaves, without the already-played banner.
TEST(SeasonLeaderboard, BeforeTodaysMatchTheBackKeyLeavesForTheMenu) {
    SeasonRun run(GAME_STATE::T20_LEADERBOARD, [] { playedToday(false); });
    run.backKey();
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_FALSE(run.gm->isNotAllowToPlay_ZCT);
    EXPECT_EQ(run.inGameLoads, 0);
}

TEST(SeasonLeaderboard, TheFixturesTeamsShowAndAMissingFixtureShowsBlanksAndIsNotAdded) {
    {
        // The inner block ends this run before the next one starts. Its destructor clears the
        // shared fixture map and the server hooks, which would otherwise happen while the second
        // run was using them.
        SeasonRun run(GAME_STATE::T20_LEADERBOARD, [] { mvz::prefs().setString("registeredTeam", "Harbour Hawks"); });
        EXPECT_TRUE(run.shows("Harbour Hawks"));
        // Reading a missing key of a standard map with square brackets inserts an empty entry, so
        // the screen must look the fixture up without creating it.
        EXPECT_TRUE(GameManager::groupTeams.empty()) << "looking the fixture up added it";
        EXPECT_TRUE(run.gm->ispreviousState_T20LeaderBoard);
        run.screenshot("season_leaderboard");
    }
    SeasonRun run(GAME_STATE::T20_LEADERBOARD, [] { GameManager::groupTeams[0] = {"Ridge Rangers"}; });
    EXPECT_TRUE(run.shows("Ridge Rangers"));
    // One team stays one team: the blank shown for the missing opponent must not be added to the
    // stored fixture.
    EXPECT_EQ(GameManager::groupTeams[0].size(), 1u);
}

TEST(SeasonLeaderboard, RefreshAsksTheLeagueAndAFailedRefreshIsLoggedAndTheScreenStays) {
    SeasonRun run(GAME_STATE::T20_LEADERBOARD);
    run.tap(at::kRefresh);
    EXPECT_EQ(run.league->refreshes, 1);
    run.league->failWith = "league unreachable";
    run.tap(at::kRefresh);
    EXPECT_EQ(run.league->refreshes, 2);
    EXPECT_TRUE(mvz::logger().hasCaptured("Exception occur league unreachable"));
    EXPECT_EQ(GameStates::currentState, GAME_STATE::T20_LEADERBOARD);
    // The live-score button opens nothing.
    run.tapRect(648, 5, 83, 89);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::T20_LEADERBOARD);
}

// ---- the lists' touch scrolling ----------------------------------------------------------

TEST(SeasonLeaderboard, ADragInsideTheListScrollsItByTheTabsFactorAndDropsThePick) {
    struct Tab {
        Area area;
        float factor;
        // Member pointers let one loop drive four tabs that each keep their own scroll position
        // and picked row in the game manager.
        glm::vec2 GameManager::*scroll;
        int GameManager::*selected;
    };
    // The factors come to 0.5 for the daily tab and 0.4 for the others, so a drag of 20 units
    // scrolls the daily list by 10 and the rest by 8.
    const Tab tabs[] = {{at::kDailyTab, 0.02f * 25, &GameManager::scrollPosition_T20_DailyWinner,
                         &GameManager::selected_T20_DailyWinner},
                        {at::k5000Tab, 0.02f * 20, &GameManager::scrollPosition_T20_5000Runs,
                         &GameManager::selected_T20_5000Runs},
                        {at::kHattrickTab, 0.02f * 20, &GameManager::scrollPosition_T20_Hattrick,
                         &GameManager::selected_T20_Hattrick},
                        {at::kSeasonTab, 0.02f * 20, &GameManager::scrollPosition_T20_Season_Winner,
                         &GameManager::selected_T20_Season_Winner}};
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.factor);
        SeasonRun run(GAME_STATE::T20_LEADERBOARD);
        run.tap(tab.area);
        GameManager& gm = *run.gm;
        run.h.press(at::kListX, at::kListY);
        EXPECT_EQ(gm.*tab.selected, 0) << "a touch-down picks the row under it; no row height gives row 0";
        // Moves from y 470 to 450, still inside the touch zone. The pick is dropped as soon as
        // this becomes a drag, while the scroll is read after a further frame. Moving up raises
        // the scroll value.
        run.h.moveTo(at::kListX, at::kListY - 20.0f);  // 20 units up
        EXPECT_EQ(gm.*tab.selected, -1);
        run.h.runFrames(1);
        EXPECT_FLOAT_EQ((gm.*tab.scroll).y, 20.0f * tab.factor);
        // A move outside the list's touch zone leaves it alone.
        run.h.moveTo(600, 200);
        run.h.runFrames(1);
        EXPECT_FLOAT_EQ((gm.*tab.scroll).y, 20.0f * tab.factor);
        run.h.release(600, 200);
    }
}

TEST(SeasonLeaderboard, ACancelledTouchOrASecondFingerDropsThePickedRow) {
    for (const bool secondFinger : {false, true}) {
        SCOPED_TRACE(secondFinger ? "second finger" : "cancelled");
        SeasonRun run(GAME_STATE::T20_LEADERBOARD);
        // A second pointer is let through only in the case that needs one. The first finger stays
        // down there, so the pick must be dropped because another touch arrived, not because the
        // first ended.
        mvz::input().setMultiTouchEnabled(secondFinger);
        run.h.press(at::kListX, at::kListY);
        ASSERT_EQ(run.gm->selected_T20_DailyWinner, 0);
        if (secondFinger) {
            mvz::input().pushPointerDown(1, {300.0f, 300.0f});
        } else {
            mvz::input().pushPointerCancel(0);
        }
        run.h.runFrames(1);
        EXPECT_EQ(run.gm->selected_T20_DailyWinner, -1);
    }
}

// The row under a touch once a league fills the list; without a usable row
// height no division happens and the touch gives row 0.
TEST(SeasonLeaderboard, TheRowUnderATouchIsCappedAtTheRowCountAndAZeroRowHeightGivesRowZero) {
    SeasonRun run(GAME_STATE::T20_LEADERBOARD);
    GameManager& gm = *run.gm;
    struct Case {
        float rowHeight, touchY, scrollY;
        int want;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The usable rows fit (640 - touch + scroll) / height, rounded down: 40 / 20 = 2, 55 / 20
    // gives 2 and 65 / 20 gives 3. A touch at 100 would give 27 and is capped at 5, the row count.
    // With height 0 the touches 600, 640 and 700 would divide a positive, a zero and a negative
    // distance by zero, and converting such results to int is undefined, so they must give row 0.
    for (const Case c : {Case{20, 600, 0, 2}, Case{20, 600, 15, 2}, Case{20, 600, 25, 3}, Case{20, 100, 0, 5},
                         Case{0, 600, 0, 0}, Case{0, 640, 0, 0}, Case{0, 700, 0, 0}, Case{NAN, 600, 0, 0},
                         Case{inf, 600, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "height " << c.rowHeight << " touch " << c.touchY);
        gm.numRows_T20_Hattrick = 5;
        gm.rowSize_T20_Hattrick = {262.0f, c.rowHeight};
        // Zero margins keep the expected row dependent on touch, scroll and row height alone.
        gm.windowMargin_T20_Hattrick = {0.0f, 0.0f};
        gm.listMargin_T20_Hattrick = {0.0f, 0.0f};
        gm.scrollPosition_T20_Hattrick = {0.0f, c.scrollY};
        EXPECT_EQ(gm.TouchToRowIndex_T20_Hattrick(150.0f, c.touchY), c.want);
    }
}

// ---- continuations -------------------------------------------------------------------

// The way into the leaderboard starts a wait for the fixtures that this build
// never loads; it lasts until the game-wide object stops its continuations,
// as it does when the season match starts, so later fixtures bring no late
// refresh.
TEST(SeasonLeaderboard, TheWaitForTheFixturesEndsWhenTheSeasonMatchStarts) {
    SeasonRun run(GAME_STATE::T20_FIXTURE_SCREEN, [] {
        mvz::prefs().setString("Registered", "yes");
        playedToday(false);
    });
    run.tap(at::kContinue);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::T20_LEADERBOARD);
    // With no fixtures loaded the wait must outlast many frames without giving up or asking for a
    // refresh.
    run.h.runFrames(30);
    EXPECT_TRUE(run.gm->isCoroutineRunning("WaitForT20_LeaderBoardLoad"));
    run.tap(at::kBoardOkOrBack);
    // The press alone does not stop the wait. It ends in the frames after it, when the match scene
    // loads and the continuations are stopped.
    EXPECT_TRUE(run.gm->isCoroutineRunning("WaitForT20_LeaderBoardLoad"));
    run.h.runFrames(5);
    ASSERT_EQ(run.inGameLoads, 1);
    EXPECT_FALSE(run.gm->isCoroutineRunning("WaitForT20_LeaderBoardLoad"));
    // Supplies what the wait was looking for, after it has been stopped. A wait that had survived
    // would now ask for the leaderboard, so the refresh count must still be 0.
    GameManager::groupTeams[0] = {"Harbour Hawks", "Ridge Rangers"};
    run.h.runFrames(2);
    EXPECT_EQ(run.league->refreshes, 0);
}

// Once the fixtures are there, the wait asks for the leaderboard once and ends.
TEST(SeasonLeaderboard, TheWaitAsksForTheLeaderboardOnceTheFixturesArrive) {
    SeasonRun run(GAME_STATE::COMPETITION_DETAILS_SCREEN, [] { playedToday(true); });
    run.tap(at::kDetailsOk);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::T20_LEADERBOARD);
    run.h.runFrames(10);
    EXPECT_EQ(run.league->refreshes, 0);
    // The wait is satisfied by the fixtures of the selected group, so they are stored under that
    // key. Three frames then give it time to ask more than once if it failed to end, and the count
    // must be exactly 1.
    GameManager::groupTeams[GameManager::SelectedGroup] = {"Harbour Hawks", "Ridge Rangers"};
    run.h.runFrames(3);
    EXPECT_EQ(run.league->refreshes, 1);
    EXPECT_FALSE(run.gm->isCoroutineRunning("WaitForT20_LeaderBoardLoad"));
}

}  // namespace
