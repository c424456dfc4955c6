#pragma once

#include <string>
#include <string_view>

// String helpers.
class StringExt {
public:
    StringExt() = delete;
    // `value` cut to its first `maxLength` UTF-16 units (a character that
    // needs two units is kept whole or dropped whole); a negative length
    // gives "".
    static std::string Truncate(std::string_view value, int maxLength);
};
