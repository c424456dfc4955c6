// The player level from the career runs, at every edge of its bands, and
// the tournament's points table through the store and a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefStore.h"
#include "shell/GameManager.h"
#include "tests/saves/store/SavesMenu.h"
#include "tests/support/AutoMatch.h"

namespace {

using savestest::Menu;

TEST(PlayerLevel, EachBandFromItsFirstRunTotalToTheNextsFirst) {
    struct Case {
        int runs, level;
    };
    // Every edge belongs to the band it opens: 100 is level 2, 2700 level 15.
    const Case cases[] = {{-40, 1},    {0, 1},      {99, 1},     {100, 2},    {101, 2},    {199, 2},    {200, 3},
                          {299, 3},    {300, 4},    {399, 4},    {400, 5},    {499, 5},    {500, 6},    {699, 6},
                          {700, 7},    {899, 7},    {900, 8},    {1099, 8},   {1100, 9},   {1299, 9},   {1300, 10},
                          {1499, 10},  {1500, 11},  {1799, 11},  {1800, 12},  {2099, 12},  {2100, 13},  {2399, 13},
                          {2400, 14},  {2699, 14},  {2700, 15},  {2701, 15},  {1000000, 15}};
    Menu m;
    ASSERT_NE(m.gm, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs);
        m.gm->Total_Runs = c.runs;
        m.gm->Total_level = 0;
        m.gm->SetGameLevel();
        EXPECT_EQ(m.gm->Total_level, c.level);
        EXPECT_EQ(mvz::prefs().getInt("Total_level"), c.level) << "the match's difficulty reads the stored level";
    }
}

// The main menu shows the level of the runs the store holds.
TEST(PlayerLevel, TheMenuShowsTheLevelOfTheStoredRuns) {
    for (const int runs : {99, 100, 2700}) {
        SCOPED_TRACE(runs);
        Menu m;
        mvz::prefs().setInt("Total_Runs", runs);
        m.gm->Total_Runs = runs;
        m.h.runFrames(2);
        EXPECT_EQ(m.gm->Total_level, GameManager::LevelForRuns(runs));
        EXPECT_EQ(mvz::prefs().getInt("Total_level"), runs == 99 ? 1 : runs == 100 ? 2 : 15);
    }
}

// Stored by the scene change before a match, read back by the next start;
// a fresh install reads zeros. Cell (2, 3) is "GroupTable23".
TEST(PointsTable, RoundTripThroughTheStoreAndARestart) {
    const std::filesystem::path dir = automatch::AutoMatch::freshDir(1, "grouptable");
    {
        Menu fresh(dir);
        ASSERT_NE(fresh.gm, nullptr);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                EXPECT_EQ(fresh.gm->GroupTable[i][j], 0);
                EXPECT_FALSE(mvz::prefs().hasKey("GroupTable" + std::to_string(i) + std::to_string(j)));
            }
        }
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) fresh.gm->GroupTable[i][j] = 10 * i + j + 1;
        }
        fresh.gm->DataPrefix = "Q";
        fresh.gm->LoadLevel("InGame");
        EXPECT_EQ(mvz::prefs().getInt("GroupTable23"), 24);
        fresh.gm->ResetGroupsPointTable();
        EXPECT_EQ(fresh.gm->GroupTable[2][3], 0) << "the reset zeroes the table in memory";
        EXPECT_EQ(mvz::prefs().getInt("GroupTable23"), 24) << "and leaves the store";
    }
    {
        Menu again(dir);
        ASSERT_NE(again.gm, nullptr);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) EXPECT_EQ(again.gm->GroupTable[i][j], 10 * i + j + 1) << i << j;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
