#pragma once
// A line of the platform's own for the player: a short message over every
// screen for a few seconds, for what the game itself has no screen for (a
// store that cannot be written). The GUI module draws it at the end of each
// GUI pass, above the game's GUI, in a strip at the bottom edge. One line at
// a time: a new one replaces the one shown. An engine reset clears it.

#include <string>

namespace mvz {

class PlayerNotice {
public:
    static constexpr double kSeconds = 8.0;

    // Shows the line from now for kSeconds of unscaled time.
    static void show(std::string text);
    // The line to draw now; empty when none is showing.
    static std::string current();
    // How many lines were shown since the last reset.
    static int shownCount();
};

}  // namespace mvz
