#pragma once
// Start-up and shut-down of the game process:
//  1. the scripted input is read and checked (a bad file stops here, exit 2),
//     and a window without a display stops here too (exit 1);
//  2. the data folder is resolved (--fresh: a new temporary folder, removed at
//     exit), the log file and the SQLite preference store are put there, and
//     the contest backend is chosen (embedded on "contest.db" there, or the
//     --backend server);
//  3. the generator is seeded (--seed, else from the clock; the seed is logged
//     so a run can be replayed);
//  4. scenes are registered and SDL is opened (window or headless);
//  5. the start scene is loaded and frames run until --frames/--seconds, the
//     end of the script, a closed window or the game's own quit;
//  6. the backend stops, the preferences are flushed and everything is closed.
// Headless runs and runs with --input use a fixed frame time of 1/60 s.
// The terminal shows warnings and errors (every line with --verbose); the
// log file in the data folder has every line.

#include "app/CommandLine.h"

namespace mvz {

// Returns the process exit code: 0 on success, 1 when the game could not start
// or a screenshot failed, 2 for bad input (script, scene name).
int runApp(const AppOptions& options);

}  // namespace mvz
