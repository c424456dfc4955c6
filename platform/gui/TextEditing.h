#pragma once
// Text editing shared by the immediate-mode fields and the retained UI's
// input fields, so both take typed text alike.

#include <string>
#include <string_view>

namespace mvz {

// Applies a frame's typed text (UTF-8, '\b' for each backspace) to `value`:
// a backspace removes the last character, control characters are dropped,
// and no character is added once `value` holds `maxLength` characters
// (maxLength < 0: no limit).
void applyTypedText(std::string& value, std::string_view typed, int maxLength);

// The first `maxChars` UTF-8 characters of `text` (all of it when shorter;
// maxChars < 0 keeps everything).
std::string utf8Prefix(std::string_view text, int maxChars);

// Text from outside the game (a display name, a leaderboard row) made safe to
// show on one line: control characters become blanks and bytes that are not
// valid UTF-8 become '?'; then it is cut to `maxChars` characters.
std::string plainLine(std::string_view text, int maxChars);

}  // namespace mvz
