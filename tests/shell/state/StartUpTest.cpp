/*
 * Starts the game on prepared preference stores and compares what start-up writes back with what
 * it copies into the fields of GameManager. Tests put their values in the store before start(), or
 * before restart(), which flushes and closes the store, resets the engine and opens the same file
 * again. The fixture's SetUp leaves an empty store and a registered scene but no running game, so
 * each test decides what start-up finds. The later tests cover scene reloads, the built-in tables
 * and the team rosters.
 */
#include <variant>
#include <vector>

#include "online/PluginManager.h"
#include "shell/GUIManager.h"
#include "tests/shell/state/ShellFixture.h"

namespace {

// One expected preference. The type held by the variant also selects the getter, so a row written
// as 1 is read as a number and one written as "1" as text.
struct KeyValue {
    const char* key;
    std::variant<int, const char*> value;
};

// The fatal check returns from this helper only, so the caller's loop goes on and one run reports
// each wrong key.
void expectStored(const KeyValue& kv) {
    SCOPED_TRACE(kv.key);
    // Checked first, so that a row expecting 0 or an empty text cannot be satisfied by a key that
    // was never written.
    ASSERT_TRUE(mvz::prefs().hasKey(kv.key));
    if (std::holds_alternative<int>(kv.value)) {
        EXPECT_EQ(mvz::prefs().getInt(kv.key), std::get<int>(kv.value));
    } else {
        EXPECT_EQ(mvz::prefs().getString(kv.key), std::get<const char*>(kv.value));
    }
}

TEST_F(ShellTest, FreshStoreGetsTheFirstRunDefaultsAndOpensOnTheMainMenu) {
    GameManager* gm = start();
    ASSERT_NE(gm, nullptr);

    const std::vector<KeyValue> expected = {
        {"checkForLeaderBoard", 1},
        {"isSucessfulLogin", ""},
        {"FirstTime", 1},
        {"WeeklyTournamentNo", "1"},
        {"Initial_coin", 5000},
        {"Total_PowerUp", 0},
        {"previousDayRegisteredTeam", "no"},
        {"Bat0", "true"},
        {"Bat1", "false"},
        {"Bat2", "false"},
        {"LiveScoreON", 0},
        {"QCoinsAdded", 0},
        {"TCoinsAdded", 0},
        {"HCoinsAdded", 0},
        {"WeeklyTournamentStatus", "DeActive"},
        {"CoinToWinnerSupporter", 500},
        {"Total_Runs", 0},
        {"WTotal_PowerUp", 0},
        {"GroundIndex", 0},
        {"controlCount", 1},
        {"cameraCount", 1},
        {"Qelvar Tamsor Challenge", 1},
        {"01", 1},
        {"isLoginAsGuest", 1},
        {"isLoginAsFacebookUser", 0},
        {"firstTimeUser", "yes"},
        {"CheckFirstTimeForUser", "no"},
        {"NewFacebookUser", "yes"},
        {"WisShowGameSaveDataPopup", 0},
        {"ZCTisShowGameSaveDataPopup", 0},
    };
    for (const KeyValue& kv : expected) expectStored(kv);

    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    // Start-up passes through LOADING before it reaches the menu.
    EXPECT_EQ(GameStates::previousState, GAME_STATE::LOADING);
    EXPECT_TRUE(gm->isShowPlayLive_PopUp);
    EXPECT_EQ(gm->Total_Coins, 5000);
    EXPECT_EQ(gm->Bat0, "true");
    // No career runs yet means level 1; the restart test below gets level 3 from 250 runs.
    EXPECT_EQ(gm->Total_level, 1);
    EXPECT_EQ(GameManager::GroupATeamTime(), "24");
    EXPECT_EQ(GameManager::GroupBTeamTime(), "24");
    // The field is one less than the stored number: the store holds cameraCount 1 and the field
    // holds 0.
    EXPECT_EQ(gm->cameraCount, 0);
    EXPECT_FALSE(gm->isBackview);
    EXPECT_EQ(gm->controlCount, 1);
    EXPECT_EQ(gm->soundCount, 1);
    EXPECT_EQ(gm->commentraryCount, 1);
    EXPECT_EQ(gm->bowlingScreenCount, 6);
}

TEST_F(ShellTest, ASecondStartReadsTheWalletBackAndKeepsItsDefaultsOnce) {
    GameManager* gm = start();
    ASSERT_NE(gm, nullptr);
    // Both values differ from the first-run defaults, 5000 and "false", so defaults written a
    // second time would show.
    prefs().setInt("Initial_coin", 1234);
    prefs().setString("Bat1", "true");

    // The restart resets the engine that held the first manager, so the pointer has to be taken
    // again.
    gm = restart();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->Total_Coins, 1234);
    EXPECT_EQ(prefs().getInt("Initial_coin"), 1234);
    EXPECT_EQ(gm->Bat1, "true");
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
}

// The first-start defaults run again, but never take the player's wallet,
// power-ups or career runs.
TEST_F(ShellTest, AWipedLeaderBoardFlagWritesTheDefaultsAgainButKeepsWhatThePlayerHas) {
    start();
    prefs().setInt("Initial_coin", 1234);
    prefs().setInt("Total_Runs", 250);
    prefs().setInt("Total_PowerUp", 3);
    // Not something to keep but a probe: the defaults set it back to "1", which proves that they
    // ran. Without that proof the wallet and run checks would also pass if nothing had happened.
    prefs().setString("WeeklyTournamentNo", "4");
    // Clearing this flag makes the next start write its defaults again, although FirstTime is
    // still 1.
    prefs().setInt("checkForLeaderBoard", 0);

    GameManager* gm = restart();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(prefs().getString("WeeklyTournamentNo"), "1") << "the defaults ran";
    EXPECT_EQ(prefs().getInt("Initial_coin"), 1234);
    EXPECT_EQ(gm->Total_Coins, 1234);
    EXPECT_EQ(prefs().getInt("Total_Runs"), 250);
    EXPECT_EQ(gm->Total_Runs, 250);
    EXPECT_EQ(prefs().getInt("Total_PowerUp"), 3);
    EXPECT_EQ(prefs().getInt("checkForLeaderBoard"), 1);
    EXPECT_EQ(prefs().getInt("FirstTime"), 1);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_EQ(GameStates::previousState, GAME_STATE::LOADING);
}

// A store whose flags or wallet hold another type than the game writes (by
// hand, or an older program): a number reads as that number, anything else
// as the default with one warning, and the player's progress stays.
TEST_F(ShellTest, AFlagStoredAsAnotherTypeNeverResetsThePlayer) {
    // One wrongly typed value and what the next start must make of it. The lambdas capture
    // nothing, so they convert to the plain function pointer.
    struct Case {
        const char* what;
        void (*store)(mvz::PrefStore&);
        int wallet;
        const char* warnedKey;  // nullptr: no warning
    };
    const Case cases[] = {
        {"FirstTime as the text 1", [](mvz::PrefStore& p) { p.setString("FirstTime", "1"); }, 1234, nullptr},
        {"FirstTime as a float", [](mvz::PrefStore& p) { p.setFloat("FirstTime", 1.0f); }, 1234, nullptr},
        {"FirstTime as the text yes", [](mvz::PrefStore& p) { p.setString("FirstTime", "yes"); }, 1234, "FirstTime"},
        {"the wallet as text", [](mvz::PrefStore& p) { p.setString("Initial_coin", "1234"); }, 1234, nullptr},
        {"the leader-board flag as text",
         [](mvz::PrefStore& p) { p.setString("checkForLeaderBoard", "1"); }, 1234, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        prefs().setInt("Initial_coin", 1234);
        prefs().setInt("Total_Runs", 250);
        // Runs after the normal values are set, so the wallet row replaces the number 1234 with
        // the text "1234".
        c.store(prefs());
        // Cleared after the store is spoiled and before the restart, so only warnings from the
        // second start are counted.
        mvz::logger().clearCapture();
        GameManager* gm = restart();  // the values come back from the file
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->Total_Coins, c.wallet);
        EXPECT_EQ(prefs().getInt("Initial_coin"), c.wallet);
        EXPECT_EQ(gm->Total_Runs, 250);
        EXPECT_EQ(prefs().getInt("Total_Runs"), 250);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
        int warnings = 0;
        for (const auto& line : mvz::logger().captured())
            if (line.level == mvz::LogLevel::Warning && line.text.find("holds a text") != std::string::npos) {
                ++warnings;
                if (c.warnedKey) EXPECT_NE(line.text.find(c.warnedKey), std::string::npos) << line.text;
            }
        // The text "1" still reads as a number and brings no warning, while "yes" does not and
        // must be reported exactly once, with its key, even if start-up reads it several times.
        EXPECT_EQ(warnings, c.warnedKey ? 1 : 0);
        // Repeats the fixture's clean-up and set-up between rows, so one row's spoiled value
        // cannot reach the next. The store is closed before its folder is deleted.
        mvz::engine().reset();
        mvz::setPrefs(nullptr);
        std::filesystem::remove_all(dir_);
        openStore();
        registerScene();
    }
}

// Power-ups bought and runs scored in one run are still there in the next:
// start-up keeps what the store holds instead of zeroing it.
TEST_F(ShellTest, PowerUpsAndLifetimeRunsSurviveARestart) {
    start();
    prefs().setInt("Total_PowerUp", 3);
    prefs().setInt("Total_Runs", 250);
    prefs().setInt("WTotal_PowerUp", 2);

    GameManager* gm = restart();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->Total_PowerUp, 3);
    EXPECT_EQ(gm->Total_Runs, 250);
    // The weekly count has its own key, WTotal_PowerUp; the different numbers 3 and 2 would reveal
    // a mix-up of the two.
    EXPECT_EQ(gm->Weekly_Total_PowerUp, 2);
    EXPECT_EQ(prefs().getInt("Total_PowerUp"), 3);
    EXPECT_EQ(prefs().getInt("Total_Runs"), 250);
    EXPECT_EQ(prefs().getInt("WTotal_PowerUp"), 2);
    EXPECT_EQ(gm->Total_level, 3) << "the menu shows the level of 250 career runs";
}

// The three keys are written before the start, and the remaining fields are expected after it.
struct SettingsCase {
    const char* name;
    int cameraKey;       // -1: absent
    int controlKey;      // -1: absent
    int soundKey;        // -1: absent
    // The preference after start-up: a stored 0 is raised to 1, and 1 and 2 stay as they are.
    int storedCamera;
    // The field in GameManager, one below the stored camera: 2 gives 1 together with the back
    // view, 1 gives 0 without it.
    int cameraCount;
    bool isBackview;
    int controlCount;
    // The reverse of the soundON key: 1 gives 0, while 0 or no key gives 1.
    int soundCount;
};

TEST_F(ShellTest, StoredSettingsAreReadIntoTheMirrors) {
    const SettingsCase cases[] = {
        {"nothing stored", -1, -1, -1, 1, 0, false, 1, 1},
        {"camera 0", 0, 1, 0, 1, 0, false, 1, 1},
        {"back camera, swipe, sound off", 2, 0, 1, 2, 1, true, 0, 0},
        {"joystick", 1, 2, 0, 1, 0, false, 2, 1},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        mvz::engine().reset();
        // A new in-memory store for each row, so a key left out of a row is really absent.
        mvz::installMemoryPrefs();
        registerScene();
        // With both flags at 1 this is a later start, not a first run, so the row's own values are
        // what start-up finds.
        prefs().setInt("FirstTime", 1);
        prefs().setInt("checkForLeaderBoard", 1);
        if (c.cameraKey >= 0) prefs().setInt("cameraCount", c.cameraKey);
        if (c.controlKey >= 0) prefs().setInt("controlCount", c.controlKey);
        if (c.soundKey >= 0) prefs().setInt("soundON", c.soundKey);
        GameManager* gm = start();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(prefs().getInt("cameraCount"), c.storedCamera);
        EXPECT_EQ(gm->cameraCount, c.cameraCount);
        EXPECT_EQ(gm->isBackview, c.isBackview);
        EXPECT_EQ(prefs().getInt("controlCount"), c.controlCount);
        EXPECT_EQ(gm->controlCount, c.controlCount);
        EXPECT_EQ(gm->soundCount, c.soundCount);
    }
}

// Both keys are put to "yes" before the start, and start-up must turn them back to "no".
TEST_F(ShellTest, CustomAccountCredentialsAreNotReusedAcrossRuns) {
    prefs().setString("ServerLoginCredit", "yes");
    prefs().setString("CheckFirstTimeForUser", "yes");
    start();
    EXPECT_EQ(prefs().getString("ServerLoginCredit"), "no");
    EXPECT_EQ(prefs().getString("CheckFirstTimeForUser"), "no");
}

TEST_F(ShellTest, ReloadingTheMainMenuKeepsTheFirstObjectAndItsFields) {
    GameManager* first = start();
    ASSERT_NE(first, nullptr);
    // Marks on the live object. A rebuilt manager would not carry them, so they show that the
    // first one was kept.
    first->DataPrefix = "Q";
    first->isPlayerTeamWin = true;

    ASSERT_TRUE(mvz::engine().loadScene("MainMenu"));
    // loadScene only asks for the load; the frames let it happen and give a duplicate manager time
    // to go away.
    mvz::engine().runFrames(3);

    const auto managers = mvz::engine().findObjectsOfType<GameManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first);
    const auto drivers = mvz::engine().findObjectsOfType<GUIManager>();
    ASSERT_EQ(drivers.size(), 1u);
    // The GUI driver has to sit on the same object as the manager, or only one of the two would
    // survive a load.
    EXPECT_EQ(&drivers[0]->gameObject(), &first->gameObject());
    EXPECT_EQ(GameManager::SharedInstance(), first);
    EXPECT_EQ(first->DataPrefix, "Q");
    EXPECT_TRUE(first->isPlayerTeamWin);
    // Still eight teams: the reload must not append to the tables a second time.
    EXPECT_EQ(first->TEAMS.size(), 8u);
    EXPECT_TRUE(first->gameObject().persistent());
}

TEST_F(ShellTest, SharedInstanceIsEmptyBeforeTheGameExists) {
    // The fixture has only registered the scene at this point, so nothing has created the two
    // objects yet.
    EXPECT_EQ(GameManager::SharedInstance(), nullptr);
    EXPECT_EQ(PluginManager::SharedInstance(), nullptr);
    GameManager* gm = start();
    EXPECT_NE(gm, nullptr);
    EXPECT_NE(PluginManager::SharedInstance(), nullptr);
}

TEST_F(ShellTest, TheFacadeTracesEveryCallAndLogsStartAppOnTheMainMenuLaunch) {
    // The traces are written during start-up, so debug output must be on before start().
    mvz::logger().setDebugEnabled(true);
    start();
    EXPECT_TRUE(mvz::logger().hasCaptured("PluginManager::Start_Sdk"));
    EXPECT_TRUE(mvz::logger().hasCaptured("PluginManager::LogEvent Start App"));
    // The logger is shared by the whole test process, so the setting is put back. The checks above
    // are non-fatal, so this line is reached even when they fail.
    mvz::logger().setDebugEnabled(false);
}

TEST_F(ShellTest, ConstructionAndCreationBuildTheTables) {
    GameManager* gm = start();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->overs[5], 3000);
    EXPECT_EQ(gm->OversLimit[5], 500);
    // The label on screen has a line break where the preference key has none. The key must match
    // the one that the first-run defaults store as 1.
    EXPECT_EQ(gm->QuickChallengeIconsDetail[0], "Qelvar Tamsor \nChallenge");
    EXPECT_EQ(gm->QuickChallengeIconsDetail_Prefs[0], "Qelvar Tamsor Challenge");
    EXPECT_EQ(gm->SubChallengeOneIconsDetail.size(), 15u);
    EXPECT_EQ(gm->SubChallengeOneIconsDetail[14], "MATCH");
    EXPECT_EQ(gm->SubChallengeOneIcons.front(), "01");
    EXPECT_EQ(gm->SubChallengeFiveIcons.back(), "75");
    EXPECT_EQ(gm->AchievementIcons.size(), 26u);
    EXPECT_EQ(gm->AchievementIcons[11], "HIT & RUN");
    EXPECT_EQ(gm->AchievementIds[25], "nuker");
    EXPECT_FLOAT_EQ(gm->dayindicatorx, 514.9f);
    EXPECT_EQ(gm->selected_Player, -1);
    EXPECT_FLOAT_EQ(gm->Yposition_Player, 850.0f);
    EXPECT_FLOAT_EQ(gm->Yposition, 350.0f);
    EXPECT_EQ(gm->TEAMS.front(), "TESSORA VORNIX");
    EXPECT_EQ(gm->Group_B.front(), "WYMOSS XI TEAM");
    // Six fields joined by #: three opposing teams, then three grounds.
    EXPECT_EQ(gm->GROUND[2], "SWALEC");
    EXPECT_EQ(gm->Matches.at("GALVERNE TEAM"),
              "DUNMARROW TEAM#ARVELLO TEAM#WYMOSS XI TEAM#SWALEC#BRIT OVAL#BRIT OVAL");
}

TEST_F(ShellTest, GroupTableAndTournamentProgressAreReadAtStart) {
    // The two digits are row and column, so this key fills [2][3]. The check that [3][2] is still
    // 0 catches swapped indexes.
    prefs().setInt("GroupTable23", 7);
    // The stored number is the reverse of the field: 1 means that the player is not in group A.
    prefs().setInt("isPlayerInGroupA", 1);
    prefs().setInt("playerTournamentRoundIndex", 2);
    GameManager* gm = start();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->GroupTable[2][3], 7);
    EXPECT_EQ(gm->GroupTable[3][2], 0);
    EXPECT_FALSE(gm->isPlayerInGroupA);
    EXPECT_EQ(gm->playerTournamentRoundIndex, 2);
}

TEST_F(ShellTest, TheRosterBuilderReadsTheTeamTables) {
    GameManager* gm = start();
    ASSERT_NE(gm, nullptr);
    const Player_DetailsList team = gm->GetTeamInfo(0);
    ASSERT_EQ(team.size(), 11u);
    EXPECT_EQ(team[0]->PlayerId, 0);
    EXPECT_NE(team[0]->Name.find("(c)"), std::string::npos);
    EXPECT_EQ(team[0]->BowlerBowlingType, BOWLER_TYPE::NONE);  // "No"
    EXPECT_EQ(team[1]->BowlerBowlingType, BOWLER_TYPE::MEDIUM_FAST_BOWLER);
    EXPECT_EQ(team[2]->BowlerHandType, BOWLER_HAND_TYPE::LH_BOWLER);
    EXPECT_EQ(team[3]->BowlerBowlingType, BOWLER_TYPE::SPIN_BOWLER);
    EXPECT_EQ(team[4]->batsManType, BATSMAN_TYPE::LH_BATSMAN);
    EXPECT_EQ(team[10]->PlayerId, 10);
    EXPECT_EQ(gm->GetTeamInfo(4)[10]->BowlerBowlingType, BOWLER_TYPE::FAST_BOWLER);
    EXPECT_EQ(gm->GetTeamInfo(7).size(), 11u);  // twelve names, eleven a side
    // An index past the last team or below zero gives an empty list.
    EXPECT_TRUE(gm->GetTeamInfo(8).empty());
    EXPECT_TRUE(gm->GetTeamInfo(-1).empty());

    // Only the exact labels count.
    gm->BatsMan_Type["TESSORA VORNIX"] = "rh#Right#RH";
    // Only the second entry matches exactly. The sixth player lies beyond the end of this short
    // list and must get the left-handed default, without a read past the end.
    gm->Bowler_Type["TESSORA VORNIX"] = "right-hand#Right-Hand#";
    // The roster is built again from the tables on each call, so the edited text takes effect
    // here.
    const Player_DetailsList odd = gm->GetTeamInfo(0);
    EXPECT_EQ(odd[0]->batsManType, BATSMAN_TYPE::LH_BATSMAN);
    EXPECT_EQ(odd[1]->batsManType, BATSMAN_TYPE::LH_BATSMAN);
    EXPECT_EQ(odd[2]->batsManType, BATSMAN_TYPE::RH_BATSMAN);
    EXPECT_EQ(odd[0]->BowlerHandType, BOWLER_HAND_TYPE::LH_BOWLER);
    EXPECT_EQ(odd[1]->BowlerHandType, BOWLER_HAND_TYPE::RH_BOWLER);
    EXPECT_EQ(odd[5]->BowlerHandType, BOWLER_HAND_TYPE::LH_BOWLER);
}

}  // namespace
