/*
 * Turns the arguments into a ParseResult that carries either the options or an exit code with a
 * message to print. CLI11 settles which flags exist and exclude each other; numbers, game modes
 * and screen names first land as plain text and are converted afterwards, so their errors can
 * quote the value and state the range. These later checks run in order and stop at the first
 * problem. A rejection returns code 2 with the help below its message, and nothing is printed
 * here.
 */
#include "app/CommandLine.h"

#include "app/StartScreen.h"
#include "app/TerminalText.h"

#include <CLI/CLI.hpp>

#include "platform/backend/BackendSetup.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace mvz {

namespace {

constexpr int kBadFlags = 2;
// The error texts in parseCommandLine spell out both limits, so they have to change together with
// these constants.
constexpr int64_t kMaxFrames = 1'000'000'000'000;
constexpr double kMaxSeconds = 1e9;

// Whole-text conversions: no sign for unsigned values, no overflow, no junk.
template <class T>
bool toNumber(const std::string& text, T& out) {
    // A minus sign passes for signed types and double: "-5" converts, and the caller's range check
    // has to refuse it.
    if (text.empty() || text[0] == '+' || (std::is_unsigned_v<T> && text[0] == '-')) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "12x" stops at the x and fails, though out may already hold
    // 12. Read out only after a true result.
    return ec == std::errc() && end == text.data() + text.size();
}

// A value the user gave, quoted and safe to print.
std::string shown(const std::string& value) { return "'" + terminalSafe(value) + "'"; }

// Targets for the parser to write into; they have to live until parsing is over.
struct Texts {
    std::string frames, seconds, seed, autoplay, screen;
};

// Words broken into lines of at most `width` characters, each after `indent`.
std::string wrapped(const std::string& words, size_t width, const std::string& indent = "  ") {
    std::string out, lineText;
    std::istringstream in(words);
    // Reading by words folds runs of spaces and line breaks into single gaps.
    for (std::string w; in >> w;) {
        // The 1 is the joining space: at width 10, "hello" and "world" would need 5 + 1 + 5 = 11,
        // so "world" starts a new line. The indent is not counted, and a word longer than the
        // width stays whole on its own line.
        if (!lineText.empty() && lineText.size() + 1 + w.size() > width) {
            out += indent + lineText + "\n";
            lineText.clear();
        }
        lineText += (lineText.empty() ? "" : " ") + w;
    }
    if (!lineText.empty()) out += indent + lineText + "\n";
    return out;
}

// The help as a person reads it: each option with the name of its value, and
// its description wrapped beside it. Which options go together is said in the
// descriptions.
class Help final : public CLI::Formatter {
public:
    Help() { column_width(kColumn); }
    std::string make_option_opts(const CLI::Option* opt) const override {
        // All three counts must be zero to leave the value's name out. An optional value, as with
        // --autoplay (from 0 to 1), therefore still shows its [MODE].
        return opt->get_type_size() == 0 && opt->get_expected_min() == 0 && opt->get_expected_max() == 0
                   ? ""
                   : " " + opt->get_type_name();
    }
    std::string make_option_desc(const CLI::Option* opt) const override {
        // Descriptions get the 79 - 24 = 55 characters right of the option column.
        std::string text = wrapped(opt->get_description(), kWidth - kColumn, "");
        if (!text.empty()) text.pop_back();  // the last line's end is the help's own
        return text;
    }

private:
    static constexpr size_t kColumn = 24;
    static constexpr size_t kWidth = 79;
};

// Binds the options to fields of o and t by reference, so both must outlive the parse.
void describe(CLI::App& app, AppOptions& o, Texts& t) {
    app.description("MVZ Cricket, a 3D touch cricket game.");
    app.formatter(std::make_shared<Help>());
    app.add_flag("--headless", o.headless,
                 "No window: render off screen (no display, audio device or GPU needed)");
    auto* f = app.add_option("--frames", t.frames, "Stop after N frames (not with --seconds)")->type_name("N");
    auto* s = app.add_option("--seconds", t.seconds, "Stop after S seconds (not with --frames)")->type_name("S");
    // CLI11 records an exclusion on both options, so declaring it once covers either order on the
    // command line.
    f->excludes(s);
    app.add_option("--seed", t.seed, "Seed of the random generator (default: from the clock)")
        ->type_name("N");
    auto* d = app.add_option("--data-dir", o.dataDir,
                             "Folder of the player's data (default: $XDG_DATA_HOME/mvz, "
                             "else ~/.local/share/mvz)")
                  ->type_name("DIR");
    auto* fr = app.add_flag("--fresh", o.fresh,
                            "Start from an empty store in a temporary folder, removed at exit (not with --data-dir)");
    fr->excludes(d);
    // The file check without its own name in the help ("FILE:FILE").
    auto* in = app.add_option("--input", o.inputFile, "Scripted input file (see README; not with --autoplay)")
                   ->type_name("FILE")
                   ->check(CLI::Validator(CLI::ExistingFile).description(""));
    // The value is optional: a bare --autoplay leaves the text empty, and parseCommandLine then
    // keeps the game already in the options.
    auto* ap = app.add_option("--autoplay", t.autoplay,
                              "The scripted player plays MODE from the main menu and prints its score: " +
                                  AutoPlayer::gameNames() + " (default " +
                                  AutoPlayer::gameName(AutoPlayer::Game::Quick) + ")")
                   ->type_name("[MODE]")
                   ->expected(0, 1)
                   ->excludes(in);
    app.add_option("--screenshot-dir", o.screenshotDir,
                   "Folder for screenshots; the last frame is saved there at exit")
        ->type_name("DIR");
    app.add_flag("--dev-host", o.devHost,
                 "Development host: the mouse is the pointer only, no touches");
    app.add_flag("--verbose", o.verbose, "Show the game's info lines on the terminal too (they always go to mvz.log)");
    app.add_option("--backend", o.backendUrl,
                   "Contest backend server http://HOST:PORT (default: the embedded backend, no network)")
        ->type_name("URL");
    auto* sc = app.add_option("--scene", o.scene, "Developer option: start this registered scene")
                   ->type_name("NAME");
    app.add_option("--screen", t.screen,
                   "Developer option: once the main menu is up, switch to this screen, a GAME_STATE name "
                   "(not with --scene or --autoplay)")
        ->type_name("NAME")
        ->excludes(ap)
        ->excludes(sc);
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CLI::App app{"", "mvz"};
    Texts t;
    describe(app, r.options, t);
    const std::string& frames = t.frames;
    const std::string& seconds = t.seconds;
    const std::string& seed = t.seed;

    // CLI11 wants the arguments in reverse order.
    std::vector<std::string> rev(args.rbegin(), args.rend());
    try {
        // The help request is itself a kind of ParseError, so its handler has to come first or
        // --help would be reported as a bad flag.
        app.parse(rev);
    } catch (const CLI::CallForHelp&) {
        r.exitCode = 0;
        r.message = app.help();
        return r;
    } catch (const CLI::ParseError& e) {
        r.exitCode = kBadFlags;
        r.message = "mvz: " + terminalSafe(e.what()) + "\n\n" + app.help();
        return r;
    }
    std::string bad;
    // The count tells a given flag from an absent one, so an empty value still reaches the
    // conversion and is refused.
    if (app.count("--frames")) {
        int64_t n = 0;
        if (!toNumber(frames, n) || n < 1 || n > kMaxFrames)
            bad = "--frames needs a whole number from 1 to 1000000000000, not " + shown(frames);
        else
            r.options.frames = n;
    }
    if (bad.empty() && app.count("--seconds")) {
        double v = 0;
        // The conversion accepts "nan" and "inf". NaN compares false with both limits, so without
        // the finite test it would get through.
        if (!toNumber(seconds, v) || !std::isfinite(v) || v <= 0 || v > kMaxSeconds)
            bad = "--seconds needs a number of seconds above 0 and up to 1e9, not " + shown(seconds);
        else
            r.options.seconds = v;
    }
    if (bad.empty() && app.count("--seed")) {
        uint64_t v = 0;
        // The full 64-bit range is allowed, so the conversion alone decides: "-1" is refused
        // instead of wrapping round, and 18446744073709551616 is one too many.
        if (!toNumber(seed, v))
            bad = "--seed needs a whole number from 0 to 18446744073709551615, not " + shown(seed);
        else
            r.options.seed = v;
    }
    if (bad.empty() && app.count("--autoplay")) {
        r.options.autoplay = true;
        if (!t.autoplay.empty()) {
            if (auto game = AutoPlayer::gameNamed(t.autoplay))
                r.options.autoplayGame = *game;
            else
                bad = "--autoplay plays one of " + AutoPlayer::gameNames() + ", not " + shown(t.autoplay);
        }
    }
    if (bad.empty() && app.count("--screen")) {
        // An unknown name is answered with the list of screens, at 78 characters plus the indent
        // of 2, which fills 80 columns.
        if (auto screen = StartScreen::named(t.screen))
            r.options.screen = *screen;
        else
            bad = "--screen takes the name of a screen, not " + shown(t.screen) + "; the screens are:\n" +
                  wrapped(StartScreen::names(), 78);
    }
    // Only a given flag is tested, because leaving it out is how the default folder is chosen.
    if (bad.empty() && app.count("--data-dir") && r.options.dataDir.empty())
        bad = "--data-dir needs a folder name, not an empty one";
    if (bad.empty() && r.options.scene.empty()) bad = "--scene needs a scene name";
    // The scene's name is compared, not the flag's presence, so --scene MainMenu together with
    // --autoplay is accepted.
    if (bad.empty() && r.options.autoplay && r.options.scene != "MainMenu")
        bad = "--autoplay starts on the main menu, not with --scene";
    if (bad.empty() && app.count("--backend")) {
        // An empty answer means the address was accepted; otherwise the text says what is wrong
        // and goes into the message.
        if (std::string problem = checkBackendUrl(r.options.backendUrl); !problem.empty())
            bad = "--backend: " + problem + ", not " + shown(r.options.backendUrl);
    }
    // Options converted before the failure stay filled in, so a caller has to look at the exit
    // code before using them.
    if (!bad.empty()) {
        r.exitCode = kBadFlags;
        r.message = "mvz: " + bad + "\n\n" + app.help();
    }
    return r;
}

ParseResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to drop the program's name; with no further arguments the list is empty.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

}  // namespace mvz
