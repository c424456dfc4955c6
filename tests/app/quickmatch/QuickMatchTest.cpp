// A whole quick match played from the main menu by the scripted player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"
#include "tests/app/quickmatch/AutoMatch.h"

namespace {

using quickmatchtest::AutoMatch;

std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += s + " ";
    return out;
}

// Whether `want` appears in `seen` in this order (other screens may come between).
bool inOrder(const std::vector<std::string>& seen, const std::vector<std::string>& want) {
    size_t at = 0;
    for (const std::string& s : seen)
        if (at < want.size() && s == want[at]) ++at;
    return at == want.size();
}

TEST(QuickMatch, AFreshInstallPlaysAWholeMatchAndReturnsToTheMenu) {
    AutoMatch run(1);
    const int walletBefore = mvz::prefs().getInt("Initial_coin", 5000);
    ASSERT_TRUE(run.play()) << run.player.status() << "\nscreens: " << joined(run.player.screens());
    const auto& seen = run.player.screens();
    EXPECT_TRUE(inOrder(seen, {"MAIN_MENU", "SELECT_TEAM", "PLAY_MODE", "TOSS", "TOSS_RESULT",
                               "START_BATSMAN_SELECT_SCREEN", "BOWLER_SELECT_SCREEN", "INNINGS_END",
                               "START_BATSMAN_SELECT_SCREEN", "BOWLER_SELECT_SCREEN", "GAME_DECISION", "MAIN_MENU"}))
        << joined(seen);
    // Both tutorials of a first match, each closed once, and both roles played.
    for (const char* once : {"TUTORIAL_BATTING", "TUTORIAL_BOWLING"})
        EXPECT_EQ(std::count(seen.begin(), seen.end(), once), 1) << once << ": " << joined(seen);
    for (const char* role : {"BATTING", "BOWLING"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), role), seen.end()) << role << ": " << joined(seen);
    EXPECT_EQ(seen.back(), "MAIN_MENU");
    EXPECT_GE(mvz::prefs().getInt("Initial_coin"), walletBefore);
}

}  // namespace
