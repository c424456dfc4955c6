// The achievement tests of a match: the per-delivery tests of the batting and
// the bowling side, the wicket hat-trick and the lifetime wicket counts.
#include "match/InGamecontroller.h"
#include "platform/store/PrefStore.h"
#include "progression/Achievement.h"
#include "shell/GameManager.h"

namespace {

void unlock(ACHIEVEMENTS id) {
    if (Achievement* a = Achievement::SharedInstance()) a->UnLock(id);
}

bool held(ACHIEVEMENTS id) { return Achievement::isUnLock(id); }

}  // namespace

int InGamecontroller::trailingOnes(const std::vector<int>& list) {
    int run = 0;
    for (auto it = list.rbegin(); it != list.rend() && *it == 1; ++it) ++run;
    return run;
}

int InGamecontroller::ballsBowled() const {
    // The over's legal balls as the recount finds them: the tests run before
    // it, while its own count still reads the over as empty.
    int good = 0;
    for (BALL_TYPE ball : BallsTypeList) {
        if (ball == BALL_TYPE::GOOD_BALL && good < 6) ++good;
    }
    return NoOfOversDone * 6 + good;
}

void InGamecontroller::checkForAchievement() {
    const int balls = ballsBowled();
    const int runs = CurrentMatchRuns;
    if (isPlayerBatting) {
        if (fourHitCount_serialHitter >= 3) {
            unlock(ACHIEVEMENTS::SERIAL_HITTER);
            fourHitCount_serialHitter = 0;
        }
        if (fourHitCount_BoundaryBlaster >= 6) {
            unlock(ACHIEVEMENTS::BOUNDARY_BLASTER);
            fourHitCount_BoundaryBlaster = 0;
        }
        if (sixHitCount_POWER_HITTER >= 3) {
            unlock(ACHIEVEMENTS::POWER_HITTER);
            sixHitCount_POWER_HITTER = 0;
        }
        if (sixHitCount_ThunderBlade >= 6) {
            unlock(ACHIEVEMENTS::THUNDER_BLADE);
            sixHitCount_ThunderBlade = 0;
        }
        if (Check_BALL_BLASTER && runs - Achievement_RunsAtStartOfOver_20 >= 20) {
            unlock(ACHIEVEMENTS::BALL_BLASTER);
            Check_BALL_BLASTER = false;
        }
        if (Check_GOLDEN_OVER_BAT && runs - Achievement_RunsAtStartOfOver_30 >= 30) {
            unlock(ACHIEVEMENTS::GOLDEN_OVER_BAT);
            Check_GOLDEN_OVER_BAT = false;
        }
        if (Check_RAISE_TO_BAT && balls <= 10 && runs >= 50) {
            unlock(ACHIEVEMENTS::RAISE_TO_BAT);
            Check_RAISE_TO_BAT = false;
        }
        if (balls <= 20 && Check_QUICK_HITTER && runs >= 50) {
            unlock(ACHIEVEMENTS::QUICK_HITTER);
            Check_QUICK_HITTER = false;
        }
        if (balls <= 40 && Check_RUN_MACHINE && runs >= 100) {
            unlock(ACHIEVEMENTS::RUN_MACHINE);
            Check_RUN_MACHINE = false;
        }
        if (balls <= 25 && Check_BRAXTOR && runs >= 100) {
            unlock(ACHIEVEMENTS::BRAXTOR);
            Check_BRAXTOR = false;
        }
        if (runs >= 500) {
            unlock(ACHIEVEMENTS::QUILLON);
            if (runs >= 2000) unlock(ACHIEVEMENTS::BLADE_MASTER);
        }
        if (held(ACHIEVEMENTS::THUNDER_BLADE) && held(ACHIEVEMENTS::RAISE_TO_BAT) && held(ACHIEVEMENTS::BRAXTOR) &&
            held(ACHIEVEMENTS::BLADE_MASTER)) {
            unlock(ACHIEVEMENTS::OMNIVAR);
        }
        return;
    }

    if (THE_DESOLATOR_overWicketCount >= 3) {
        unlock(ACHIEVEMENTS::THE_DESOLATOR);
        THE_DESOLATOR_overWicketCount = 0;
    }
    if (THE_WRECKING_BALL_overWicketCount >= 4) {
        unlock(ACHIEVEMENTS::THE_WRECKING_BALL);
        THE_WRECKING_BALL_overWicketCount = 0;
    }
    checkForHatrick();
    if (HatrickCount == 1 && Check_BATSMEN_DILEMMA) {
        unlock(ACHIEVEMENTS::BATSMEN_DILEMMA);
        Check_BATSMEN_DILEMMA = false;
    }
    if (HatrickCount == 2 && Check_BATSMEN_NIGHTMARE) {
        unlock(ACHIEVEMENTS::BATSMEN_NIGHTMARE);
        Check_BATSMEN_NIGHTMARE = false;
    }
    if (TournamentWicketCount >= 70 && !held(ACHIEVEMENTS::MASTER_OF_THE_BALL)) {
        unlock(ACHIEVEMENTS::MASTER_OF_THE_BALL);
    }
    if (TotalWicketCount >= 100) {
        if (!held(ACHIEVEMENTS::WICKET_SLAYER)) unlock(ACHIEVEMENTS::WICKET_SLAYER);
        if (TotalWicketCount >= 200) {
            if (!held(ACHIEVEMENTS::WICKET_MASTER)) unlock(ACHIEVEMENTS::WICKET_MASTER);
            if (TotalWicketCount >= 500 && !held(ACHIEVEMENTS::THE_GOLDEN_HAND)) {
                unlock(ACHIEVEMENTS::THE_GOLDEN_HAND);
            }
        }
    }
}

void InGamecontroller::checkForHatrick() { HatrickCount = trailingOnes(WicketSequenceList) / 3; }

void InGamecontroller::updateTournamentWicketCount() {
    const GameManager* gm = GameManager::SharedInstance();
    if (isPlayerBatting || gm == nullptr || !gm->isPlayingTournament) return;
    mvz::PrefStore& p = mvz::prefs();
    p.setInt("TournamentWicketCount", p.getInt("TournamentWicketCount") + 1);
    TournamentWicketCount = p.getInt("TournamentWicketCount");
}

void InGamecontroller::updateTotalWicketCount() {
    if (isPlayerBatting) return;
    mvz::PrefStore& p = mvz::prefs();
    p.setInt("TotalWicketCount", p.getInt("TotalWicketCount") + 1);
    TotalWicketCount = p.getInt("TotalWicketCount");
}
