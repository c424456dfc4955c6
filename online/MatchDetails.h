#pragma once
// The published state of one real match of the contest: the document
// "mvz_match_data" of the game backend's title data.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/OversRecord.h"

struct MatchDetails {
    int BuildID = 0;      // lowest client build that may take part
    int UpdateID = 0;     // revision of this document
    int MatchId = 0;      // contest match of the season, 1 to 14
    int MatchCoins = 0;   // entry fee
    std::string OppTeamName;
    std::string StartDate;
    std::string MatchStatus;  // "notStarted", "Started" or "completed"
    std::string MatchDetail;  // message while the match is not in play
    std::string TossWinner;
    std::string MatchWinner;
    int CurrentInning = 0;
    int CurrentRuns = 0;
    int CurrentWickets = 0;
    int CurrentOver = 0;  // -1 before the first ball
    std::vector<OversRecord> Overs;

    // Every member, in this order.
    std::string ToJson() const;
    // A new record from a document; members it lacks keep their defaults.
    // Nothing when the text is not a JSON object.
    static std::optional<MatchDetails> FromJson(std::string_view text);
};
