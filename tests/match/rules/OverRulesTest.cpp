/*
 * Bowls scripted deliveries at a five-over match and checks what the recount makes of them: overs,
 * extras, maidens, the bowler's figures and the run rate. The usual path is release(), which adds
 * a ball, followed by setOverDetails(), which recounts the deliveries of the current over and
 * closes it at six legal ones. Closing needs the match to be in SHOW_PITCH, so the fixture and
 * several loops set that state first. The remaining tests call one rule directly, such as the
 * required runs, the difficulty, the drawn target or the coin reward, after writing its inputs
 * into the match, the game manager or the stored preferences.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "tests/match/MatchFixture.h"

namespace {

using B = BALL_TYPE;
constexpr B G = B::GOOD_BALL;
constexpr B N = B::NO_BALL;
constexpr B W = B::WIDE_BALL;

class OverRulesTest : public MatchTest {
protected:
    // Order matters: the match has to exist before Init() and before its state is set. If build()
    // yields null, the fatal assertion ends SetUp and the framework skips the test body, so no
    // test runs on a null match.
    void SetUp() override {
        MatchTest::SetUp();
        setQuickMatch(Kind::Full, true, 5);
        ASSERT_NE(build(), nullptr);
        match->Init();
        bindPlayers();
        match->currentState = INGAME_STATES::SHOW_PITCH;
    }

    // Dereferences the bowler's current record without a null check, so a bowler has to be bound
    // when it is called.
    Player_Details& bowlerRecord() { return *bowler()->BowlerObject; }
};

// Each delivery is recounted as the entry to the next ball does.
TEST_F(OverRulesTest, DeliveriesAreCountedUntilTheSixthLegalBallEndsTheOver) {
    struct Case {
        const char* name;
        std::vector<B> balls;
        int overEndsAfter;  // delivery (1-based) whose recount ends the over
        // OverExtras just before the closing ball, or after the last ball when the over stays
        // open.
        int extrasBeforeEnd;
    };
    // In the second row the legal balls are deliveries 1, 3, 4, 6, 7 and 8, so the sixth legal one
    // is the eighth delivery, with two extras before it. An overEndsAfter of 0 means the over
    // stays open.
    const std::vector<Case> cases = {
        {"six legal balls", {G, G, G, G, G, G}, 6, 0},
        {"a wide and a no-ball: eight deliveries", {G, W, G, G, N, G, G, G}, 8, 2},
        {"extras only never end it", {W, W, N, N, W, N, W}, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one match, so the counters and the delivery list start again from zero.
        // The loop recognises the end of the over by NoOfOversDone becoming 1, which depends on
        // this reset.
        match->NoOfOversDone = 0;
        match->NoOfBallsThrown = 0;
        match->BallsTypeList.clear();
        int ended = 0;
        for (size_t i = 0; i < c.balls.size(); ++i) {
            // Read before the ball is released, so that on the closing delivery it still holds the
            // extras of the open over.
            const int extrasBefore = match->OverExtras;
            release(c.balls[i]);
            match->setOverDetails();
            // The second condition keeps the number of the first delivery that closed the over.
            if (match->NoOfOversDone == 1 && ended == 0) {
                ended = static_cast<int>(i) + 1;
                EXPECT_EQ(extrasBefore, c.extrasBeforeEnd);
                EXPECT_EQ(match->NoOfBallsThrown, 0);
                EXPECT_TRUE(match->BallsTypeList.empty());
                EXPECT_EQ(match->goodBallCnt, 0);
                EXPECT_TRUE(gm->OverChange);
            }
        }
        EXPECT_EQ(ended, c.overEndsAfter);
        // Seven extras leave the over open: both counters stand at 7, as wides and no-balls count
        // as thrown but not as legal balls.
        if (ended == 0) {
            EXPECT_EQ(match->OverExtras, c.extrasBeforeEnd);
            EXPECT_EQ(match->NoOfBallsThrown, static_cast<int>(c.balls.size()));
        }
        // A second recount of the same over counts nothing new.
        const int overs = match->NoOfOversDone;
        // Closing the over emptied the delivery list, so this call finds no six legal balls to
        // count. In the row of extras the list is still full but holds no legal ball.
        match->setOverDetails();
        EXPECT_EQ(match->NoOfOversDone, overs);
    }
}

TEST_F(OverRulesTest, TheSixthBallRecountedOnTheWayBackEndsTheOverOnlyAtThePitch) {
    // No recount happens between these balls, so the single call below has to find six legal balls
    // from the list at once.
    for (int i = 0; i < 6; ++i) release();
    match->currentState = INGAME_STATES::BOWLER_RETURN_BACK;
    match->setOverDetails();
    EXPECT_EQ(match->NoOfOversDone, 0);
    EXPECT_EQ(match->goodBallCnt, 6);
    // Nothing but the state changes between the two recounts, which shows that the state alone
    // held the over open at six balls.
    match->currentState = INGAME_STATES::SHOW_PITCH;
    match->setOverDetails();
    EXPECT_EQ(match->NoOfOversDone, 1);
}

TEST_F(OverRulesTest, MaidensCountOnlyOversWithoutARunOrAnExtra) {
    // The first over starts without SetBowlerDetailsObject(), so its starting score is set by
    // hand. A maiden is judged by the runs since that mark.
    match->RunsAtStartOfOver = match->CurrentMatchRuns;
    for (int i = 0; i < 6; ++i) {
        release();
        match->setOverDetails();
    }
    EXPECT_EQ(bowlerRecord().Maidens, 1);

    bowler()->SetBowlerDetailsObject();  // a new over from the same bowler
    // The second over has seven deliveries, the wide and six legal balls. It is completed, so the
    // over count reaches 2, while the maidens stay at 1.
    release(W);
    match->setOverDetails();
    for (int i = 0; i < 6; ++i) {
        release();
        match->setOverDetails();
    }
    EXPECT_EQ(bowlerRecord().Maidens, 1) << "the wide's run spoils the maiden";
    EXPECT_EQ(match->NoOfOversDone, 2);
}

TEST_F(OverRulesTest, ConsecutiveMaidensOfTheUsersBowlingAreCounted) {
    // The fixture starts with the user batting, so the side is switched before the streak is
    // counted.
    match->isPlayerBatting = false;
    for (int over = 0; over < 3; ++over) {
        bowler()->SetBowlerDetailsObject();
        for (int i = 0; i < 6; ++i) {
            release();
            match->setOverDetails();
        }
    }
    EXPECT_EQ(match->HatrickMaidenOvers, 3);
    bowler()->SetBowlerDetailsObject();
    for (int i = 0; i < 6; ++i) {
        release();
        // The run is added after the third ball is released but before its recount, so it belongs
        // to this over. One scoring over puts the streak back from 3 to 0 instead of just leaving
        // it unchanged.
        if (i == 2) match->CurrentMatchRuns += 1;
        match->setOverDetails();
    }
    EXPECT_EQ(match->HatrickMaidenOvers, 0);
}

TEST_F(OverRulesTest, ABowlerAtTheOverLimitCanNoLongerBeChosen) {
    // With a limit of 2, the record stays available after the first over and becomes unavailable
    // on completing the second, not one over later.
    gm->OverLimit = 2;
    for (int over = 1; over <= 2; ++over) {
        bowler()->SetBowlerDetailsObject();
        for (int i = 0; i < 6; ++i) {
            release();
            match->setOverDetails();
        }
        EXPECT_EQ(bowlerRecord().OverCount, static_cast<float>(over));
        EXPECT_EQ(bowlerRecord().isBowlerAvailable, over < 2);
    }
}

TEST_F(OverRulesTest, TheBowlersRunsAreThoseSinceHeTookTheBall) {
    // The figures carry over from earlier spells: 10 runs before, plus 47 - 40 = 7 since the
    // bowler took the ball, make 17. SetBowlerDetailsObject() must run while the score is still
    // 40, because it fixes the starting point.
    bowlerRecord().BowlerRuns = 10;
    match->CurrentMatchRuns = 40;
    bowler()->SetBowlerDetailsObject();
    match->CurrentMatchRuns = 47;
    release();
    match->setOverDetails();
    EXPECT_EQ(bowlerRecord().BowlerRuns, 17);
}

TEST_F(OverRulesTest, TheBowlerChoiceOpensAfterAnOverWhileTheInningsGoesOn) {
    struct Case {
        const char* name;
        bool chase;
        int runs, target, wickets, oversBefore;
        bool opens;
    };
    // Each row bowls one more over, so oversBefore 4 becomes 5, the full innings, and no choice
    // opens. In the chase, 60 of 60 still opens the choice and 61 does not. The first row has no
    // target that matters, as inningChange is false.
    const std::vector<Case> cases = {
        {"first innings, any total", false, 300, 0, 3, 0, true},
        {"first innings, last over", false, 10, 0, 0, 4, false},
        {"chase below the target", true, 40, 60, 2, 1, true},
        {"chase level with the target", true, 60, 60, 2, 1, true},
        {"chase past the target", true, 61, 60, 2, 1, false},
        {"ten wickets down", true, 10, 60, 10, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match->inningChange = c.chase;
        match->CurrentMatchRuns = c.runs;
        match->TargetRuns = c.target;
        match->WicketCount = c.wickets;
        match->NoOfOversDone = c.oversBefore;
        match->MatchEnd = true;  // keep the result out of this table
        // An earlier row that opened the choice left both states on the selection screen. They are
        // put back so that this row's over can close and its result is its own.
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        match->currentState = INGAME_STATES::SHOW_PITCH;
        bowler()->SetBowlerDetailsObject();
        for (int i = 0; i < 6; ++i) {
            release();
            match->setOverDetails();
        }
        // The game state and the match state must move together, so both are compared with the
        // same expectation, also in the rows where nothing opens.
        EXPECT_EQ(GameStates::currentState == GAME_STATE::BOWLER_SELECT_SCREEN, c.opens);
        EXPECT_EQ(match->currentState == INGAME_STATES::BOWLER_SELECT_SCREEN, c.opens);
    }
}

// Two overs and three balls are 15 legal balls, and 13 * 6 / 15 = 5.2. Four balls for 7 runs give
// 7 * 6 / 4 = 10.5, where whole-number division would give 10.
TEST_F(OverRulesTest, RunRateIsRunsPerSixLegalBallsInFloatingPoint) {
    match->CurrentMatchRuns = 13;
    match->NoOfOversDone = 2;
    for (int i = 0; i < 3; ++i) release();
    match->setOverDetails();
    EXPECT_FLOAT_EQ(match->RunRate, 5.2f);
    match->CurrentMatchRuns = 7;
    match->NoOfOversDone = 0;
    // The list is replaced directly, dropping the three balls released above, and NoOfBallsThrown
    // is set to its new length.
    match->BallsTypeList = {G, G, G, G};
    match->NoOfBallsThrown = 4;
    match->setOverDetails();
    EXPECT_FLOAT_EQ(match->RunRate, 10.5f);
}

// Runs needed are 50 - 31 = 19. Of the 5 * 6 = 30 balls, 3 * 6 + 4 = 22 are bowled, which leaves
// 8.
TEST_F(OverRulesTest, RequiredRunsAndBallsRemaining) {
    match->TargetRuns = 50;
    match->CurrentMatchRuns = 31;
    match->TotalOversToPlay = 5;
    match->NoOfOversDone = 3;
    match->goodBallCnt = 4;
    match->CalculateRequiredRunRate();
    EXPECT_EQ(match->runsRequireToWin, 19);
    EXPECT_EQ(match->ballsRemaining, 8);
}

TEST_F(OverRulesTest, DifficultyFollowsThePlayersLevel) {
    // The level (1 to 15) comes from the career runs, and is stored.
    struct Case {
        int runs, level, difficulty;
    };
    // A value outside the expected 0 to 2, so the first row passes only if the index is really
    // written.
    prefs().setInt("DifficultyIndex", 7);
    // Levels up to 5 give difficulty 0, levels 6 to 10 give 1 and levels from 11 give 2. The pairs
    // 499/500 and 1499/1500 sit on either side of those steps, and 90000 shows the level stopping
    // at 15.
    for (const Case c : {Case{0, 1, 0}, Case{499, 5, 0}, Case{500, 6, 1}, Case{1499, 10, 1}, Case{1500, 11, 2},
                         Case{2700, 15, 2}, Case{90000, 15, 2}}) {
        SCOPED_TRACE(c.runs);
        gm->Total_Runs = c.runs;
        match->SetDifficulty();
        EXPECT_EQ(prefs().getInt("Total_level"), c.level);
        EXPECT_EQ(prefs().getInt("DifficultyIndex"), c.difficulty);
    }
    prefs().setInt("DifficultyIndex", 1);
    prefs().setInt("Total_level", 40);
    gm->Total_Runs = 0;
    match->SetDifficulty();
    EXPECT_EQ(prefs().getInt("DifficultyIndex"), 0) << "a stored level above 15 is the runs' level again";
}

TEST_F(OverRulesTest, DrawnTargetsSpanTheRatePairOfTheDifficulty) {
    struct Case {
        int difficulty, overs;
        double draw;
        int target;
    };
    // The target is overs times the drawn rate with the fraction cut off: 2 * 7.4 = 14.8 becomes
    // 14. The other rows multiply out to whole numbers, and the last one checks a very large
    // number of overs.
    const std::vector<Case> cases = {
        {0, 2, 7.4, 14}, {0, 2, 9.5, 19}, {1, 5, 8.8, 44}, {1, 5, 11.0, 55}, {2, 3, 12.0, 36}, {2, 3, 19.0, 57},
        {1, 3000, 9.0, 27000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        prefs().setInt("DifficultyIndex", c.difficulty);
        mvz::rng().script({c.draw});
        match->DrawTargetRuns(c.overs);
        EXPECT_EQ(match->TargetRuns, c.target);
    }
    prefs().setInt("DifficultyIndex", 1);
    // These draws are not scripted. For five overs at difficulty 1 they must stay within 5 * 8.8 =
    // 44 and 5 * 11 = 55, both ends included.
    for (int i = 0; i < 200; ++i) {
        match->DrawTargetRuns(5);
        EXPECT_GE(match->TargetRuns, 44);
        EXPECT_LE(match->TargetRuns, 55);
    }
}

}  // namespace

namespace {

// An interstitial is asked for at an over's end unless the overs done are a
// multiple of three: after the 1st, 2nd, 4th and 5th, not the 3rd or 6th.
TEST_F(OverRulesTest, AnInterstitialFollowsEveryOverButTheThirdAndSixth) {
    // The request is observed through the captured log, so debug output is switched on before the
    // first over.
    mvz::logger().setDebugEnabled(true);
    match->MatchEnd = true;  // keep the result out of it
    for (const auto& [oversBefore, asked] : {std::pair{0, true}, std::pair{1, true}, std::pair{2, false},
                                             std::pair{3, true}, std::pair{5, false}}) {
        SCOPED_TRACE(oversBefore + 1);
        match->NoOfOversDone = oversBefore;
        match->currentState = INGAME_STATES::SHOW_PITCH;
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        // The count must be exactly one or zero, so requests logged by an earlier row are dropped
        // first.
        mvz::logger().clearCapture();
        for (int i = 0; i < 6; ++i) {
            release();
            match->setOverDetails();
        }
        // Without a closed over, the rows that expect no request would pass for the wrong reason.
        ASSERT_EQ(match->NoOfOversDone, oversBefore + 1);
        EXPECT_EQ(mvz::logger().countCaptured("PluginManager::ShowInterstitial"), asked ? 1u : 0u);
    }
}

// The coin reward of a batting performance: the run-rate band (up to 5, up to
// 10, above) picks the entry of the difficulty's row.
TEST_F(OverRulesTest, TheCoinRewardTakesTheRunRateBandOfTheDifficultysRow) {
    // The rates sit on both sides of each band edge. At difficulty 1, a rate of 5.0 still earns
    // 150, 5.01 earns 175, 10.0 earns 175 and 10.01 earns 200.
    const float rates[] = {0.0f, 5.0f, 5.01f, 10.0f, 10.01f};
    const int rewards[3][5] = {{75, 75, 100, 100, 125}, {150, 150, 175, 175, 200}, {300, 300, 350, 350, 400}};
    for (int d = 0; d < 3; ++d) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(std::to_string(d) + " at " + std::to_string(rates[i]));
            prefs().setInt("DifficultyIndex", d);
            match->RunRate = rates[i];
            // The stored total grows from row to row, so each reward is checked as a difference
            // from the total before the call.
            const int earned = prefs().getInt("TotalCoinsEarned");
            match->calculateCoinsEarned();
            EXPECT_EQ(match->CurrentCoinsEarned, rewards[d][i]);
            EXPECT_EQ(prefs().getInt("TotalCoinsEarned"), earned + rewards[d][i]);
        }
    }
    // A run rate that is not a number earns nothing.
    match->CurrentCoinsEarned = 0;
    // Comparisons of NaN with a band limit are false, so no band applies. The current reward was
    // set to zero first because the last row left it at 400.
    match->RunRate = std::nanf("");
    const int earned = prefs().getInt("TotalCoinsEarned");
    match->calculateCoinsEarned();
    EXPECT_EQ(match->CurrentCoinsEarned, 0);
    EXPECT_EQ(prefs().getInt("TotalCoinsEarned"), earned);
}

}  // namespace
