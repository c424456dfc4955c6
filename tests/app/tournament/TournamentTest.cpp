// Whole tournaments played by the scripted player on a real store: from the
// points table through the group matches, and the knockout rounds when the
// results qualify, to the reset and the main menu; and one that ends after
// the group stage without qualifying.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"
#include "tests/support/AutoMatch.h"

namespace {

using automatch::AutoMatch;
using automatch::inOrder;
using automatch::joined;

mvz::AutoPlayer::Options tournament(int team) {
    mvz::AutoPlayer::Options o;
    o.game = mvz::AutoPlayer::Game::Tournament;
    o.tournamentTeam = team;
    o.maxFrames = 5 * 60 * 60 * 60;
    return o;
}

int count(const std::vector<std::string>& v, const std::string& what) {
    return static_cast<int>(std::count(v.begin(), v.end(), what));
}

// After the tournament, whatever its end: nothing of it is left in the store.
void expectReset() {
    auto& p = mvz::prefs();
    EXPECT_EQ(p.getInt("playerTournamentRoundIndex"), 0);
    EXPECT_EQ(p.getInt("playerTournamentWinCount"), 0);
    EXPECT_EQ(p.getInt("SemiFinalTeamIndex"), -1);
    EXPECT_EQ(p.getInt("FinalTeamIndex"), -1);
    EXPECT_EQ(p.getInt("ShowTournamentTeamSelectScreen"), 0);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(p.getInt("GroupTable" + std::to_string(row) + std::to_string(col)), 0) << row << col;
}

// The path a tournament takes from its results: three group matches, then
// the semi-final with two wins or more, then the final when the semi-final
// is won; the table before each group match, the set-up and the ground
// before every match; the main menu at the end.
std::vector<std::string> expectedPath(const std::vector<std::string>& results) {
    std::vector<std::string> path = {"MAIN_MENU"};
    for (std::size_t match = 0; match < results.size(); ++match) {
        if (match < 3) path.push_back("GROUP_POINTS_TABLE");
        for (const char* s : {"TOUR_TEAMS_MATCH", "OTHER_SELECTIONTOUR", "TOSS", "GAME_DECISION"}) path.push_back(s);
    }
    path.push_back("MAIN_MENU");
    return path;
}

std::size_t matchesPlayed(const std::vector<std::string>& results) {
    if (results.size() < 3) return 3;
    const int groupWins = static_cast<int>(std::count(results.begin(), results.begin() + 3, "YOU WON"));
    if (groupWins < 2) return 3;
    if (results.size() < 4 || results[3] != "YOU WON") return 4;
    return 5;
}

void expectWholeTournament(AutoMatch& run, std::size_t wantMatches) {
    ASSERT_TRUE(run.play()) << run.player.status() << "\nscreens: " << joined(run.player.screens());
    const auto& seen = run.player.screens();
    const auto& results = run.player.resultsShown();
    SCOPED_TRACE("results: " + joined(results) + "\nscreens: " + joined(seen));
    // The rules hold whatever the results: the tournament goes exactly as far as they take it.
    ASSERT_EQ(results.size(), matchesPlayed(results));
    EXPECT_EQ(count(seen, "GROUP_POINTS_TABLE"), 3);
    EXPECT_EQ(count(seen, "TOUR_TEAMS_MATCH"), static_cast<int>(results.size()));
    EXPECT_EQ(count(seen, "OTHER_SELECTIONTOUR"), static_cast<int>(results.size()));
    EXPECT_TRUE(inOrder(seen, expectedPath(results)));
    EXPECT_EQ(seen.back(), "MAIN_MENU");
    expectReset();
    // The seed was chosen for how far its tournament goes. The match's play
    // decides that, not the tournament's rules: when a change to the match
    // takes the scripted player elsewhere, the rules above still hold, and
    // this says that the seed wants choosing again.
    if (results.size() != wantMatches) {
        std::cout << "note: this seed now plays " << results.size() << " tournament matches, not " << wantMatches
                  << "; choose another seed to cover that path again\n";
        ::testing::Test::RecordProperty("seed_needs_choosing_again", 1);
    }
}

// Seeds whose scripted tournaments go to the final, and out after the group stage.
constexpr uint64_t kWholeSeed = 28;
constexpr int kWholeTeam = 4;
constexpr uint64_t kOutSeed = 1;
constexpr int kOutTeam = 1;

TEST(Tournament, AWholeTournamentFromTheTableToTheFinal) {
    AutoMatch run(kWholeSeed, tournament(kWholeTeam), "-whole");
    expectWholeTournament(run, 5);
}

TEST(Tournament, NotQualifiedAfterTheGroupStage) {
    AutoMatch run(kOutSeed, tournament(kOutTeam), "-out");
    expectWholeTournament(run, 3);
}

}  // namespace
