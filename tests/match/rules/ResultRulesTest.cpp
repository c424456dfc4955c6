/*
 * Puts a match at a chosen score and checks how the innings or the match is decided from it. A
 * test sets up the kind of match, writes target, runs, overs and wickets, and calls one of the
 * deciding methods. The outcome is then read in several places that must agree: the match's own
 * flags, the copy in the game manager and the two state variables. The tests also cover the last
 * ball of an unfinished over, the change of innings, the reset of power-ups and the separate
 * weekly decision.
 */
#include <vector>

#include "tests/match/MatchFixture.h"

namespace {

class ResultRulesTest : public MatchTest {
protected:
    // Called by the tests themselves and not by the framework, because kind and batting side
    // differ from row to row. Each call builds and initialises a match again, so flags a test
    // needs must be set after it.
    void SetUpMatch(Kind kind, bool playerBatting) {
        setQuickMatch(kind, playerBatting, 5);
        ASSERT_NE(build(), nullptr);
        match->Init();
        // Derived from one kind, so no two of these mode flags are true together.
        match->isBattingOnly = kind == Kind::BattingOnly;
        match->isBowlingOnly = kind == Kind::BowlingOnly;
        match->isBattingBowling = kind == Kind::Full;
        // An earlier row may have left the game on the decision or innings-end screen, so it is
        // put back in play.
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    }
    // The score the innings stands at.
    void figures(int target, int runs, int overs, int wickets) {
        match->TargetRuns = target;
        match->CurrentMatchRuns = runs;
        match->NoOfOversDone = overs;
        match->WicketCount = wickets;
    }
};

TEST_F(ResultRulesTest, WinLossAndTie) {
    struct Case {
        const char* name;
        Kind kind;
        bool playerBatting;
        int target, runs, overs, wickets;
        // Win and draw are seen from the user's side, whichever side is batting.
        bool decided, win, draw;
    };
    // The target is one more than the score to beat, so a side that ends on target - 1 has tied:
    // 119 of 120 is a tie and 118 is a loss. When the computer chases, the same figures turn
    // round, and 58 of 60 is a win for the user. With 51 of 50 and ten wickets down, reaching the
    // target counts before being all out.
    const std::vector<Case> cases = {
        {"user chases 120, ends on 119: tie", Kind::Full, true, 120, 119, 5, 4, true, false, true},
        {"user chases 120, ends on 118: loss", Kind::Full, true, 120, 118, 5, 4, true, false, false},
        {"user reaches the target", Kind::BattingOnly, true, 50, 50, 3, 2, true, true, false},
        {"winning run and tenth wicket together", Kind::BattingOnly, true, 50, 51, 4, 10, true, true, false},
        {"user all out short", Kind::BattingOnly, true, 50, 30, 2, 10, true, false, false},
        {"computer all out for 59 of 60: tie", Kind::BowlingOnly, false, 60, 59, 3, 10, true, false, true},
        {"computer all out for 58: user wins", Kind::BowlingOnly, false, 60, 58, 3, 10, true, true, false},
        {"computer reaches 60: user loses", Kind::BowlingOnly, false, 60, 60, 4, 3, true, false, false},
        {"computer short after the overs: user wins", Kind::BowlingOnly, false, 60, 40, 5, 3, true, true, false},
        {"chase still running", Kind::BattingOnly, true, 60, 40, 3, 3, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpMatch(c.kind, c.playerBatting);
        // In a full match the chase is the second innings. The single-innings kinds chase from
        // their first ball, so the flag stays false for them.
        match->inningChange = c.kind == Kind::Full;
        figures(c.target, c.runs, c.overs, c.wickets);
        match->CheckGameStatus();
        EXPECT_EQ(match->MatchEnd, c.decided);
        EXPECT_EQ(match->isPlayerTeamWin, c.win);
        EXPECT_EQ(match->isMatchDraw, c.draw);
        // The running chase has no result to copy, so the states and the game manager's figures
        // are compared just for decided rows.
        if (c.decided) {
            EXPECT_EQ(match->currentState, INGAME_STATES::MATCH_END);
            EXPECT_EQ(GameStates::currentState, GAME_STATE::GAME_DECISION);
            EXPECT_EQ(gm->isPlayerTeamWin, c.win);
            EXPECT_EQ(gm->isMatchDraw, c.draw);
            EXPECT_EQ(gm->CurrentMatchRuns, c.runs);
            EXPECT_EQ(gm->WicketCount, c.wickets);
            EXPECT_EQ(gm->TargetRuns, c.target);
        }
    }
}

TEST_F(ResultRulesTest, TheResultIsDecidedOnce) {
    SetUpMatch(Kind::BattingOnly, true);
    match->TargetRuns = 50;
    match->CurrentMatchRuns = 55;
    match->NoOfOversDone = 4;
    match->CheckGameDecision();
    ASSERT_TRUE(gm->isPlayerTeamWin);
    // After a win with 55 of 50, the figures are changed to a clear loss, 10 runs and ten wickets
    // down. A second decision that took effect would overwrite the win and the copied 55.
    match->CurrentMatchRuns = 10;
    match->WicketCount = 10;
    // Moved off MATCH_END by hand, so that a repeated decision would show up as a change of state.
    match->currentState = INGAME_STATES::SHOW_PITCH;
    match->CheckGameDecision();
    EXPECT_TRUE(match->isPlayerTeamWin);
    EXPECT_EQ(gm->CurrentMatchRuns, 55);
    EXPECT_EQ(match->currentState, INGAME_STATES::SHOW_PITCH);
}

// The decision comes in the middle of the ball, before the next ball's over
// count: the winning ball still counts in the overs and the bowler's figures.
TEST_F(ResultRulesTest, AnInningsEndingMidOverBooksItsLastBall) {
    struct Case {
        const char* name;
        Kind kind;
        int good, wides;  // balls of the last over, the last one deciding
        int overs, balls, bowlerOvers, bowlerBalls;
    };
    // One over is already done. Three legal balls stay short of six, so the match shows 1 over and
    // 3 balls and the bowler 0 overs and 3 balls; the wide adds to neither. With six legal balls
    // the over closes, giving 2 overs and 0 balls for the match, and 1 and 0 for the bowler.
    const std::vector<Case> cases = {
        {"chase won on the third ball", Kind::BattingOnly, 3, 1, 1, 3, 0, 3},
        {"chase won on the sixth ball", Kind::BattingOnly, 6, 0, 2, 0, 1, 0},
        {"tenth wicket on the second ball", Kind::Full, 2, 0, 1, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpMatch(c.kind, true);
        bindPlayers();
        match->currentState = INGAME_STATES::SHOW_PITCH;
        match->TargetRuns = 20;
        match->NoOfOversDone = 1;
        // The bowler is charged with the runs since this mark: 21 - 10 = 11 when the chase is won,
        // and 15 - 10 = 5 when the tenth wicket falls.
        match->RunsAtStartOfOver = 10;
        // The wides go first so that the deciding ball, the last one released, is a legal ball.
        for (int i = 0; i < c.wides; ++i) release(BALL_TYPE::WIDE_BALL);
        for (int i = 0; i < c.good; ++i) release();
        // Booked up to the ball before the last, as the over count leaves it.
        match->goodBallCnt = c.good - 1;
        // The bowler keeps his own count of legal balls, which has to trail by the same one ball
        // as the match's count.
        bowler()->BowlerObject->goodBallsThrown = c.good - 1;
        // 21 runs pass the target of 20 with two wickets down. In the full match the tenth wicket
        // ends the first innings instead, and the 15 runs play no part in that.
        match->CurrentMatchRuns = c.kind == Kind::Full ? 15 : 21;
        match->WicketCount = c.kind == Kind::Full ? 10 : 2;
        match->CheckGameStatus();
        EXPECT_EQ(match->NoOfOversDone, c.overs);
        EXPECT_EQ(match->goodBallCnt, c.balls);
        EXPECT_EQ(static_cast<int>(bowler()->BowlerObject->OverCount), c.bowlerOvers);
        EXPECT_EQ(bowler()->BowlerObject->goodBallsThrown, c.bowlerBalls);
        EXPECT_EQ(bowler()->BowlerObject->BowlerRuns, match->CurrentMatchRuns - 10) << "the last ball's runs";
    }
}

TEST_F(ResultRulesTest, TheFirstInningsEndsWithTheOversOrTenWickets) {
    struct Case {
        int overs, wickets;
        bool ends;
    };
    // Either limit is enough by itself: five overs with three wickets down, or ten wickets after
    // two overs. Four overs and nine wickets are one short of both, and the innings goes on.
    for (const Case c : {Case{5, 3, true}, Case{2, 10, true}, Case{4, 9, false}}) {
        // Combines the two figures into one number that names the row in a failure, such as 503,
        // 210 or 409.
        SCOPED_TRACE(c.overs * 100 + c.wickets);
        SetUpMatch(Kind::Full, true);
        match->currentState = INGAME_STATES::SHOW_PITCH;
        match->NoOfOversDone = c.overs;
        match->WicketCount = c.wickets;
        match->CurrentMatchRuns = 500;  // no target in the first innings
        match->CheckGameStatus();
        EXPECT_EQ(match->currentState == INGAME_STATES::INNING_END, c.ends);
        EXPECT_EQ(GameStates::currentState == GAME_STATE::INNINGS_END, c.ends);
        // The end of the first innings changes the states but must not mark the match as finished.
        EXPECT_FALSE(match->MatchEnd);
    }
}

TEST_F(ResultRulesTest, TheInningsChangeSetsTheTargetAndSwapsTheSides) {
    SetUpMatch(Kind::Full, true);
    bindPlayers();
    // The figures and flags are given non-default values before the change, since a reset could
    // not be told from a value that was zero all along.
    match->CurrentMatchRuns = 119;
    match->WicketCount = 6;
    match->NoOfOversDone = 5;
    match->NoOfBallsThrown = 3;
    match->TotalGameExtras = 4;
    match->RunRate = 7.5f;
    match->BallsTypeList = {BALL_TYPE::GOOD_BALL};
    match->use_Power_FireBall = true;
    batsman()->isBatsManOut = true;
    prefs().setInt("QisBatsManOutSET", 1);

    match->SetInningEndVariables();
    EXPECT_TRUE(match->inningChange);
    // The chasing side has to beat 119, so the target is 119 + 1 = 120. It must be taken from the
    // score before that score is cleared.
    EXPECT_EQ(match->TargetRuns, 120);
    EXPECT_EQ(match->CurrentMatchRuns, 0);
    EXPECT_FALSE(match->isPlayerBatting);
    // The batting side is held in the match and in the stored preferences, and both have to change
    // over.
    EXPECT_EQ(prefs().getInt("QisPlayerBatting"), 0);
    for (int counter : {match->WicketCount, match->NoOfOversDone, match->NoOfBallsThrown, match->TotalGameExtras}) {
        EXPECT_EQ(counter, 0);
    }
    EXPECT_FLOAT_EQ(match->RunRate, 0.0f);
    EXPECT_TRUE(match->BallsTypeList.empty());
    EXPECT_FALSE(match->use_Power_FireBall);
    // The dismissal is kept twice as well, on the batsman and under a stored key. Leaving either
    // one set would carry an old wicket into the new innings.
    EXPECT_FALSE(batsman()->isBatsManOut);
    EXPECT_EQ(prefs().getInt("QisBatsManOutSET"), 0);
    // The change of innings clears the bowler's record, so a bowler has to be chosen before his
    // figures are read again.
    EXPECT_EQ(bowler()->BowlerObject, nullptr);
    EXPECT_TRUE(match->OpponentBatsMan_RH->activeSelf());
    EXPECT_FALSE(match->playerBatsMan_RH->activeSelf());
    EXPECT_EQ(match->currentState, INGAME_STATES::START_BATSMAN_SELECT_SCREEN);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::START_BATSMAN_SELECT_SCREEN);

    // The chase then ends on the target.
    match->CurrentMatchRuns = 120;
    // Three of the five overs are done and no wicket has fallen, so the runs alone end the chase.
    match->NoOfOversDone = 3;
    match->CheckGameStatus();
    EXPECT_TRUE(match->MatchEnd);
    EXPECT_FALSE(match->isPlayerTeamWin) << "the computer chased it down";
}

TEST_F(ResultRulesTest, PowerUpsLastOneBall) {
    SetUpMatch(Kind::BattingOnly, true);
    match->use_Power_SpringBat = match->use_Power_VampireBatsMan = match->use_Power_BatMadUmpire = true;
    match->use_Power_FireBall = match->use_Power_SpeedBall = match->use_Power_BallMadUmpire = true;
    // Unlike the six flags above, this one has to survive the reset, so resetPowerUps() must not
    // clear every use_Power flag.
    match->use_Power_JumpToSemiFinal = true;
    match->resetPowerUps();
    for (bool on : {match->use_Power_SpringBat, match->use_Power_VampireBatsMan, match->use_Power_BatMadUmpire,
                    match->use_Power_FireBall, match->use_Power_SpeedBall, match->use_Power_BallMadUmpire}) {
        EXPECT_FALSE(on);
    }
    EXPECT_TRUE(match->use_Power_JumpToSemiFinal);
}

}  // namespace

namespace {

// The weekly decision: a batting user short of the target when the overs or
// the wickets run out has lost; one run short is a tie; there is no win test
// and no guard, so a second call decides again from the figures then.
TEST_F(ResultRulesTest, TheWeeklyDecisionHasALossAndATieButNoWin) {
    struct Case {
        const char* name;
        int target, runs, overs, wickets;
        // winBefore is the flag's value before the call; win and draw are expected afterwards.
        bool winBefore, win, draw;
    };
    // The losing rows start with the win flag set, so a false afterwards proves that the call
    // wrote it. With 160 of 150 neither the loss nor the tie applies, and the flag keeps its
    // earlier value, false in one row and true in the other.
    const std::vector<Case> cases = {
        {"short when the overs end: lost", 150, 100, 5, 3, true, false, false},
        {"all out short: lost", 150, 100, 2, 10, true, false, false},
        {"one short: tie", 150, 149, 5, 4, true, false, true},
        {"past the target: no win test, the result stays", 150, 160, 5, 4, false, false, false},
        {"past the target, already a win", 150, 160, 5, 4, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpMatch(Kind::BattingOnly, true);
        match->isPlayerBatting = true;
        figures(c.target, c.runs, c.overs, c.wickets);
        // Set after the match is built and before the decision, as the rows past the target check
        // that this very value comes through.
        match->isPlayerTeamWin = c.winBefore;
        match->CheckForWeekly();
        EXPECT_EQ(match->isPlayerTeamWin, c.win);
        EXPECT_EQ(match->isMatchDraw, c.draw);
        EXPECT_EQ(gm->isPlayerTeamWin, c.win);
        EXPECT_EQ(gm->CurrentMatchRuns, c.runs);
        // Both states move to the decision even in the rows where the result flag is left alone.
        EXPECT_EQ(GameStates::currentState, GAME_STATE::GAME_DECISION);
        EXPECT_EQ(match->currentState, INGAME_STATES::MATCH_END);
    }
    // No guard: the figures of a second call are decided and copied again.
    match->MatchEnd = true;
    // The last row left 160 runs against a target of 150. Now 149 is one short, so the second call
    // must find a tie and copy the new score although MatchEnd is already true.
    match->CurrentMatchRuns = 149;
    match->CheckForWeekly();
    EXPECT_TRUE(match->isMatchDraw);
    EXPECT_EQ(gm->CurrentMatchRuns, 149);
}

}  // namespace
