// The player-record codec (the stored "-"-joined form of a Player_Details).
// Two halves, chosen by the first byte:
//  - any text read as a record: refused, or read into fields that write a
//    record which reads back to the same record;
//  - a record made of any field values: what it writes always reads back, to
//    the same fields (a negative count or float as 0, an infinity as the
//    largest float, an undefined float as 0).
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "match/Player_Details.h"
#include "platform/core/Log.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

constexpr BOWLER_TYPE kBowlerTypes[] = {BOWLER_TYPE::FAST_BOWLER, BOWLER_TYPE::MEDIUM_FAST_BOWLER,
                                        BOWLER_TYPE::SPIN_BOWLER, BOWLER_TYPE::ALL_ROUNDER, BOWLER_TYPE::NONE};

int writtenInt(int v) { return std::max(v, 0); }
float writtenFloat(float v) {
    if (!(v > 0.0f)) return 0.0f;
    return std::min(v, std::numeric_limits<float>::max());
}

// Every stored field of the two records is the same.
bool sameFields(const Player_Details& a, const Player_Details& b) {
    return a.batsManType == b.batsManType && a.PlayerId == b.PlayerId && a.BatsmanRuns == b.BatsmanRuns &&
           a.Centuries == b.Centuries && a.Half_Centuries == b.Half_Centuries && a.Fours == b.Fours &&
           a.Sixes == b.Sixes && a.BallsPlayed == b.BallsPlayed && a.isOut == b.isOut &&
           a.isAvailable == b.isAvailable && a.Name == b.Name && a.outStatus == b.outStatus &&
           a.BatsmanTypeLabel == b.BatsmanTypeLabel && a.Run_Rate == b.Run_Rate &&
           a.isRightHanded_Batsman == b.isRightHanded_Batsman && a.BowlerBowlingType == b.BowlerBowlingType &&
           a.BowlerBowlingTypeLabel == b.BowlerBowlingTypeLabel && a.Wickets == b.Wickets &&
           a.Maidens == b.Maidens && a.BowlerExtras == b.BowlerExtras && a.BowlerRuns == b.BowlerRuns &&
           a.goodBallsThrown == b.goodBallsThrown && a.Overs == b.Overs && a.Bowler_average == b.Bowler_average &&
           a.OverCount == b.OverCount && a.isBowlerAvailable == b.isBowlerAvailable;
}

void readAnyText(std::string_view text) {
    const auto read = Player_Details::FromRecordString(text);
    Player_Details resumed;
    const bool restored = resumed.RestoreFromRecordString(text);
    FUZZ_CHECK(restored == read.has_value(), "a resume takes exactly the records that read");
    if (!read) return;
    const std::string written = read->ToRecordString();
    const auto again = Player_Details::FromRecordString(written);
    FUZZ_CHECK(again.has_value(), "a record read from any text writes one that reads");
    FUZZ_CHECK(again->ToRecordString() == written, "writing what was read gives the same text");
}

void writeAnyRecord(fuzz::Bytes& in) {
    Player_Details p;
    p.batsManType = in.byte() % 2 ? BATSMAN_TYPE::LH_BATSMAN : BATSMAN_TYPE::RH_BATSMAN;
    for (int* v : {&p.PlayerId, &p.BatsmanRuns, &p.Centuries, &p.Half_Centuries, &p.Fours, &p.Sixes,
                   &p.BallsPlayed, &p.Wickets, &p.Maidens, &p.BowlerExtras, &p.BowlerRuns, &p.goodBallsThrown})
        *v = in.raw<int>();
    for (bool* v : {&p.isOut, &p.isAvailable, &p.isRightHanded_Batsman, &p.isBowlerAvailable}) *v = in.byte() % 2;
    for (std::string* v : {&p.Name, &p.outStatus, &p.BatsmanTypeLabel, &p.Run_Rate, &p.BowlerBowlingTypeLabel})
        *v = std::string(in.shortText());
    p.BowlerBowlingType = kBowlerTypes[in.byte() % std::size(kBowlerTypes)];
    for (float* v : {&p.Overs, &p.Bowler_average, &p.OverCount}) *v = in.raw<float>();

    Player_Details expected = p;
    for (int* v : {&expected.PlayerId, &expected.BatsmanRuns, &expected.Centuries, &expected.Half_Centuries,
                   &expected.Fours, &expected.Sixes, &expected.BallsPlayed, &expected.Wickets, &expected.Maidens,
                   &expected.BowlerExtras, &expected.BowlerRuns, &expected.goodBallsThrown})
        *v = writtenInt(*v);
    for (float* v : {&expected.Overs, &expected.Bowler_average, &expected.OverCount}) *v = writtenFloat(*v);

    const std::string written = p.ToRecordString();
    FUZZ_CHECK(std::count(written.begin(), written.end(), '-') == Player_Details::kRecordFieldCount - 1,
               "every field is free of the separator");
    // The floats (the 23rd to 25th fields) in plain decimal: digits and a point.
    size_t at = 0;
    for (int field = 0; field < 22; ++field) at = written.find('-', at) + 1;
    const std::string floats = written.substr(at, written.rfind('-') - at);
    FUZZ_CHECK(floats.find_first_not_of("0123456789.-") == std::string::npos, "no float has an exponent or a sign");
    const auto back = Player_Details::FromRecordString(written);
    FUZZ_CHECK(back.has_value(), "every record written reads back");
    FUZZ_CHECK(sameFields(*back, expected), "every field reads back as it was written");
    FUZZ_CHECK(back->ToRecordString() == written, "writing what was read gives the same text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        mvz::logger().setStderrEnabled(false);  // a refused record logs a line
        return true;
    }();
    (void)quiet;
    mvz::logger().clearCapture();
    fuzz::Bytes in(data, size);
    if (in.byte() % 2 == 0) {
        readAnyText(fuzz::text(data, size).substr(size > 0 ? 1 : 0));
    } else {
        writeAnyRecord(in);
    }
    return 0;
}
