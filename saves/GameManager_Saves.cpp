// Place-holders for the saved-match screens and operations until they land:
// each does nothing, except the group table, which start-up reads.
#include <string>

#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"

void GameManager::Pause_Main_Menu() {}
void GameManager::GameDataSave_Popup() {}
void GameManager::W_GameDataSave_Popup() {}
void GameManager::ZCT_GameDataSave_Popup() {}
void GameManager::Weekly_Sure_Quit_Popup() {}
void GameManager::ZCT_Sure_Quit_Popup() {}
void GameManager::GoTO_Main_Menu_Popup() {}
void GameManager::GoTOMainMenu() {}
void GameManager::SaveInGameData() {}
void GameManager::SaveData() {}
void GameManager::W_SaveData() {}
void GameManager::GetData() {}
void GameManager::W_GetData() {}
void GameManager::ZCT_GetData() {}
void GameManager::OnApplicationKill() {}
void GameManager::ResetNormalMatchPrefs() {}
void GameManager::ResetWeeklyMatchPrefs() {}
void GameManager::resetnormalPrefs(const std::string&) {}
void GameManager::SetGameLevel() {}

// Fills all sixteen cells on every call, so whatever GroupTable held in memory before is replaced
// by what the preferences hold.
void GameManager::getGroupTableData() {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // The key is the name followed directly by the row digit and the column digit: row 2,
            // column 3 is read from "GroupTable23". A table already stored is found only while
            // this format stays the same.
            GroupTable[i][j] = mvz::prefs().getInt("GroupTable" + std::to_string(i) + std::to_string(j));
        }
    }
}
