/*
 * Brings the game-wide object up in one pass: stored preferences, team tables and counters are put
 * in place and then the first screen is picked. The preference store is the shared state:
 * setGameData writes the defaults there first and copies the results into the members afterwards.
 * The screens are registered after that and before the first one is chosen, and a flush closes the
 * pass.
 */
#include <exception>
#include <string>

#include "online/PluginManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"

void GameManager::Start() {
    // Only the surviving object starts the game, and only once per run.
    if (current != this || startUpDone_) return;
    // Set ahead of the work, so a later call returns at the test above even when something below
    // throws.
    startUpDone_ = true;
    mvz::PrefStore& prefs = mvz::prefs();

    if (PluginManager* plugins = PluginManager::SharedInstance()) plugins->Start_Sdk();

    // The first entry of each array is a preference key, and both are set to 1 at start-up
    // whatever was stored.
    prefs.setInt(QuickChallengeIconsDetail_Prefs[0], 1);
    prefs.setInt(SubChallengeOneIcons[0], 1);

    // Has to run before the wallet is read below: when the store holds no number for the coins,
    // this call writes 5000 and Total_Coins then becomes 5000.
    setGameData();
    StartTime = mvz::time().time();
    // Comes before the switch at the end because SetCurrent_State_TO looks its handler up at the
    // moment of the switch; a screen registered later would stay without one until the next
    // switch.
    RegisterGameStates();

    // A failure in either reset is logged and dropped so that start-up still reaches a screen. If
    // the first reset throws, the second is skipped.
    try {
        ResetNormalMatchPrefs();
        ResetWeeklyMatchPrefs();
    } catch (const std::exception&) {
        mvz::logger().error("Exception Occur");
    } catch (...) {
        mvz::logger().error("Exception Occur");
    }

    writeGuestLogin();

    // The power-ups and lifetime runs stay as setGameData read them from the
    // store: zeroing them here would let the next save write zeros over what
    // the player bought or scored.
    IngameFlag = false;
    Total_Coins = prefs.getInt("Initial_coin");
    isLoginAsFacebookUser = false;
    Total_level = 1;
    isPop = false;

    mvz::logInfo("wallet " + std::to_string(Total_Coins) + " coins");

    if (prefs.getInt("FirstTime") != 0) {
        isShowPlayLive_PopUp = true;
        GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
        if (PluginManager* plugins = PluginManager::SharedInstance()) plugins->LogEvent("Start App");
    } else {
        GameStates::SetCurrent_State_TO(GAME_STATE::DISCLAIMER);
    }
    prefs.flush();
}

void GameManager::setGameData() {
    mvz::PrefStore& prefs = mvz::prefs();

    // Once the flag holds 1, later passes skip this block. Setting FirstTime back to 0 makes the
    // next block run in the same pass, so the defaults are written after the logout.
    if (prefs.getInt("checkForLeaderBoard") == 0) {
        // The screens are not registered yet and start-up picks the first
        // screen itself, so a switch made by the logout is taken back.
        const GAME_STATE screen = GameStates::currentState;
        const GAME_STATE before = GameStates::previousState;
        // The handler is saved with the two screen values and restored with them; otherwise
        // InvokeCurrentState could run a handler that does not belong to currentState.
        const CurrentState handler = GameStates::_currentState;
        settingsLogOut();
        GameStates::currentState = screen;
        GameStates::previousState = before;
        GameStates::_currentState = handler;
        prefs.setString("isSucessfulLogin", "");
        prefs.setInt("FirstTime", 0);
        prefs.setInt("checkForLeaderBoard", 1);
    }

    if (prefs.getInt("FirstTime") == 0) {
        // The first-start defaults never take what the player has: a wallet,
        // power-ups or career runs the store holds as a number stay.
        auto startAt = [&prefs](const char* key, int value) {
            // A held 0 counts as held: a wallet spent down to 0 stays at 0 instead of going back
            // to 5000.
            if (const std::optional<int> held = prefs.findInt(key)) {
                mvz::logInfo(std::string("first start keeps the stored ") + key + " " + std::to_string(*held));
            } else {
                prefs.setInt(key, value);
            }
        };
        GroupATeamTime("24");
        GroupBTeamTime("24");
        prefs.setString("WeeklyTournamentNo", "1");
        startAt("Initial_coin", 5000);
        startAt("Total_PowerUp", 0);
        prefs.setString("previousDayRegisteredTeam", "no");
        Total_level = 1;
        prefs.setString("Bat0", "true");
        prefs.setString("Bat1", "false");
        prefs.setString("Bat2", "false");
        prefs.setInt("FirstTime", 1);
        prefs.setInt("LiveScoreON", 0);
        prefs.setInt("QCoinsAdded", 0);
        prefs.setInt("TCoinsAdded", 0);
        prefs.setInt("HCoinsAdded", 0);
        prefs.setString("WeeklyTournamentStatus", "DeActive");
        prefs.setInt("CoinToWinnerSupporter", 500);
        startAt("Total_Runs", 0);
        startAt("WTotal_PowerUp", 0);
    }

    BatsManIndex = 2;
    selectOpener = true;
    BowlerIndex = 0;

    myBlueColor = {0.42f, 0.9058f, 0.9176f, 1.0f};
    myOrangeColor = {0.96f, 0.51f, 0.149f, 1.0f};
    myYellowColor = {0.85882354f, 0.7294118f, 0.2f, 1.0f};
    myGrayColor = {0.5294118f, 0.53333336f, 0.56078434f, 1.0f};

    // The tables are filled once per run, on the one surviving object.
    if (TEAMS.empty()) {
        // The empty test matters because fillTeamTables appends: a second run would turn the eight
        // teams into sixteen.
        fillTeamTables();
        fillTournamentTables();
        GROUND = {"BRIT OVAL", "EDGBASTON", "SWALEC"};
    }
    prefs.setInt("GroundIndex", 0);

    getGroupTableData();

    TournamentplayerTeamIndex = prefs.getInt("TournamentplayerTeamIndex");
    playerTournamentRoundIndex = prefs.getInt("playerTournamentRoundIndex");
    // The number is inverted: 0 puts the player in group A, any other value does not.
    isPlayerInGroupA = prefs.getInt("isPlayerInGroupA") == 0;
    playerTournamentWinCount = prefs.getInt("playerTournamentWinCount");
    TotalCoinsEarned = prefs.getInt("TotalCoinsEarned");

    battingScreenCount = 1;
    bowlingScreenCount = 6;

    // Tests for the key and not its value, so a stored 0 is kept. The camera number is instead
    // raised to 1 when it is lower, because 1 is subtracted from it next.
    if (!prefs.hasKey("controlCount")) prefs.setInt("controlCount", 1);
    if (prefs.getInt("cameraCount") < 1) prefs.setInt("cameraCount", 1);
    // The store counts cameras from 1 and the field from 0: a stored 1 gives cameraCount 0 with
    // isBackview false, a stored 2 gives 1 with isBackview true.
    cameraCount = prefs.getInt("cameraCount") - 1;
    isBackview = prefs.getInt("cameraCount") != 1;
    controlCount = prefs.getInt("controlCount");
    readSoundSwitches();

    Total_Coins = prefs.getInt("Initial_coin");
    Total_PowerUp = prefs.getInt("Total_PowerUp");
    Total_Runs = prefs.getInt("Total_Runs");
    readOwnedBats();
    Weekly_Total_PowerUp = prefs.getInt("WTotal_PowerUp");
    Weekly_Tournament_TotalRuns(prefs.getInt("Weekly_Tournament_TotalRuns"));
}

void GameManager::readSoundSwitches() {
    const mvz::PrefStore& prefs = mvz::prefs();
    // Both counts are the reverse of what is stored: 0 gives 1, and any other number gives 0.
    soundCount = prefs.getInt("soundON") == 0 ? 1 : 0;
    commentraryCount = prefs.getInt("commentaryON") == 0 ? 1 : 0;
}

void GameManager::readOwnedBats() {
    const mvz::PrefStore& prefs = mvz::prefs();
    Bat0 = prefs.getString("Bat0");
    Bat1 = prefs.getString("Bat1");
    Bat2 = prefs.getString("Bat2");
}
