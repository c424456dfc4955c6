#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class BATSMAN_TYPE : std::int32_t { RH_BATSMAN = 0, LH_BATSMAN = 1 };

enum class BOWLER_TYPE : std::int32_t {
    FAST_BOWLER = 0,
    MEDIUM_FAST_BOWLER = 1,
    SPIN_BOWLER = 2,
    ALL_ROUNDER = 3,
    NONE = 4,
};

enum class BOWLER_HAND_TYPE : std::int32_t { RH_BOWLER = 0, LH_BOWLER = 1 };

// One player of either team in the match being played: who he is, how he bats
// and bowls, and his figures so far. Teams hold shared records so that the
// actors, the umpire and the scorecards all change and read the same one.
class Player_Details {
public:
    BATSMAN_TYPE batsManType = BATSMAN_TYPE::RH_BATSMAN;
    int PlayerId = 0;
    int BatsmanRuns = 0;
    int Centuries = 0;
    int Half_Centuries = 0;
    int Fours = 0;
    int Sixes = 0;
    int BallsPlayed = 0;
    bool isOut = false;
    bool isAvailable = true;
    std::string Name;       // empty until the roster builder names him
    std::string outStatus;  // empty until he comes in to bat
    std::string BatsmanTypeLabel;
    std::string Run_Rate;
    bool isRightHanded_Batsman = true;
    BOWLER_TYPE BowlerBowlingType = BOWLER_TYPE::NONE;
    BOWLER_HAND_TYPE BowlerHandType = BOWLER_HAND_TYPE::RH_BOWLER;
    std::string BowlerBowlingTypeLabel;
    int Wickets = 0;
    int Maidens = 0;
    int BowlerExtras = 0;
    int BowlerRuns = 0;
    int goodBallsThrown = 0;
    float Overs = 0;
    float Bowler_average = 0;
    float OverCount = 0;
    bool isBowlerAvailable = true;

    // 1 when player2 has more runs (wickets) than player1, -1 when fewer, 0 when equal.
    static int CompareByRuns(const Player_Details& player1, const Player_Details& player2);
    static int CompareByWickets(const Player_Details& player1, const Player_Details& player2);

    // The stored form: 26 fields joined by "-", in declaration order without
    // BowlerHandType. Booleans "True"/"False", enumerations by member name,
    // floats in plain decimal (whole ones without a fraction), an unset text
    // as "". No field holds a "-": a text's "%" and "-" are written "%25" and
    // "%2D", a negative count or float as 0. Every record written reads back
    // to the same fields.
    static constexpr int kRecordFieldCount = 26;
    std::string ToRecordString() const;

    // Every field of a stored record; nothing when the record is damaged
    // (wrong number of fields, or text where a number or flag belongs).
    static std::optional<Player_Details> FromRecordString(std::string_view record);

    // A resume: copies the fields a saved match carries (runs, boundaries,
    // balls, out and availability, name, out text, bowling type and figures,
    // extras included)
    // from a stored record onto this fresh roster record. A damaged record
    // changes nothing, logs one line and returns false.
    bool RestoreFromRecordString(std::string_view record);

    static const char* BATSMAN_TYPE_Name(BATSMAN_TYPE value);
    static const char* BOWLER_TYPE_Name(BOWLER_TYPE value);
    // Each member's name to that member, any other text to NONE.
    static BOWLER_TYPE BOWLER_TYPE_FromName(std::string_view name);
};

using Player_DetailsList = std::vector<std::shared_ptr<Player_Details>>;
