/*
 * Finds UTF-8 characters by skipping continuation bytes and bases the fallback width on their
 * count: ten characters at size 20 measure 110 wide and 24 tall.
 */
#include "platform/gui/TextMeasurer.h"

namespace mvz {

int utf8Length(std::string_view text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void utf8PopBack(std::string& text) {
    if (text.empty()) return;
    std::size_t i = text.size() - 1;
    // Step back over continuation bytes, at most three of them.
    for (int k = 0; k < 3 && i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++k) --i;
    // For a two-byte character i has stepped back to the lead byte, so both bytes go.
    text.erase(i);
}

float FallbackTextMeasurer::lineWidth(std::string_view line, const std::string&, int size) const {
    return 0.55f * static_cast<float>(size) * static_cast<float>(utf8Length(line));
}

float FallbackTextMeasurer::lineHeight(const std::string&, int size) const {
    return 1.2f * static_cast<float>(size);
}

}  // namespace mvz
