// The scorecards for a known match state: rows, totals, highlights, the
// side shown, and the touch scrolling that runs while the clock is frozen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/PrefStore.h"
#include "screens/InMatchScreens.h"
#include "tests/screens/inmatch/InMatchRun.h"

namespace {

using inmatchtest::InMatchRun;

// Two overs and four balls of the third: 45 runs, 3 extras; the opener out
// bowled, the next two at the crease.
void knownState(InMatchRun& run) {
    run.atPitch();
    run.match->TotalGameExtras = 3;
    run.match->NoOfOversDone = 2;
    run.match->goodBallCnt = 4;
    run.match->CurrentMatchRuns = 45;
    for (auto* side : {&run.gm->PlayerTeam, &run.gm->OpponentTeam}) {
        auto& t = *side;
        for (auto& p : t) {
            p->isAvailable = true;
            p->isOut = false;
            p->outStatus.clear();
        }
        t[0]->isOut = true;
        t[0]->isAvailable = false;
        t[0]->outStatus = "Bowled out";
        t[0]->BatsmanRuns = 12;
        t[0]->BallsPlayed = 10;
        t[1]->isAvailable = false;
        t[1]->outStatus = "Not out";
        t[1]->BatsmanRuns = 27;
        t[1]->BallsPlayed = 9;
        t[2]->isAvailable = false;
        t[2]->outStatus = "Not out";
    }
    run.gm->BatsManIndex = 1;
    run.gm->RunnerIndex = 2;
    GameStates::SetCurrent_State_TO(GAME_STATE::PAUSE_MENU);
    run.h.runFrames(1);
    GameStates::SetCurrent_State_TO(GAME_STATE::SCORE_BOARD);
    run.h.runFrames(2);
}

int countText(const InMatchRun& run, const std::string& text) {
    int n = 0;
    for (const auto& t : run.h.texts()) n += t == text ? 1 : 0;
    return n;
}

constexpr float kCardTop = 26.0f + 63.0f;  // the card's group and its scroll view

TEST(ScoreBoard, ThePlayersBattingCardForAKnownState) {
    InMatchRun run(true);
    knownState(run);
    for (const char* t : {"EXTRAS : 3", "OVERS : 2.4", "RUNS : 45", "Bowled out", "27", "9"}) {
        EXPECT_NE(run.h.findText(t), nullptr) << t;
    }
    EXPECT_EQ(countText(run, "Not out"), 2) << "only the pair at the crease; players to bat show nothing";
    const auto& team = run.gm->PlayerTeam;
    for (int i : {0, 1, 3}) {
        const auto* name = run.h.findText(team[static_cast<std::size_t>(i)]->Name);
        ASSERT_NE(name, nullptr);
        EXPECT_FLOAT_EQ(name->rect.y, kCardTop + 114.0f + 82.0f * i);
        const glm::vec4 want = inmatch::colour(i == 1 ? run.gm->myOrangeColor : run.gm->myGrayColor);
        EXPECT_EQ(name->color, want) << i;
    }
    run.screenshot("scorecard_batting");
}

TEST(ScoreBoard, TheOtherSidesBattingCardShowsNotOutForEveryoneStillIn) {
    InMatchRun run(false);
    knownState(run);
    // The rows in view: the opener out, the pair in and two still to bat.
    EXPECT_EQ(countText(run, "Not out"), 4);
    EXPECT_EQ(countText(run, "Bowled out"), 1);
}

TEST(ScoreBoard, TheBowlingCardListsOnlyBowlersEightyApart) {
    InMatchRun run(true);
    knownState(run);
    auto& team = run.gm->OpponentTeam;
    std::vector<std::size_t> bowlers;
    for (std::size_t i = 0; i < team.size(); ++i) {
        if (team[i]->BowlerBowlingType != BOWLER_TYPE::NONE) bowlers.push_back(i);
    }
    ASSERT_GE(bowlers.size(), 2u);
    auto& first = *team[bowlers[0]];
    first.BowlerRuns = 17;
    first.Wickets = 1;
    first.OverCount = 2.0f;
    run.gm->BowlerIndex = static_cast<int>(bowlers[1]);
    run.tapRect(42, 554, 161, 68);
    ASSERT_FALSE(run.gm->battingScoreBoard);
    run.h.runFrames(1);
    for (const char* t : {"17 Runs", "1 Wickets", "2 Overs", "EXTRAS : 3"}) EXPECT_NE(run.h.findText(t), nullptr) << t;
    const auto* a = run.h.findText(team[bowlers[0]]->Name);
    const auto* b = run.h.findText(team[bowlers[1]]->Name);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->rect.y - a->rect.y, 80.0f);
    EXPECT_EQ(b->color, inmatch::colour(run.gm->myOrangeColor));
    for (std::size_t i = 0; i < team.size(); ++i) {
        if (team[i]->BowlerBowlingType == BOWLER_TYPE::NONE) {
            EXPECT_EQ(run.h.findText(team[i]->Name), nullptr) << team[i]->Name;
        }
    }
    run.screenshot("scorecard_bowling");
    run.tapRect(735, 554, 163, 68);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::PAUSE_MENU);
}

TEST(ScoreBoard, TouchToRowUsesTheDrawnRowsAndNeverDividesByZero) {
    InMatchRun run(true);
    knownState(run);
    // Row 2's top, in screen pixels with y up.
    const float top = kCardTop + 114.0f + 82.0f * 2;
    EXPECT_EQ(run.gm->TouchToRowIndex_PlayerScoreCard({400.0f, 640.0f - top - 1.0f}), 2);
    EXPECT_EQ(run.gm->TouchToRowIndex_PlayerScoreCard({400.0f, 639.0f}), -1) << "above the list";
    run.gm->rowSize_PlayerScoreCard = {0.0f, 0.0f};
    EXPECT_EQ(run.gm->TouchToRowIndex_PlayerScoreCard({400.0f, 300.0f}), -1);
}

// A flick glides on real time although the match clock stands at 0, and
// stops after a quarter second; a slow release does not glide.
TEST(ScoreBoard, AFlickGlidesOnRealTimeWhileTheClockIsFrozen) {
    InMatchRun run(true);
    knownState(run);
    ASSERT_FLOAT_EQ(InMatchRun::timeScale(), 0.0f) << "the pause froze the clock";
    // A flick upwards: the move clears the row the touch began on.
    run.h.press(480, 500);
    run.h.moveTo(480, 480);
    run.h.moveTo(480, 440);
    run.h.release(480, 410);
    EXPECT_GT(run.gm->scrollVelocity_PlayerScoreCard, 0.0f);
    const float before = run.gm->scrollPosition_PlayerScoreCard.y;
    run.h.runFrames(3);
    EXPECT_GT(run.gm->scrollPosition_PlayerScoreCard.y, before);
    run.h.runSeconds(0.3);
    EXPECT_FLOAT_EQ(run.gm->scrollVelocity_PlayerScoreCard, 0.0f);

    run.gm->scrollPosition_PlayerScoreCard.y = 0.0f;
    run.h.press(480, 500);
    run.h.moveTo(480, 497);
    run.h.release(480, 495);
    EXPECT_FLOAT_EQ(run.gm->scrollVelocity_PlayerScoreCard, 0.0f);
}

}  // namespace
