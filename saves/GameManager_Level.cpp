// The player level from the career runs, and the tournament's points table
// in the preference store.
#include <string>

#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"

namespace {

// The run total at which each level from 2 up begins: bands 100 runs wide up
// to level 5, 200 wide to level 10, 300 wide to level 14; 2700 and more is 15.
constexpr int kLevelStarts[] = {100, 200, 300, 400, 500, 700, 900, 1100, 1300, 1500, 1800, 2100, 2400, 2700};

std::string groupTableKey(int row, int column) { return "GroupTable" + std::to_string(row) + std::to_string(column); }

}  // namespace

int GameManager::LevelForRuns(int runs) {
    int level = 1;
    for (const int start : kLevelStarts) {
        if (runs >= start) level += 1;
    }
    return level;
}

void GameManager::SetGameLevel() {
    Total_level = LevelForRuns(Total_Runs);
    // The match's difficulty is read from the stored level (written only
    // when it moves: the menu recomputes it on every pass).
    mvz::PrefStore& p = mvz::prefs();
    if (!p.hasKey("Total_level") || p.getInt("Total_level") != Total_level) p.setInt("Total_level", Total_level);
}

void GameManager::ResetGroupsPointTable() {
    for (auto& row : GroupTable) {
        for (int& cell : row) cell = 0;
    }
}

void GameManager::saveGroupTable() {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) mvz::prefs().setInt(groupTableKey(i, j), GroupTable[i][j]);
    }
}

void GameManager::getGroupTableData() {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) GroupTable[i][j] = mvz::prefs().getInt(groupTableKey(i, j));
    }
}
