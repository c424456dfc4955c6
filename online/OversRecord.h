#pragma once
// One over of the contest, as bowled (in a MatchDetails) or as predicted (in
// a MyMatchDetails). Written and read as the JSON member "Overs" of both
// records; the C++ type has its own name so that a record's `Overs` field can
// be a list of it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

struct OversRecord {
    int Inning = 0;
    int OverId = 0;          // from 1 within the innings
    std::string OverDetail;  // ball values in bowling order, "1,0,4,97,6,2,1"

    mvz::json::Object ToJson() const;
    // A member that is missing or of another type keeps its default.
    static OversRecord FromJson(const mvz::json::Object& object);

    // A list member of a record: an array of these; elements that are not
    // objects are skipped, and a member that is not an array reads empty.
    static mvz::json::Object ListToJson(const std::vector<OversRecord>& overs);
    static std::vector<OversRecord> ListFromJson(const mvz::json::Object& record, std::string_view name);
};
