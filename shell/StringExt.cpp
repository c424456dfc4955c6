/*
 * Cuts UTF-8 text to a limit in UTF-16 units, stepping over whole characters by their lead byte.
 */
#include "shell/StringExt.h"

std::string StringExt::Truncate(std::string_view value, int maxLength) {
    int units = 0;
    std::size_t i = 0;
    while (i < value.size()) {
        const unsigned char lead = static_cast<unsigned char>(value[i]);
        std::size_t bytes = 1;
        if (lead >= 0xF0) bytes = 4;
        else if (lead >= 0xE0) bytes = 3;
        else if (lead >= 0xC0) bytes = 2;
        const int need = bytes == 4 ? 2 : 1;  // outside the basic plane: a surrogate pair
        if (units + need > maxLength) break;
        units += need;
        i += bytes;
    }
    // An incomplete last character can carry i past the end, hence the min.
    return std::string(value.substr(0, std::min(i, value.size())));
}
