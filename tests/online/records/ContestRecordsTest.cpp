// The contest's two JSON records: exact member names and order, and what a
// reader does with partial, unknown, mistyped and malformed documents.

#include <gtest/gtest.h>

#include <string>

#include "online/MatchDetails.h"
#include "online/MyMatchDetails.h"

namespace {

// The numbers of the record itself all differ, so two members written in each other's place would
// show in the text. MatchWinner stays empty to show that an empty text is still written.
MatchDetails fullDocument() {
    MatchDetails d;
    d.BuildID = 18;
    d.UpdateID = 7;
    d.MatchId = 5;
    d.MatchCoins = 500;
    d.OppTeamName = "OT";
    d.StartDate = "5 May 2019 at 7:30 PM IST";
    d.MatchStatus = "Started";
    d.MatchDetail = "Match is live";
    d.TossWinner = "MVZ";
    d.MatchWinner = "";
    d.CurrentInning = 2;
    d.CurrentRuns = 154;
    d.CurrentWickets = 3;
    d.CurrentOver = 12;
    // The detail of an over is one text, not a list of numbers, so the first with seven entries
    // and the second with six are both written as they stand.
    d.Overs = {{1, 1, "1,0,4,97,6,2,1"}, {2, 12, "0,0,99,1,1,6"}};
    return d;
}

TEST(ContestRecords, MatchDetailsWritesEveryMemberInOrderAndReadsBack) {
    const MatchDetails d = fullDocument();
    // The whole text is compared, so renaming, moving or leaving out a member fails here even if
    // the reader would still accept the result.
    EXPECT_EQ(d.ToJson(),
              R"({"BuildID":18,"UpdateID":7,"MatchId":5,"MatchCoins":500,"OppTeamName":"OT",)"
              R"("StartDate":"5 May 2019 at 7:30 PM IST","MatchStatus":"Started","MatchDetail":"Match is live",)"
              R"("TossWinner":"MVZ","MatchWinner":"","CurrentInning":2,"CurrentRuns":154,"CurrentWickets":3,)"
              R"("CurrentOver":12,"Overs":[{"Inning":1,"OverId":1,"OverDetail":"1,0,4,97,6,2,1"},)"
              R"({"Inning":2,"OverId":12,"OverDetail":"0,0,99,1,1,6"}]})");
    const auto back = MatchDetails::FromJson(d.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), d.ToJson());
}

TEST(ContestRecords, ANewPlayerEntryWritesEveryMemberWithEmptyTextsAndList) {
    // A record nobody has filled in writes empty texts and an empty list rather than null, and no
    // member is left out.
    EXPECT_EQ(MyMatchDetails{}.ToJson(),
              R"({"matchAmountPaid":false,"UpdateId":0,"MatchId":0,"TossWinner":"","MatchWinner":"",)"
              R"("Overs":[],"MyPoints":0})");
    MyMatchDetails r;
    r.matchAmountPaid = true;
    r.UpdateId = 4;
    r.MatchId = 3;
    r.TossWinner = "MVZ";
    r.MatchWinner = "FW";
    r.Overs = {{1, 7, "4,6,0,99,0,0"}};
    r.MyPoints = 295;
    const auto back = MyMatchDetails::FromJson(r.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), r.ToJson());
}

TEST(ContestRecords, TheRevisionMemberIsSpelledDifferentlyInTheTwoRecords) {
    // Both spellings stand in one text with different values, so a reader that took the other
    // record's member would return the wrong number. With only the other spelling present, the
    // revision stays 0.
    const std::string text = R"({"UpdateID":9,"UpdateId":4})";
    EXPECT_EQ(MatchDetails::FromJson(text)->UpdateID, 9);
    EXPECT_EQ(MyMatchDetails::FromJson(text)->UpdateId, 4);
    EXPECT_EQ(MatchDetails::FromJson(R"({"UpdateId":4})")->UpdateID, 0);
    EXPECT_EQ(MyMatchDetails::FromJson(R"({"UpdateID":9})")->UpdateId, 0);
}

TEST(ContestRecords, PartialUnknownAndWrongCaseMembersLeaveDefaults) {
    // Three names are wrong only in the case of a letter and one is unknown. Names have to match
    // exactly, inside the overs too, and the members around them are still read.
    const auto d = MatchDetails::FromJson(
        R"({"MatchId":5,"matchstatus":"Started","currentOver":9,"Colour":"blue",)"
        R"("Overs":[{"inning":2,"OverId":3}]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->MatchId, 5);
    EXPECT_EQ(d->MatchStatus, "");
    EXPECT_EQ(d->CurrentOver, 0);  // a document without CurrentOver reads 0, not -1
    // The over is kept although only its OverId could be read. The check has to hold before the
    // entry is looked at.
    ASSERT_EQ(d->Overs.size(), 1u);
    EXPECT_EQ(d->Overs[0].Inning, 0);
    EXPECT_EQ(d->Overs[0].OverId, 3);
    EXPECT_EQ(d->Overs[0].OverDetail, "");
}

TEST(ContestRecords, MembersOfAnotherTypeLeaveDefaults) {
    struct Case {
        const char* json;
        int matchId;
        bool paid;
        size_t overs;
    };
    // 4294967301 is 2^32 + 5, so cutting it down to 32 bits would give a believable 5; it has to
    // read as 0, like 5.5 and 1e12. In the mixed list only the one element that is an object
    // becomes an over, and the other four are skipped.
    const Case cases[] = {
        {R"({"MatchId":"5"})", 0, false, 0},
        {R"({"MatchId":5.5})", 0, false, 0},
        {R"({"MatchId":1e12})", 0, false, 0},
        {R"({"MatchId":4294967301})", 0, false, 0},
        {R"({"MatchId":-3})", -3, false, 0},
        {R"({"matchAmountPaid":1})", 0, false, 0},
        {R"({"matchAmountPaid":"true"})", 0, false, 0},
        {R"({"matchAmountPaid":true})", 0, true, 0},
        {R"({"Overs":{"Inning":1}})", 0, false, 0},
        {R"({"Overs":[1,"x",null,{"OverId":2},[]]})", 0, false, 1},
        {R"({"MatchId":null,"Overs":null})", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto r = MyMatchDetails::FromJson(c.json);
        // A member of the wrong type costs just that member; the document as a whole is still
        // accepted.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->MatchId, c.matchId);
        EXPECT_EQ(r->matchAmountPaid, c.paid);
        EXPECT_EQ(r->Overs.size(), c.overs);
    }
}

TEST(ContestRecords, TextThatIsNotAJsonObjectReadsAsNothing) {
    // Empty and cut-off texts, valid JSON that is not an object, a brace too many, single quotes,
    // and bytes that are not UTF-8. All of them give no record at all, so a caller can tell them
    // from a document that merely lacks members.
    for (const char* text : {"", " ", "{", "{\"MatchId\":", "[1,2]", "null", "5", "\"x\"", "{\"a\":1}}",
                             "{'MatchId':5}", "\xFF\xFE"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(MatchDetails::FromJson(text));
        EXPECT_FALSE(MyMatchDetails::FromJson(text));
    }
}

TEST(ContestRecords, BrokenTextInAMemberIsWrittenWithoutFailing) {
    MyMatchDetails r;
    // The byte FF cannot occur in UTF-8, so this text has no direct form in JSON.
    r.TossWinner = "M\xFFZ";
    const std::string text = r.ToJson();
    const auto back = MyMatchDetails::FromJson(text);
    ASSERT_TRUE(back);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. It takes the place of the
    // one bad byte, while the letters on both sides survive.
    EXPECT_EQ(back->TossWinner, "M\xEF\xBF\xBDZ");
}

}  // namespace
