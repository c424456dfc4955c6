// Entry into every mode: the scene loader and the set-up routines that fill
// the rosters, write the match parameters under the mode's key prefix and
// load the match scene.
#include <string>

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MySound.h"
#include "shell/SwipeScrollableObjects2.h"
#include "shell/gui.h"

namespace {

// The role keys of a one-innings match in which the player bats.
void writeBattingOnlyRoles(const std::string& prefix) {
    auto& prefs = mvz::prefs();
    // Exactly one of the first three keys is 1; they describe one choice and have to be written
    // together. The prefix is the caller's argument, not DataPrefix.
    prefs.setInt(prefix + "isBattingOnly", 1);
    prefs.setInt(prefix + "isBowlingOnly", 0);
    prefs.setInt(prefix + "isBattingBowling", 0);
    prefs.setInt(prefix + "isPlayerBatting", 1);
}

// About 60 matches in 100 are played on ground 1, the rest on ground 0.
int drawGround() { return mvz::rng().range(0, 100) < 60 ? 1 : 0; }

// The name is taken by value because the coroutine outlives its caller: a reference could point to
// a destroyed string once the wait is over.
mvz::Task loadAfterOneSecond(std::string LevelName) {
    co_await mvz::waitSeconds(1.0);
    mvz::engine().loadScene(LevelName);
}

}  // namespace

void GameManager::LoadLevel(const std::string& LevelName) {
    if (mvz::Camera* camera = mvz::Camera::main()) {
        MySound::StopSound(SOUND_CLIP::MAIN_MENU, &camera->transform());
    }
    // Raised before the load and lowered by the next MainMenu pass, or below when the load fails.
    isLoading = true;
    // DataPrefix is stored here and the running mode is saved just after, so callers must have the
    // prefix, flags and rosters final before they call LoadLevel.
    mvz::prefs().setString("DataPrefix", DataPrefix);
    // The running mode's snapshot and resume flags are written before every
    // scene change.
    OnApplicationQuit();
    OnApplicationKill();
    if (!mvz::engine().loadScene(LevelName)) {
        // Nothing to load: say so and take the loading picture away again.
        mvz::logWarning("no scene named \"" + LevelName + "\" to load");
        isLoading = false;
    }
}

void GameManager::setFunModeParameters() {
    // The match is filled in first because LoadLevel saves the running mode before it changes the
    // scene.
    setFunModeMatch();
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    LoadLevel("FunGame");
}

// Writes most keys under the current DataPrefix, so the caller chooses the prefix first; from
// enterFunMode the team key becomes "HplayerTeamIndex".
void GameManager::setFunModeMatch() {
    auto& prefs = mvz::prefs();
    OverIndex = 0;
    playerTeamIndex = 0;
    isBattingOnly = true;
    isFunMode = true;
    isBackview = true;
    showstartfunmodeinfo = true;
    opponentTeamIndex = 1;
    prefs.setInt(DataPrefix + "playerTeamIndex", 0);
    prefs.setInt(DataPrefix + "opponentTeamIndex", 1);
    GroundIndex = 1;
    // The rosters are fetched by index, so both indices have to be set by this point.
    PlayerTeam = GetTeamInfo(playerTeamIndex);
    OpponentTeam = GetTeamInfo(opponentTeamIndex);
    writeBattingOnlyRoles(DataPrefix);
    prefs.setInt(DataPrefix + "GroundIndex", 1);
    prefs.setInt(DataPrefix + "TotalOversToPlay", 3);
    OverLimit = 1;
    // Stored without a prefix, so this setting is one value shared between modes.
    prefs.setInt("DifficultyIndex", DifficultyIndex);
}

void GameManager::Weekly_Tournament() {
    auto& prefs = mvz::prefs();
    playerTeamIndex = 0;
    isFunMode = false;
    isPlayingTournament = false;
    GroundIndex = 1;
    OverIndex = 5;
    opponentTeamIndex = 1;
    isPlayingZCT = false;
    PlayerTeam = GetTeamInfo(playerTeamIndex);
    OpponentTeam = GetTeamInfo(opponentTeamIndex);
    // The role keys use the literal "W" but the ground key below uses DataPrefix. The two land
    // together only if the caller has already set DataPrefix to "W".
    writeBattingOnlyRoles("W");
    prefs.setInt(DataPrefix + "GroundIndex", 1);
    OverLimit = 500;
    // The entry fee is taken without a balance test, so callers must have checked for 5000 coins;
    // 12000 becomes 7000. It is saved before the scene changes.
    Total_Coins -= 5000;
    Weekly_Total_PowerUp += 50;
    prefs.setInt("Initial_coin", Total_Coins);
    Total_Coins = prefs.getInt("Initial_coin");
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    LoadLevel("InGame");
}

void GameManager::Zct_Tournament() {
    auto& prefs = mvz::prefs();
    playerTeamIndex = 0;
    isFunMode = false;
    GroundIndex = 1;
    OverIndex = 3;
    opponentTeamIndex = 1;
    isPlayingTournament = false;
    isPlayingWeekly_Tournament = false;
    isPlayingZCT = true;
    isPlayingQuickChallenges = false;
    PlayerTeam = GetTeamInfo(playerTeamIndex);
    OpponentTeam = GetTeamInfo(opponentTeamIndex);
    // As in the weekly set-up, DataPrefix must already equal this literal for the role, ground and
    // over keys to share one prefix.
    writeBattingOnlyRoles("ZCT");
    prefs.setInt(DataPrefix + "GroundIndex", 1);
    prefs.setInt(DataPrefix + "TotalOversToPlay", 20);
    OverLimit = 4;
    // The power-ups are set to 30, not raised by 30, so any left from an earlier match do not
    // carry over.
    ZCT_Total_PowerUp = 30;
    prefs.setInt("ZCTTotal_PowerUp", ZCT_Total_PowerUp);
    ZCT_Total_PowerUp = prefs.getInt("ZCTTotal_PowerUp");
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    LoadLevel("InGame");
}

void GameManager::Quick_Challenge_Mode() {
    auto& prefs = mvz::prefs();
    // This mode sets its own prefix, so the literal "QC" used for the roles below and DataPrefix
    // agree whoever calls it.
    DataPrefix = "QC";
    GroundIndex = drawGround();
    OverIndex = 3;

    // The index is checked against the size of TEAMS before it is used to read a name.
    const std::string key = TournamentplayerTeamIndex >= 0 &&
                                    TournamentplayerTeamIndex < static_cast<int>(TEAMS.size())
                                ? TEAMS[static_cast<std::size_t>(TournamentplayerTeamIndex)]
                                : std::string();
    // Group B is assumed until the name is found in group A, so a team listed in neither counts as
    // group B.
    std::vector<std::string>* group = &Group_B;
    isPlayerInGroupA = false;
    for (const auto& team : Group_A) {
        if (team == key) {
            isPlayerInGroupA = true;
            group = &Group_A;
            break;
        }
    }
    // The stored number is the reverse of the field: 0 for a team found in group A, 1 otherwise.
    // Code that reads the key has to follow this.
    prefs.setInt("isPlayerInGroupA", isPlayerInGroupA ? 0 : 1);
    playerTeamGroupIndex = 0;
    // No break, so with a repeated name the last position wins; a name that is not found leaves 0.
    for (std::size_t i = 0; i < group->size(); ++i) {
        if ((*group)[i] == key) playerTeamGroupIndex = static_cast<int>(i);
    }
    // The opponent comes from the tournament's fixture rules for the team.
    opponentTeamIndex = GetTournamentOpponentTeam(key);
    TournamentOppenentTeamIndex = opponentTeamIndex;

    // The player's roster is number 0 whichever team was picked. The pick decides only the group
    // fields and the opponent.
    playerTeamIndex = 0;
    PlayerTeam = GetTeamInfo(playerTeamIndex);
    OpponentTeam = GetTeamInfo(opponentTeamIndex);
    isPlayingTournament = false;
    isPlayingWeekly_Tournament = false;
    isPlayingZCT = false;
    isFunMode = false;
    isPlayingQuickChallenges = true;
    writeBattingOnlyRoles("QC");
    prefs.setInt(DataPrefix + "GroundIndex", GroundIndex);
    prefs.setInt(DataPrefix + "TotalOversToPlay", 20);
    primaryCoins = 0;
    secondary1Coins = 0;
    secondary2Coins = 0;
    OverLimit = 4;
    isFallbackAdPlayedForFreeCoins = false;
    IngameFlag = false;
    prefs.setInt("QCTotal_PowerUp", QC_Total_PowerUp);
    QC_Total_PowerUp = prefs.getInt("QCTotal_PowerUp");
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    LoadLevel("InGame");
}

void GameManager::Quick_Challenge_CoinsDeduction() {
    const int round = SwipeScrollableObjects2::currentSelectedOption;
    int fee = 0;
    // The fee rises by bands of the selected option: 500 for 0 to 2, 1000 for 3 to 8, 2500 for 9
    // to 14. With 5000 coins, option 8 leaves 4000 and option 9 leaves 2500. Any other option
    // charges nothing and writes nothing.
    if (round >= 0 && round <= 2) {
        fee = 500;
    } else if (round >= 3 && round <= 8) {
        fee = 1000;
    } else if (round >= 9 && round <= 14) {
        fee = 2500;
    } else {
        return;
    }
    auto& prefs = mvz::prefs();
    // The balance is not tested here, so the caller has to know that it covers the fee.
    prefs.setInt("Initial_coin", Total_Coins - fee);
    Total_Coins = prefs.getInt("Initial_coin");
}

void GameManager::WaitForLoadingScreen(const std::string& LevelName) {
    // Returns at once; the scene is loaded a second later. This way goes straight to the engine,
    // without the saves and the music stop that LoadLevel performs.
    startCoroutine("WaitForLoadingScreen", loadAfterOneSecond(LevelName));
}

void GameManager::Terms_Quick_Challenges() {
    if (gui::Button(785, 566, 163, 68, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE)) {
        GameStates::SetCurrent_State_TO(GAME_STATE::SELECT_TEAM_TOUR);
    }
    if (gui::Button(17.5f, 563.5f, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE)) {
        // Set along with the state, so the first pass of the main menu already shows the popup.
        isShowPlayLive_PopUp = true;
        GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
    }
}
