#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/Player_Details.h"
#include "platform/core/Log.h"

namespace {

Player_Details sampleBowler() {
    Player_Details p;
    p.batsManType = BATSMAN_TYPE::LH_BATSMAN;
    p.PlayerId = 7;
    p.BatsmanRuns = 42;
    p.Centuries = 1;
    p.Half_Centuries = 2;
    p.Fours = 5;
    p.Sixes = 3;
    p.BallsPlayed = 31;
    p.isOut = true;
    p.isAvailable = false;
    p.Name = "M. Ostrin";
    p.outStatus = "Caught out";
    p.BatsmanTypeLabel = "LH";
    p.Run_Rate = "18.57f";
    p.isRightHanded_Batsman = false;
    p.BowlerBowlingType = BOWLER_TYPE::SPIN_BOWLER;
    p.BowlerHandType = BOWLER_HAND_TYPE::LH_BOWLER;
    p.BowlerBowlingTypeLabel = "Spin";
    p.Wickets = 2;
    p.Maidens = 1;
    p.BowlerExtras = 4;
    p.BowlerRuns = 27;
    p.goodBallsThrown = 3;
    p.Overs = 4;
    p.Bowler_average = 13;
    p.OverCount = 3;
    p.isBowlerAvailable = false;
    return p;
}

TEST(PlayerDetails, NewRecordHasTheRosterDefaults) {
    const Player_Details p;
    EXPECT_EQ(p.BowlerBowlingType, BOWLER_TYPE::NONE);
    EXPECT_TRUE(p.isAvailable);
    EXPECT_TRUE(p.isBowlerAvailable);
    EXPECT_TRUE(p.isRightHanded_Batsman);
    EXPECT_EQ(p.batsManType, BATSMAN_TYPE::RH_BATSMAN);
    EXPECT_EQ(p.BowlerHandType, BOWLER_HAND_TYPE::RH_BOWLER);
    EXPECT_TRUE(p.Name.empty());
    EXPECT_EQ(static_cast<int>(BOWLER_TYPE::NONE), 4);
}

TEST(PlayerDetails, ComparersPutTheHigherFigureFirst) {
    Player_Details thirty, fortyFive;
    thirty.BatsmanRuns = 30;
    fortyFive.BatsmanRuns = 45;
    EXPECT_EQ(Player_Details::CompareByRuns(thirty, fortyFive), 1);
    EXPECT_EQ(Player_Details::CompareByRuns(fortyFive, thirty), -1);
    EXPECT_EQ(Player_Details::CompareByRuns(thirty, thirty), 0);
    thirty.Wickets = 1;
    fortyFive.Wickets = 3;
    EXPECT_EQ(Player_Details::CompareByWickets(thirty, fortyFive), 1);
    EXPECT_EQ(Player_Details::CompareByWickets(fortyFive, thirty), -1);
}

TEST(PlayerDetails, RecordStringHasTheStoredForm) {
    EXPECT_EQ(sampleBowler().ToRecordString(),
              "LH_BATSMAN-7-42-1-2-5-3-31-True-False-M. Ostrin-Caught out-LH-18.57f-False-"
              "SPIN_BOWLER-Spin-2-1-4-27-3-4-13-3-False");
    // A fresh record: unset texts are empty fields, the bowler type is NONE.
    EXPECT_EQ(Player_Details().ToRecordString(),
              "RH_BATSMAN-0-0-0-0-0-0-0-False-True-----True-NONE--0-0-0-0-0-0-0-0-True");
}

TEST(PlayerDetails, FullRoundTripKeepsEveryStoredField) {
    const Player_Details original = sampleBowler();
    const auto back = Player_Details::FromRecordString(original.ToRecordString());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ToRecordString(), original.ToRecordString());
    EXPECT_EQ(back->Name, "M. Ostrin");
    EXPECT_EQ(back->BowlerBowlingType, BOWLER_TYPE::SPIN_BOWLER);
    EXPECT_FLOAT_EQ(back->OverCount, 3.0f);
    // The bowling arm is not part of the record.
    EXPECT_EQ(back->BowlerHandType, BOWLER_HAND_TYPE::RH_BOWLER);
}

// Records as a saved match holds them read back field by field, and write
// out to the very same text.
TEST(PlayerDetails, StoredRecordsReadBackAndWriteTheSameText) {
    struct Case {
        const char* stored;
        int id;
        const char* name;
        BOWLER_TYPE type;
        float overs, average;
        bool out, rightHanded;
    };
    const Case cases[] = {
        {"LH_BATSMAN-7-42-1-2-5-3-31-True-False-M. Ostrin-Caught out-LH-18.57f-False-"
         "SPIN_BOWLER-Spin-2-1-4-27-3-4-13-3-False",
         7, "M. Ostrin", BOWLER_TYPE::SPIN_BOWLER, 4.0f, 13.0f, true, false},
        {"RH_BATSMAN-11-0-0-0-0-0-0-False-True-K. Varn--RH-0.00f-True-"
         "MEDIUM_FAST_BOWLER-Medium-1-0-3-22-4-3.4-22.5-3-True",
         11, "K. Varn", BOWLER_TYPE::MEDIUM_FAST_BOWLER, 3.4f, 22.5f, false, true},
        {"RH_BATSMAN-0-0-0-0-0-0-0-False-True-----True-NONE--0-0-0-0-0-0-0-0-True",
         0, "", BOWLER_TYPE::NONE, 0.0f, 0.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto p = Player_Details::FromRecordString(c.stored);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->PlayerId, c.id);
        EXPECT_EQ(p->Name, c.name);
        EXPECT_EQ(p->BowlerBowlingType, c.type);
        EXPECT_FLOAT_EQ(p->Overs, c.overs);
        EXPECT_FLOAT_EQ(p->Bowler_average, c.average);
        EXPECT_EQ(p->isOut, c.out);
        EXPECT_EQ(p->isRightHanded_Batsman, c.rightHanded);
        EXPECT_EQ(p->ToRecordString(), c.stored);
    }
}

TEST(PlayerDetails, ResumeRestoresOnlyTheCarriedFields) {
    Player_Details fresh;
    fresh.PlayerId = 7;
    fresh.Name = "Roster Name";
    fresh.BatsmanTypeLabel = "RH";
    fresh.Run_Rate = "37.40f";
    fresh.BowlerExtras = 0;
    fresh.BowlerHandType = BOWLER_HAND_TYPE::LH_BOWLER;
    fresh.Centuries = 0;

    ASSERT_TRUE(fresh.RestoreFromRecordString(sampleBowler().ToRecordString()));
    // Carried by a resume.
    EXPECT_EQ(fresh.BatsmanRuns, 42);
    EXPECT_EQ(fresh.Fours, 5);
    EXPECT_EQ(fresh.Sixes, 3);
    EXPECT_EQ(fresh.BallsPlayed, 31);
    EXPECT_TRUE(fresh.isOut);
    EXPECT_FALSE(fresh.isAvailable);
    EXPECT_EQ(fresh.Name, "M. Ostrin");
    EXPECT_EQ(fresh.outStatus, "Caught out");
    EXPECT_EQ(fresh.BowlerBowlingType, BOWLER_TYPE::SPIN_BOWLER);
    EXPECT_EQ(fresh.Wickets, 2);
    EXPECT_EQ(fresh.Maidens, 1);
    EXPECT_EQ(fresh.BowlerRuns, 27);
    EXPECT_EQ(fresh.goodBallsThrown, 3);
    EXPECT_FLOAT_EQ(fresh.Overs, 4.0f);
    EXPECT_FLOAT_EQ(fresh.OverCount, 3.0f);
    EXPECT_FALSE(fresh.isBowlerAvailable);
    // Kept from the fresh roster.
    EXPECT_EQ(fresh.BatsmanTypeLabel, "RH");
    EXPECT_EQ(fresh.Run_Rate, "37.40f");
    EXPECT_EQ(fresh.BowlerExtras, 0);
    EXPECT_EQ(fresh.Centuries, 0);
    EXPECT_EQ(fresh.BowlerHandType, BOWLER_HAND_TYPE::LH_BOWLER);
    EXPECT_FLOAT_EQ(fresh.Bowler_average, 0.0f);
}

TEST(PlayerDetails, BowlerTypeReadsByNameAndAnythingElseIsNone) {
    Player_Details none;
    const std::string stored = none.ToRecordString();
    EXPECT_NE(stored.find("-NONE-"), std::string::npos);
    Player_Details p;
    p.BowlerBowlingType = BOWLER_TYPE::FAST_BOWLER;
    ASSERT_TRUE(p.RestoreFromRecordString(stored));
    EXPECT_EQ(p.BowlerBowlingType, BOWLER_TYPE::NONE);

    for (const char* name : {"ALL_ROUNDER", "Spin", "", "fast_bowler"}) {
        EXPECT_EQ(Player_Details::BOWLER_TYPE_FromName(name), BOWLER_TYPE::NONE) << name;
    }
    EXPECT_EQ(Player_Details::BOWLER_TYPE_FromName("MEDIUM_FAST_BOWLER"), BOWLER_TYPE::MEDIUM_FAST_BOWLER);
}

TEST(PlayerDetails, DamagedRecordsChangeNothingAndLogOneLine) {
    const std::string good = sampleBowler().ToRecordString();
    std::string textForRuns = good;
    textForRuns.replace(textForRuns.find("-42-"), 4, "-lots-");
    std::string badFlag = good;
    badFlag.replace(badFlag.find("True"), 4, "Yes");
    std::string badFloat = good;
    badFloat.replace(badFloat.rfind("-3-False"), 8, "-x-False");
    const std::vector<std::string> damaged = {
        "",                                  // nothing stored
        "RH_BATSMAN-0-12",                   // too few fields
        good.substr(0, good.rfind('-')),     // the last field cut off
        good + "-extra",                     // one field too many
        "M.-Ostrin-" + good,                 // a "-" inside a name shifts every field
        textForRuns,
        badFlag,
        badFloat,
        "RH_BATSMAN-99999999999-0-0-0-0-0-0-False-True-----True-NONE--0-0-0-0-0-0-0-0-True",
    };
    for (const std::string& record : damaged) {
        Player_Details fresh;
        fresh.PlayerId = 3;
        fresh.Name = "Roster Name";
        fresh.BatsmanRuns = 0;
        mvz::logger().clearCapture();
        EXPECT_FALSE(Player_Details::FromRecordString(record).has_value()) << record;
        EXPECT_FALSE(fresh.RestoreFromRecordString(record)) << record;
        EXPECT_EQ(fresh.Name, "Roster Name") << record;
        EXPECT_EQ(fresh.BatsmanRuns, 0) << record;
        EXPECT_TRUE(fresh.isAvailable) << record;
        EXPECT_EQ(mvz::logger().captured().size(), 1u) << record;
    }
}

TEST(PlayerDetails, EmptyOutStatusIsTwoAdjacentSeparators) {
    Player_Details p;
    p.Name = "K. Morrow";
    const std::string stored = p.ToRecordString();
    EXPECT_NE(stored.find("K. Morrow--"), std::string::npos);
    Player_Details back;
    back.outStatus = "Not out";
    ASSERT_TRUE(back.RestoreFromRecordString(stored));
    EXPECT_EQ(back.outStatus, "");
}

}  // namespace
