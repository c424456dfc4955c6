#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <sstream>

namespace mvz {

namespace {

constexpr int kBadFlags = 2;

void describe(CLI::App& app, AppOptions& o, int64_t& frames, double& seconds, uint64_t& seed) {
    app.description("MVZ Cricket, a 3D touch cricket game.");
    app.add_flag("--headless", o.headless,
                 "No window: render off screen (no display, audio device or GPU needed)");
    auto* f = app.add_option("--frames", frames, "Stop after N frames")
                  ->type_name("N")
                  ->check(CLI::PositiveNumber);
    auto* s = app.add_option("--seconds", seconds, "Stop after S seconds of game time")
                  ->type_name("S")
                  ->check(CLI::PositiveNumber);
    f->excludes(s);
    app.add_option("--seed", seed, "Seed of the random generator (default: from the clock)")
        ->type_name("N");
    auto* d = app.add_option("--data-dir", o.dataDir,
                             "Folder of the player's data (default: $XDG_DATA_HOME/mvz, "
                             "else ~/.local/share/mvz)")
                  ->type_name("DIR");
    auto* fr = app.add_flag("--fresh", o.fresh,
                            "Start from an empty store in a temporary folder, removed at exit");
    fr->excludes(d);
    app.add_option("--input", o.inputFile, "Scripted input file (see README)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot-dir", o.screenshotDir,
                   "Folder for screenshots; the last frame is saved there at exit")
        ->type_name("DIR");
    app.add_flag("--dev-host", o.devHost,
                 "Development host: the mouse is the pointer only, no touches");
    app.add_option("--scene", o.scene, "Developer option: start this registered scene")
        ->type_name("NAME");
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CLI::App app{"", "mvz"};
    int64_t frames = 0;
    double seconds = 0;
    uint64_t seed = 0;
    describe(app, r.options, frames, seconds, seed);

    // CLI11 wants the arguments in reverse order.
    std::vector<std::string> rev(args.rbegin(), args.rend());
    try {
        app.parse(rev);
    } catch (const CLI::CallForHelp&) {
        r.exitCode = 0;
        r.message = app.help();
        return r;
    } catch (const CLI::ParseError& e) {
        r.exitCode = kBadFlags;
        r.message = std::string("mvz: ") + e.what() + "\n\n" + app.help();
        return r;
    }
    if (app.count("--frames")) r.options.frames = frames;
    if (app.count("--seconds")) r.options.seconds = seconds;
    if (app.count("--seed")) r.options.seed = seed;
    if (r.options.scene.empty()) {
        r.exitCode = kBadFlags;
        r.message = "mvz: --scene needs a scene name\n\n" + app.help();
    }
    return r;
}

ParseResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

}  // namespace mvz
