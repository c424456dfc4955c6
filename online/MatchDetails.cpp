/*
 * Converts the match document to and from JSON through one table that pairs each key with a
 * member, so writing and reading cannot drift apart.
 */
#include "online/MatchDetails.h"

#include <array>

#include "online/RecordFields.h"

namespace {

// A new member needs an entry here and a larger array size, or it is neither written nor read.
// Keys must match the document's spelling exactly, including "BuildID" beside "MatchId".
const std::array<RecordField<MatchDetails>, 15> kFields{{
    {"BuildID", &MatchDetails::BuildID},
    {"UpdateID", &MatchDetails::UpdateID},
    {"MatchId", &MatchDetails::MatchId},
    {"MatchCoins", &MatchDetails::MatchCoins},
    {"OppTeamName", &MatchDetails::OppTeamName},
    {"StartDate", &MatchDetails::StartDate},
    {"MatchStatus", &MatchDetails::MatchStatus},
    {"MatchDetail", &MatchDetails::MatchDetail},
    {"TossWinner", &MatchDetails::TossWinner},
    {"MatchWinner", &MatchDetails::MatchWinner},
    {"CurrentInning", &MatchDetails::CurrentInning},
    {"CurrentRuns", &MatchDetails::CurrentRuns},
    {"CurrentWickets", &MatchDetails::CurrentWickets},
    {"CurrentOver", &MatchDetails::CurrentOver},
    {"Overs", &MatchDetails::Overs},
}};

}  // namespace

std::string MatchDetails::ToJson() const { return mvz::json::dump(writeRecord(*this, kFields)); }

std::optional<MatchDetails> MatchDetails::FromJson(std::string_view text) {
    return parseRecord<MatchDetails>(text, kFields);
}
