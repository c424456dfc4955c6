// The quick challenges' objectives: the round tables of the two ladders with
// objectives, the latched in-match flags, the boundary hat-tricks and the
// one-run-per-ball over they read, the star award at the end of a match and
// the slide of the objective plate.
#include <array>
#include <string>

#include "match/InGamecontroller.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "play/BatsmanScript.h"
#include "progression/QuickChallengeTargets.h"
#include "progression/SubChallenges_Unlock.h"
#include "shell/GameManager.h"
#include "shell/SwipeScrollableObjects2.h"

namespace {

// What a secondary objective asks for; `n` is its threshold.
enum class Goal {
    Fours,            // fours of the match >= n
    Sixes,            // sixes of the match >= n
    FourHattricks,    // hat-tricks of fours >= n
    SixHattricks,     // hat-tricks of sixes >= n
    Partnership,      // the current partnership >= n
    Batsman,          // the striker or the non-striker on n or more
    BothBatsmen,      // the striker and the non-striker both on n or more
    OverSixes,        // sixes of the current over >= n
    RunOver25,        // 25 runs in one over
    RunOver30,        // 30 runs in one over
    ThreeBatsmen25,   // three of the first four batsmen on exactly 25
    OneRunEachBall,   // an over of one run a ball at most
};

struct Objective {
    Goal goal;
    int n = 0;
};

struct Round {
    int limit;  // balls within which the target must be reached
    Objective first, second;
};

using G = Goal;

const std::array<Round, 15> kChallengeOne = {{
    {120, {G::Fours, 15}, {G::Sixes, 11}},
    {120, {G::Fours, 14}, {G::Sixes, 17}},
    {120, {G::Fours, 17}, {G::Sixes, 9}},
    {120, {G::FourHattricks, 1}, {G::Partnership, 45}},
    {18, {G::SixHattricks, 1}, {G::Partnership, 50}},
    {18, {G::FourHattricks, 1}, {G::SixHattricks, 1}},
    {18, {G::FourHattricks, 2}, {G::Partnership, 50}},
    {18, {G::SixHattricks, 2}, {G::Batsman, 50}},
    {18, {G::Batsman, 50}, {G::Partnership, 60}},
    {18, {G::Fours, 10}, {G::Batsman, 50}},
    {18, {G::FourHattricks, 3}, {G::Batsman, 50}},
    {18, {G::FourHattricks, 1}, {G::SixHattricks, 3}},
    {18, {G::Sixes, 10}, {G::Batsman, 50}},
    {18, {G::BothBatsmen, 25}, {G::Batsman, 50}},
    {18, {G::OverSixes, 6}, {G::Partnership, 75}},
}};

const std::array<Round, 15> kChallengeTwo = {{
    {18, {G::Fours, 4}, {G::Sixes, 2}},
    {18, {G::Fours, 5}, {G::Sixes, 2}},
    {18, {G::Fours, 5}, {G::Sixes, 3}},
    {18, {G::Fours, 5}, {G::Sixes, 5}},
    {18, {G::FourHattricks, 1}, {G::Sixes, 3}},
    {18, {G::SixHattricks, 1}, {G::RunOver25}},
    {18, {G::FourHattricks, 2}, {G::Sixes, 4}},
    {18, {G::SixHattricks, 2}, {G::Partnership, 55}},
    {18, {G::RunOver30}, {G::Batsman, 50}},
    {18, {G::Fours, 12}, {G::Batsman, 55}},
    {18, {G::FourHattricks, 3}, {G::Batsman, 60}},
    {18, {G::FourHattricks, 1}, {G::SixHattricks, 3}},
    {18, {G::Sixes, 12}, {G::Batsman, 65}},
    {18, {G::ThreeBatsmen25}, {G::RunOver25}},
    {18, {G::OneRunEachBall}, {G::Partnership, 78}},
}};

int runsOf(const Player_Details* p) { return p != nullptr ? p->BatsmanRuns : 0; }

// Runs of batting position n (1 = the first) of the player's side.
int positionRuns(int n) {
    const GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr || n < 1 || n > static_cast<int>(gm->PlayerTeam.size())) return -1;
    return runsOf(gm->PlayerTeam[static_cast<std::size_t>(n - 1)].get());
}

// Whether an objective holds on the match's counters now. The objectives
// over one over of runs hold through the arms of the over, which stay set in
// a quick challenge; the one-run-per-ball over is counted once.
bool holds(InGamecontroller& m, const Objective& o) {
    const BatsmanScript* b = BatsmanScript::SharedInstance();
    const int striker = b != nullptr ? runsOf(b->BatsmanObject.get()) : 0;
    const int runner = b != nullptr ? runsOf(b->RunnerObject.get()) : 0;
    switch (o.goal) {
        case G::Fours: return m.fourHitCount_SC_FIRST >= o.n;
        case G::Sixes: return m.sixHitCount_SC_FIRST >= o.n;
        case G::FourHattricks: return m.FourHatrickCount >= o.n;
        case G::SixHattricks: return m.SixHatrickCount >= o.n;
        case G::Partnership: return m.MatchPartnerShip >= o.n;
        case G::Batsman: return striker >= o.n || runner >= o.n;
        case G::BothBatsmen: return striker >= o.n && runner >= o.n;
        case G::OverSixes: return m.sixHitCount_ThunderBlade >= o.n;
        case G::RunOver25:
            return m.Check_BALL_BLASTER && m.CurrentMatchRuns - m.Achievement_RunsAtStartOfOver_20 >= 25;
        case G::RunOver30:
            return m.Check_GOLDEN_OVER_BAT && m.CurrentMatchRuns - m.Achievement_RunsAtStartOfOver_30 >= 30;
        case G::ThreeBatsmen25: {
            const auto on25 = [](int n) { return positionRuns(n) == 25; };
            return (on25(1) && on25(2) && on25(3)) || (on25(2) && on25(3) && on25(4)) ||
                   (on25(1) && on25(3) && on25(4));
        }
        case G::OneRunEachBall:
            if (!m.isSixBallOneRunEach) return false;
            m.isSixBallOneRunEach = false;
            return true;
    }
    return false;
}

// The award reads the latched flag of the objectives over one over's runs:
// the over that earned them is gone by the end of the match.
bool latchedAtEnd(const Objective& o) { return o.goal == G::RunOver25 || o.goal == G::RunOver30; }

const Round* selectedRound(int& index, int& challenge) {
    const GameManager* gm = GameManager::SharedInstance();
    challenge = gm != nullptr ? gm->LeagueSelectedNo : 0;
    index = SwipeScrollableObjects2::currentSelectedOption;
    if ((challenge != 1 && challenge != 2) || index < 0 || index > 14) return nullptr;
    return &(challenge == 1 ? kChallengeOne : kChallengeTwo)[static_cast<std::size_t>(index)];
}

int targetOf(const InGamecontroller& m, int challenge, int index) {
    const std::vector<int>& table = challenge == 1 ? m.TargetRuns_QC1 : m.TargetRuns_QC2;
    return index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : 0;
}

std::string starKey(int challenge, int index) {
    return (challenge == 1 ? "SC_First_StarCount" : "SC_Second_StarCount") + std::to_string(index + 1);
}

int& starCounter(InGamecontroller& m, int index) {
    int* counters[15] = {&m.SC1_First_StarCounter,    &m.SC1_Second_StarCounter,   &m.SC1_Third_StarCounter,
                         &m.SC1_Four_StarCounter,     &m.SC1_Fifth_StarCounter,    &m.SC1_Sixth_StarCounter,
                         &m.SC1_Seventh_StarCounter,  &m.SC1_Eighth_StarCounter,   &m.SC1_Ninth_StarCounter,
                         &m.SC1_Tenth_StarCounter,    &m.SC1_Eleventh_StarCounter, &m.SC1_Tweleve_StarCounter,
                         &m.SC1_Thirteen_StarCounter, &m.SC1_Fourteen_StarCounter, &m.SC1_Fifteen_StarCounter};
    return *counters[index];
}

bool primaryMet(const InGamecontroller& m, const Round& round, int challenge, int index) {
    return m.ballsBowled() <= round.limit && m.CurrentMatchRuns >= targetOf(m, challenge, index);
}

// The in-match flags of the selected round of `challenge`, latched.
void latchObjectives(InGamecontroller& m, int wanted) {
    int index = 0, challenge = 0;
    const Round* round = selectedRound(index, challenge);
    if (round == nullptr || challenge != wanted) return;
    if (primaryMet(m, *round, challenge, index)) m.primaryObj = true;
    if (holds(m, round->first)) m.secondaryObj1 = true;
    if (holds(m, round->second)) m.secondaryObj2 = true;
}

// The counter of the round's best stars, raised when this match did better.
void storeBest(InGamecontroller& m, int challenge, int index) {
    mvz::PrefStore& p = mvz::prefs();
    const std::string key = starKey(challenge, index);
    const int stars = starCounter(m, index);
    if (stars > p.getInt(key)) p.setInt(key, stars);
}

// Hat-tricks of one kind of boundary, counted as the current one is signalled:
// the third in a row of the over makes one, the sixth a second.
void addHattricks(const std::vector<int>& list, int& count, int& scratch) {
    const int run = InGamecontroller::trailingOnes(list);
    scratch = run / 3;
    if (run <= 3) {
        count += run / 3;
    } else if (run == 6) {
        count += 1;
    }
}

}  // namespace

std::string quickChallengeTargetTexts(int challenge) {
    std::string text;
    for (std::size_t round = 0; round < 15; ++round) {
        if (round > 0) text += "/";
        if (challenge != 1 && challenge != 2) {
            text += "Win the match";
            continue;
        }
        const int runs = (challenge == 1 ? kTargetRunsQC1 : kTargetRunsQC2)[round];
        const int overs = (challenge == 1 ? kChallengeOne : kChallengeTwo)[round].limit / 6;
        text += "Score " + std::to_string(runs) + " runs in " + std::to_string(overs) + " overs";
    }
    return text;
}

void InGamecontroller::isChallengesAchieved_1() { latchObjectives(*this, 1); }

void InGamecontroller::isChallengesAchieved_2() { latchObjectives(*this, 2); }

void InGamecontroller::CheckPerBallRuns() {
    isOneRun = true;
    for (int runs : RunsSequenceList) {
        if (runs != 1) isOneRun = false;
    }
}

void InGamecontroller::checkForFoursHatrick() { addHattricks(FourSequenceList, FourHatrickCount, Temp4sHattrik); }

void InGamecontroller::checkForSixHatrick() { addHattricks(SixSequenceList, SixHatrickCount, Temp6sHattrik); }

void InGamecontroller::checkForQuickChallenges() {
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr || !isPlayerBatting) return;
    int index = 0, challenge = 0;
    const Round* round = selectedRound(index, challenge);
    if (round == nullptr) return;
    int& stars = starCounter(*this, index);
    SubChallenges_Unlock* unlock = SubChallenges_Unlock::SharedInstance();

    if (primaryMet(*this, *round, challenge, index)) {
        primaryObj = true;
        if (index < 14 && unlock != nullptr) {
            if (challenge == 1) unlock->UnLock(static_cast<SUBCHALLENGE_ONE>(index + 1));
            else unlock->UnLock_Second(static_cast<SUBCHALLENGE_TWO>(index + 1));
        }
        stars += 1;
    }
    const auto award = [this, &stars](const Objective& o, bool& flag) {
        if (latchedAtEnd(o) ? flag : holds(*this, o)) {
            flag = true;
            stars += 1;
        }
    };
    award(round->first, secondaryObj1);
    award(round->second, secondaryObj2);

    storeBest(*this, challenge, index);
    CurrentStarCount = stars;
    gm->isQuickChallengeWin = primaryObj;

    if (challenge != 1) return;
    mvz::PrefStore& p = mvz::prefs();
    isAllSubChallengeUnlock = true;
    for (const std::string& key : gm->SubChallengeOneIcons) {
        if (p.getInt(key) != 1) {
            isAllSubChallengeUnlock = false;
            break;
        }
    }
    if (isAllSubChallengeUnlock) {
        if (unlock != nullptr) unlock->UnLock_Second(SUBCHALLENGE_TWO::ROUND_01);
        p.setInt(gm->QuickChallengeIconsDetail_Prefs[1], 1);
    }
}

void InGamecontroller::Load_Star_For_Subchallenges() {
    int index = 0, challenge = 0;
    if (selectedRound(index, challenge) != nullptr) storeBest(*this, challenge, index);
}

void InGamecontroller::moveBannerForQuickChallenge_move() {
    if (PlateOffset1 <= PlateMovement1 && !reverse1) {
        PlateOffset1 += 3.0f;
    } else {
        if (!reverse1) {
            reverse1 = true;
            StartTime = mvz::time().time();
        }
        if (PlateOffset1 >= 0.0f && mvz::time().time() - StartTime >= 5.0f) {
            PlateOffset1 -= 3.0f;
            return;
        }
    }
    if (reverse1 && PlateOffset1 <= 0.0f && isObjectiveAchieved) {
        isObjectiveAchieved = false;
        reverse1 = false;
        PlateOffset1 = 0.0f;
    }
}

void InGamecontroller::checkForRunsSequenceList() {
    for (int runs : RunsSequenceList) mvz::logInfo(" RUNS LIST " + std::to_string(runs));
}
