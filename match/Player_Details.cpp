#include "match/Player_Details.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"

namespace {

int compareInts(int first, int second) {
    if (second > first) return 1;
    if (second < first) return -1;
    return 0;
}

std::string boolText(bool value) { return value ? "True" : "False"; }

// Whole numbers are written without a fraction ("3"), anything else in the
// shortest form that reads back to the same value.
std::string floatText(float value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e9f) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (!text.empty() && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "True" || text == "true") return true;
    if (text == "False" || text == "false") return false;
    return std::nullopt;
}

std::optional<float> parseFloat(std::string_view text) {
    float value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (!text.empty() && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

using Fields = std::array<std::string_view, Player_Details::kRecordFieldCount>;

// Splits on "-"; fails unless there are exactly 26 fields.
bool splitRecord(std::string_view record, Fields& fields) {
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = record.find('-', start);
        if (count == fields.size()) return false;
        fields[count++] = record.substr(start, dash == std::string_view::npos ? std::string_view::npos
                                                                               : dash - start);
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    return count == fields.size();
}

}  // namespace

int Player_Details::CompareByRuns(const Player_Details& player1, const Player_Details& player2) {
    return compareInts(player1.BatsmanRuns, player2.BatsmanRuns);
}

int Player_Details::CompareByWickets(const Player_Details& player1, const Player_Details& player2) {
    return compareInts(player1.Wickets, player2.Wickets);
}

const char* Player_Details::BATSMAN_TYPE_Name(BATSMAN_TYPE value) {
    return value == BATSMAN_TYPE::LH_BATSMAN ? "LH_BATSMAN" : "RH_BATSMAN";
}

const char* Player_Details::BOWLER_TYPE_Name(BOWLER_TYPE value) {
    switch (value) {
        case BOWLER_TYPE::FAST_BOWLER: return "FAST_BOWLER";
        case BOWLER_TYPE::MEDIUM_FAST_BOWLER: return "MEDIUM_FAST_BOWLER";
        case BOWLER_TYPE::SPIN_BOWLER: return "SPIN_BOWLER";
        case BOWLER_TYPE::ALL_ROUNDER: return "ALL_ROUNDER";
        case BOWLER_TYPE::NONE: break;
    }
    return "NONE";
}

BOWLER_TYPE Player_Details::BOWLER_TYPE_FromName(std::string_view name) {
    if (name == "FAST_BOWLER") return BOWLER_TYPE::FAST_BOWLER;
    if (name == "MEDIUM_FAST_BOWLER") return BOWLER_TYPE::MEDIUM_FAST_BOWLER;
    if (name == "SPIN_BOWLER") return BOWLER_TYPE::SPIN_BOWLER;
    return BOWLER_TYPE::NONE;
}

std::string Player_Details::ToRecordString() const {
    const std::string fields[kRecordFieldCount] = {
        BATSMAN_TYPE_Name(batsManType),
        std::to_string(PlayerId),
        std::to_string(BatsmanRuns),
        std::to_string(Centuries),
        std::to_string(Half_Centuries),
        std::to_string(Fours),
        std::to_string(Sixes),
        std::to_string(BallsPlayed),
        boolText(isOut),
        boolText(isAvailable),
        Name,
        outStatus,
        BatsmanTypeLabel,
        Run_Rate,
        boolText(isRightHanded_Batsman),
        BOWLER_TYPE_Name(BowlerBowlingType),
        BowlerBowlingTypeLabel,
        std::to_string(Wickets),
        std::to_string(Maidens),
        std::to_string(BowlerExtras),
        std::to_string(BowlerRuns),
        std::to_string(goodBallsThrown),
        floatText(Overs),
        floatText(Bowler_average),
        floatText(OverCount),
        boolText(isBowlerAvailable),
    };
    std::string record;
    for (int i = 0; i < kRecordFieldCount; ++i) {
        if (i > 0) record += '-';
        record += fields[i];
    }
    return record;
}

std::optional<Player_Details> Player_Details::FromRecordString(std::string_view record) {
    Fields f;
    if (!splitRecord(record, f)) return std::nullopt;

    static constexpr int kIntFields[] = {1, 2, 3, 4, 5, 6, 7, 17, 18, 19, 20, 21};
    static constexpr int kBoolFields[] = {8, 9, 14, 25};
    static constexpr int kFloatFields[] = {22, 23, 24};
    std::array<int, kRecordFieldCount> ints{};
    std::array<bool, kRecordFieldCount> bools{};
    std::array<float, kRecordFieldCount> floats{};
    for (int i : kIntFields) {
        auto v = parseInt(f[i]);
        if (!v) return std::nullopt;
        ints[i] = *v;
    }
    for (int i : kBoolFields) {
        auto v = parseBool(f[i]);
        if (!v) return std::nullopt;
        bools[i] = *v;
    }
    for (int i : kFloatFields) {
        auto v = parseFloat(f[i]);
        if (!v) return std::nullopt;
        floats[i] = *v;
    }

    Player_Details p;
    p.batsManType = f[0] == "LH_BATSMAN" ? BATSMAN_TYPE::LH_BATSMAN : BATSMAN_TYPE::RH_BATSMAN;
    p.PlayerId = ints[1];
    p.BatsmanRuns = ints[2];
    p.Centuries = ints[3];
    p.Half_Centuries = ints[4];
    p.Fours = ints[5];
    p.Sixes = ints[6];
    p.BallsPlayed = ints[7];
    p.isOut = bools[8];
    p.isAvailable = bools[9];
    p.Name = std::string(f[10]);
    p.outStatus = std::string(f[11]);
    p.BatsmanTypeLabel = std::string(f[12]);
    p.Run_Rate = std::string(f[13]);
    p.isRightHanded_Batsman = bools[14];
    p.BowlerBowlingType = BOWLER_TYPE_FromName(f[15]);
    p.BowlerBowlingTypeLabel = std::string(f[16]);
    p.Wickets = ints[17];
    p.Maidens = ints[18];
    p.BowlerExtras = ints[19];
    p.BowlerRuns = ints[20];
    p.goodBallsThrown = ints[21];
    p.Overs = floats[22];
    p.Bowler_average = floats[23];
    p.OverCount = floats[24];
    p.isBowlerAvailable = bools[25];
    return p;
}

bool Player_Details::RestoreFromRecordString(std::string_view record) {
    const std::optional<Player_Details> saved = FromRecordString(record);
    if (!saved) {
        mvz::logger().warning("Player record " + std::to_string(PlayerId) +
                           " is damaged; keeping the fresh roster values: \"" + std::string(record) + "\"");
        return false;
    }
    BatsmanRuns = saved->BatsmanRuns;
    Fours = saved->Fours;
    Sixes = saved->Sixes;
    BallsPlayed = saved->BallsPlayed;
    isOut = saved->isOut;
    isAvailable = saved->isAvailable;
    Name = saved->Name;
    outStatus = saved->outStatus;
    BowlerBowlingType = saved->BowlerBowlingType;
    Wickets = saved->Wickets;
    Maidens = saved->Maidens;
    BowlerRuns = saved->BowlerRuns;
    goodBallsThrown = saved->goodBallsThrown;
    // The two over counts are restored as whole numbers.
    Overs = std::trunc(saved->Overs);
    OverCount = std::trunc(saved->OverCount);
    isBowlerAvailable = saved->isBowlerAvailable;
    return true;
}
