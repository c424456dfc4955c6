/*
 * Converts overs, single and in lists, to and from JSON. One field table drives both directions,
 * so the member names written and read stay the same; the list functions call the single-record
 * ones for each element.
 */
#include "online/OversRecord.h"

#include <array>

#include "online/RecordFields.h"

namespace {

// A field added to the struct is neither written nor read until it has a row here.
const std::array<RecordField<OversRecord>, 3> kFields{{
    {"Inning", &OversRecord::Inning},
    {"OverId", &OversRecord::OverId},
    {"OverDetail", &OversRecord::OverDetail},
}};

}  // namespace

mvz::json::Object OversRecord::ToJson() const { return writeRecord(*this, kFields); }

OversRecord OversRecord::FromJson(const mvz::json::Object& object) {
    OversRecord r;
    readRecord(object, r, kFields);
    return r;
}

mvz::json::Object OversRecord::ListToJson(const std::vector<OversRecord>& overs) {
    mvz::json::Object list = mvz::json::Object::array();
    for (const OversRecord& o : overs) list.push_back(o.ToJson());
    return list;
}

std::vector<OversRecord> OversRecord::ListFromJson(const mvz::json::Object& record, std::string_view name) {
    std::vector<OversRecord> out;
    if (const mvz::json::Object* list = mvz::json::readArray(record, name))
        for (const mvz::json::Object& element : *list)
            if (element.is_object()) out.push_back(FromJson(element));
    return out;
}
