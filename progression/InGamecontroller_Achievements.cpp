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

namespace {

using M = InGamecontroller;

// A test on a count of the over: passed at `at` or more, the count starts again.
struct CountTest {
    int M::*count;
    int at;
    ACHIEVEMENTS id;
};

// A test with an arm: passed while armed, the arm is cleared.
struct ArmedTest {
    bool M::*arm;
    bool (*passes)(const M& m, int balls);
    ACHIEVEMENTS id;
};

const CountTest kOverBoundaries[] = {
    {&M::fourHitCount_serialHitter, 3, ACHIEVEMENTS::SERIAL_HITTER},
    {&M::fourHitCount_BoundaryBlaster, 6, ACHIEVEMENTS::BOUNDARY_BLASTER},
    {&M::sixHitCount_POWER_HITTER, 3, ACHIEVEMENTS::POWER_HITTER},
    {&M::sixHitCount_ThunderBlade, 6, ACHIEVEMENTS::THUNDER_BLADE},
};

const ArmedTest kFastScoring[] = {
    {&M::Check_BALL_BLASTER, [](const M& m, int) { return m.CurrentMatchRuns - m.Achievement_RunsAtStartOfOver_20 >= 20; },
     ACHIEVEMENTS::BALL_BLASTER},
    {&M::Check_GOLDEN_OVER_BAT,
     [](const M& m, int) { return m.CurrentMatchRuns - m.Achievement_RunsAtStartOfOver_30 >= 30; },
     ACHIEVEMENTS::GOLDEN_OVER_BAT},
    {&M::Check_RAISE_TO_BAT, [](const M& m, int balls) { return balls <= 10 && m.CurrentMatchRuns >= 50; },
     ACHIEVEMENTS::RAISE_TO_BAT},
    {&M::Check_QUICK_HITTER, [](const M& m, int balls) { return balls <= 20 && m.CurrentMatchRuns >= 50; },
     ACHIEVEMENTS::QUICK_HITTER},
    {&M::Check_RUN_MACHINE, [](const M& m, int balls) { return balls <= 40 && m.CurrentMatchRuns >= 100; },
     ACHIEVEMENTS::RUN_MACHINE},
    {&M::Check_BRAXTOR, [](const M& m, int balls) { return balls <= 25 && m.CurrentMatchRuns >= 100; },
     ACHIEVEMENTS::BRAXTOR},
};

const CountTest kOverWickets[] = {
    {&M::THE_DESOLATOR_overWicketCount, 3, ACHIEVEMENTS::THE_DESOLATOR},
    {&M::THE_WRECKING_BALL_overWicketCount, 4, ACHIEVEMENTS::THE_WRECKING_BALL},
};

template <std::size_t N>
void runCountTests(M& m, const CountTest (&tests)[N]) {
    for (const CountTest& t : tests) {
        if (m.*t.count >= t.at) {
            unlock(t.id);
            m.*t.count = 0;
        }
    }
}

// A lifetime total's achievement, earned once it is reached.
void totalReached(int total, int at, ACHIEVEMENTS id) {
    if (total >= at && !held(id)) unlock(id);
}

}  // namespace

void InGamecontroller::checkForAchievement() {
    const int balls = ballsBowled();
    if (isPlayerBatting) {
        runCountTests(*this, kOverBoundaries);
        for (const ArmedTest& t : kFastScoring) {
            if (this->*t.arm && t.passes(*this, balls)) {
                unlock(t.id);
                this->*t.arm = false;
            }
        }
        if (CurrentMatchRuns >= 500) {
            unlock(ACHIEVEMENTS::QUILLON);
            if (CurrentMatchRuns >= 2000) unlock(ACHIEVEMENTS::BLADE_MASTER);
        }
        if (held(ACHIEVEMENTS::THUNDER_BLADE) && held(ACHIEVEMENTS::RAISE_TO_BAT) && held(ACHIEVEMENTS::BRAXTOR) &&
            held(ACHIEVEMENTS::BLADE_MASTER)) {
            unlock(ACHIEVEMENTS::OMNIVAR);
        }
        return;
    }

    runCountTests(*this, kOverWickets);
    checkForHatrick();
    if (HatrickCount == 1 && Check_BATSMEN_DILEMMA) {
        unlock(ACHIEVEMENTS::BATSMEN_DILEMMA);
        Check_BATSMEN_DILEMMA = false;
    }
    if (HatrickCount == 2 && Check_BATSMEN_NIGHTMARE) {
        unlock(ACHIEVEMENTS::BATSMEN_NIGHTMARE);
        Check_BATSMEN_NIGHTMARE = false;
    }
    totalReached(TournamentWicketCount, 70, ACHIEVEMENTS::MASTER_OF_THE_BALL);
    // The three lifetime totals are looked at in turn, each once the one before is reached.
    if (TotalWicketCount >= 100) {
        totalReached(TotalWicketCount, 100, ACHIEVEMENTS::WICKET_SLAYER);
        if (TotalWicketCount >= 200) {
            totalReached(TotalWicketCount, 200, ACHIEVEMENTS::WICKET_MASTER);
            totalReached(TotalWicketCount, 500, ACHIEVEMENTS::THE_GOLDEN_HAND);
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
