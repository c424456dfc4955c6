#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "field/Umpire.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/core/Random.h"
#include "play/BallIndicatorScript.h"
#include "play/BallScript.h"
#include "tests/match/MatchFixture.h"

namespace {

using S = INGAME_STATES;

const char* name(S s) {
    static const char* const kNames[] = {
        "SAVEDATA_FUNGAME_MODE", "SAVEDATA_GAMEMODE", "SHOW_ENTIRE_GROUND_VIEW", "SHOW_PITCH", "TOSS_SCREEN",
        "TOSS_RESULT", "SET_GAMEPLAY", "SET_BALL_CURSOR", "SET_BOWLING_SPEED", "SET_SPIN_DIR", "READY_TO_PLAY",
        "START_BOWLING", "UMPIRE_DECISION", "BATSMAN_DISSAPOINTMENT_STATE", "BATSMAN_EXIT_GROUND",
        "BATSMAN_ENTERING_GROUND", "TARGET_SCREEN", "BOWLER_RETURN_BACK", "SHOW_CHEERS_GIRLS",
        "BOWLER_SELECT_SCREEN", "BATSMAN_SELECT_SCREEN", "START_BATSMAN_SELECT_SCREEN", "INNING_END", "MATCH_END",
        "TUTORIAL_BATTING", "TUTORIAL_BOWLING", "SET_FUN_MODE", "RESET_FUN_MODE", "TUTORIAL_FUNMODE",
        "SET_WEEKELY_TOURNAMENT", "SAVEDATA_WEEKELY_TOURNAMENT", "SET_ZCT", "NONE"};
    return kNames[static_cast<int>(s)];
}

// Drives a match through the real state machine, playing the actors whose
// modules have not landed (the line-up screens' choices, the batsman's entry,
// the keeper's gather) the way they report to the controller.
class MatchDriverTest : public MatchTest {
protected:
    void startMatch(Kind kind, bool playerBatting, int overs) {
        setQuickMatch(kind, playerBatting, overs);
        build();
        ASSERT_NE(match, nullptr);
        match->stateEntered.add([this](S s) { trace.push_back(name(s)); });
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        runFrames(1);
        matchboot::skipGroundView();
    }

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) mvz::engine().runFrame();
    }

    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            mvz::engine().runFrame();
        }
        return done();
    }

    bool reaches(S state, double seconds = 20) {
        return runUntil([&] { return match->currentState == state; }, seconds);
    }

    // A click on a screen's button, given by its design centre (y from the top).
    void click(float x, float y) {
        mvz::input().pushPointerDown(0, {x, 640.0f - y});
        runFrames(1);
        mvz::input().pushPointerUp(0, {x, 640.0f - y});
        runFrames(1);
    }
    // The Continue of the line-up screens and of the innings break.
    void lineUpContinue() { matchboot::lineUpContinue(); }
    void inningsBreakContinue() {
        runFrames(1);
        click(852.0f, 43.0f);
    }

    // From the target to the first ball: openers, their entry, the bowler.
    void toFirstBall() {
        match->setCurrentInGameStateTo(S::START_BATSMAN_SELECT_SCREEN);  // the target screen's continue
        lineUpContinue();                                                  // the openers are chosen
        ASSERT_EQ(match->currentState, S::BATSMAN_ENTERING_GROUND);
        GameStates::SetCurrent_State_TO(GAME_STATE::BOWLER_SELECT_SCREEN);  // the openers have walked in
        lineUpContinue();                                                   // the bowler is chosen
        ASSERT_EQ(match->currentState, S::SHOW_PITCH);
        bowler()->SetBowlerDetailsObject();
        batsman()->setBatsManDetailsObject();
    }

    // The play tap on the tap-to-play button, then the delivery to the release.
    void bowlOneBall() {
        const int thrown = match->NoOfBallsThrown;
        runFrames(12);
        mvz::input().pushPointerDown(0, {870.0f, 40.0f});  // design (870, 600): pixels count y from the bottom
        runFrames(1);
        mvz::input().pushPointerUp(0, {870.0f, 40.0f});
        ASSERT_TRUE(reaches(S::READY_TO_PLAY)) << "trace: " << joined();
        // The ball leaves the hand a moment after the bowler's delivery stride.
        ASSERT_TRUE(runUntil([&] { return match->NoOfBallsThrown == thrown + 1; }, 2)) << joined();
        // The ball flies for real: steer it past the off stump, inside the wide line.
        BallScript::SharedInstance()->BallCursor->transform().setPosition({0.9f, 0.0f, 16.0f});
        BallIndicatorScript::SharedInstance()->ballSpinDirection = 0;
    }

    // The keeper gathers the ball: the ball's delayed return to the next ball.
    void keeperGathers(int runs = 0) {
        match->CurrentMatchRuns += runs;
        BallScript::SharedInstance()->setInGameState(0.5f, S::BOWLER_RETURN_BACK);
        ASSERT_TRUE(reaches(S::SHOW_PITCH, 3)) << "trace: " << joined();
    }

    std::string joined() const {
        std::string s;
        for (const std::string& t : trace) s += t + " ";
        return s;
    }

    // The states entered from the first one named `from` on.
    std::vector<std::string> traceFrom(size_t from) const {
        return std::vector<std::string>(trace.begin() + static_cast<long>(from), trace.end());
    }

    std::vector<std::string> trace;
};

TEST_F(MatchDriverTest, OneBallGoesFromThePitchThroughTheBowlingInputsToTheNextBall) {
    startMatch(Kind::BattingOnly, true, 2);
    ASSERT_TRUE(reaches(S::TARGET_SCREEN, 1));
    EXPECT_GT(match->TargetRuns, 0);
    toFirstBall();
    const size_t first = trace.size();
    bowlOneBall();
    EXPECT_EQ(traceFrom(first),
              (std::vector<std::string>{"SET_GAMEPLAY", "SET_BALL_CURSOR", "SET_BOWLING_SPEED", "SET_SPIN_DIR",
                                        "START_BOWLING", "READY_TO_PLAY"}))
        << joined();
    EXPECT_EQ(match->NoOfBallsThrown, 1);
    const size_t back = trace.size();
    keeperGathers();
    EXPECT_EQ(traceFrom(back), (std::vector<std::string>{"BOWLER_RETURN_BACK", "SHOW_PITCH"})) << joined();
}

// Whether the last GUI pass drew the texture `name`.
bool drew(const std::string& name) {
    return mvz::gui().drawList().findTexture(name) != nullptr;
}

TEST_F(MatchDriverTest, ThePitchOffersThePlayTapAndAHitOffersTheRunButton) {
    startMatch(Kind::BattingOnly, true, 2);
    ASSERT_TRUE(reaches(S::TARGET_SCREEN, 1));
    toFirstBall();
    runFrames(12);
    EXPECT_TRUE(drew("TEX_TAP_TO_PLAY"));
    bowlOneBall();
    EXPECT_FALSE(drew("BTN_TAKE_RUN_NORMAL"));
    match->takeRunDecision = true;  // the ball was hit
    runFrames(1);
    EXPECT_TRUE(drew("BTN_TAKE_RUN_NORMAL"));
    batsman()->setCurrentStateTo(BATSMAN_STATES::SKIP_SHOT);  // off his guard: the idle stance would clear the runs
    batsman()->RunningRuns = 4;  // more than three run: no more running
    runFrames(1);
    EXPECT_FALSE(drew("BTN_TAKE_RUN_NORMAL"));
}

TEST_F(MatchDriverTest, SixLegalBallsEndTheOverAndOpenTheBowlerChoice) {
    startMatch(Kind::BattingOnly, true, 2);
    ASSERT_TRUE(reaches(S::TARGET_SCREEN, 1));
    toFirstBall();
    for (int ball = 1; ball <= 6; ++ball) {
        SCOPED_TRACE(ball);
        bowlOneBall();
        match->CurrentMatchRuns += 1;
        trace.clear();
        BallScript::SharedInstance()->setInGameState(0.5f, S::BOWLER_RETURN_BACK);
        if (ball < 6) {
            ASSERT_TRUE(reaches(S::SHOW_PITCH, 3)) << joined();
            EXPECT_EQ(match->goodBallCnt, ball);
        }
    }
    // The sixth ball's return recounts the over: the bowler choice opens.
    ASSERT_TRUE(runUntil([&] { return match->NoOfOversDone == 1; }, 3)) << joined();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "BOWLER_SELECT_SCREEN"), trace.end()) << joined();
    // The choice is open (the computer has bound its bowler) or already made.
    EXPECT_TRUE(gm->OverChange || GameStates::currentState == GAME_STATE::BOWLER_SELECT_SCREEN ||
                GameStates::previousState == GAME_STATE::BOWLER_SELECT_SCREEN);
    EXPECT_EQ(match->NoOfBallsThrown, 0);
    EXPECT_TRUE(match->BallsTypeList.empty());
}

TEST_F(MatchDriverTest, AWicketSendsTheBatsmanOffAndTheNextOneIn) {
    startMatch(Kind::BattingOnly, true, 2);
    ASSERT_TRUE(reaches(S::TARGET_SCREEN, 1));
    toFirstBall();
    bowlOneBall();
    trace.clear();
    // Caught: the fielders' appeal, then the umpire's out decision.
    batsman()->BatsmanObject->isOut = true;
    match->WicketCount += 1;
    Umpire::SharedInstance()->setUmpireDecisionTo(UMPIRE_DECISION::OUT);
    ASSERT_TRUE(reaches(S::BATSMAN_EXIT_GROUND, 4)) << joined();  // after the out signal
    EXPECT_EQ(trace.front(), "UMPIRE_DECISION");
    EXPECT_EQ(prefs().getInt("QWicketCountSET"), 1) << "the out decision saves the match";
    // Five seconds later the batsman choice, then the next ball.
    ASSERT_TRUE(runUntil([] { return GameStates::currentState == GAME_STATE::BATSMAN_SELECT_SCREEN; }, 7)) << joined();
    lineUpContinue();
    ASSERT_TRUE(runUntil([] { return GameStates::previousState == GAME_STATE::BATSMAN_SELECT_SCREEN; }, 1)) << joined();
    EXPECT_EQ(match->currentState, S::SHOW_PITCH);
}

TEST_F(MatchDriverTest, TheEndOfTheOversEndsTheFirstInningsOfAFullMatch) {
    startMatch(Kind::Full, true, 1);
    ASSERT_TRUE(reaches(S::TOSS_SCREEN, 1)) << joined();
    mvz::rng().script({60, 39});  // the toss lost, the opponent bowls
    match->setCurrentInGameStateTo(S::TOSS_RESULT);
    // Four seconds after the toss the openers are chosen.
    ASSERT_TRUE(runUntil([] { return GameStates::currentState == GAME_STATE::START_BATSMAN_SELECT_SCREEN; }, 5))
        << joined();
    lineUpContinue();
    ASSERT_TRUE(reaches(S::BATSMAN_ENTERING_GROUND, 2)) << joined();
    EXPECT_EQ(trace, (std::vector<std::string>{"SHOW_ENTIRE_GROUND_VIEW", "TOSS_SCREEN", "TOSS_RESULT",
                                               "START_BATSMAN_SELECT_SCREEN", "BATSMAN_ENTERING_GROUND"}));
    GameStates::SetCurrent_State_TO(GAME_STATE::BOWLER_SELECT_SCREEN);
    lineUpContinue();
    bowler()->SetBowlerDetailsObject();
    batsman()->setBatsManDetailsObject();
    for (int ball = 1; ball <= 6; ++ball) {
        SCOPED_TRACE(ball);
        bowlOneBall();
        match->CurrentMatchRuns += 2;
        BallScript::SharedInstance()->setInGameState(0.5f, S::BOWLER_RETURN_BACK);
        if (ball < 6) ASSERT_TRUE(reaches(S::SHOW_PITCH, 3)) << joined();
    }
    // The sixth ball's recount ends the innings; the innings break's
    // Continue starts the chase, whose openers the computer chooses.
    ASSERT_TRUE(runUntil([] { return GameStates::currentState == GAME_STATE::INNINGS_END; }, 3)) << joined();
    inningsBreakContinue();
    ASSERT_TRUE(reaches(S::BATSMAN_ENTERING_GROUND, 3)) << joined();
    const auto end = std::find(trace.begin(), trace.end(), "INNING_END");
    ASSERT_NE(end, trace.end()) << joined();
    EXPECT_EQ(*(end - 1), "SHOW_PITCH");
    EXPECT_EQ(std::find(trace.begin(), end, "BOWLER_SELECT_SCREEN") - trace.begin(), 5) << "only the opening choice";
    EXPECT_NE(std::find(end, trace.end(), "START_BATSMAN_SELECT_SCREEN"), trace.end());
    EXPECT_TRUE(match->inningChange);
    EXPECT_EQ(match->TargetRuns, 13);
    EXPECT_EQ(match->CurrentMatchRuns, 0);
    EXPECT_FALSE(match->isPlayerBatting);
}

}  // namespace
