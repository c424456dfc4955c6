/*
 * Applies keyboard input to a string, cuts text to a number of characters and turns arbitrary
 * bytes into one printable line. Lengths are counted in UTF-8 characters, not bytes. plainLine()
 * checks every sequence before it hands its result to utf8Prefix(), whereas applyTypedText()
 * trusts lead bytes for the step size.
 */
#include "platform/gui/TextEditing.h"

#include <algorithm>

#include "platform/gui/TextMeasurer.h"

namespace mvz {

namespace {

// Length of the UTF-8 sequence its lead byte announces (1 for anything else).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Length of a valid UTF-8 sequence at `i`, or 0.
std::size_t validSequence(std::string_view s, std::size_t i) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) return 1;
    // Continuation bytes cannot lead, 0xC0 and 0xC1 would only start overlong forms, and above
    // 0xF4 lies past Unicode.
    if (lead < 0xC2 || lead > 0xF4) return 0;
    const std::size_t n = sequenceLength(lead);
    // Must come before the loop, which reads up to s[i + n - 1].
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    const unsigned char second = static_cast<unsigned char>(s[i + 1]);
    if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
    if (lead == 0xED && second > 0x9F) return 0;   // surrogate
    if (lead == 0xF0 && second < 0x90) return 0;   // overlong
    if (lead == 0xF4 && second > 0x8F) return 0;   // beyond U+10FFFF
    return n;
}

}  // namespace

void applyTypedText(std::string& value, std::string_view typed, int maxLength) {
    for (std::size_t i = 0; i < typed.size();) {
        const unsigned char b = static_cast<unsigned char>(typed[i]);
        // Clamped so that a sequence cut off at the end stays within typed.
        const std::size_t n = std::min(sequenceLength(b), typed.size() - i);
        if (b == '\b') {
            utf8PopBack(value);
        } else if (b >= 0x20 && b != 0x7F) {
            // Checked per character, so a backspace earlier in the same input makes room for later
            // ones.
            if (maxLength < 0 || utf8Length(value) < maxLength) value.append(typed, i, n);
        }
        i += n;
    }
}

std::string utf8Prefix(std::string_view text, int maxChars) {
    if (maxChars < 0) return std::string(text);
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Cuts only where a character starts: "aéb" with maxChars 2 stops at byte 3, keeping both
        // bytes of é.
        if (seen == maxChars) return std::string(text.substr(0, i));
        ++seen;
    }
    return std::string(text);
}

std::string plainLine(std::string_view text, int maxChars) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = validSequence(text, i);
        if (n == 0) {
            out += '?';
            ++i;
            continue;
        }
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // U+0080 to U+009F, the two-byte control characters, become one space.
        const bool c1 = n == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if ((n == 1 && (b < 0x20 || b == 0x7F)) || c1)
            out += ' ';
        else
            out.append(text, i, n);
        i += n;
    }
    return utf8Prefix(out, maxChars);
}

}  // namespace mvz
