#pragma once
// The platform's JSON reader and writer for plain records (nlohmann-json's
// ordered_json, so members keep their declaration order). Nothing here
// throws: a malformed text reads as nothing, and a member that is missing or
// of another type leaves the field as it was.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mvz::json {

using Object = nlohmann::ordered_json;

// The object in `text`; nothing when the text is not well-formed JSON or
// holds something other than an object.
std::optional<Object> parseObject(std::string_view text);
// Compact text of a value; text that is not valid UTF-8 is written with
// replacement characters.
std::string dump(const Object& value);

// Members by exact (case-sensitive) name. An int member must be a whole
// number within int's range.
void read(const Object& object, std::string_view name, int& out);
void read(const Object& object, std::string_view name, bool& out);
void read(const Object& object, std::string_view name, std::string& out);
// The member when it is an array, else nothing.
const Object* readArray(const Object& object, std::string_view name);

}  // namespace mvz::json
