#pragma once
// Text from outside (a script line, a flag's value) made safe to print on a
// terminal: control bytes, C1 controls and bytes that are not UTF-8 are
// shown as \xNN, so nothing the user typed can move the cursor, clear the
// screen or change the terminal's state.

#include <string>
#include <string_view>

namespace mvz {

std::string terminalSafe(std::string_view text);

}  // namespace mvz
