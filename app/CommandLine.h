#pragma once
// The command line of the `mvz` executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "shell/GAME_STATE.h"

namespace mvz {

struct AppOptions {
    bool headless = false;
    std::optional<int64_t> frames;      // stop after this many frames
    std::optional<double> seconds;      // stop after this much game time
    std::optional<uint64_t> seed;       // else seeded from the clock
    std::string dataDir;                // empty: the default data folder
    bool fresh = false;                 // empty store in a temporary folder
    std::string inputFile;              // scripted input
    std::string screenshotDir;          // where screenshots go
    bool devHost = false;               // mouse is the pointer only, no touches
    bool verbose = false;               // info lines on the terminal too
    std::string scene = "MainMenu";     // the scene to start
    bool autoplay = false;              // the scripted player plays autoplayGame
    AutoPlayer::Game autoplayGame = AutoPlayer::Game::Quick;
    std::optional<GAME_STATE> screen;   // switched to once the main menu is up
    std::string backendUrl;             // empty: the embedded contest backend
};

struct ParseResult {
    // exitCode < 0: run the game. Otherwise exit with it after printing
    // `message` (to stdout for --help, to stderr for errors).
    int exitCode = -1;
    std::string message;
    AppOptions options;
};

// Parses argv. Bad flags give exit code 2 and a usage message.
ParseResult parseCommandLine(int argc, const char* const* argv);
ParseResult parseCommandLine(const std::vector<std::string>& args);  // without argv[0]

}  // namespace mvz
