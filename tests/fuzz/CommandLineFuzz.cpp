// The command line of `mvz`: any arguments (the input split at newlines) run
// the game with options that hold together, print the help, or are a bad
// flag with a message; never anything else.
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (const char c : fuzz::text(data, size)) {
        if (c == '\n') {
            args.emplace_back();
        } else {
            args.back() += c;
        }
    }
    if (size == 0) args.clear();
    const mvz::ParseResult r = mvz::parseCommandLine(args);
    FUZZ_CHECK(r.exitCode == -1 || r.exitCode == 0 || r.exitCode == 2, "run, help or a bad flag");
    if (r.exitCode >= 0) {
        FUZZ_CHECK(!r.message.empty(), "help and bad flags print a message");
        return 0;
    }
    const mvz::AppOptions& o = r.options;
    FUZZ_CHECK(!o.scene.empty(), "a scene to start");
    FUZZ_CHECK(!(o.fresh && !o.dataDir.empty()), "--fresh and --data-dir exclude each other");
    FUZZ_CHECK(!o.frames || *o.frames > 0, "a frame limit is positive");
    FUZZ_CHECK(!o.seconds || *o.seconds > 0, "a time limit is positive");
    FUZZ_CHECK(!(o.autoplay && !o.inputFile.empty()), "the scripted player takes no script");
    return 0;
}
