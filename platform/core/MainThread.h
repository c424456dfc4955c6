// Work handed to the main thread by background services (the game backend's
// answers). Posting is safe from any thread; the posted calls run on the main
// thread in the frame's continuation slot, after the interval-timer ticks, in
// the order they were posted. A call posted while that slot runs waits for
// the next frame. reset() of the engine drops calls not yet run.
#pragma once

#include <functional>

namespace mvz {

void postToMainThread(std::function<void()> fn);

// Runs every call posted so far, on the calling thread. For a program that
// waits on an answer without running frames (a command-line tool, a test).
// Returns how many ran.
int runPostedCalls();

}  // namespace mvz
