// The coins and lifetime runs a finished match credits, by mode and bat.
#include <limits>
#include <string>
#include <vector>

#include "shell/SwipeScrollableObjects2.h"
#include "tests/match/MatchFixture.h"

namespace {

// Checks the coins, stars and career runs that a finished match adds. Each test describes a result
// through the game manager's fields, calls the one method that pays it, and compares the field
// with its stored copy: Total_Coins with "Initial_coin", Total_Runs with the key of that name. The
// wallet starts at 5000 in both places. Rows of a table share one game manager, so each row first
// sets again the fields that the row before it changed. Bats are kept in fields and store
// together, because the multiplier methods differ in which of the two they follow.
class CoinAwardsTest : public MatchTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since gm is used right after it.
        MatchTest::SetUp();
        gm->Total_Coins = 5000;
        prefs().setInt("Initial_coin", 5000);
    }
    // Owns exactly the bats marked '1' in `owned` ("100" = bat 0), in the
    // fields and the store alike.
    void ownBats(const std::string& owned) {
        // The string needs three characters, one per bat. A '0' writes "false" explicitly, so bats
        // owned in an earlier row are taken away again.
        std::string* fields[] = {&gm->Bat0, &gm->Bat1, &gm->Bat2};
        for (int i = 0; i < 3; ++i) {
            *fields[i] = owned[static_cast<size_t>(i)] == '1' ? "true" : "false";
            prefs().setString("Bat" + std::to_string(i), *fields[i]);
        }
    }
};

TEST_F(CoinAwardsTest, MatchAwardByModeResultAndBat) {
    enum Mode { Quick, Tournament, Final };
    struct Case {
        const char* name;
        Mode mode;
        const char* bats;
        bool win, draw, batting;
        // The coins are the gain and not the final wallet: 348 means that 5348 is expected.
        int runs, target, coins, stars;
    };
    // A batting win pays runs times the bat's multiplier, 87 * 4 = 348. A bowling win pays the
    // runs defended, (151 - 120) * 2 = 62. The final adds 1000 and a star: 50 * 8 + 1000 = 1400. A
    // loss or a tie pays nothing; a tie is one run short of the target, such as 119 for 120.
    const std::vector<Case> cases = {
        {"quick win batting, 87 runs, bat 1", Quick, "010", true, false, true, 87, 80, 348, 0},
        {"quick win bowling, 120 of 151, bat 0", Quick, "100", true, false, false, 120, 151, 62, 0},
        {"quick win batting, bat 2", Quick, "001", true, false, true, 30, 20, 240, 0},
        {"quick loss", Quick, "100", false, false, true, 87, 120, 0, 0},
        {"quick tie", Quick, "100", false, true, true, 119, 120, 0, 0},
        {"tournament group win", Tournament, "001", true, false, true, 50, 40, 400, 0},
        {"tournament loss", Tournament, "001", false, false, true, 50, 60, 0, 0},
        {"tournament final won", Final, "001", true, false, true, 50, 40, 1400, 1},
        {"tournament final tied", Final, "001", false, true, true, 59, 60, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ownBats(c.bats);
        // Wallet and stars grow with each award, so both go back to their start before every row.
        gm->Total_Coins = 5000;
        gm->StarCount = 0;
        gm->isPlayingTournament = c.mode != Quick;
        // Index 4 is the final and 1 a group match; the tournament flag is true for both, so the
        // index alone brings the bonus.
        gm->playerTournamentRoundIndex = c.mode == Final ? 4 : 1;
        gm->isPlayerTeamWin = c.win;
        gm->isMatchDraw = c.draw;
        gm->isPlayerBatting = c.batting;
        gm->CurrentMatchRuns = c.runs;
        gm->TargetRuns = c.target;
        gm->GetBatCoins();
        EXPECT_EQ(gm->Total_Coins, 5000 + c.coins);
        EXPECT_EQ(prefs().getInt("Initial_coin"), gm->Total_Coins);
        EXPECT_EQ(gm->StarCount, c.stars);
    }
}

TEST_F(CoinAwardsTest, WeeklyAndSeasonMatchesPayNoCoins) {
    ownBats("100");
    gm->isPlayerTeamWin = true;
    gm->isPlayerBatting = true;
    // As a quick match this win would pay 90 * 2 = 180 coins, so an unchanged wallet shows that
    // the mode was respected.
    gm->CurrentMatchRuns = 90;

    gm->isPlayingWeekly_Tournament = true;
    // The weekly total grows by the stored runs and not by the field: 100 + 35 = 135, while 90
    // would have made 190.
    prefs().setInt("WCurrentMatchRunsSET", 35);
    prefs().setInt("Weekly_Tournament_TotalRuns", 100);
    gm->GetBatCoins();
    EXPECT_EQ(gm->Total_Coins, 5000);
    EXPECT_EQ(gm->Weekly_Tournament_TotalRuns(), 135);
    EXPECT_EQ(prefs().getInt("Weekly_Tournament_TotalRuns"), 135);
    // The weekly path clears the match's runs, so they have to be set again before the season
    // match below.
    EXPECT_EQ(gm->CurrentMatchRuns, 0);

    // The weekly flag goes off first, so that the second call is judged as a season match alone.
    gm->isPlayingWeekly_Tournament = false;
    gm->isPlayingZCT = true;
    gm->CurrentMatchRuns = 90;
    gm->GetBatCoins();
    EXPECT_EQ(gm->Total_Coins, 5000);
    // The season match is marked as played in the store even though it pays nothing.
    EXPECT_EQ(prefs().getString("isPlayedCurrentT20"), "yes");
}

TEST_F(CoinAwardsTest, TheBatMultiplierPerBatOwned) {
    struct Case {
        const char* bats;
        int iconMultiplier, iconBat, storedMultiplier, storedBat;
    };
    // The fields' last owned bat against the store's first one.
    const std::vector<Case> cases = {
        {"100", 2, 0, 2, 0}, {"010", 4, 1, 4, 1}, {"001", 8, 2, 8, 2},
        {"110", 4, 1, 2, 0}, {"011", 8, 2, 4, 1}, {"111", 8, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bats);
        ownBats(c.bats);
        gm->BatPowerMultiplier = 0;
        // This one follows the last owned bat. For "110" it gives multiplier 4 and bat 1, where
        // the call below gives 2 and bat 0. Both write the same two fields, so the first result
        // must be checked before the second call.
        gm->GetBatIcon();
        EXPECT_EQ(gm->BatPowerMultiplier, c.iconMultiplier);
        EXPECT_EQ(gm->BatNo, c.iconBat);
        gm->CalculateBatPowerMultiplier();
        EXPECT_EQ(gm->BatPowerMultiplier, c.storedMultiplier);
        EXPECT_EQ(gm->BatNo, c.storedBat);
    }
    // With no bat owned both keep their values.
    ownBats("000");
    gm->BatPowerMultiplier = 4;
    gm->BatNo = 1;
    gm->GetBatIcon();
    gm->CalculateBatPowerMultiplier();
    EXPECT_EQ(gm->BatPowerMultiplier, 4);
    EXPECT_EQ(gm->BatNo, 1);
}

TEST_F(CoinAwardsTest, CareerRunsByMatchKind) {
    enum Kind { BatOnly, BowlOnly, Full };
    struct Case {
        const char* name;
        Kind kind;
        bool batting;
        int runs, target, added;
    };
    // Runs count only when the user made them. In a full match where the user batted first, the
    // user's score is one less than the target, 121 - 1 = 120, and the 150 in CurrentMatchRuns is
    // not added.
    const std::vector<Case> cases = {
        {"batting only", BatOnly, true, 64, 80, 64},
        {"bowling only", BowlOnly, false, 64, 80, 0},
        {"full match, user chased", Full, true, 64, 80, 64},
        {"full match, user batted first", Full, false, 150, 121, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->Total_Runs = 1000;
        gm->StarCount = 0;
        // Exactly one of the three kind flags is true in each row.
        gm->isBattingOnly = c.kind == BatOnly;
        gm->isBowlingOnly = c.kind == BowlOnly;
        gm->isBattingBowling = c.kind == Full;
        gm->isPlayerBatting = c.batting;
        gm->CurrentMatchRuns = c.runs;
        gm->TargetRuns = c.target;
        gm->GetTotalRuns();
        EXPECT_EQ(gm->Total_Runs, 1000 + c.added);
        EXPECT_EQ(prefs().getInt("Total_Runs"), gm->Total_Runs);
        EXPECT_EQ(gm->StarCount, 0);
    }
    // 4990 + 11 = 5001 crosses the mark and brings a star. The rows above reach 1120 at most,
    // which is why they expect none.
    gm->Total_Runs = 4990;
    gm->isBattingOnly = true;
    gm->CurrentMatchRuns = 11;
    gm->GetTotalRuns();
    EXPECT_EQ(gm->StarCount, 1) << "past 5000 career runs";
}

TEST_F(CoinAwardsTest, QuickChallengePaysStarsAndBallsLeftNeverACharge) {
    setQuickMatch(Kind::BattingOnly, true, 3);
    // The match has to be built before its star counters and remaining balls can be set.
    ASSERT_NE(build(), nullptr);
    gm->isPlayingQuickChallenges = true;
    struct Case {
        const char* name;
        // The round counts from 0, so 4 is the fifth round.
        int round, stars, ballsRemaining, coins;
        bool primary;
        int shownPrimary;
    };
    // Stars pay a price that rises with the round: 250 in round 2, 500 in round 5, 1000 in round
    // 12. Balls left pay 10 each except the first: 13 give 120, 1 gives 0, and 0 gives 0 instead
    // of -10.
    const std::vector<Case> cases = {
        {"round 5, two stars, 13 balls", 4, 2, 13, 1000 + 120, true, 500},
        {"round 5, two stars, 1 ball", 4, 2, 1, 1000, false, 0},
        {"round 5, two stars, no ball left", 4, 2, 0, 1000, false, 0},
        {"round 2, one star, 6 balls", 1, 1, 6, 250 + 50, true, 250},
        {"round 12, three stars, 2 balls", 11, 3, 2, 3000 + 10, true, 1000},
        {"round 1, no star, 4 balls", 0, 0, 4, 30, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Listed in round order, so that the zero-based round picks its own counter.
        int* counters[] = {&match->SC1_First_StarCounter,    &match->SC1_Second_StarCounter,
                           &match->SC1_Third_StarCounter,    &match->SC1_Four_StarCounter,
                           &match->SC1_Fifth_StarCounter,    &match->SC1_Sixth_StarCounter,
                           &match->SC1_Seventh_StarCounter,  &match->SC1_Eighth_StarCounter,
                           &match->SC1_Ninth_StarCounter,    &match->SC1_Tenth_StarCounter,
                           &match->SC1_Eleventh_StarCounter, &match->SC1_Tweleve_StarCounter,
                           &match->SC1_Thirteen_StarCounter, &match->SC1_Fourteen_StarCounter,
                           &match->SC1_Fifteen_StarCounter};
        // Stars of an earlier row are wiped, leaving the selected round as the only one with any.
        for (int* counter : counters) *counter = 0;
        *counters[c.round] = c.stars;
        SwipeScrollableObjects2::currentSelectedOption = c.round;
        match->ballsRemaining = c.ballsRemaining;
        // This decides just whether the price of one star is shown in primaryCoins. The stars are
        // paid either way, as the row with one ball left shows.
        match->primaryObj = c.primary;
        gm->primaryCoins = 0;
        gm->Total_Coins = 5000;
        gm->Quick_Challenge_CoinsEarned();
        EXPECT_EQ(gm->Total_Coins, 5000 + c.coins);
        EXPECT_EQ(prefs().getInt("Initial_coin"), gm->Total_Coins);
        EXPECT_EQ(gm->primaryCoins, c.shownPrimary);
    }
}

// A wallet or career runs near the int bounds hold there: a win never wraps
// a full wallet to a debt, nor a charge a deep debt to riches.
TEST_F(CoinAwardsTest, WalletAndCareerRunsHoldAtTheirBounds) {
    // Overflow of a signed int is undefined in C++, so the limit has to be applied before an int
    // sum or product can pass it.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    ownBats("001");  // the 8x bat
    struct Case {
        const char* name;
        int wallet, runs, target;
        bool batting, final;
        int expected;
    };
    // With the 8x bat, 87 runs are worth 696, defending 151 against 10 is worth 141 * 8 = 1128,
    // and the final 1400; each would pass the top. For kMax / 2 runs the product alone is already
    // too large. The debt row stays in range and gains exactly 3 * 8 = 24.
    const std::vector<Case> cases = {
        {"a full wallet wins batting", kMax, 87, 80, true, false, kMax},
        {"one coin short of full wins", kMax - 1, 87, 80, true, false, kMax},
        {"a full wallet wins defending", kMax - 100, 10, 151, false, false, kMax},
        {"a full wallet wins the final", kMax - 999, 50, 40, true, true, kMax},
        {"a huge innings on an ordinary wallet", 5000, kMax / 2, 80, true, false, kMax},
        {"a deep debt wins a little", kMin, 3, 2, true, false, kMin + 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->Total_Coins = c.wallet;
        gm->isPlayingTournament = c.final;
        gm->playerTournamentRoundIndex = c.final ? 4 : 0;
        gm->isPlayerTeamWin = true;
        gm->isMatchDraw = false;
        gm->isPlayerBatting = c.batting;
        gm->CurrentMatchRuns = c.runs;
        gm->TargetRuns = c.target;
        gm->GetBatCoins();
        EXPECT_EQ(gm->Total_Coins, c.expected);
        EXPECT_EQ(prefs().getInt("Initial_coin"), c.expected);
    }

    // The stake of a match taken from a wallet deep in debt.
    gm->isPlayingTournament = false;
    // The stake is read under the mode's prefix, so "Q" must be in place for "QBetValue" to be
    // found.
    gm->DataPrefix = "Q";
    prefs().setInt("QBetValue", 100);
    // Only 10 coins lie between this wallet and the lower bound, so a stake of 100 must stop at
    // kMin.
    gm->Total_Coins = kMin + 10;
    gm->BetDeduction();
    EXPECT_EQ(gm->Total_Coins, kMin);
    EXPECT_EQ(prefs().getInt("Initial_coin"), kMin);

    // Career runs.
    gm->isBattingOnly = true;
    gm->isBowlingOnly = gm->isBattingBowling = false;
    // Three runs of room for an innings of 64: the total stops at the top, in the field and in the
    // store.
    gm->Total_Runs = kMax - 3;
    gm->CurrentMatchRuns = 64;
    gm->GetTotalRuns();
    EXPECT_EQ(gm->Total_Runs, kMax);
    EXPECT_EQ(prefs().getInt("Total_Runs"), kMax);
}

}  // namespace
