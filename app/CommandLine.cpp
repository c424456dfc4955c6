#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <sstream>

namespace mvz {

namespace {

constexpr int kBadFlags = 2;
constexpr int64_t kMaxFrames = 1'000'000'000'000;
constexpr double kMaxSeconds = 1e9;

// Whole-text conversions: no sign for unsigned values, no overflow, no junk.
template <class T>
bool toNumber(const std::string& text, T& out) {
    if (text.empty() || text[0] == '+' || (std::is_unsigned_v<T> && text[0] == '-')) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

void describe(CLI::App& app, AppOptions& o, std::string& frames, std::string& seconds, std::string& seed) {
    app.description("MVZ Cricket, a 3D touch cricket game.");
    app.add_flag("--headless", o.headless,
                 "No window: render off screen (no display, audio device or GPU needed)");
    auto* f = app.add_option("--frames", frames, "Stop after N frames")->type_name("N");
    auto* s = app.add_option("--seconds", seconds, "Stop after S seconds")->type_name("S");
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
    auto* in = app.add_option("--input", o.inputFile, "Scripted input file (see README)")
                   ->type_name("FILE")
                   ->check(CLI::ExistingFile);
    app.add_flag("--autoplay", o.autoplay,
                 "The scripted player plays a quick match from the main menu and prints the scorecard")
        ->excludes(in);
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
    std::string frames, seconds, seed;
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
    std::string bad;
    if (app.count("--frames")) {
        int64_t n = 0;
        if (!toNumber(frames, n) || n < 1 || n > kMaxFrames)
            bad = "--frames needs a whole number from 1 to 1000000000000, not '" + frames + "'";
        else
            r.options.frames = n;
    }
    if (bad.empty() && app.count("--seconds")) {
        double v = 0;
        if (!toNumber(seconds, v) || !std::isfinite(v) || v <= 0 || v > kMaxSeconds)
            bad = "--seconds needs a number of seconds above 0 and up to 1e9, not '" + seconds + "'";
        else
            r.options.seconds = v;
    }
    if (bad.empty() && app.count("--seed")) {
        uint64_t v = 0;
        if (!toNumber(seed, v))
            bad = "--seed needs a whole number from 0 to 18446744073709551615, not '" + seed + "'";
        else
            r.options.seed = v;
    }
    if (bad.empty() && r.options.scene.empty()) bad = "--scene needs a scene name";
    if (bad.empty() && r.options.autoplay && r.options.scene != "MainMenu")
        bad = "--autoplay starts on the main menu, not with --scene";
    if (!bad.empty()) {
        r.exitCode = kBadFlags;
        r.message = "mvz: " + bad + "\n\n" + app.help();
    }
    return r;
}

ParseResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

}  // namespace mvz
