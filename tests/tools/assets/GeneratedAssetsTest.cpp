// The pictures and sounds the build makes: one for every name the game
// registers, read by the resource loader ahead of its stand-ins, and the
// same bytes from every run of the generators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "match/InGamecontroller.h"
#include "platform/resources/Resources.h"
#include "progression/MiniGameScene.h"
#include "shell/Images.h"
#include "shell/MySound.h"
#include "shell/SOUND_CLIP.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MatchBoot.h"

namespace {

namespace fs = std::filesystem;

// The first two folders lie in the build tree and hold what the build made and the generators that
// made it. The third lies in the source tree and holds the tables the generators read.
const fs::path kAssets = fs::path(MVZ_BINARY_DIR) / "assets";
const fs::path kTools = fs::path(MVZ_BINARY_DIR) / "tools";
const fs::path kTables = fs::path(MVZ_SOURCE_DIR) / "tools";

std::string lines(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += "  " + s + "\n";
    return out;
}

// Folds the bytes in one at a time, xor then multiply, so their order matters as well as their
// values. A file that cannot be opened reads as empty and gives the starting value, so callers
// assert that the fresh file exists before they compare.
std::uint64_t checksum(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::uint64_t h = 1469598103934665603ull;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
        // Without the cast a byte of 0x80 or more could be a negative char and would flip all the
        // upper bits of the hash.
        h ^= static_cast<unsigned char>(*it);
        h *= 1099511628211ull;
    }
    return h;
}

TEST(GeneratedAssets, EveryTextureTheGameRegistersHasAPictureOfItsOwn) {
    mvz::GameHarness h;
    GameManager* gm = matchboot::bootMainMenu(&h);
    ASSERT_NE(gm, nullptr);
    Images::RegisterTextureCatalogue();
    matchboot::markTutorialsSeen();
    matchboot::storeQuickMatch(*gm, {matchboot::Kind::Full, true, 2});
    ASSERT_NE(matchboot::startMatch(&h), nullptr);  // registers the kits of every team
    registerMiniGameTextures();                      // what the mini game's scene shows

    auto& res = mvz::resources();
    // The list is taken only after the catalogue, the match and the mini game have registered
    // their names; a name registered later would not be checked.
    const std::vector<std::string> registered = res.registeredTextures();
    // A nearly empty registry would let the loop below pass without testing much, so the count is
    // checked first.
    ASSERT_GT(registered.size(), 652u);
    std::vector<std::string> boxes;
    for (const std::string& path : registered) {
        const auto t = res.texture(path);
        if (!t || t->placeholder) boxes.push_back(path);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.size() << " names fall back to a labelled box:\n" << lines(boxes);

    // And the tables draw nothing the game does not name.
    std::ifstream list(kAssets / "TEXTURES.list");
    std::vector<std::string> strays;
    // Each line of the list is a name relative to TEXTURES/, so the prefix is put back before the
    // lookup.
    for (std::string name; std::getline(list, name);)
        if (!res.isTextureRegistered("TEXTURES/" + name)) strays.push_back(name);
    EXPECT_TRUE(strays.empty()) << "pictures of names the game does not register:\n" << lines(strays);
}

TEST(GeneratedAssets, EverySoundTheGameNamesHasAClipOfItsOwn) {
    mvz::GameHarness h;
    MySound::RegisterClipCatalogue();
    std::vector<std::string> silent;
    // Relies on the enum values running from 0 without gaps up to SOUND_CLIP_COUNT.
    for (int v = 0; v < SOUND_CLIP_COUNT; ++v) {
        const auto clip = static_cast<SOUND_CLIP>(v);
        const auto c = mvz::resources().audioClip(soundResourcePath(clip));
        // A clip counts as silent when it is missing, carries no sample data or lasts 0.05 or
        // less.
        if (!c || c->wavData.empty() || c->length <= 0.05) silent.push_back(soundResourcePath(clip));
    }
    EXPECT_TRUE(silent.empty()) << "silent stand-ins:\n" << lines(silent);
}

// A second run of each generator, into a fresh folder, writes the same bytes
// as the build did.
TEST(GeneratedAssets, TheGeneratorsWriteTheSameFilesEveryTime) {
    // The process id keeps test runs going on at the same time out of each other's folder; a
    // folder left under the same id is cleared first.
    const fs::path dir = fs::temp_directory_path() / ("mvz-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::vector<std::string> tables;
    for (const auto& e : fs::directory_iterator(kTables / "artgen"))
        if (e.path().extension() == ".art") tables.push_back(e.path().string());
    // A directory is listed in no particular order, so sorting fixes the order of the tables on
    // the command line.
    std::sort(tables.begin(), tables.end());
    const std::vector<std::string> pictures = {"BTN_QUICK_MATCH_ACTIVE", "TEX_EFFECT_6_RUNS", "TEX_COUNTRY_NAME_CENTER",
                                               "TEX_GROUND2_SARAHA", "CricketTeamTextures/Team/FENWARD TEAM"};
    const std::vector<std::string> sounds = {"UMPIRE_SIX", "CROWD_HIGH", "BALL_HIT"};
    // The shell splits on spaces, so paths and picture names are quoted;
    // "CricketTeamTextures/Team/FENWARD TEAM" would otherwise arrive as two arguments.
    std::string art = "'" + (kTools / "mvz-artgen").string() + "' --out '" + dir.string() + "'";
    for (const std::string& p : pictures) art += " --only '" + p + "'";
    for (const std::string& t : tables) art += " '" + t + "'";
    std::string sound = "'" + (kTools / "mvz-soundgen").string() + "' --out '" + dir.string() + "'";
    for (const std::string& s : sounds) sound += " --only " + s;
    sound += " '" + (kTables / "soundgen" / "sounds.snd").string() + "'";
    // ASSERT rather than EXPECT, because the comparisons below need the files this run writes.
    ASSERT_EQ(std::system((art + " >/dev/null").c_str()), 0) << art;
    ASSERT_EQ(std::system((sound + " >/dev/null").c_str()), 0) << sound;

    for (const std::string& p : pictures) {
        const fs::path rel = fs::path("TEXTURES") / (p + ".png");
        ASSERT_TRUE(fs::exists(dir / rel)) << rel;
        EXPECT_EQ(checksum(dir / rel), checksum(kAssets / rel)) << rel;
    }
    for (const std::string& s : sounds) {
        const fs::path rel = fs::path("SOUNDS") / (s + ".wav");
        ASSERT_TRUE(fs::exists(dir / rel)) << rel;
        EXPECT_EQ(checksum(dir / rel), checksum(kAssets / rel)) << rel;
    }
    fs::remove_all(dir);
}

}  // namespace
