/*
 * Pins the text form in which a player's record is stored: 26 fields joined by "-", written by
 * ToRecordString and read in two ways. FromRecordString builds a new record from the text or gives
 * nothing, while RestoreFromRecordString overwrites part of an existing record and reports
 * success. Most tests start from one filled sample, write it, read it back and compare both fields
 * and text. The rest cover the defaults, the two comparers, the bowler type names and records that
 * must be refused whole.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "match/Player_Details.h"
#include "platform/core/Log.h"

namespace {

// The flags and enums differ from a new record's defaults and the numbers are not zero, so a field
// lost on the way shows up. The expected texts below spell these values out, and the damaged
// records are cut from this one by searching for "-42-", the first "True" and the last "-3-False",
// so a change here has to be carried there too.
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

// Cuts at each raw "-" and undoes no escapes, so it counts separators as they stand in the text.
// Empty fields are kept: n separators give n + 1 fields, and an empty text gives one empty field.
std::vector<std::string> split(const std::string& record) {
    std::vector<std::string> out(1);
    for (char c : record) {
        if (c == '-') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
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
    // The number itself is pinned here, not just the name.
    EXPECT_EQ(static_cast<int>(BOWLER_TYPE::NONE), 4);
}

// The result is 1 when the first argument has the lower figure, so sorting by it runs from high to
// low: 30 against 45 gives 1, the reverse gives -1, and equal runs give 0.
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

// In the fresh record, the five hyphens in a row enclose four empty texts: name, out status,
// batsman label and run rate. The two after NONE enclose the empty bowling label.
TEST(PlayerDetails, RecordStringHasTheStoredForm) {
    EXPECT_EQ(sampleBowler().ToRecordString(),
              "LH_BATSMAN-7-42-1-2-5-3-31-True-False-M. Ostrin-Caught out-LH-18.57f-False-"
              "SPIN_BOWLER-Spin-2-1-4-27-3-4-13-3-False");
    // A fresh record: unset texts are empty fields, the bowler type is NONE.
    EXPECT_EQ(Player_Details().ToRecordString(),
              "RH_BATSMAN-0-0-0-0-0-0-0-False-True-----True-NONE--0-0-0-0-0-0-0-0-True");
}

// Equal texts alone cannot show a field that the text leaves out. The bowling arm is one: the
// sample's left arm comes back as the default right arm.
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
    // The 3.4 needs care in writing: as a float it is really about 3.40000010, yet the text has to
    // come out as "3.4" again.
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

// The fields expected to stay, apart from the arm, hold other values in the record: label LH
// against RH, run rate 18.57f against 37.40f, one century against none, average 13 against 0.
// Copying any of them by mistake would therefore fail. The player's id is 7 on both sides, so this
// test says nothing about it.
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
    EXPECT_EQ(fresh.BowlerExtras, 4) << "the bowler's extras come back too";
    EXPECT_EQ(fresh.goodBallsThrown, 3);
    EXPECT_FLOAT_EQ(fresh.Overs, 4.0f);
    EXPECT_FLOAT_EQ(fresh.OverCount, 3.0f);
    EXPECT_FALSE(fresh.isBowlerAvailable);
    // Kept from the fresh roster.
    EXPECT_EQ(fresh.BatsmanTypeLabel, "RH");
    EXPECT_EQ(fresh.Run_Rate, "37.40f");
    EXPECT_EQ(fresh.Centuries, 0);
    EXPECT_EQ(fresh.BowlerHandType, BOWLER_HAND_TYPE::LH_BOWLER);
    EXPECT_FLOAT_EQ(fresh.Bowler_average, 0.0f);
}

TEST(PlayerDetails, EveryBowlerTypeRoundTripsAndAnythingElseIsNone) {
    const BOWLER_TYPE all[] = {BOWLER_TYPE::FAST_BOWLER, BOWLER_TYPE::MEDIUM_FAST_BOWLER, BOWLER_TYPE::SPIN_BOWLER,
                               BOWLER_TYPE::ALL_ROUNDER, BOWLER_TYPE::NONE};
    for (BOWLER_TYPE type : all) {
        SCOPED_TRACE(Player_Details::BOWLER_TYPE_Name(type));
        Player_Details saved;
        saved.BowlerBowlingType = type;
        const std::string stored = saved.ToRecordString();
        // The hyphens on both sides make the match a whole field. Without them FAST_BOWLER would
        // also be found inside MEDIUM_FAST_BOWLER.
        EXPECT_NE(stored.find(std::string("-") + Player_Details::BOWLER_TYPE_Name(type) + "-"), std::string::npos);
        Player_Details p;
        // Starts from a type other than the stored one, so the check passes only if the restore
        // really sets it.
        p.BowlerBowlingType = type == BOWLER_TYPE::FAST_BOWLER ? BOWLER_TYPE::SPIN_BOWLER : BOWLER_TYPE::FAST_BOWLER;
        ASSERT_TRUE(p.RestoreFromRecordString(stored));
        EXPECT_EQ(p.BowlerBowlingType, type);
    }
    // Names have to match exactly: a display label, an empty text, lower case and a space in place
    // of the underscore all give NONE.
    for (const char* name : {"Spin", "", "fast_bowler", "ALL ROUNDER"}) {
        EXPECT_EQ(Player_Details::BOWLER_TYPE_FromName(name), BOWLER_TYPE::NONE) << name;
    }
}

// Values the stored form cannot hold as they are: texts with the separator or
// the escape sign, tiny, huge, negative and undefined numbers. Each record
// reads back to the same fields (a value out of range as its bound), and
// writing what was read gives the same text again.
TEST(PlayerDetails, AnyRecordWrittenReadsBackToTheSameFields) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float fltMax = std::numeric_limits<float>::max();
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The first group is what goes in, the second what must come back. Negative and undefined
    // numbers come back as 0 and infinity as the largest float, while the largest int survives
    // unchanged. A name that already contains "%2D" must return with those three characters, not
    // with a hyphen.
    struct Case {
        const char* what;
        std::string name, label;
        int runs;
        float overs, average;
        // Read back:
        std::string backName, backLabel;
        int backRuns;
        float backOvers, backAverage;
    };
    const std::vector<Case> cases = {
        {"a hyphenated name", "A. Smith-Jones", "Medium-Fast", 12, 2, 0, "A. Smith-Jones", "Medium-Fast", 12, 2, 0},
        {"separators only", "---", "-", 0, 0, 0, "---", "-", 0, 0, 0},
        {"escape signs", "100% %2D %25 %", "%", 1, 1, 1, "100% %2D %25 %", "%", 1, 1, 1},
        {"a small average", "K. Varn", "Spin", 3, 1, 5e-07f, "K. Varn", "Spin", 3, 1, 5e-07f},
        {"the smallest float", "K. Varn", "Spin", 3, tiny, tiny, "K. Varn", "Spin", 3, tiny, tiny},
        {"a huge average", "K. Varn", "Spin", 3, 1e30f, fltMax, "K. Varn", "Spin", 3, 1e30f, fltMax},
        {"negative figures", "K. Varn", "Spin", -4, -1, -0.5f, "K. Varn", "Spin", 0, 0, 0},
        {"undefined and infinite floats", "K. Varn", "Spin", 3, nan, inf, "K. Varn", "Spin", 3, 0, fltMax},
        {"the smallest int", "K. Varn", "Spin", std::numeric_limits<int>::min(), 1, 1, "K. Varn", "Spin", 0, 1, 1},
        {"the largest int", "K. Varn", "Spin", std::numeric_limits<int>::max(), 1, 1, "K. Varn", "Spin",
         std::numeric_limits<int>::max(), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player_Details p = sampleBowler();
        // Name and out status are neighbours in the record, so two escaped texts in a row are
        // tested together.
        p.Name = c.name;
        p.outStatus = c.name;
        p.BowlerBowlingTypeLabel = c.label;
        p.Run_Rate = c.label;
        p.BowlerRuns = c.runs;
        p.Overs = c.overs;
        p.OverCount = c.overs;
        p.Bowler_average = c.average;
        const std::string stored = p.ToRecordString();
        SCOPED_TRACE(stored);
        const std::vector<std::string> fields = split(stored);
        // Negative numbers must be bounded while writing, not while reading: a minus sign is also
        // the separator and would add a field.
        ASSERT_EQ(fields.size(), 26u) << "25 separators";
        // These are Overs, Bowler_average and OverCount. An exponent form such as 5e-07 would
        // bring in a hyphen and split its field, so even the smallest float is written out in
        // plain digits.
        for (size_t i : {22u, 23u, 24u})
            EXPECT_EQ(fields[i].find_first_not_of("0123456789."), std::string::npos) << "plain decimal: " << fields[i];
        const auto back = Player_Details::FromRecordString(stored);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Name, c.backName);
        EXPECT_EQ(back->outStatus, c.backName);
        EXPECT_EQ(back->BowlerBowlingTypeLabel, c.backLabel);
        EXPECT_EQ(back->Run_Rate, c.backLabel);
        EXPECT_EQ(back->BowlerRuns, c.backRuns);
        // Exact comparison matters here. EXPECT_FLOAT_EQ accepts a difference of four float steps,
        // so it would take 0 for the smallest float.
        EXPECT_EQ(back->Overs, c.backOvers);
        EXPECT_EQ(back->OverCount, c.backOvers);
        EXPECT_EQ(back->Bowler_average, c.backAverage);
        // The fields around the changed ones kept their places.
        EXPECT_EQ(back->PlayerId, 7);
        EXPECT_EQ(back->Wickets, 2);
        EXPECT_EQ(back->BowlerBowlingType, BOWLER_TYPE::SPIN_BOWLER);
        EXPECT_FALSE(back->isBowlerAvailable);
        EXPECT_EQ(back->ToRecordString(), stored);

        // The resume path has to undo the escapes and keep the bounds just as the full read does.
        Player_Details resumed;
        ASSERT_TRUE(resumed.RestoreFromRecordString(stored));
        EXPECT_EQ(resumed.Name, c.backName);
        EXPECT_EQ(resumed.BowlerRuns, c.backRuns);
    }
}

// What the writer used to produce still reads: a "%" not followed by an
// escape, and a whole float written with an exponent.
TEST(PlayerDetails, RecordsOfTheEarlierFormStillRead) {
    // The exponent is readable here because "1e+10" has no hyphen, so the record still splits into
    // 26 fields and the average is the 24th.
    const auto p = Player_Details::FromRecordString(
        "RH_BATSMAN-2-0-0-0-0-0-0-False-True-50% Fit--RH-0.00f-True-NONE--0-0-0-0-0-0-1e+10-0-True");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->Name, "50% Fit");
    EXPECT_EQ(p->Bowler_average, 1e10f);
}

TEST(PlayerDetails, DamagedRecordsChangeNothingAndLogOneLine) {
    const std::string good = sampleBowler().ToRecordString();
    std::string textForRuns = good;
    // Puts a word where the batsman's runs belong, and the field count stays right.
    textForRuns.replace(textForRuns.find("-42-"), 4, "-lots-");
    std::string badFlag = good;
    // The first "True" is the isOut flag, as the sample is out. Only True and False are flag
    // words.
    badFlag.replace(badFlag.find("True"), 4, "Yes");
    std::string badFloat = good;
    // Searching from the end finds OverCount, the last field but one. By then nearly the whole
    // record has been read, so this case catches a restore that assigns fields as it goes.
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
    // The last record in the list has the right number of fields and fails only because its id
    // does not fit a 32-bit int.
    for (const std::string& record : damaged) {
        Player_Details fresh;
        fresh.PlayerId = 3;
        fresh.Name = "Roster Name";
        fresh.BatsmanRuns = 0;
        // Cleared once for both reads below, which may log just one line between them.
        mvz::logger().clearCapture();
        EXPECT_FALSE(Player_Details::FromRecordString(record).has_value()) << record;
        EXPECT_FALSE(fresh.RestoreFromRecordString(record)) << record;
        // A refused restore must leave the roster values alone. The records cut from the sample
        // carry another name, 42 or unreadable runs and an unavailable player, so a partial copy
        // would show in these three checks.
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
    // Set beforehand to show that an empty stored field overwrites the old text and is not taken
    // as "no value".
    back.outStatus = "Not out";
    ASSERT_TRUE(back.RestoreFromRecordString(stored));
    EXPECT_EQ(back.outStatus, "");
}

}  // namespace
