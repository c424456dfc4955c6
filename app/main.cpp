// The `mvz` executable: parses the command line and runs the game.

#include "app/App.h"
#include "app/CommandLine.h"

#include <iostream>

int main(int argc, char** argv) {
    const mvz::ParseResult parsed = mvz::parseCommandLine(argc, argv);
    if (parsed.exitCode >= 0) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    return mvz::runApp(parsed.options);
}
