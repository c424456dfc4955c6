/*
 * Pins down which keys a match save writes, and whether each is an integer or a float. Each test
 * builds a match of one kind, saves it through SaveIngameMatchPrefs() and compares the keys
 * collected from the store with a list built by hand for that kind's prefix. Comparing whole maps
 * makes a missing key, an additional new key and a changed type fail alike. The flags that offer a
 * resume are left out of the comparison and checked by themselves where needed.
 */
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "tests/match/MatchFixture.h"

namespace {

enum Type { I, F };

// The keys one save writes under the prefix S, with their types.
std::map<std::string, Type> snapshotKeys(const std::string& S, bool sideAndOvers, int balls) {
    std::map<std::string, Type> keys;
    if (sideAndOvers) {
        keys[S + "isPlayerBattingSET"] = I;
        keys[S + "TotalOversToPlay"] = I;
        keys[S + "TotalOversToPlaySET"] = I;
    }
    // These values are stored twice, under the plain name and again with SET appended; the names
    // in the next list are stored once, as spelled.
    for (const char* name : {"CurrentMatchRuns", "TargetRuns", "WicketCount", "TotalGameExtras", "NoOfOversDone",
                             "goodBallCnt", "NoOfBallsThrown", "OverExtras"}) {
        keys[S + name] = I;
        keys[S + name + "SET"] = I;
    }
    for (const char* name : {"TotalWicketCountSET", "inningChange", "runsRequireToWin", "ballsRemaining",
                             "BallsTypeList.Count", "isBattingOnlySET", "isBowlingOnlySET", "isBattingBowlingSET"}) {
        keys[S + name] = I;
    }
    keys[S + "RunRate"] = F;
    keys[S + "RunRateSET"] = F;
    // Ball keys count from 0, so four balls end in 0 to 3.
    for (int i = 0; i < balls; ++i) keys[S + "BallsTypeList.ToString()" + std::to_string(i)] = I;
    return keys;
}

class SnapshotKeysTest : public MatchTest {
protected:
    // The keys the save added to the store, and those of `expected` that it
    // holds after the save (set-up keys may exist before), offer flags aside.
    std::map<std::string, Type> saveAndCollect(const std::set<std::string>& offerFlags,
                                               const std::map<std::string, Type>& expected) {
        const std::vector<std::string> before = prefs().keys();
        const std::set<std::string> old(before.begin(), before.end());
        match->SaveIngameMatchPrefs();
        std::map<std::string, Type> written;
        for (const std::string& key : prefs().keys()) {
            // A key that existed before the save counts only if it is expected. Keys left by the
            // set-up thus cause no mismatch, while an unexpected key that the save adds is kept
            // and fails the comparison.
            if ((old.count(key) != 0 && expected.count(key) == 0) || offerFlags.count(key) != 0) continue;
            const auto value = prefs().find(key);
            written[key] = std::holds_alternative<float>(*value) ? F : I;
        }
        // The tests flush their own set-up before calling this, so a change still pending here
        // would come from the save.
        EXPECT_FALSE(prefs().hasUnflushedChanges()) << "the save reaches storage in one flush";
        return written;
    }

    void playFourDeliveriesWithAWideThird() {
        using B = BALL_TYPE;
        match->BallsTypeList = {B::GOOD_BALL, B::GOOD_BALL, B::WIDE_BALL, B::GOOD_BALL};
        // All four deliveries count as thrown, the wide included.
        match->NoOfBallsThrown = 4;
    }
};

TEST_F(SnapshotKeysTest, AQuickMatchSaveWritesExactlyItsKeys) {
    setQuickMatch(Kind::BattingOnly, true, 3);
    ASSERT_NE(build(), nullptr);
    match->Init();
    playFourDeliveriesWithAWideThird();
    match->CurrentMatchRuns = 17;
    match->RunRate = 6.5f;
    match->TargetRuns = 30;
    prefs().flush();

    const auto expected = snapshotKeys("Q", true, 4);
    EXPECT_EQ(saveAndCollect({"QisShowGameSaveDataPopup"}, expected), expected);
    EXPECT_EQ(prefs().getInt("QBallsTypeList.Count"), 4);
    // Index 2 is the third delivery, the wide, whose stored value is 2.
    EXPECT_EQ(prefs().getInt("QBallsTypeList.ToString()2"), 2);
    EXPECT_EQ(prefs().getInt("QCurrentMatchRunsSET"), 17);
    // The two copies are compared with each other and not with 6.5, because the save works the
    // rate out anew.
    EXPECT_FLOAT_EQ(prefs().getFloat("QRunRateSET"), prefs().getFloat("QRunRate"));
    EXPECT_EQ(prefs().getInt("QisPlayerBattingSET"), 1);
    EXPECT_EQ(prefs().getInt("QisShowGameSaveDataPopup"), 1) << "the offer goes with the snapshot";
}

TEST_F(SnapshotKeysTest, AWeeklyMatchWithItsSnapshotSavesUnderWWithoutSideAndOvers) {
    setQuickMatch(Kind::BattingOnly, true, 3);
    ASSERT_NE(build(), nullptr);
    prefs().setInt("WisPlayingWeekly_TournamentSET", 1);
    prefs().setInt("GroupNormal", 0);
    prefs().setInt("isPlayingWeekly_Tournament", 1);
    gm->isPlayingWeekly_Tournament = true;
    playFourDeliveriesWithAWideThird();
    prefs().flush();

    const auto expected = snapshotKeys("W", false, 4);
    EXPECT_EQ(saveAndCollect({"WisShowGameSaveDataPopup"}, expected), expected);
    // The player bats in this match, so a save under Q would have left 1 here, as in the quick
    // match above.
    EXPECT_EQ(prefs().getInt("QisPlayerBattingSET"), 0) << "nothing under Q";
}

TEST_F(SnapshotKeysTest, HitAndScoreAddsItsUnprefixedRoundKeysOnlyWhileItsFlagIsSet) {
    setQuickMatch(Kind::BattingOnly, true, 0);
    prefs().setString("DataPrefix", "H");
    gm->isFunMode = true;
    ASSERT_NE(build(), nullptr);
    match->no_FunBallsPlayed = 9;
    match->CurrentMatchRuns = 21;

    prefs().setInt("isFunModeSET", 0);
    prefs().flush();
    // No balls have been recorded in the list, so no ball keys are expected, though the count key
    // still is.
    const auto expected = snapshotKeys("H", true, 0);
    EXPECT_EQ(saveAndCollect({"HisShowGameSaveDataPopup", "isFunModeSET"}, expected), expected);
    EXPECT_FALSE(prefs().hasKey("FunModeCurrentMatchRunsSET"));

    // The same match is saved a second time with only this flag changed, so the round keys that
    // now appear are due to the flag.
    prefs().setInt("isFunModeSET", 1);
    prefs().flush();
    match->SaveIngameMatchPrefs();
    EXPECT_EQ(prefs().getInt("FunModeCurrentMatchRunsSET"), 21);
    EXPECT_EQ(prefs().getInt("no_FunBallsPlayedSET"), 9);
    // For these two only their presence is checked, not a value.
    EXPECT_TRUE(prefs().hasKey("no_oldFunBallPlayedSET"));
    EXPECT_TRUE(prefs().hasKey("no_oldMatchRunsSET"));
    EXPECT_EQ(prefs().getInt("HisShowGameSaveDataPopup"), 1);
}

}  // namespace
