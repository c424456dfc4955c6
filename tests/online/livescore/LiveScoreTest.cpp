// The live-score feed and its screens: where the close control leads, the
// full scorecard's side tab, the "Play Live" pages, the ball-by-ball list's
// touch scrolling, the channel's request kinds and the feed's one timer.
#include <gtest/gtest.h>

#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "shell/gui.h"
#include "tests/progression/season/SeasonRun.h"
#include "tests/support/MatchBoot.h"

namespace {

using seasontest::Area;
using seasontest::SeasonRun;

// The symbol shares the area's top left corner and covers 28 by 27 of its 55 by 55, so there is
// room to the right and below where a press hits the area but not the symbol.
constexpr Area kCloseArea{842, 58, 55, 55};
constexpr Area kCloseSymbol{842, 58, 28, 27};
constexpr Area kFullScorecard{765, 595, 174, 38};
constexpr Area kSecondSideTab{214, 57, 136, 23};
constexpr Area kFirstSideTab{69, 57, 136, 23};
constexpr Area kScorecardClose{915, 50, 55, 55};
constexpr Area kSummary{795, 575, 147, 45};

// How the player leaves the screen in each case.
enum class Leave { Area, Symbol, BackKey };

// Only the argument that belongs to the chosen way is looked at: the area for Area, the symbol for
// Symbol, neither for BackKey. A caller may therefore pass an empty rectangle for one that its way
// does not use.
void leave(SeasonRun& run, Leave how, const Area& area, const Area& symbol) {
    switch (how) {
        // For kCloseArea this rectangle runs from 872, 88 to 892, 108. The symbol ends at 870, 85
        // and the area at 897, 113, so the press is past the first and still inside the second.
        case Leave::Area: run.tapRect(area.x + 30, area.y + 30, 20, 20); break;  // outside the symbol
        case Leave::Symbol: run.tap(symbol); break;
        case Leave::BackKey: run.backKey(); break;
    }
}

TEST(LiveScore, CloseGoesToTheMenuUnlessTheLeaderboardLedHereAndStopsTheFeed) {
    struct Case {
        bool fromLeaderboard;
        Leave how;
        GAME_STATE next;
    };
    for (const Case c : {Case{false, Leave::Area, GAME_STATE::MAIN_MENU}, Case{false, Leave::Symbol, GAME_STATE::MAIN_MENU},
                         Case{false, Leave::BackKey, GAME_STATE::MAIN_MENU},
                         Case{true, Leave::Area, GAME_STATE::T20_LEADERBOARD},
                         Case{true, Leave::BackKey, GAME_STATE::T20_LEADERBOARD}}) {
        SCOPED_TRACE(::testing::Message() << c.fromLeaderboard << " " << static_cast<int>(c.how));
        SeasonRun run(c.fromLeaderboard ? GAME_STATE::T20_LEADERBOARD : GAME_STATE::LIVE_SCORE);
        // The leaderboard has to be up before the switch, because the screen the player came from
        // is what sets these cases apart from the ones that close to the menu.
        if (c.fromLeaderboard) {
            // Nothing in this build opens the live score; the switch stands in
            // for the league screens' live button.
            GameStates::SetCurrent_State_TO(GAME_STATE::LIVE_SCORE);
            // One frame lets the live score take over from the leaderboard before the test looks
            // at what is drawn.
            run.h.runFrames(1);
        }
        EXPECT_TRUE(run.drawn("TEX_LIVE_SCORE_BG"));
        // Starts the feed's timer, so that the count of zero after leaving shows that the way out
        // stopped it.
        run.gm->LiveScoreAPICaller();
        // Cleared first, so that a true value below can come only from leaving for the main menu;
        // on the way to the leaderboard it has to stay false.
        run.gm->isShowPlayLive_PopUp = false;
        leave(run, c.how, kCloseArea, kCloseSymbol);
        EXPECT_EQ(GameStates::currentState, c.next);
        EXPECT_EQ(run.gm->isShowPlayLive_PopUp, c.next == GAME_STATE::MAIN_MENU);
        EXPECT_EQ(mvz::engine().runningTimerCount(), 0u);
        EXPECT_FALSE(gui::isBackKeyPressed);
    }
}

// The match is brought up first and the live score is switched on over it. The player did not come
// from the leaderboard here, yet close still leads there, because leaving for the menu would drop
// the match.
TEST(LiveScore, DuringAMatchCloseGoesToTheLeaderboardNeverToTheMenu) {
    mvz::GameHarness h;
    ASSERT_NE(matchboot::battingAtThePitch(&h), nullptr);
    GameStates::SetCurrent_State_TO(GAME_STATE::LIVE_SCORE);
    h.runFrames(1);
    // This is 882, 98, inside the close area but past the symbol's edges at 870 and 85.
    h.tap(kCloseArea.x + 40, kCloseArea.y + 40);
    h.runFrames(1);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::T20_LEADERBOARD);
}

TEST(LiveScore, TheFullScorecardTogglesOneSideAtATimeAndReturnsToTheLiveScore) {
    SeasonRun run(GAME_STATE::LIVE_SCORE);
    // Without a running feed the timer count after the tap would be zero in any case.
    run.gm->LiveScoreAPICaller();
    run.tap(kFullScorecard);
    // Stops the test here if the scorecard did not open, since the presses that follow mean
    // something else on another screen.
    ASSERT_EQ(GameStates::currentState, GAME_STATE::FULLSCOREBOARD_LIVE);
    EXPECT_EQ(mvz::engine().runningTimerCount(), 0u) << "the feed stops on the way";
    GameManager& gm = *run.gm;
    // The tab to press and whether the first side is the one shown afterwards. The second tab
    // comes twice in a row, and the repeat must leave the second side up, so a tab selects its
    // side and does not flip between the two.
    struct Step {
        Area tab;
        bool first;
    };
    // A press where the shown side's tab is not does nothing.
    for (const Step s : {Step{kFirstSideTab, true}, Step{kSecondSideTab, false}, Step{kSecondSideTab, false},
                         Step{kFirstSideTab, true}, Step{kSecondSideTab, false}}) {
        run.tap(s.tab);
        // The two flags have to stay opposite after each press, and the frame drawn has to follow
        // them; both flags true or both false would show two sides or none.
        EXPECT_EQ(gm.FullScoreBoard_Team1, s.first);
        EXPECT_EQ(gm.FullScoreBoard_Team2, !s.first);
        EXPECT_EQ(run.drawn("TEX_LIVE_TEAM1_FRAME"), s.first);
        EXPECT_EQ(run.drawn("TEX_LIVE_TEAM2_FRAME"), !s.first);
    }
    run.screenshot("live_full_scorecard");
    struct Way {
        const char* what;
        Leave how;
        Area area;
    };
    // Leave::Symbol just taps the rectangle it is given, so it serves the summary button as well
    // as the close symbol. The back key needs no rectangle.
    for (const Way w : {Way{"close", Leave::Symbol, {915, 50, 28, 27}}, Way{"summary", Leave::Symbol, kSummary},
                        Way{"back key", Leave::BackKey, {}}}) {
        SCOPED_TRACE(w.what);
        // The pass before this one ended on the live score, so the scorecard is put back and given
        // a frame before the next way out is tried.
        GameStates::SetCurrent_State_TO(GAME_STATE::FULLSCOREBOARD_LIVE);
        run.h.runFrames(1);
        leave(run, w.how, kScorecardClose, w.area);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::LIVE_SCORE);
    }
}

TEST(LiveScore, ADragInTheBallListScrollsItByPointFourAndATouchDownPicksRowZero) {
    SeasonRun run(GAME_STATE::LIVE_SCORE);
    GameManager& gm = *run.gm;
    // Set by hand so that the press can be seen to clear it.
    gm.T20_Team_2 = true;
    run.h.press(400, 500);
    EXPECT_FALSE(gm.T20_Team_2) << "the live score clears the supported team";
    EXPECT_EQ(gm.selected_LiveScore_BallDetails, 0);
    run.h.moveTo(400, 475);
    // The touch down picked row 0; as soon as the finger moves, the touch is a drag and the picked
    // row is given up.
    EXPECT_EQ(gm.selected_LiveScore_BallDetails, -1);
    run.h.runFrames(1);
    // The finger went up by 25, from 500 to 475, and the list follows at 0.4 of that, which is 10.
    EXPECT_FLOAT_EQ(gm.scrollPosition_LiveScore_BallDetails.y, 25.0f * 0.4f);
    run.h.moveTo(400, 200);  // above the list
    run.h.runFrames(1);
    // Had the move from 475 to 200 counted, it would have added 275 * 0.4 = 110. The finger is
    // outside the list, so the offset stays at 10.
    EXPECT_FLOAT_EQ(gm.scrollPosition_LiveScore_BallDetails.y, 10.0f);
    run.h.release(400, 200);
    run.h.runFrames(1);
    EXPECT_EQ(gm.selected_LiveScore_BallDetails, -1);
    EXPECT_EQ(gm.TouchToRowIndex_LiveScore_BallDetails(400, 640), 0) << "no row height, no division";
    run.screenshot("live_score");
}

TEST(PlayLive, TheContestPageShowsTheWalletItsEntriesDoNothingAndBackReturns) {
    SeasonRun run(GAME_STATE::PLAY_LIVE);
    EXPECT_TRUE(run.shows(std::to_string(run.gm->Total_Coins)));
    EXPECT_TRUE(run.drawn("PLAYER_MENU"));
    // The tops of the four entries. Their left edges lean to the right going down, by 0.37 per
    // unit of height: 80 for the first, about 109, 140 and 169 for the others.
    for (const float y : {164.0f, 243.0f, 326.0f, 405.0f}) {
        run.tapRect(80 + (y - 164.0f) * 0.37f, y, 200, 70);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::PLAY_LIVE);
    }
    run.screenshot("play_live");
    run.tapRect(57, 530, 163, 68);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
}

// The pages without controls, and every other live screen, leave by the back
// key; none of them leaves it pending for a popup.
TEST(PlayLive, EveryLiveScreenLeavesByTheBackKey) {
    struct Case {
        GAME_STATE screen, next;
    };
    // The full scorecard goes back one step, to the live score that opened it; the other screens
    // go straight to the main menu.
    for (const Case c : {Case{GAME_STATE::LIVE_SCORE, GAME_STATE::MAIN_MENU},
                         Case{GAME_STATE::FULLSCOREBOARD_LIVE, GAME_STATE::LIVE_SCORE},
                         Case{GAME_STATE::PLAY_LIVE, GAME_STATE::MAIN_MENU},
                         Case{GAME_STATE::PLAY_LIVE_WIN, GAME_STATE::MAIN_MENU},
                         Case{GAME_STATE::PLAY_LIVE_LEADERBOARD, GAME_STATE::MAIN_MENU},
                         Case{GAME_STATE::PLAY_LIVE_PRIZES, GAME_STATE::MAIN_MENU},
                         Case{GAME_STATE::PLAY_LIVE_RULES, GAME_STATE::MAIN_MENU}}) {
        SCOPED_TRACE(GAME_STATE_Name(c.screen));
        SeasonRun run(c.screen);
        // The background shows that the screen was really up before the key is pressed.
        EXPECT_TRUE(run.drawn("TEX_COMMON_BG"));
        run.backKey();
        EXPECT_EQ(GameStates::currentState, c.next);
        EXPECT_FALSE(gui::isBackKeyPressed);
    }
}

// ---- the channel and the timers -----------------------------------------------------

TEST(LiveScoreFeed, OnlyAScoreRequestLogsGenenAndNoRequestHasAnAnswer) {
    mvz::GameHarness h;
    struct Case {
        QvrnRequestType kind;
        bool logs;
    };
    // Score comes twice to show that it logs each time, and it comes last so that the check after
    // the loop knows which kind is remembered.
    for (const Case c : {Case{QvrnRequestType::SCORE, true}, Case{QvrnRequestType::LIVE, false},
                         Case{QvrnRequestType::TIME, false}, Case{QvrnRequestType::SCORE, true}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The log is emptied on each pass; otherwise the second score request would count two
        // lines instead of one.
        mvz::logger().clearCapture();
        EXPECT_EQ(GameManager::GetQVRNResponseType(c.kind), nullptr);
        // The kind is remembered although the request itself gives back nothing.
        EXPECT_EQ(GameManager::qvrnRequestType(), c.kind);
        EXPECT_EQ(mvz::logger().countCaptured("genen"), c.logs ? 1u : 0u);
    }
    // A kind outside the three changes nothing.
    mvz::logger().clearCapture();
    EXPECT_EQ(GameManager::GetQVRNResponseType(static_cast<QvrnRequestType>(7)), nullptr);
    EXPECT_EQ(GameManager::qvrnRequestType(), QvrnRequestType::SCORE);
    EXPECT_FALSE(mvz::logger().hasCaptured("genen"));
}

// Every resume from the pause menu starts the time check; it is one timer,
// restarted, and the game's quit stops it.
TEST(LiveScoreFeed, TenResumesLeaveOneTimerAndQuittingLeavesNone) {
    mvz::GameHarness h;
    InGamecontroller* match = matchboot::battingAtThePitch(&h);
    ASSERT_NE(match, nullptr);
    // The match starts without timers, so whatever is counted later comes from the resumes.
    EXPECT_EQ(mvz::engine().runningTimerCount(), 0u);
    for (int i = 0; i < 10; ++i) {
        h.tap(29.5f, 600.5f);  // the pause control
        h.runFrames(1);
        // A missed pause control must end the test here, or the next tap would land on the pitch
        // instead of the pause menu.
        ASSERT_EQ(GameStates::currentState, GAME_STATE::PAUSE_MENU) << i;
        h.tap(908, 81);  // the resume symbol
        h.runFrames(1);
        ASSERT_EQ(GameStates::currentState, GAME_STATE::INGAME) << i;
        // The count stays at 1 from the first resume to the tenth, where a timer added per resume
        // would give 10.
        EXPECT_EQ(mvz::engine().runningTimerCount(), 1u) << i;
    }
    // Nine seconds without another resume neither end the timer nor add a second one.
    h.runSeconds(9);
    EXPECT_EQ(mvz::engine().runningTimerCount(), 1u);
    mvz::engine().quit();
    h.runFrames(1);
    EXPECT_EQ(mvz::engine().runningTimerCount(), 0u);
}

TEST(LiveScoreFeed, TheFortySecondTickRaisesTheFlagAndAStopIsFinal) {
    SeasonRun run(GAME_STATE::LIVE_SCORE);
    GameManager& gm = *run.gm;
    gm.LiveScoreAPICaller();
    EXPECT_TRUE(GameManager::isLoadedLiveScoreAPICallerData);
    // Starting the feed raises the flag at once, so it is lowered here; when it is next true, the
    // tick has raised it.
    GameManager::isLoadedLiveScoreAPICallerData = false;
    // 39 seconds is just short of the tick at 40, and the 2 seconds that follow carry the clock to
    // 41, just past it.
    run.h.runSeconds(39);
    EXPECT_FALSE(GameManager::isLoadedLiveScoreAPICallerData);
    run.h.runSeconds(2);
    EXPECT_TRUE(GameManager::isLoadedLiveScoreAPICallerData);
    gm.LiveScoreAPICaller();
    EXPECT_EQ(mvz::engine().runningTimerCount(), 1u) << "a new start replaces the running timer";
    gm.StopLiveApiUpdater();
    // A second stop finds no timer left and has to do nothing.
    gm.StopLiveApiUpdater();
    GameManager::isLoadedLiveScoreAPICallerData = false;
    // 41 seconds is longer than a whole period, so a timer that had survived the stop would have
    // raised the flag by now.
    run.h.runSeconds(41);
    EXPECT_FALSE(GameManager::isLoadedLiveScoreAPICallerData);
    EXPECT_EQ(mvz::engine().runningTimerCount(), 0u);
}

}  // namespace
