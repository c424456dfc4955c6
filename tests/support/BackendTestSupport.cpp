/*
 * Gives tests a temporary folder that lives as long as its object, and a loop that advances the
 * game until a condition holds or real time runs out. The two wait functions share that loop and
 * differ in the step they pass.
 */
#include "tests/support/BackendTestSupport.h"

#include <stdlib.h>

#include <chrono>
#include <system_error>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"

namespace fs = std::filesystem;

namespace mvz {

TempFolder::TempFolder(const std::string& prefix) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside pattern itself. On failure path_ stays empty, and the
    // destructor then removes nothing.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

namespace {
template <class Step>
bool until(const std::function<bool()>& done, double realSeconds, Step step) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    for (;;) {
        // The step runs before the test of done, so even a zero limit gets one step.
        step();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
}  // namespace

bool waitForAnswers(const std::function<bool()>& done, double realSeconds) {
    return until(done, realSeconds, [] { runPostedCalls(); });
}

bool runFramesUntil(const std::function<bool()>& done, double realSeconds) {
    return until(done, realSeconds, [] { engine().runFrame(); });
}

}  // namespace mvz
