// The account operations behind the pages: the decoder of progress kept on
// the account service, the account save after a match, and the service hooks'
// stand-in (what it builds, what it refuses to run).
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/PrefStore.h"
#include "tests/saves/accounts/AccountsRun.h"

namespace {

using accountstest::AccountsRun;
namespace at = accountstest::at;

// A player who pressed the social login, whose account then sends `score`:
// the wallet and career runs in the store (the game-wide object agreeing)
// and whether the text was refused.
struct Decoded {
    // Coins and runs are read back from the preference store, not from the text that was sent.
    int coins;
    int runs;
    // Taken from the captured log, because a refusal leaves the stored numbers as they were and so
    // shows no other trace here.
    bool refused;
};

// Seeds a wallet of 4321 and 65 runs, presses the social login and hands the text straight to
// GetFBData. The press is needed, since a guest's run ignores the text.
Decoded decode(const std::string& score) {
    AccountsRun run(GAME_STATE::MAINMENU_FBLOGIN, [] {
        // What this player had before.
        mvz::prefs().setInt("Initial_coin", 4321);
        mvz::prefs().setInt("Total_Runs", 65);
    });
    run.tap(at::kSocial);
    run.gm->GetFBData(score);
    const Decoded d{mvz::prefs().getInt("Initial_coin"), mvz::prefs().getInt("Total_Runs"),
                    mvz::logger().hasCaptured("account progress refused: coins or runs out of range")};
    // For an accepted text the game-wide object must hold the same numbers as the store. After a
    // refusal the callers compare the stored values with the seeds instead.
    if (!d.refused) {
        EXPECT_EQ(run.gm->Total_Coins, d.coins);
        EXPECT_EQ(run.gm->Total_Runs, d.runs);
    }
    return d;
}

// Texts of 8, 9 or 10 characters carry the coins in their last six places and the runs in front:
// "123456789" splits into 123 runs and 456789 coins. A part that does not parse falls back by
// itself, coins to 5000 and runs to 0, while the other part still counts.
TEST(AccountProgress, TheServiceTextSplitsByItsLength) {
    struct Case {
        const char* score;
        int coins;
        int runs;
    };
    const Case cases[] = {
        {"0", 5000, 0},              // a new account
        {"1234567890", 567890, 1234},
        {"0012000345", 345, 12},     // leading zeros
        {"123456789", 456789, 123},
        {"12345678", 345678, 12},
        {"7", 1000, 7},              // any other length: all runs, 1000 coins
        {"1234ab7890", 5000, 1234},  // a coin part that is not a number
        {"12x4567890", 567890, 0},   // a run part that is not a number
        {"", 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        const Decoded d = decode(c.score);
        EXPECT_EQ(d.coins, c.coins);
        EXPECT_EQ(d.runs, c.runs);
        EXPECT_FALSE(d.refused);
    }
}

// None of these is 8 to 10 characters long, so the whole text is taken as runs. "-5" fits an int
// but is negative, 99999999999 is above the int limit of 2147483647, and the last two do not even
// fit 64 bits.
TEST(AccountProgress, NumbersNoPlayerCanHoldAreRefusedAndTheStoredValuesKept) {
    for (const char* score : {"123456789012", "-5", "99999999999", "123456789012345678901234567890",
                              "-99999999999999999999"}) {
        SCOPED_TRACE(score);
        const Decoded d = decode(score);
        // 4321 and 65 are the seeds from decode, so a refused text must change neither number, not
        // just the one out of range.
        EXPECT_EQ(d.coins, 4321);
        EXPECT_EQ(d.runs, 65);
        EXPECT_TRUE(d.refused);
    }
}

TEST(AccountProgress, AGuestIgnoresTheServiceText) {
    AccountsRun run(GAME_STATE::MAINMENU_FBLOGIN);
    run.tap(at::kGuest);
    // Marked after the tap, because choosing guest writes its own defaults and those must not
    // count as writes by GetFBData.
    run.h.store().mark();
    run.gm->GetFBData("1234567890");
    EXPECT_TRUE(run.h.store().keysWrittenSinceMark().empty());
    // 5000 is the guest's starting wallet; had the text been decoded, the coins would be 567890.
    EXPECT_EQ(run.gm->Total_Coins, 5000);
}

TEST(AccountSave, AGuestsSaveWritesNothing) {
    AccountsRun run(GAME_STATE::MAINMENU_FBLOGIN);
    run.tap(at::kGuest);
    run.h.store().mark();
    // Changed in memory after the mark, so that a save which did write would have a new value to
    // store.
    run.gm->Total_PowerUp = 7;
    run.gm->SavePlayerDataToServer();
    EXPECT_TRUE(run.h.store().keysWrittenSinceMark().empty());
}

TEST(AccountSave, ALoggedInPlayersSaveKeepsThePowerUpsAndInTheWeeklyModeTheReward) {
    AccountsRun run(GAME_STATE::MAINMENU_FBLOGIN);
    accountstest::signUpAccepted(run);
    // Without a completed login the save would write nothing, as for a guest, and the checks below
    // would fail for the wrong reason.
    ASSERT_EQ(mvz::prefs().getString("ServerLoginCredit"), "yes");
    run.gm->Total_PowerUp = 7;
    run.gm->Weekly_Total_PowerUp = 3;
    run.gm->SavePlayerDataToServer();
    EXPECT_EQ(mvz::prefs().getInt("Total_PowerUp"), 7);
    EXPECT_EQ(mvz::prefs().getInt("WTotal_PowerUp"), 3);
    EXPECT_EQ(run.hooks->count("SaveRewardDataToServer"), 0) << "outside the weekly mode";
    // The same save is run again with just this flag changed, so the one reward call counted below
    // comes from the weekly mode.
    run.gm->isPlayingWeekly_Tournament = true;
    run.gm->SavePlayerDataToServer();
    EXPECT_EQ(run.hooks->count("SaveRewardDataToServer"), 1);
}

TEST(ServerHooksStandIn, BuildsTheFiveThousandRunsRecordOnlyFromFiveThousandRuns) {
    AccountsRun run(GAME_STATE::MAINMENU_FBLOGIN);
    auto& p = mvz::prefs();
    // The total is the earlier runs plus the current match: 4900 + 99 = 4999 gives no record, 4900
    // + 100 = 5000 does, so the limit itself is included.
    p.setInt("UserPreviousZCtRuns", 4900);
    p.setInt("ZCTCurrentMatchRunsSET", 99);
    EXPECT_EQ(NullServerHooks::FiveThousandRecord(*run.gm), "");
    p.setInt("ZCTCurrentMatchRunsSET", 100);
    EXPECT_EQ(NullServerHooks::FiveThousandRecord(*run.gm), R"({"total":5000,"typeOfLogin":"CustomLogin"})");
    // The login type in the record follows the login flags at the time of the call, so the same
    // runs now give the other name.
    run.tap(at::kSocial);
    EXPECT_EQ(NullServerHooks::FiveThousandRecord(*run.gm), R"({"total":5000,"typeOfLogin":"facebookUser"})");
    run.h.store().mark();
    run.gm->PostZCtFiveThousandList();
    EXPECT_TRUE(run.h.store().keysWrittenSinceMark().empty()) << "built and dropped";
}

TEST(ServerHooksStandIn, NeverRunsTheTextsOfAnAggregateQuery) {
    AccountsRun run(GAME_STATE::MAINMENU_FBLOGIN);
    // Debug output is switched on so that a debug line quoting the query texts would be captured
    // too, and the capture is cleared of what start-up logged.
    mvz::logger().setDebugEnabled(true);
    mvz::logger().clearCapture();
    run.h.store().mark();
    const std::string harmful = "function(){ require('child_process').exec('rm -rf /'); }";
    for (auto kind : {GameManager::TypeOfMapReduceRequest::TOTALDAILYRUNS,
                      GameManager::TypeOfMapReduceRequest::TOTALSUPPORTER,
                      GameManager::TypeOfMapReduceRequest::TOURNAMENTTOTALSCORE}) {
        // The same text goes in as both query arguments, for each of three request kinds; neither
        // a store write nor a log line may follow.
        serverHooks().FindObjectByMapReduce(*run.gm, harmful, harmful, kind);
    }
    EXPECT_TRUE(run.h.store().keysWrittenSinceMark().empty());
    EXPECT_TRUE(mvz::logger().capturedTexts().empty());
    EXPECT_EQ(GameManager::ReplaceString("2019/05/05"), "2019_05_05");
    EXPECT_EQ(GameManager::ReplaceString("no slash"), "no slash");
}

}  // namespace
