// The coins, runs and stars a finished match earns: the bat multiplier, the
// match credit of the normal modes, the lifetime runs and the quick-challenge
// pay-out. The result screen runs the credits once per match; none of them
// flushes the store, so the caller writes the whole result in one batch.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "match/InGamecontroller.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "shell/SwipeScrollableObjects2.h"

namespace {

// Multiplier of each bat, by bat number.
constexpr std::array<int, 3> kBatMultiplier = {2, 4, 8};

void takeBat(GameManager& gm, int bat) {
    gm.BatPowerMultiplier = kBatMultiplier[static_cast<size_t>(bat)];
    gm.BatNo = bat;
}

// The wallet field goes to "Initial_coin" and is read back, so the two agree.
void storeWallet(GameManager& gm) {
    mvz::PrefStore& p = mvz::prefs();
    p.setInt("Initial_coin", gm.Total_Coins);
    gm.Total_Coins = p.getInt("Initial_coin");
}

// One pay-out group of the quick-challenge rounds.
struct StarGroup {
    int oneStar, twoStars, threeStars, objectiveValue;
};

void payStars(GameManager& gm, const StarGroup& group, std::initializer_list<int> counters) {
    auto any = [&](int stars) { return std::find(counters.begin(), counters.end(), stars) != counters.end(); };
    if (any(1)) {
        mvz::addSaturating(gm.Total_Coins, group.oneStar);
    } else if (any(2)) {
        mvz::addSaturating(gm.Total_Coins, group.twoStars);
    } else if (any(3)) {
        mvz::addSaturating(gm.Total_Coins, group.threeStars);
    }
    const InGamecontroller* match = InGamecontroller::SharedInstance();
    if (match == nullptr) return;
    if (match->primaryObj) gm.primaryCoins = group.objectiveValue;
    if (match->secondaryObj1) gm.secondary1Coins = group.objectiveValue;
    if (match->secondaryObj2) gm.secondary2Coins = group.objectiveValue;
}

}  // namespace

// Fields, last owned bat wins.
void GameManager::GetBatIcon() {
    const std::array<const std::string*, 3> bats = {&Bat0, &Bat1, &Bat2};
    for (int i = 0; i < 3; ++i) {
        if (*bats[static_cast<size_t>(i)] == "true") takeBat(*this, i);
    }
}

// Stored strings, first owned bat wins.
void GameManager::CalculateBatPowerMultiplier() {
    for (int i = 0; i < 3; ++i) {
        if (mvz::prefs().getString("Bat" + std::to_string(i)) == "true") {
            takeBat(*this, i);
            return;
        }
    }
}

void GameManager::GetBatCoins() {
    GetBatIcon();
    mvz::PrefStore& p = mvz::prefs();
    const bool won = isPlayerTeamWin && !isMatchDraw;
    // The runs the user's side made, or the margin by which the computer fell short.
    // Counted wide, and the wallet holds at its bounds.
    const std::int64_t multiplier = BatPowerMultiplier;
    auto standardAward = [&] {
        mvz::addSaturating(Total_Coins, isPlayerBatting ? CurrentMatchRuns * multiplier
                                                        : multiplier * (std::int64_t{TargetRuns} - CurrentMatchRuns));
    };
    if (isPlayingZCT) {
        p.setString("isPlayedCurrentT20", "yes");
    } else if (isPlayingWeekly_Tournament) {
        CurrentMatchRuns = p.getInt("WCurrentMatchRunsSET");
        Weekly_Tournament_TotalRuns(mvz::saturatingAdd(p.getInt("Weekly_Tournament_TotalRuns"), CurrentMatchRuns));
        CurrentMatchRuns = 0;
        p.setInt("Weekly_Tournament_TotalRuns", Weekly_Tournament_TotalRuns());
    } else if (isPlayingTournament) {
        if (won) {
            if (playerTournamentRoundIndex < 4) {
                standardAward();
            } else {
                mvz::addSaturating(Total_Coins, CurrentMatchRuns * multiplier + 1000);
                StarCount += 1;
            }
        }
    } else if (won) {
        standardAward();
    }
    storeWallet(*this);
}

void GameManager::GetTotalRuns() {
    if (isBattingOnly) {
        mvz::addSaturating(Total_Runs, CurrentMatchRuns);
    } else if (isBattingBowling && !isBowlingOnly) {
        // Batting first, the user's score is the target less one.
        mvz::addSaturating(Total_Runs, isPlayerBatting ? CurrentMatchRuns : std::int64_t{TargetRuns} - 1);
    }
    mvz::prefs().setInt("Total_Runs", Total_Runs);
    if (Total_Runs > 5000) StarCount += 1;
}

void GameManager::Quick_Challenge_CoinsEarned() {
    const int round = SwipeScrollableObjects2::currentSelectedOption;
    if (round >= 0 && round <= 2) {
        Group_1_SubChallenges();
    } else if (round >= 3 && round <= 8) {
        Group_2_SubChallenges();
    } else if (round >= 9 && round <= 14) {
        Group_3_SubChallenges();
    }
    // Ten coins a ball left, less one; with no ball left the bonus is nothing,
    // never a charge.
    const InGamecontroller* match = InGamecontroller::SharedInstance();
    const int ballsLeft = match != nullptr ? match->ballsRemaining - 1 : ballsRemaining;
    mvz::addSaturating(Total_Coins, 10 * std::int64_t{std::max(0, ballsLeft)});
    storeWallet(*this);
    SavePlayerDataToServer();
}

void GameManager::Group_1_SubChallenges() {
    const InGamecontroller* m = InGamecontroller::SharedInstance();
    if (m == nullptr) return;
    payStars(*this, {250, 500, 750, 250}, {m->SC1_First_StarCounter, m->SC1_Second_StarCounter, m->SC1_Third_StarCounter});
}

void GameManager::Group_2_SubChallenges() {
    const InGamecontroller* m = InGamecontroller::SharedInstance();
    if (m == nullptr) return;
    payStars(*this, {500, 1000, 1500, 500},
             {m->SC1_Four_StarCounter, m->SC1_Fifth_StarCounter, m->SC1_Sixth_StarCounter,
              m->SC1_Seventh_StarCounter, m->SC1_Eighth_StarCounter, m->SC1_Ninth_StarCounter});
}

void GameManager::Group_3_SubChallenges() {
    mvz::logInfo(" **********Group_3_SubChallengess");
    const InGamecontroller* m = InGamecontroller::SharedInstance();
    if (m == nullptr) return;
    payStars(*this, {1000, 2000, 3000, 1000},
             {m->SC1_Tenth_StarCounter, m->SC1_Eleventh_StarCounter, m->SC1_Tweleve_StarCounter,
              m->SC1_Thirteen_StarCounter, m->SC1_Fourteen_StarCounter, m->SC1_Fifteen_StarCounter});
}

void GameManager::updateTotalcoinsEarned(int coinsEarned) {
    mvz::addSaturating(TotalCoinsEarned, coinsEarned);
    mvz::prefs().setInt("TotalCoinsEarned", TotalCoinsEarned);
    if (InGamecontroller* match = InGamecontroller::SharedInstance()) match->CurrentCoinsEarned = coinsEarned;
}
