/*
 * Tests that a saved match can be picked up again after its scene is left. A match is given known
 * scores, the main menu scene is loaded so that the match gets saved, and a second start with the
 * in-game flag set restores it. Between those two steps the tests edit single stored keys, so they
 * can check a plain resume, a missing target, the out test for either side and damaged values.
 * Such edits have to come after the save, which would otherwise write over them.
 */
#include <string>
#include <vector>

#include "tests/match/MatchFixture.h"

namespace {

// Holds the two halves of a resume, playAndLeave() and resume(), apart so that a test can alter
// the stored snapshot in between. The ASSERTs inside playAndLeave() end only that helper when they
// fail; the calling test carries on.
class ResumeTest : public MatchTest {
protected:
    // A quick match played into its third over, then saved as a scene change does.
    void playAndLeave() {
        setQuickMatch(Kind::BattingOnly, true, 5);
        ASSERT_NE(start(), nullptr);
        bindPlayers();
        match->TargetRuns = 44;
        match->CurrentMatchRuns = 23;
        match->WicketCount = 2;
        match->NoOfOversDone = 2;
        match->TotalGameExtras = 3;
        // A rate that does not fit the score, so that a resumed match can show whether the save
        // recalculated it.
        match->RunRate = 7.25f;
        match->BallsTypeList = {BALL_TYPE::GOOD_BALL, BALL_TYPE::NO_BALL, BALL_TYPE::GOOD_BALL};
        // Counts the no-ball too, so it equals the length of the list above.
        match->NoOfBallsThrown = 3;
        // The game-wide object's half of the snapshot.
        prefs().setInt("QplayerTeamIndexSET", 0);
        prefs().setInt("QopponentTeamIndexSET", 1);
        prefs().setInt("QGroundIndexSET", 1);
        prefs().setInt("QBatsmanIndexSET", 3);
        prefs().setInt("QRunnerIndexSET", 4);
        prefs().setInt("QBowlerIndexSET", 9);
        // Leaving the scene saves the match.
        ASSERT_TRUE(mvz::engine().loadSceneImmediate("MainMenu"));
        // The old controller has to be gone, or the values checked after a resume could be its own
        // rather than restored ones.
        ASSERT_EQ(InGamecontroller::SharedInstance(), nullptr);
    }

    InGamecontroller* resume() {
        gm->IngameFlag = true;
        return start();
    }
};

TEST_F(ResumeTest, ASavedQuickMatchComesBackAfterTheSceneIsLeft) {
    playAndLeave();
    gm->PlayerTeam = gm->GetTeamInfo(0);
    gm->OpponentTeam = gm->GetTeamInfo(1);
    ASSERT_NE(resume(), nullptr);

    EXPECT_TRUE(match->isBattingOnly);
    EXPECT_TRUE(match->isPlayerBatting);
    EXPECT_EQ(match->TotalOversToPlay, 5);
    EXPECT_EQ(match->TargetRuns, 44);
    EXPECT_EQ(match->CurrentMatchRuns, 23);
    EXPECT_EQ(match->WicketCount, 2);
    EXPECT_EQ(match->NoOfOversDone, 2);
    EXPECT_EQ(match->TotalGameExtras, 3);
    EXPECT_EQ(match->NoOfBallsThrown, 3);
    // playAndLeave() sets neither this count nor the extras below. They follow from the ball list:
    // good, no-ball, good gives 2 legal balls and 1 extra. With two overs done that makes 2 x 6 +
    // 2 = 14 legal balls.
    EXPECT_EQ(match->goodBallCnt, 2);
    EXPECT_EQ(match->OverExtras, 1);
    // The save on leaving recounted the over: 23 runs off 14 legal balls.
    EXPECT_FLOAT_EQ(match->RunRate, 23.0f / 14.0f * 6.0f);
    EXPECT_FLOAT_EQ(prefs().getFloat("QRunRateSET"), match->RunRate);
    EXPECT_EQ(match->BallsTypeList,
              (std::vector<BALL_TYPE>{BALL_TYPE::GOOD_BALL, BALL_TYPE::NO_BALL, BALL_TYPE::GOOD_BALL}));
    EXPECT_EQ(gm->BatsManIndex, 3);
    EXPECT_EQ(gm->RunnerIndex, 4);
    EXPECT_EQ(gm->BowlerIndex, 9);
    EXPECT_EQ(mvz::engine().findGameObjectsWithTag("Stadium").size(), 1u) << "one ground";
    // The resume entry bound the players and put the match on the pitch.
    EXPECT_EQ(match->currentState, INGAME_STATES::SHOW_PITCH);
    ASSERT_NE(batsman()->BatsmanObject, nullptr);
    EXPECT_EQ(batsman()->BatsmanObject->PlayerId, 3);
    ASSERT_NE(bowler()->BowlerObject, nullptr);
    EXPECT_EQ(bowler()->BowlerObject->PlayerId, 9);
}

TEST_F(ResumeTest, ASavedMatchWithoutATargetDrawsAndStoresOne) {
    playAndLeave();
    // The save on leaving stored 44, so the zero can only be put in now.
    prefs().setInt("QTargetRunsSET", 0);
    prefs().setInt("DifficultyIndex", 0);
    prefs().setInt("Total_level", 1);
    ASSERT_NE(resume(), nullptr);
    EXPECT_GE(match->TargetRuns, 37);  // 7.4 x 5
    // 9.5 x 5 is 47.5, so 47 is the highest whole target in range.
    EXPECT_LE(match->TargetRuns, 47);  // 9.5 x 5
    EXPECT_EQ(prefs().getInt("QTargetRuns"), match->TargetRuns);
    EXPECT_EQ(prefs().getInt("QTargetRunsSET"), match->TargetRuns);
}

// The out test reads the side batting now, also while the computer bats.
TEST_F(ResumeTest, TheStrikerOutTestReadsTheBattingSide) {
    struct Case {
        bool playerBatting, playerRecordOut, opponentRecordOut, toBatsmanChoice;
    };
    // Index 3 is the saved striker. The second case is the telling one: the computer bats and only
    // the player's own number 3 is out, so the match must go on without a batsman choice.
    for (const Case c : {Case{true, true, false, true}, Case{false, true, false, false}, Case{false, false, true, true}}) {
        // Labels the rounds 11, 01 and 00, which tells the three cases apart.
        SCOPED_TRACE(std::to_string(c.playerBatting) + std::to_string(c.playerRecordOut));
        playAndLeave();
        // The match was saved with the player batting, so the side is switched in the store. The
        // three keys are changed together to keep them in agreement.
        prefs().setInt("QisPlayerBattingSET", c.playerBatting ? 1 : 0);
        prefs().setInt("QisBowlingOnlySET", c.playerBatting ? 0 : 1);
        prefs().setInt("QisBattingOnlySET", c.playerBatting ? 1 : 0);
        gm->PlayerTeam = gm->GetTeamInfo(0);
        gm->OpponentTeam = gm->GetTeamInfo(1);
        // Both records are assigned in every round, so no out flag carries over from the round
        // before.
        gm->PlayerTeam[3]->isOut = c.playerRecordOut;
        gm->OpponentTeam[3]->isOut = c.opponentRecordOut;
        // Starting from INGAME means that a batsman screen found below was opened by the resume.
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        ASSERT_NE(resume(), nullptr);
        // The next-batsman screen is shown, or the match goes on at the pitch.
        EXPECT_EQ(GameStates::currentState == GAME_STATE::BATSMAN_SELECT_SCREEN, c.toBatsmanChoice);
        EXPECT_EQ(match->currentState,
                  c.toBatsmanChoice ? INGAME_STATES::BATSMAN_SELECT_SCREEN : INGAME_STATES::SHOW_PITCH);
        ASSERT_TRUE(mvz::engine().loadSceneImmediate("MainMenu"));
    }
}

TEST_F(ResumeTest, ADamagedSnapshotIsRefusedAndTheMatchStartsAfresh) {
    struct Case {
        const char* key;
        int value;
    };
    // Each round damages one key of an otherwise good snapshot, so a refusal can be put down to
    // that key. The snapshot holds three balls, which makes both counts wrong, and the key ending
    // in 1 is the second ball's type.
    const std::vector<Case> cases = {
        {"QBallsTypeList.Count", 2000000000}, {"QBallsTypeList.Count", -1}, {"QBallsTypeList.ToString()1", 7},
        {"QplayerTeamIndexSET", 8},           {"QopponentTeamIndexSET", -2}, {"QGroundIndexSET", 3},
        {"QBatsmanIndexSET", 11},             {"QBowlerIndexSET", -1},       {"QWicketCountSET", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        playAndLeave();
        prefs().setInt(c.key, c.value);
        // Cleared after the save, so a refusal found below was logged by the resume.
        mvz::logger().clearCapture();
        ASSERT_NE(resume(), nullptr);
        bool logged = false;
        for (const std::string& line : mvz::logger().capturedTexts()) {
            // Searching backwards from position 0 can only match at the start of the line, so this
            // is a prefix test.
            logged = logged || line.rfind("Saved match refused", 0) == 0;
        }
        EXPECT_TRUE(logged);
        // resume() set this flag to true, so false shows that the refusal cleared it.
        EXPECT_FALSE(gm->IngameFlag);
        EXPECT_EQ(prefs().getInt("QisShowGameSaveDataPopup"), 0) << "the offer is withdrawn";
        // A fresh one-innings match: past the ground view, at the target.
        EXPECT_EQ(match->currentState, INGAME_STATES::TARGET_SCREEN);
        EXPECT_EQ(match->CurrentMatchRuns, 0);
        EXPECT_TRUE(match->BallsTypeList.empty());
        ASSERT_TRUE(mvz::engine().loadSceneImmediate("MainMenu"));
    }
}

}  // namespace
