// Over, innings and result rules.
#include <cmath>

#include "field/Effects.h"
#include "match/InGamecontroller.h"
#include "online/PluginManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/PrefStore.h"
#include "progression/Achievement.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"

namespace {

// Does nothing when no Achievement instance exists, so the rules below can call it without
// checking.
void unlock(ACHIEVEMENTS id) {
    if (Achievement* a = Achievement::SharedInstance()) a->UnLock(id);
}

// Recounts the over's deliveries into the good balls and extras, with the
// bowler's balls and runs. True when a sixth good ball completes the over
// (and `mayEnd`); nothing after that ball is counted.
bool countOver(InGamecontroller& m, const BowlerScript* actor, bool mayEnd) {
    Player_Details* bowler = actor != nullptr ? actor->BowlerObject.get() : nullptr;
    // Both counts restart from zero and are rebuilt from the list, so calling this again for the
    // same ball does not add it twice.
    m.goodBallCnt = 0;
    m.OverExtras = 0;
    // The bowler is charged with all that the team has added in this over. With 12 runs against
    // him at its start and the team going from 40 to 47, he stands at 12 + 47 - 40 = 19.
    if (bowler != nullptr) bowler->BowlerRuns = actor->bowlerRunsAtStartOfOver + m.CurrentMatchRuns - m.RunsAtStartOfOver;
    for (BALL_TYPE ball : m.BallsTypeList) {
        // Any delivery that is not a good ball is an extra and does not bring the over closer to
        // its end.
        if (ball != BALL_TYPE::GOOD_BALL) {
            m.OverExtras += 1;
            continue;
        }
        m.goodBallCnt += 1;
        if (bowler != nullptr) bowler->goodBallsThrown = m.goodBallCnt;
        // With mayEnd false the sixth ball is counted but the over stays open and the list is
        // kept, so a later call can still complete it.
        if (m.goodBallCnt == 6 && mayEnd) return true;
    }
    return false;
}

// The completed over on the scoreboard: one over more, its deliveries gone,
// the bowler's over counted.
void closeOver(InGamecontroller& m, Player_Details* bowler) {
    m.NoOfOversDone += 1;
    m.BallsTypeList.clear();
    m.NoOfBallsThrown = 0;
    // Those six balls now belong to NoOfOversDone. Leaving them here would count them twice in
    // sums such as goodBallCnt + 6 * NoOfOversDone.
    m.goodBallCnt = 0;
    // The team's over is closed even when no bowler is set.
    if (bowler != nullptr) {
        bowler->goodBallsThrown = 0;
        bowler->OverCount += 1;
    }
}

// An innings that ends on a decision mid-ball never reaches the next ball's
// over count, so its last ball would be missing from the overs and from the
// bowler's figures: it is counted as the over count does. Counting again
// changes nothing.
void bookLastBall(InGamecontroller& m) {
    BowlerScript* actor = BowlerScript::SharedInstance();
    // With five good balls in the list only goodBallCnt changes; with six the over closes as well.
    // Closing empties the list, so a second call finds no ball to count.
    if (countOver(m, actor, true)) closeOver(m, actor != nullptr ? actor->BowlerObject.get() : nullptr);
}

}  // namespace

// Rebuilds the state of the over from BallsTypeList. If the over is complete it also settles
// maidens, achievements, the bowler's limit and the strike, then either asks for the next bowler
// or lets CheckGameStatus end the innings. The run rate is brought up to date last.
void InGamecontroller::setOverDetails() {
    GameManager* gm = GameManager::SharedInstance();
    BowlerScript* bowlerActor = BowlerScript::SharedInstance();
    BatsmanScript* batsman = BatsmanScript::SharedInstance();
    Player_Details* bowler = bowlerActor != nullptr ? bowlerActor->BowlerObject.get() : nullptr;

    goodBallCnt = 0;
    OverExtras = 0;
    if (gm != nullptr && !leavingMatch) {
        const bool quickChallenge = gm->isPlayingQuickChallenges;
        // Ordinary matches check achievements, and quick challenges 1 and 2 check their own goals.
        // Either check runs before the over can close, while the lists still hold its deliveries.
        if (!gm->isFunMode && !gm->isPlayingWeekly_Tournament && !gm->isPlayingZCT && !quickChallenge) {
            checkForAchievement();
        } else if (quickChallenge && gm->LeagueSelectedNo == 1) {
            isChallengesAchieved_1();
        } else if (quickChallenge && gm->LeagueSelectedNo == 2) {
            isChallengesAchieved_2();
        }
    }
    // The over may not end while the bowler is walking back or the match is being left; the balls
    // are still counted.
    if (countOver(*this, bowlerActor, currentState != INGAME_STATES::BOWLER_RETURN_BACK && !leavingMatch)) {
        // The over is complete.
        closeOver(*this, bowler);
        CheckPerBallRuns();
        // Tested after CheckPerBallRuns. If isOneRun is set at this point, it is turned into the
        // over's result and cleared for the next over.
        if (isOneRun) {
            isOneRun = false;
            isSixBallOneRunEach = true;
            mvz::logInfo("isOneRunFalse");
        }
        // The sequences are kept per over, so none carries on into the next one.
        WicketSequenceList.clear();
        FourSequenceList.clear();
        SixSequenceList.clear();
        RunsSequenceList.clear();
        if (gm != nullptr) gm->OverChange = true;

        // A maiden means that the team total did not move during the over. An extra that adds a
        // run spoils it, while a wicket does not.
        if (RunsAtStartOfOver == CurrentMatchRuns) {
            if (bowler != nullptr) bowler->Maidens += 1;
            if (!isPlayerBatting) {
                // Counts maidens in a row while the player's side bowls; the first, second and
                // third each unlock their own achievement.
                HatrickMaidenOvers += 1;
                if (HatrickMaidenOvers == 1) {
                    unlock(ACHIEVEMENTS::RAISE_TO_BALL);
                    // Uses the wickets of this over, so it has to come before HatrickCount is
                    // cleared below.
                    if (HatrickCount > 0) unlock(ACHIEVEMENTS::GOLDEN_OVER_BALL);
                } else if (HatrickMaidenOvers == 2) {
                    unlock(ACHIEVEMENTS::THE_BOWL_NATOR);
                } else if (HatrickMaidenOvers == 3) {
                    unlock(ACHIEVEMENTS::DOT_KING);
                }
            }
        } else {
            HatrickMaidenOvers = 0;
        }
        HatrickCount = 0;

        // OverCount goes up by exactly one per over, so comparing it for equality as a float is
        // exact. A bowler who reaches the limit is no longer available.
        if (bowler != nullptr && gm != nullptr && bowler->OverCount == static_cast<float>(gm->OverLimit)) {
            bowler->isBowlerAvailable = false;
        }
        if (batsman != nullptr) {
            // The ends change only if the last ball's run was completed, but isStrikeChanged is
            // set either way.
            if (batsman->isLastBallRunComplete) batsman->StrikeChange();
            batsman->isStrikeChanged = true;
        }

        const bool targetSet = inningChange || isBattingOnly || isBowlingOnly;
        const bool passedTarget = targetSet && CurrentMatchRuns > TargetRuns;
        const bool out = batsman != nullptr && batsman->isBatsManOut;
        // A new bowler is asked for only if the innings goes on: overs and wickets are left, the
        // target has not been passed and no batsman is out at this moment.
        if (NoOfOversDone < TotalOversToPlay && WicketCount < 10 && !passedTarget && !out && gm != nullptr) {
            gm->selectBowler = true;
            stopFrontEndDelays(gm);
            if (gm->isFunMode) {
                // Fun mode takes the bowler at index 0 directly and skips the selection screen.
                gm->BowlerIndex = 0;
                if (bowlerActor != nullptr) bowlerActor->SetBowlerDetailsObject();
            } else {
                // The game state and the in-game state are separate and have to move to the
                // selection screen together.
                GameStates::SetCurrent_State_TO(GAME_STATE::BOWLER_SELECT_SCREEN);
                setCurrentInGameStateTo(INGAME_STATES::BOWLER_SELECT_SCREEN);
            }
        }
        // Skipped when the innings has already ended, so its end is not handled a second time.
        if (currentState != INGAME_STATES::INNING_END) CheckGameStatus();
        if (NoOfOversDone % 3 != 0) {
            if (PluginManager* plugins = PluginManager::SharedInstance()) plugins->ShowInterstitial();
        }
    }

    // Needs a ball in the current over, which also keeps the divisor above zero. With 45 runs
    // after 5 overs and 3 balls the rate is 45 / 33 * 6, about 8.18. Just after an over closes the
    // count is 0 and the last rate stands.
    if (goodBallCnt >= 1) {
        RunRate = static_cast<float>(static_cast<double>(CurrentMatchRuns) /
                                     static_cast<double>(goodBallCnt + 6 * NoOfOversDone) * 6.0);
    }
}

// Stores the two figures behind the required rate, not the rate itself. For a target of 150 at 120
// runs, with 17 of 20 overs and 2 balls gone, it gives 30 runs and 6 * 3 - 2 = 16 balls.
void InGamecontroller::CalculateRequiredRunRate() {
    runsRequireToWin = TargetRuns - CurrentMatchRuns;
    ballsRemaining = 6 * (TotalOversToPlay - NoOfOversDone) - goodBallCnt;
}

// Decides whether the innings or the match is over. Fun mode never ends here, and a weekly match
// ends here only on the tenth wicket. A bat-and-bowl match ends its first innings or its chase,
// and a single-innings match ends as a chase does.
void InGamecontroller::CheckGameStatus() {
    GameManager* gm = GameManager::SharedInstance();
    if (gm != nullptr && gm->isFunMode) return;
    if (gm != nullptr && gm->isPlayingWeekly_Tournament) {
        if (WicketCount >= 10) CheckGameDecision();
        return;
    }
    // Given for bowling the opponents out for 10 to 20 runs, both included.
    if (!isPlayerBatting && WicketCount >= 10 && CurrentMatchRuns >= 10 && CurrentMatchRuns <= 20) {
        unlock(ACHIEVEMENTS::NUKER);
    }
    // A chase ends when the overs are used up, ten wickets have fallen or the target is reached.
    const bool chaseOver = NoOfOversDone == TotalOversToPlay || WicketCount >= 10 || CurrentMatchRuns >= TargetRuns;
    if (isBattingBowling) {
        if (inningChange) {
            if (chaseOver) CheckGameDecision();
        } else if (NoOfOversDone == TotalOversToPlay || WicketCount >= 10) {
            // The first innings does not pass through CheckGameDecision, which books the last ball
            // for the other endings, so it is done here.
            bookLastBall(*this);
            if (Effects* effects = Effects::SharedInstance()) effects->DisplayEffect(EFFECTS::NONE);
            GameStates::SetCurrent_State_TO(GAME_STATE::INNINGS_END);
            setCurrentInGameStateTo(INGAME_STATES::INNING_END);
        }
        return;
    }
    if ((isBattingOnly || isBowlingOnly) && chaseOver) {
        // Must be read before CheckGameDecision sets MatchEnd. It lets the challenge stars load
        // only on the call that decides the match.
        const bool decidedNow = !MatchEnd;
        CheckGameDecision();
        if (decidedNow && gm != nullptr && gm->isPlayingQuickChallenges) {
            Load_Star_For_Subchallenges();
            gm->ballsRemaining = ballsRemaining - 1;
        }
    }
}

// Settles the result once; MatchEnd turns away later calls. If neither side's conditions are met,
// isPlayerTeamWin keeps the value it had before.
void InGamecontroller::CheckGameDecision() {
    if (MatchEnd) return;
    MatchEnd = true;
    // Comes before the comparisons because booking the ball can complete the over and bring
    // NoOfOversDone up to TotalOversToPlay.
    bookLastBall(*this);
    GameManager* gm = GameManager::SharedInstance();
    if (isPlayerBatting) {
        if (CurrentMatchRuns >= TargetRuns && NoOfOversDone <= TotalOversToPlay && WicketCount <= 10) {
            isPlayerTeamWin = !(gm != nullptr && gm->isPlayingZCT);
        } else if (CurrentMatchRuns < TargetRuns && (NoOfOversDone >= TotalOversToPlay || WicketCount >= 10)) {
            isPlayerTeamWin = false;
        }
    } else if (CurrentMatchRuns < TargetRuns && (NoOfOversDone == TotalOversToPlay || WicketCount >= 10)) {
        isPlayerTeamWin = true;
    }
    finishMatch();
}

// Shared end of the match for CheckGameDecision and CheckForWeekly. The flags are settled first,
// then copied to the GameManager, and only then do both states change.
void InGamecontroller::finishMatch() {
    // The target is one more than the first innings, so one run short of it means level scores:
    // after 120 the target is 121, and a reply of 120 is a draw. This overrides a win set by the
    // caller.
    if (TargetRuns == CurrentMatchRuns + 1) {
        isPlayerTeamWin = false;
        isMatchDraw = true;
    } else {
        isMatchDraw = false;
    }
    copyResultToGameManager(true);
    GameStates::SetCurrent_State_TO(GAME_STATE::GAME_DECISION);
    setCurrentInGameStateTo(INGAME_STATES::MATCH_END);
}

// Marks a loss if the player's chase ran out of overs or wickets, then finishes the match whatever
// the score.
void InGamecontroller::CheckForWeekly() {
    if (isPlayerBatting && CurrentMatchRuns < TargetRuns && (NoOfOversDone >= TotalOversToPlay || WicketCount >= 10)) {
        isPlayerTeamWin = false;
    }
    finishMatch();
}

// Prepares the second innings: swaps the sides, sets the target and clears the first innings'
// figures. It must run once per break, since a second call would swap the sides back and set the
// target to 1.
void InGamecontroller::SetInningEndVariables() {
    GameManager* gm = GameManager::SharedInstance();
    mvz::PrefStore& p = mvz::prefs();
    inningChange = true;
    // The new side is the opposite of the saved one and is saved again at once.
    isPlayerBatting = p.getInt(DataPrefix + "isPlayerBatting") == 0;
    p.setInt(DataPrefix + "isPlayerBatting", isPlayerBatting ? 1 : 0);

    // The players of the first innings are released, as the other side now bats and bowls.
    if (BowlerScript* bowler = BowlerScript::SharedInstance()) bowler->BowlerObject.reset();
    BatsmanScript* batsman = BatsmanScript::SharedInstance();
    if (batsman != nullptr) {
        batsman->BatsmanObject.reset();
        batsman->RunnerObject.reset();
    }
    resetPowerUps();
    if (batsman != nullptr) batsman->isBatsManOut = false;
    // The saved copy is cleared along with the member, so the two agree.
    p.setInt(batsManOutKey(), 0);

    RunRate = 0.0f;
    THE_DESOLATOR_overWicketCount = THE_WRECKING_BALL_overWicketCount = HatrickCount = 0;
    FourHatrickCount = SixHatrickCount = Temp4sHattrik = Temp6sHattrik = 0;
    OverExtras = WicketCount = NoOfOversDone = TotalGameExtras = NoOfBallsThrown = goodBallCnt = 0;
    fourHitCount_serialHitter = fourHitCount_BoundaryBlaster = sixHitCount_POWER_HITTER = sixHitCount_ThunderBlade = 0;

    // Taken before CurrentMatchRuns is cleared below: 120 runs set a target of 121.
    TargetRuns = CurrentMatchRuns + 1;
    BallsTypeList.clear();
    WicketSequenceList.clear();
    FourSequenceList.clear();
    SixSequenceList.clear();
    RunsSequenceList.clear();
    CurrentMatchRuns = 0;
    isLeftSideBowler = true;

    // The kits read the side from the key just written.
    setTeamTextures();
    ActivateBatsMen();

    isStartPlayingFunMode = false;
    isDisplayHud = false;
    Check_RAISE_TO_BAT = Check_QUICK_HITTER = Check_RUN_MACHINE = Check_BRAXTOR = true;
    if (gm != nullptr) {
        gm->selectBatsman = true;
        // The back view needs the player to be batting and a cameraCount other than 0.
        gm->isBackview = isPlayerBatting && gm->cameraCount != 0;
    }
    // Each tutorial is shown as long as its saved key is 0.
    showBowlingTutorial = p.getInt("showBowlingTutorial") == 0;
    showBattingtutorial = p.getInt("showBattingtutorial") == 0;
    showFunModeTutorial = p.getInt("showFunModeTutorial") == 0;
    setCurrentInGameStateTo(INGAME_STATES::START_BATSMAN_SELECT_SCREEN);
}

// Clears the match effects only; what the player owns in the Store is not touched.
void InGamecontroller::resetPowerUps() {
    use_Power_BatMadUmpire = false;
    use_Power_VampireBatsMan = false;
    use_Power_SpringBat = false;
    use_Power_BallMadUmpire = false;
    use_Power_FireBall = false;
    use_Power_SpeedBall = false;
}

// Picks a reward from a table of three difficulties by three run-rate bands. A rate of exactly 5
// is in the lowest band and exactly 10 in the middle one. Difficulty 1 with a rate of 7.5 gives 3
// * 1 + 1, entry 4.
void InGamecontroller::calculateCoinsEarned() {
    // A rate that is not a number fails both comparisons and would otherwise land in the top band.
    if (std::isnan(RunRate)) return;
    const int band = RunRate <= 5.0f ? 0 : (RunRate <= 10.0f ? 1 : 2);
    const int difficulty = mvz::prefs().getInt("DifficultyIndex");
    const int index = 3 * difficulty + band;
    // A saved difficulty outside 0 to 2 would point beyond the table, so it earns nothing.
    if (index < 0 || index >= 9) return;
    if (GameManager* gm = GameManager::SharedInstance()) gm->updateTotalcoinsEarned(kCoinRewards[index]);
}

// Sets the difficulty from the saved level: below 6 gives 0, 6 to 10 gives 1 and 11 to 15 gives 2.
// Above 15 the stored index stays as it is.
void InGamecontroller::SetDifficulty() {
    // Called before Total_level is read, so any change it makes to the level counts here.
    if (GameManager* gm = GameManager::SharedInstance()) gm->SetGameLevel();
    const int level = mvz::prefs().getInt("Total_level");
    if (level < 6) {
        mvz::prefs().setInt("DifficultyIndex", 0);
    } else if (level < 11) {
        mvz::prefs().setInt("DifficultyIndex", 1);
    } else if (level <= 15) {
        mvz::prefs().setInt("DifficultyIndex", 2);
    }
}

// Draws a random rate for the difficulty and multiplies it by oversFactor. The fraction is
// dropped: a rate of 7.5 with a factor of 5 gives 37.
void InGamecontroller::DrawTargetRuns(int oversFactor) {
    int d = mvz::prefs().getInt("DifficultyIndex");
    // An index outside the table falls back to its first row, so there is always a target.
    if (d < 0 || d > 2) d = 0;
    const float r = mvz::rng().value(kTargetRates[d][0], kTargetRates[d][1] + 1.0f);
    TargetRuns = static_cast<int>(r * static_cast<float>(oversFactor));
}
