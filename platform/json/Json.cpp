/*
 * Parses and writes JSON objects and copies typed members out of them. The read overloads look
 * names up through member and assign out only when type and range fit, so callers set their
 * defaults beforehand.
 */
#include "platform/json/Json.h"

#include <cstdint>
#include <limits>

namespace mvz::json {

namespace {

const Object* member(const Object& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(std::string(name));
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::optional<Object> parseObject(std::string_view text) {
    // With exceptions off, a syntax error comes back as a discarded value.
    Object value = Object::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

// The library's default error handler would throw on invalid UTF-8.
std::string dump(const Object& value) { return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

void read(const Object& object, std::string_view name, int& out) {
    const Object* m = member(object, name);
    if (!m) return;
    // Unsigned must be tested first, because is_number_integer is also true for unsigned values.
    // 3000000000 is above int's maximum and leaves out unchanged; 2.0 is a float and matches
    // neither branch.
    if (m->is_number_unsigned()) {
        const auto v = m->get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) out = static_cast<int>(v);
    } else if (m->is_number_integer()) {
        const auto v = m->get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) out = static_cast<int>(v);
    }
}

void read(const Object& object, std::string_view name, bool& out) {
    const Object* m = member(object, name);
    if (m && m->is_boolean()) out = m->get<bool>();
}

void read(const Object& object, std::string_view name, std::string& out) {
    const Object* m = member(object, name);
    if (m && m->is_string()) out = m->get<std::string>();
}

const Object* readArray(const Object& object, std::string_view name) {
    const Object* m = member(object, name);
    return m && m->is_array() ? m : nullptr;
}

}  // namespace mvz::json
