#include "match/Player_Details.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>
#include <variant>

#include "platform/core/Log.h"

namespace {

int compareInts(int first, int second) {
    if (second > first) return 1;
    if (second < first) return -1;
    return 0;
}

// One field of the stored form: its text, and reading it back (false when
// the text does not fit the field). Every field's text is free of "-", the
// separator, so that any record reads back as it was written.

// Counts are never negative; a negative one is written as 0 (its sign would
// be a separator).
std::string fieldText(int value) { return std::to_string(std::max(value, 0)); }
std::string fieldText(bool value) { return value ? "True" : "False"; }
std::string fieldText(BATSMAN_TYPE value) { return Player_Details::BATSMAN_TYPE_Name(value); }
std::string fieldText(BOWLER_TYPE value) { return Player_Details::BOWLER_TYPE_Name(value); }

// Texts with "%" written as "%25" and "-" as "%2D". A text holding neither is
// written as it is, so records without them keep the form they always had.
std::string fieldText(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '%') {
            out += "%25";
        } else if (c == '-') {
            out += "%2D";
        } else {
            out += c;
        }
    }
    return out;
}

// Floats in plain decimal, never with an exponent, in the shortest form that
// reads back to the same value: whole numbers without a fraction ("3"). The
// over counts and the average are never negative: a negative value or NaN is
// written as 0, an infinity as the largest float.
std::string fieldText(float value) {
    if (!(value > 0.0f)) value = 0.0f;  // NaN, negatives and -0
    value = std::min(value, std::numeric_limits<float>::max());
    char buffer[64];  // the longest fixed form of a float is 48 characters
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

// A number that fills the whole text, an optional leading "+" allowed.
template <typename T>
bool readNumber(std::string_view text, T& out) {
    T value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (!text.empty() && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

bool readField(std::string_view text, int& out) { return readNumber(text, out); }
bool readField(std::string_view text, float& out) { return readNumber(text, out); }

bool readField(std::string_view text, bool& out) {
    if (text == "True" || text == "true") {
        out = true;
    } else if (text == "False" || text == "false") {
        out = false;
    } else {
        return false;
    }
    return true;
}

// "%25" and "%2D" back to "%" and "-"; any other "%" is kept as it is.
bool readField(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i, 3);
        if (rest == "%25" || rest == "%2D") {
            out += rest == "%25" ? '%' : '-';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return true;
}

bool readField(std::string_view text, BATSMAN_TYPE& out) {
    out = text == "LH_BATSMAN" ? BATSMAN_TYPE::LH_BATSMAN : BATSMAN_TYPE::RH_BATSMAN;
    return true;
}

bool readField(std::string_view text, BOWLER_TYPE& out) {
    out = Player_Details::BOWLER_TYPE_FromName(text);
    return true;
}

using P = Player_Details;
using RecordField = std::variant<int P::*, bool P::*, float P::*, std::string P::*, BATSMAN_TYPE P::*, BOWLER_TYPE P::*>;

// The stored form's fields, in their order.
const std::array<RecordField, P::kRecordFieldCount> kRecordFields = {
    &P::batsManType,       &P::PlayerId,
    &P::BatsmanRuns,       &P::Centuries,
    &P::Half_Centuries,    &P::Fours,
    &P::Sixes,             &P::BallsPlayed,
    &P::isOut,             &P::isAvailable,
    &P::Name,              &P::outStatus,
    &P::BatsmanTypeLabel,  &P::Run_Rate,
    &P::isRightHanded_Batsman,
    &P::BowlerBowlingType, &P::BowlerBowlingTypeLabel,
    &P::Wickets,           &P::Maidens,
    &P::BowlerExtras,      &P::BowlerRuns,
    &P::goodBallsThrown,   &P::Overs,
    &P::Bowler_average,    &P::OverCount,
    &P::isBowlerAvailable,
};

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
    if (name == "ALL_ROUNDER") return BOWLER_TYPE::ALL_ROUNDER;
    return BOWLER_TYPE::NONE;
}

std::string Player_Details::ToRecordString() const {
    std::string record;
    for (const RecordField& field : kRecordFields) {
        if (&field != &kRecordFields.front()) record += '-';
        record += std::visit([this](auto member) { return fieldText(this->*member); }, field);
    }
    return record;
}

std::optional<Player_Details> Player_Details::FromRecordString(std::string_view record) {
    Fields f;
    if (!splitRecord(record, f)) return std::nullopt;
    Player_Details p;
    for (std::size_t i = 0; i < kRecordFields.size(); ++i) {
        const bool read = std::visit([&](auto member) { return readField(f[i], p.*member); }, kRecordFields[i]);
        if (!read) return std::nullopt;
    }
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
    BowlerExtras = saved->BowlerExtras;
    BowlerRuns = saved->BowlerRuns;
    goodBallsThrown = saved->goodBallsThrown;
    // The two over counts are restored as whole numbers.
    Overs = std::trunc(saved->Overs);
    OverCount = std::trunc(saved->OverCount);
    isBowlerAvailable = saved->isBowlerAvailable;
    return true;
}
