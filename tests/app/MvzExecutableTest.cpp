// Runs the real `mvz` executable headless, as a player's machine would.

#include "platform/sdl/SdlPng.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace mvz {
namespace {

struct ExeRun {
    int exitCode = -1;
    std::string out, err;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The scripted player's pictures of the screens, in order (not the last frame's).
std::vector<std::string> screenPictures(const fs::path& shots) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(shots))
        if (e.path().filename().string()[0] != 'f') names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class MvzExecutable : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("mvz_exe_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The system libraries that the off-screen video driver and the sound
    // drivers load (GL, ALSA) keep allocations to the end and are unloaded
    // before the leak check, so their reports name no module and cannot be told
    // from ours: a run on them checks memory errors only. The other runs keep
    // the leak check of our own code.
    static std::string withoutUnnamedLeakCheck(std::string env) {
#ifdef MVZ_SANITIZED
        const char* asan = std::getenv("ASAN_OPTIONS");
        env += " ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0'";
#endif
        return env;
    }

    // Runs mvz with no display in reach; `env` adds variables ("NAME=value ...").
    ExeRun run(const std::string& args, const std::string& env = {}) {
        const fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
        const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + env + " '" + std::string(MVZ_BINARY_DIR) +
                                "/mvz' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        ExeRun r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }

    fs::path write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        std::ofstream(p) << text;
        return p;
    }

    fs::path dir_;
};

TEST_F(MvzExecutable, HeadlessRunWritesAScreenshotOfTheMainMenu) {
    const fs::path shots = dir_ / "shots";
    const ExeRun r = run("--headless --frames 60 --fresh --seed 7 --screenshot-dir '" + shots.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "") << "a run with nothing wrong keeps the terminal clean";
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(readPng((shots / "frame_000060.png").string(), w, h, px));
    ASSERT_EQ(w, 960);
    ASSERT_EQ(h, 640);
    auto at = [&](int x, int y) {
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return std::array<uint8_t, 3>{p[0], p[1], p[2]};
    };
    // The menu's pictures and its "Play Live" popup cover the screen: the
    // popup's middle is drawn differently from the top left corner.
    const auto corner = at(2, 2);
    int differing = 0;
    for (int y = 200; y < 440; ++y)
        for (int x = 200; x < 760; ++x) differing += at(x, y) != corner;
    EXPECT_GT(differing, 560 * 240 / 4) << "the main menu left too few marks";
}

// The game's info lines go to mvz.log, and to the terminal only when asked.
TEST_F(MvzExecutable, InfoLinesGoToTheLogAndToTheTerminalWithVerbose) {
    const fs::path data = dir_ / "data";
    const std::string args = "--headless --frames 5 --seed 9 --data-dir '" + data.string() + "'";
    const ExeRun quiet = run(args);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;
    EXPECT_NE(slurp(data / "mvz.log").find("[info] random seed 9"), std::string::npos);
    const ExeRun verbose = run(args + " --verbose");
    ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("[info] random seed 9"), std::string::npos) << verbose.err;
    EXPECT_NE(slurp(data / "mvz.log").find("[info] random seed 9"), std::string::npos);
}

// A window asked for where there is no display: one line, exit 1, nothing touched.
TEST_F(MvzExecutable, NoDisplayWithoutHeadlessSaysSoAndExitsOne) {
    const fs::path data = dir_ / "data";
    const ExeRun r = run("--frames 5 --data-dir '" + data.string() + "'", "-u SDL_VIDEODRIVER");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "mvz: no display: run with --headless\n");
    EXPECT_FALSE(fs::exists(data));
}

// A window without a sound card: said once, and the game runs on silent.
TEST_F(MvzExecutable, NoAudioDeviceIsOneWarningAndTheGameRunsSilent) {
    const ExeRun r = run("--frames 10 --fresh", withoutUnnamedLeakCheck("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa "
                                                                 "AUDIODEV=mvz_no_such_device"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("[warning] no audio device, playing without sound"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
}

TEST_F(MvzExecutable, BadFlagsExitTwoWithUsage) {
    for (const char* args : {"--bogus", "--frames abc", "--fresh --data-dir /tmp/x", "--frames 1 --seconds 1",
                             "--screen NOSUCH", "--autoplay nosuch"}) {
        const ExeRun r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.err.find("Usage"), std::string::npos) << args << ": " << r.err;
    }
}

TEST_F(MvzExecutable, MalformedScriptIsRefusedWithItsLineBeforeAnythingStarts) {
    const fs::path script = write("bad.txt", "# ok\n10 tap 100 100\n20 tap 1200 5\n");
    const fs::path data = dir_ / "data";
    const ExeRun r = run("--headless --frames 30 --input '" + script.string() + "' --data-dir '" + data.string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("outside 0..960"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(data)) << "the data folder was touched before the script was checked";
}

// Escape sequences in a script (or in a flag) come back as visible text, never raw.
TEST_F(MvzExecutable, MessagesNeverEchoRawControlBytes) {
    const fs::path script = write("esc.txt", "10 tap \x1b[2J\x07 5\n");
    const std::vector<std::string> runs = {"--headless --frames 30 --input '" + script.string() + "'",
                                           "--headless --frames $(printf '\\033]0;x\\007')"};
    for (const std::string& args : runs) {
        const ExeRun r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.err.find("\\x1B"), std::string::npos) << r.err;
        for (char c : r.err) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << args << ": " << int(c);
    }
}

TEST_F(MvzExecutable, ScriptedRunTakesItsScreenshotsAndEndsAfterItsLastLine) {
    const fs::path script = write("ok.txt", "3 tap 480 320\n5 screenshot\n");
    const fs::path shots = dir_ / "shots", data = dir_ / "data";
    const ExeRun r = run("--headless --input '" + script.string() + "' --screenshot-dir '" + shots.string() +
                      "' --data-dir '" + data.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(shots / "frame_000005.png"));
    EXPECT_TRUE(fs::exists(shots / "frame_000006.png"));  // the last frame, at exit
    EXPECT_FALSE(fs::exists(shots / "frame_000007.png"));
    EXPECT_TRUE(fs::exists(data / "prefs.db"));
    EXPECT_TRUE(fs::exists(data / "mvz.log"));
}

// The windowed path (window, scaled output, real frame time, pacing) on SDL's
// off-screen video driver, so it needs no display either.
TEST_F(MvzExecutable, WindowedRunOnAnOffscreenDisplay) {
    const fs::path shots = dir_ / "shots";
    const ExeRun r = run("--frames 10 --fresh --screenshot-dir '" + shots.string() + "'",
                         withoutUnnamedLeakCheck("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(readPng((shots / "frame_000010.png").string(), w, h, px));
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 640);
}

TEST_F(MvzExecutable, UnknownSceneIsABadFlag) {
    const ExeRun r = run("--headless --frames 2 --fresh --scene NoSuchScene");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("NoSuchScene"), std::string::npos) << r.err;
}

// --screen: the main menu first, then the screen named; its picture is not the menu's.
TEST_F(MvzExecutable, ScreenFlagSwitchesFromTheMenuToTheScreenNamed) {
    const fs::path menu = dir_ / "menu", settings = dir_ / "settings", data = dir_ / "data";
    ASSERT_EQ(run("--headless --frames 30 --fresh --seed 2 --screenshot-dir '" + menu.string() + "'").exitCode, 0);
    const ExeRun r = run("--headless --frames 30 --seed 2 --screen SETTINGS --data-dir '" + data.string() +
                         "' --screenshot-dir '" + settings.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(slurp(data / "mvz.log").find("from the main menu to SETTINGS"), std::string::npos);
    int w = 0, h = 0;
    std::vector<uint8_t> a, b;
    ASSERT_TRUE(readPng((menu / "frame_000030.png").string(), w, h, a));
    ASSERT_TRUE(readPng((settings / "frame_000030.png").string(), w, h, b));
    EXPECT_NE(a, b);
}

// The account and weekly screens that no menu leads to, each opened with
// --screen: one picture each, all of them different.
TEST_F(MvzExecutable, AccountAndWeeklyScreensOpenWithTheScreenFlag) {
    std::vector<std::vector<uint8_t>> pictures;
    for (const char* screen : {"MAINMENU_FBLOGIN", "CUSTOMLOGIN", "SERVERSIGNUP", "TERMS", "REWARDHALL", "LOGOUT_POPUP"}) {
        SCOPED_TRACE(screen);
        const fs::path shots = dir_ / screen;
        const ExeRun r = run(std::string("--headless --fresh --screen ") + screen + " --frames 60 --screenshot-dir '" +
                             shots.string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        int w = 0, h = 0;
        std::vector<uint8_t> pixels;
        ASSERT_TRUE(readPng((shots / "frame_000060.png").string(), w, h, pixels));
        EXPECT_EQ(std::count(pictures.begin(), pictures.end(), pixels), 0) << "the same picture as an earlier screen";
        pictures.push_back(std::move(pixels));
    }
}

// A password typed on the sign-up page as a player types it: drawn masked
// (two passwords of one length give the same picture, another user name does
// not), and found in no file the game writes, neither while it waits on the
// sign-up nor after.
TEST_F(MvzExecutable, ASignUpPasswordIsDrawnMaskedAndWrittenNowhere) {
    struct Typed {
        const char* tag;
        const char* user;
        const char* password;
    };
    const Typed runs[] = {{"a", "Asha", "Zq7Secret42"}, {"b", "Asha", "Yp8Hidden43"}, {"c", "Bilal", "Zq7Secret42"}};
    std::vector<std::vector<uint8_t>> pictures;
    for (const Typed& t : runs) {
        SCOPED_TRACE(t.tag);
        // The e-mail, user name and password fields, then Submit.
        const fs::path script = write(std::string(t.tag) + ".txt", "30 tap 700 191\n32 type asha@example.org\n"
                                                                    "40 tap 700 281\n42 type " + std::string(t.user) +
                                                                    "\n50 tap 700 371\n52 type " + t.password +
                                                                    "\n60 screenshot\n70 tap 501 508\n");
        const fs::path shots = dir_ / (std::string(t.tag) + "_shots"), data = dir_ / (std::string(t.tag) + "_data");
        const ExeRun r = run("--headless --seed 3 --screen SERVERSIGNUP --input '" + script.string() +
                             "' --data-dir '" + data.string() + "' --screenshot-dir '" + shots.string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        int w = 0, h = 0;
        std::vector<uint8_t> pixels;
        ASSERT_TRUE(readPng((shots / "frame_000060.png").string(), w, h, pixels));
        pictures.push_back(std::move(pixels));
        const std::string log = slurp(data / "mvz.log");
        EXPECT_NE(log.find("to SERVERSIGNUP"), std::string::npos) << log;
        for (const auto& file : fs::recursive_directory_iterator(data)) {
            if (!file.is_regular_file()) continue;
            std::ifstream in(file.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(bytes.find(t.password), std::string::npos) << file.path();
        }
    }
    EXPECT_EQ(pictures[0], pictures[1]) << "the password shows only as stars";
    EXPECT_NE(pictures[0], pictures[2]) << "what is typed in the other fields shows";
}

// --scene PlayLive: the main menu first, then its "Play Live" press opens the contest.
TEST_F(MvzExecutable, ThePlayLiveSceneIsOpenedByTheMenusPress) {
    const fs::path shots = dir_ / "shots", data = dir_ / "data";
    const ExeRun r = run("--headless --frames 90 --seed 4 --scene PlayLive --data-dir '" + data.string() +
                         "' --screenshot-dir '" + shots.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(slurp(data / "mvz.log").find("pressing Play Live on the main menu"), std::string::npos);
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(readPng((shots / "frame_000090.png").string(), w, h, px));
    // The contest's green field, not the menu's pictures, in the corner.
    const uint8_t* corner = &px[(static_cast<size_t>(2) * w + 2) * 4];
    EXPECT_NEAR(corner[0], 13, 2);
    EXPECT_NEAR(corner[1], 61, 2);
    EXPECT_NEAR(corner[2], 33, 2);
}

TEST_F(MvzExecutable, FreshRunLeavesNoFolderBehind) {
    const fs::path tmp = dir_ / "tmp";
    fs::create_directories(tmp);
    const ExeRun r = run("--headless --frames 3 --fresh", "TMPDIR='" + tmp.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_empty(tmp));
}

// The scripted player's quick match through the executable: a picture per
// screen shown, named by order and screen, and the scorecard on stdout.
TEST_F(MvzExecutable, AutoplayPlaysAQuickMatchBackToTheMenuAndPrintsTheScorecard) {
    const fs::path shots = dir_ / "shots";
    const ExeRun r = run("--headless --fresh --autoplay --seed 1 --screenshot-dir '" + shots.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* part : {"Innings 1: ", "Innings 2: ", "Extras", "Total", "Bowler", "Result: YOU ", "Coins awarded: "})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    for (const char* shot : {"01_MAIN_MENU.png", "02_SELECT_TEAM.png", "03_PLAY_MODE.png"})
        EXPECT_TRUE(fs::exists(shots / shot)) << shot;
    int results = 0, last = 0;
    for (const auto& e : fs::directory_iterator(shots)) {
        const std::string name = e.path().filename().string();
        results += name.find("_GAME_DECISION.png") != std::string::npos;
        if (name.find("_MAIN_MENU.png") != std::string::npos) last = std::max(last, std::stoi(name.substr(0, 2)));
    }
    EXPECT_EQ(results, 1);
    EXPECT_GT(last, 1) << "the menu again after the result";
}

// A hit-and-score game through the executable: a picture per screen, from the
// menu to the result and back, and its runs on stdout.
TEST_F(MvzExecutable, AutoplayHitAndScorePlaysToItsResultAndPrintsItsRuns) {
    const fs::path shots = dir_ / "shots";
    const ExeRun r = run("--headless --fresh --autoplay hitnscore --seed 1 --screenshot-dir '" + shots.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* part : {"Hit and score", "  Runs ", " balls", "Result: OUT", "Coins awarded: "})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    EXPECT_TRUE(fs::exists(shots / "01_MAIN_MENU.png"));
    const std::vector<std::string> names = screenPictures(shots);
    std::string all;
    for (const std::string& n : names) all += n + " ";
    for (const char* screen : {"_HITNSCORE_INTRO.png", "_TUTORIAL_FUNMODE.png", "_BATTING.png", "_HITNSCORE_RESULT.png"})
        EXPECT_NE(all.find(screen), std::string::npos) << screen << ": " << all;
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(names.back().ends_with("_MAIN_MENU.png")) << all;
}

// A spin-to-win game through the executable: the game opens the package
// screen, the player spins every ball, the end popup pays and the menus lead
// back; a picture of each.
TEST_F(MvzExecutable, AutoplaySpinPlaysAGameToItsEndPopupAndBack) {
    const fs::path shots = dir_ / "shots";
    const ExeRun r = run("--headless --fresh --autoplay spin --seed 3 --screenshot-dir '" + shots.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* part : {"Spin to win", " spins, 100 coins a run", "Result: ", "Coins awarded: "})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    const std::vector<std::string> names = screenPictures(shots);
    std::string all;
    for (const std::string& n : names) all += n + " ";
    for (const char* screen : {"_SPIN_TO_WIN.png", "_SPIN_GAME.png", "_SPIN_REEL.png", "_SPIN_END.png",
                               "_HIT_N_SCORE_SUB_MENU.png"})
        EXPECT_NE(all.find(screen), std::string::npos) << screen << ": " << all;
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(names.back().ends_with("_MAIN_MENU.png")) << all;
}

// Two processes with the same seed, side by side: the same scorecard, byte for byte.
TEST_F(MvzExecutable, AutoplayWithTheSameSeedPrintsTheSameScorecard) {
#ifdef MVZ_SANITIZED
    GTEST_SKIP() << "two more whole matches: the sanitizer build plays the executable's match once";
#endif
    const std::string exe = "'" + std::string(MVZ_BINARY_DIR) + "/mvz' --headless --fresh --autoplay --seed 5";
    const fs::path a = dir_ / "a.txt", b = dir_ / "b.txt";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY sh -c \"" + exe + " >'" + a.string() + "' 2>/dev/null & " +
                            exe + " >'" + b.string() + "' 2>/dev/null & wait\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string first = slurp(a);
    EXPECT_NE(first.find("Result: "), std::string::npos) << first;
    EXPECT_EQ(slurp(b), first);
}

TEST_F(MvzExecutable, AutoplayCutShortByAFrameLimitExitsOneAndSaysWhere) {
    const ExeRun r = run("--headless --fresh --autoplay --seed 1 --frames 120");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("did not get back to the main menu"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Result: none"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Coins awarded"), std::string::npos) << "nothing was paid\n" << r.out;
}

// The season competition's and the live score's screens, which no menu leads
// to, each opened with --screen: a picture each, none of them the menu's; the
// four "Play Live" pages that draw only their background look alike.
TEST_F(MvzExecutable, SeasonAndLiveScoreScreensOpenWithTheScreenFlag) {
    const auto picture = [&](const std::string& screen) {
        const fs::path shots = dir_ / (screen.empty() ? "MENU" : screen);
        const ExeRun r = run("--headless --fresh --frames 40 --screenshot-dir '" + shots.string() + "'" +
                             (screen.empty() ? "" : " --screen " + screen));
        EXPECT_EQ(r.exitCode, 0) << screen << ": " << r.err;
        int w = 0, h = 0;
        std::vector<uint8_t> pixels;
        EXPECT_TRUE(readPng((shots / "frame_000040.png").string(), w, h, pixels)) << screen;
        return pixels;
    };
    const std::vector<uint8_t> menu = picture("");
    std::vector<std::vector<uint8_t>> seen;
    for (const char* screen : {"COMPETITION_DETAILS_SCREEN", "T20_FIXTURE_SCREEN", "T20_LEADERBOARD", "LIVE_SCORE",
                               "FULLSCOREBOARD_LIVE", "PLAY_LIVE", "PLAY_LIVE_WIN"}) {
        SCOPED_TRACE(screen);
        const std::vector<uint8_t> pixels = picture(screen);
        EXPECT_NE(pixels, menu);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), pixels), 0) << "the same picture as an earlier screen";
        seen.push_back(pixels);
    }
    for (const char* blank : {"PLAY_LIVE_LEADERBOARD", "PLAY_LIVE_PRIZES", "PLAY_LIVE_RULES"}) {
        SCOPED_TRACE(blank);
        EXPECT_EQ(picture(blank), seen.back());
    }
}

}  // namespace
}  // namespace mvz
