#pragma once
// The player's entry for one contest match, kept in the preference store
// under "myMatch" + the match number.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/OversRecord.h"

struct MyMatchDetails {
    bool matchAmountPaid = false;
    int UpdateId = 0;  // UpdateID of the last match document applied
    int MatchId = 0;
    std::string TossWinner;   // "" while not predicted
    std::string MatchWinner;  // "" while not predicted
    std::vector<OversRecord> Overs;  // at most one per (Inning, OverId)
    int MyPoints = 0;

    // Every member, in this order.
    std::string ToJson() const;
    // A new record from a stored text; members it lacks keep their defaults.
    // Nothing when the text is not a JSON object.
    static std::optional<MyMatchDetails> FromJson(std::string_view text);
};
