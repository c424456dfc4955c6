/*
 * Checks how command-line arguments become options, and which argument lists are refused. Each
 * test hands parseCommandLine a list without a program name and reads back an exit code, a message
 * and the options. An exit code of -1 means the program should go on and run, 0 that help was
 * asked for, and 2 that the arguments were wrong. Tests that go on to read options mostly assert
 * the -1 first, so a refusal shows its message instead of a string of wrong values.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace mvz {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    const std::string script = (std::filesystem::temp_directory_path() / "mvz_cli_script.txt").string();
    // The file has to exist, because an --input path that cannot be read is refused. A lone
    // comment line is enough for a script.
    std::ofstream(script) << "# empty\n";
    auto r = parseCommandLine(std::vector<std::string>{
        "--headless", "--frames", "60", "--seed", "42", "--data-dir", "/tmp/x", "--input", script,
        "--screenshot-dir", "/tmp/shots", "--dev-host", "--scene", "PlatformDemo"});
    ASSERT_EQ(r.exitCode, -1) << r.message;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 60);
    // Frames and seconds exclude each other, so seconds can only be checked as unset here. The
    // same holds for --fresh beside --data-dir below.
    EXPECT_FALSE(o.seconds.has_value());
    EXPECT_EQ(o.seed, 42u);
    // The largest 64-bit unsigned value, 2^64 - 1, must survive unchanged. One more than this is
    // in the list of refused seeds.
    EXPECT_EQ(parseCommandLine(std::vector<std::string>{"--seed", "18446744073709551615"}).options.seed,
              UINT64_MAX);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_FALSE(o.fresh);
    EXPECT_EQ(o.inputFile, script);
    EXPECT_EQ(o.screenshotDir, "/tmp/shots");
    EXPECT_TRUE(o.devHost);
    EXPECT_EQ(o.scene, "PlatformDemo");
}

TEST(CommandLine, DefaultsStartTheMainMenuInAWindow) {
    auto r = parseCommandLine(std::vector<std::string>{});
    ASSERT_EQ(r.exitCode, -1);
    EXPECT_FALSE(r.options.headless);
    // A run has no length limit and no fixed seed unless one is asked for.
    EXPECT_FALSE(r.options.frames || r.options.seconds || r.options.seed);
    EXPECT_EQ(r.options.scene, "MainMenu");
    // The options that could not join the full list above are tried here, in combinations that are
    // allowed.
    auto s = parseCommandLine(std::vector<std::string>{"--fresh", "--seconds", "2.5"});
    ASSERT_EQ(s.exitCode, -1) << s.message;
    EXPECT_TRUE(s.options.fresh);
    EXPECT_DOUBLE_EQ(*s.options.seconds, 2.5);
    EXPECT_FALSE(s.options.autoplay);
    auto a = parseCommandLine(std::vector<std::string>{"--headless", "--fresh", "--autoplay", "--seed", "1"});
    ASSERT_EQ(a.exitCode, -1) << a.message;
    EXPECT_TRUE(a.options.autoplay);
}

TEST(CommandLine, BadFlagsExitTwoWithUsage) {
    // Groups of mistakes: unknown or incomplete flags, numbers that are malformed, out of range or
    // too large, options that exclude each other, and unknown names. In the pairs each option is
    // valid alone, so the refusal must come from the combination. /dev/null, for example, is a
    // readable file where it exists, and SETTINGS is a real screen.
    const std::vector<std::vector<std::string>> bad = {
        {"--no-such-flag"},
        {"--frames"},
        {"--frames", "abc"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--seconds", "0"},
        {"--seed", "minus"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--seed", "1.5"},
        {"--frames", "99999999999999999999"},
        {"--frames", "1e3"},
        {"--seconds", "inf"},
        {"--seconds", "nan"},
        {"--seconds", "-2"},
        {"--frames", "10", "--seconds", "1"},
        {"--fresh", "--data-dir", "/tmp/x"},
        {"--data-dir", ""},
        {"--input", "/no/such/script.txt"},
        {"--scene", ""},
        {"--autoplay", "--input", "/dev/null"},
        {"--autoplay", "--scene", "PlatformDemo"},
        {"--autoplay", "nosuch"},
        {"--autoplay", "Quick"},
        {"--screen"},
        {"--screen", "SETTINGS", "--autoplay"},
        {"--screen", "SETTINGS", "--scene", "PlatformDemo"},
        {"stray"},
    };
    for (const auto& args : bad) {
        auto r = parseCommandLine(args);
        std::string joined;
        // The arguments are joined only to name the failing case in the output.
        for (auto& a : args) joined += a + " ";
        EXPECT_EQ(r.exitCode, 2) << joined;
        EXPECT_NE(r.message.find("Usage"), std::string::npos) << joined << "\n" << r.message;
    }
}

// --autoplay takes an optional mode; a flag after it is not the mode.
TEST(CommandLine, AutoplayModes) {
    using Game = AutoPlayer::Game;
    struct Case {
        std::vector<std::string> args;
        Game game;
    };
    // Quick is expected with and without the word, so it is also the default. In the third case
    // the next argument is a flag, and must not be read as a mode.
    const Case cases[] = {
        {{"--autoplay"}, Game::Quick},
        {{"--autoplay", "quick"}, Game::Quick},
        {{"--autoplay", "--seed", "3"}, Game::Quick},
        {{"--headless", "--autoplay", "quick", "--seed", "3"}, Game::Quick},
    };
    for (const Case& c : cases) {
        auto r = parseCommandLine(c.args);
        ASSERT_EQ(r.exitCode, -1) << c.args.size() << " args: " << r.message;
        EXPECT_TRUE(r.options.autoplay);
        EXPECT_EQ(r.options.autoplayGame, c.game);
    }
    // Shows that --seed after a bare --autoplay still takes effect: neither the flag nor its 3 is
    // swallowed.
    EXPECT_EQ(parseCommandLine(std::vector<std::string>{"--autoplay", "--seed", "3"}).options.seed, 3u);
    auto bad = parseCommandLine(std::vector<std::string>{"--autoplay", "nosuch"});
    EXPECT_NE(bad.message.find("'nosuch'"), std::string::npos) << bad.message;
    // The expected list comes from AutoPlayer itself, so the check follows when modes are added.
    EXPECT_NE(bad.message.find(AutoPlayer::gameNames()), std::string::npos) << bad.message;
}

// --screen takes a screen's member name; a wrong one lists them all.
TEST(CommandLine, ScreenNames) {
    auto r = parseCommandLine(std::vector<std::string>{"--screen", "SETTINGS"});
    ASSERT_EQ(r.exitCode, -1) << r.message;
    EXPECT_EQ(r.options.screen, GAME_STATE::SETTINGS);
    EXPECT_FALSE(parseCommandLine(std::vector<std::string>{}).options.screen.has_value());
    // The lower-case spelling of a valid name is refused too, as names are matched with their
    // case.
    for (const char* name : {"NOSUCH", "settings"}) {
        auto bad = parseCommandLine(std::vector<std::string>{"--screen", name});
        EXPECT_EQ(bad.exitCode, 2);
        // A sample of names from the list, plus the usage text, stands for the whole message.
        for (const char* listed : {"LOADING", "SETTINGS", "LIVE_SCORE", "SPIN_TO_WIN", "NONE", "Usage"})
            EXPECT_NE(bad.message.find(listed), std::string::npos) << listed << "\n" << bad.message;
    }
}

// The help reads as text: values named once, no library notes run into the
// descriptions, lines that fit a terminal.
TEST(CommandLine, HelpExitsZeroAndReadsCleanly) {
    auto r = parseCommandLine(std::vector<std::string>{"--help"});
    EXPECT_EQ(r.exitCode, 0);
    // The space after FILE matters: it tells a value named once from the doubled "FILE:FILE" ruled
    // out below.
    for (const char* option : {"--screenshot-dir DIR", "--input FILE ", "--autoplay [MODE]", "--screen NAME", "--verbose"})
        EXPECT_NE(r.message.find(option), std::string::npos) << option << "\n" << r.message;
    for (const char* noise : {"FILE:FILE", "Excludes", "Needs"})
        EXPECT_EQ(r.message.find(noise), std::string::npos) << noise << "\n" << r.message;
    std::istringstream lines(r.message);
    // getline drops the line break, so a line may hold exactly 80 characters.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(CommandLine, VerboseFlag) {
    EXPECT_FALSE(parseCommandLine(std::vector<std::string>{}).options.verbose);
    EXPECT_TRUE(parseCommandLine(std::vector<std::string>{"--verbose"}).options.verbose);
}

}  // namespace
}  // namespace mvz
