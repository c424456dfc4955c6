/*
 * Saves and restores the player's entry as JSON, with one key table serving both directions.
 */
#include "online/MyMatchDetails.h"

#include <array>

#include "online/RecordFields.h"

namespace {

// Renaming a key makes entries already stored lose that value on reading. "UpdateId" is spelled
// differently from the match document's "UpdateID".
const std::array<RecordField<MyMatchDetails>, 7> kFields{{
    {"matchAmountPaid", &MyMatchDetails::matchAmountPaid},
    {"UpdateId", &MyMatchDetails::UpdateId},
    {"MatchId", &MyMatchDetails::MatchId},
    {"TossWinner", &MyMatchDetails::TossWinner},
    {"MatchWinner", &MyMatchDetails::MatchWinner},
    {"Overs", &MyMatchDetails::Overs},
    {"MyPoints", &MyMatchDetails::MyPoints},
}};

}  // namespace

std::string MyMatchDetails::ToJson() const { return mvz::json::dump(writeRecord(*this, kFields)); }

std::optional<MyMatchDetails> MyMatchDetails::FromJson(std::string_view text) {
    return parseRecord<MyMatchDetails>(text, kFields);
}
