#pragma once
// The members of a contest record as a table of (JSON name, field), so that
// writing and reading follow one list, in declaration order.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/json/Json.h"

struct OversRecord;

template <class R>
struct RecordField {
    using Member = std::variant<int R::*, bool R::*, std::string R::*, std::vector<OversRecord> R::*>;
    const char* name;
    Member member;
};

// Every member, a list as an array of its entries.
template <class R, class Fields>
mvz::json::Object writeRecord(const R& record, const Fields& fields);
// The members the object has with the right type; the rest keep their value.
template <class R, class Fields>
void readRecord(const mvz::json::Object& object, R& record, const Fields& fields);
// A new record from a JSON text; nothing when the text is not an object.
template <class R, class Fields>
std::optional<R> parseRecord(std::string_view text, const Fields& fields) {
    const std::optional<mvz::json::Object> o = mvz::json::parseObject(text);
    if (!o) return std::nullopt;
    R record;
    readRecord(*o, record, fields);
    return record;
}

#include "online/OversRecord.h"

template <class R, class Fields>
mvz::json::Object writeRecord(const R& record, const Fields& fields) {
    mvz::json::Object o = mvz::json::Object::object();
    for (const RecordField<R>& f : fields)
        std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<T, std::vector<OversRecord>>)
                    o[f.name] = OversRecord::ListToJson(record.*member);
                else
                    o[f.name] = record.*member;
            },
            f.member);
    return o;
}

template <class R, class Fields>
void readRecord(const mvz::json::Object& object, R& record, const Fields& fields) {
    for (const RecordField<R>& f : fields)
        std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<T, std::vector<OversRecord>>)
                    record.*member = OversRecord::ListFromJson(object, f.name);
                else
                    mvz::json::read(object, f.name, record.*member);
            },
            f.member);
}
