// Resuming an unfinished match, or starting its mode over: the offers of the
// normal modes, of the weekly tournament and of the league season, the
// loaders that rebuild a match from its snapshot, and the start-over that
// banks the abandoned match's runs and re-enters the mode's set-up.
#include <functional>
#include <string>
#include <vector>

#include "match/Player_Details.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/gui/Gui.h"
#include "platform/store/PrefStore.h"
#include "progression/STORE.h"
#include "progression/Store.h"
#include "saves/SavedMatch.h"
#include "screens/FrontEndDrawing.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/IGameLoading.h"
#include "shell/gui.h"

namespace {

mvz::PrefStore& prefs() { return mvz::prefs(); }

bool inRange(int value, int size) { return value >= 0 && value < size; }

void hideLoadingOverlays() {
    if (IGameLoading* overlay = IGameLoading::loadingManager()) {
        overlay->SetLoaderForZCT(false);
        overlay->SetLoader(false);
    }
}

void clearBackPress() {
    gui::isBackKeyPressed = false;
    gui::backKeycount = 0;
}

// The popups' common face: the back key does nothing here, the question over
// the dimmed screen.
void drawQuestion(const std::string& question, mvz::Rect where = {285, 140, 390, 280}) {
    gui::isBackKeyPressed = false;
    mvz::gui().setEnabled(true);
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_QUIT_GAME_BG);
    gui::Label(where.x, where.y, where.width, where.height, question, 24, frontend::kWhite,
               mvz::TextAnchor::MiddleCenter);
}

bool yesAt(float x, float y) { return gui::Button(x, y, 152, 68, IMAGE_TYPE::BTN_YES_NORMAL, IMAGE_TYPE::BTN_YES_NORMAL); }
bool noAt(float x, float y) { return gui::Button(x, y, 152, 68, IMAGE_TYPE::BTN_NO_NORMAL, IMAGE_TYPE::BTN_NO_ACTIVE); }

// Lays the saved records of one team over its fresh roster, by list position.
void restoreRecords(const std::string& key, Player_DetailsList& team) {
    for (size_t i = 0; i < team.size(); ++i) {
        if (team[i]) team[i]->RestoreFromRecordString(prefs().getString(key + std::to_string(i)));
    }
}

// The bowler's overs limit of a match of so many overs, as the set-up chose it.
int oversLimitFor(const GameManager& gm, int overs, int fallback) {
    for (size_t i = 0; i < gm.overs.size() && i < gm.OversLimit.size(); ++i) {
        if (gm.overs[i] == overs) return gm.OversLimit[i];
    }
    return fallback;
}

// A refused snapshot of a normal mode: nothing of it is kept or banked, and
// the mode is entered afresh, or the main menu shows when it cannot be.
void dropNormalSnapshot(GameManager& gm, const std::string& fault) {
    savedmatch::logRefused(fault);
    mvz::PrefStore& p = prefs();
    const std::string P = gm.DataPrefix;
    gm.resetnormalPrefs(P);
    if (P == "H") {
        p.setInt("FunModeCurrentMatchRunsSET", 0);
        p.setInt("no_FunBallsPlayedSET", 0);
    }
    p.setInt(P + "isShowGameSaveDataPopup", 0);
    gm.ResetMatchData();
}

// A refused weekly or league snapshot: its offer is taken back and the main
// menu shows.
void dropWeeklySnapshot(GameManager& gm, const std::string& flag, const std::string& fault) {
    savedmatch::logRefused(fault);
    gm.ResetWeeklyMatchPrefs();
    prefs().setInt(flag, 0);
    prefs().flush();
    gm.IngameFlag = false;
    frontend::returnToMainMenu(gm);
}

// The start-over confirmation of the weekly and league modes: its question,
// and Yes (the back press and count cleared, the owned bats counted) or No.
enum class Answer { None, Yes, No };
Answer askToStartANewMatch(GameManager& gm) {
    drawQuestion("You will lose all your previous data", {285, 100, 390, 280});
    gui::Label(285, 160, 390, 280, "Do You Want To Start a \n\n New Match ?", 24, frontend::kWhite,
               mvz::TextAnchor::MiddleCenter);
    if (yesAt(329, 359)) {
        clearBackPress();
        gm.GetBatIcon();
        return Answer::Yes;
    }
    return noAt(486, 359) ? Answer::No : Answer::None;
}

// The entry of the weekly ("W") or league ("ZCT") mode: its prefix and flag,
// every other mode's flag cleared, no resume pending.
void enterWeeklyOrLeague(GameManager& gm, const std::string& X) {
    gm.isFallbackAdPlayedForFreeCoins = false;
    gm.IngameFlag = false;
    gm.isFunMode = false;
    gm.isPlayingTournament = false;
    gm.DataPrefix = X;
    gm.isPlayingWeekly_Tournament = X == "W";
    gm.isPlayingZCT = X == "ZCT";
    prefs().setInt("isPlayingWeekly_Tournament", X == "W" ? 1 : 0);
}

// The resume of a weekly ("W") or league ("ZCT") snapshot: checked whole
// first, then the mode's own fields (`applyMode`), the rosters, the players
// in play and their records, and the match scene.
bool resumeWeeklyOrLeague(GameManager& gm, const std::string& X, const std::function<void(mvz::PrefStore&)>& applyMode) {
    mvz::PrefStore& p = prefs();
    const std::string offerKey = X + "isShowGameSaveDataPopup";
    const int teams = static_cast<int>(gm.TEAMS.size());
    const int playerTeam = p.getInt(X + "playerTeamIndexSET");
    const int opponentTeam = p.getInt(X + "opponentTeamIndexSET");
    std::string fault;
    Player_DetailsList players, opponents;
    if (!inRange(playerTeam, teams) || !inRange(opponentTeam, teams)) {
        fault = "teams " + std::to_string(playerTeam) + " and " + std::to_string(opponentTeam);
    } else {
        players = gm.GetTeamInfo(playerTeam);
        opponents = gm.GetTeamInfo(opponentTeam);
        const savedmatch::Layout layout{X, X + "GroundIndexSET", true, true, static_cast<int>(players.size()),
                                        static_cast<int>(opponents.size())};
        fault = savedmatch::damage(p, gm, layout);
    }
    if (!fault.empty()) {
        gm.isPlayingWeekly_Tournament = X == "W";
        dropWeeklySnapshot(gm, offerKey, fault);
        return false;
    }

    gm.isInsufficientBal = false;
    gm.isInsufficientBal1 = false;
    gm.isInsufficientBal2 = false;
    applyMode(p);
    gm.isPlayingTournament = false;
    gm.isFunMode = false;
    gm.PlayerTeam = std::move(players);
    gm.OpponentTeam = std::move(opponents);
    gm.BatsManIndex = p.getInt(X + "BatsmanIndexSET");
    gm.RunnerIndex = p.getInt(X + "RunnerIndexSET");
    gm.BowlerIndex = p.getInt(X + "BowlerIndexSET");
    restoreRecords(X + "player", gm.PlayerTeam);
    restoreRecords(X + "opponent", gm.OpponentTeam);
    gm.IngameFlag = true;
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    gm.LoadLevel("InGame");
    return true;
}

}  // namespace

// ---- the loaders -------------------------------------------------------------

bool GameManager::GetData() {
    mvz::PrefStore& p = prefs();
    const std::string P = DataPrefix;
    const bool tournament = p.getInt("isPlayingTournamentSET") != 0 && P == "T";
    const bool fun = p.getInt("isFunModeSET") != 0 && P == "H";

    // Everything is checked before anything of the snapshot is applied.
    int playerTeam = tournament ? p.getInt("TournamentplayerTeamIndex") : p.getInt(P + "playerTeamIndexSET");
    int opponentTeam = tournament ? p.getInt("TournamentOppenentTeamIndex") : p.getInt(P + "opponentTeamIndexSET");
    if (fun) {
        playerTeam = 0;
        opponentTeam = 1;
    }
    const int teams = static_cast<int>(TEAMS.size());
    if (!inRange(playerTeam, teams) || !inRange(opponentTeam, teams)) {
        dropNormalSnapshot(*this, "teams " + std::to_string(playerTeam) + " and " + std::to_string(opponentTeam));
        return false;
    }
    Player_DetailsList players = GetTeamInfo(playerTeam);
    Player_DetailsList opponents = GetTeamInfo(opponentTeam);
    savedmatch::Layout layout;
    layout.prefix = P;
    layout.groundKey = P + "GroundIndexSET";
    layout.records = true;
    layout.playerRecords = static_cast<int>(players.size());
    layout.opponentRecords = static_cast<int>(opponents.size());
    if (const std::string fault = savedmatch::damage(p, *this, layout); !fault.empty()) {
        dropNormalSnapshot(*this, fault);
        return false;
    }

    // 1: settings and bats.
    isBackview = cameraCount != 0;
    controlCount = p.getInt("controlCount");
    readSoundSwitches();
    readOwnedBats();

    // 2-4: roles, banners, mode.
    isBattingOnly = p.getInt(P + "isBattingOnlySET") != 0;
    isBowlingOnly = p.getInt(P + "isBowlingOnlySET") != 0;
    isBattingBowling = p.getInt(P + "isBattingBowlingSET") != 0;
    isPlayerBatting = p.getInt(P + "isPlayerBattingSET") != 0;
    OverChange = p.getInt(P + "OverChange") == 1;
    p.setInt(P + "isPlayerBatting", isPlayerBatting ? 1 : 0);
    isInsufficientBal = false;
    isInsufficientBal1 = false;
    isInsufficientBal2 = false;
    isPlayingTournament = tournament;
    isPlayingWeekly_Tournament = false;
    p.setInt("isPlayingWeekly_Tournament", 0);
    isPlayingZCT = false;

    // 5-7: the teams, and the set-up of the tournament or the hit-and-score mode.
    playerTeamIndex = playerTeam;
    opponentTeamIndex = opponentTeam;
    PlayerTeam = std::move(players);
    OpponentTeam = std::move(opponents);
    if (tournament) {
        TournamentplayerTeamIndex = playerTeam;
        TournamentOppenentTeamIndex = opponentTeam;
        setTournamentParameters();
    }
    isFunMode = fun;
    // The hit-and-score set-up builds the same two teams' rosters afresh.
    if (fun) setFunModeMatch();

    // The match is rebuilt on its own ground, at its own difficulty, with
    // its own bowlers' limit, whatever ran in between.
    GroundIndex = p.getInt(P + "GroundIndexSET");
    DifficultyIndex = p.getInt(P + "DifficultyIndexSET");
    if (!fun) OverLimit = oversLimitFor(*this, p.getInt(P + "TotalOversToPlaySET"), OverLimit);

    // 8-10: the players in play and the figures of every player.
    BatsManIndex = p.getInt(P + "BatsmanIndexSET");
    RunnerIndex = p.getInt(P + "RunnerIndexSET");
    BowlerIndex = p.getInt(P + "BowlerIndexSET");
    p.setInt("WisPlayingWeekly_TournamentSET", 0);
    p.setInt("ZCTisPlaying_ZCTSET", 0);
    restoreRecords(P + "player", PlayerTeam);
    restoreRecords(P + "opponent", OpponentTeam);

    // 11.
    IngameFlag = true;
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    LoadLevel(fun ? "FunGame" : "InGame");
    return true;
}

bool GameManager::W_GetData() {
    return resumeWeeklyOrLeague(*this, "W", [this](mvz::PrefStore& p) {
        readOwnedBats();
        Weekly_Total_PowerUp = p.getInt("WPowerUp");
        p.setInt("WisPlayingWeekly_TournamentSET", 1);
        isPlayingWeekly_Tournament = true;
        isPlayingZCT = false;
        p.setInt("isPlayingWeekly_Tournament", 1);
        Weekly_Tournament_TotalRuns(p.getInt("WWeekly_Tournament_TotalRuns"));
    });
}

bool GameManager::ZCT_GetData() {
    mvz::logInfo("ZCT _GetData>>>");
    return resumeWeeklyOrLeague(*this, "ZCT", [this](mvz::PrefStore& p) {
        ZCT_Total_PowerUp = p.getInt("ZCTTotal_PowerUp");
        p.setInt("ZCTisPlaying_ZCTSET", 1);
        isPlayingWeekly_Tournament = false;
        isPlayingZCT = true;
        p.setInt("isPlayingWeekly_Tournament", 0);
        ZCT_TotalRuns = p.getInt("ZCT_TotalRuns");
    });
}

// ---- start-over of a normal mode ------------------------------------------------

void GameManager::ResetMatchData() {
    mvz::PrefStore& p = prefs();
    const std::string P = DataPrefix;
    clearBackPress();
    Total_Coins = p.getInt("Initial_coin");
    if (p.getInt(P + "CoinsAdded") == 0) GetTotal_Runs_InGame();
    SetGameLevel();
    SavePlayerDataToServer();
    ResetNormalMatchPrefs();
    p.setInt(P + "isShowGameSaveDataPopup", 0);
    if (P == "T") {
        p.setInt("isPlayingTournamentSET", 0);
        p.setInt("ShowTournamentTeamSelectScreen", 0);
        TournamentplayerTeamIndex = 0;
    }
    const bool funSaved = P == "H" && p.getInt("isFunModeSET") == 1;
    if (funSaved) {
        p.setInt("FunModeCurrentMatchRunsSET", 0);
        p.setInt("no_FunBallsPlayedSET", 0);
    }
    // The banked runs and the cleared snapshot reach storage together.
    p.flush();
    const GAME_STATE before = GameStates::currentState;
    LoadSelectedPlayMode();
    if (P == "H") p.setInt("isFunModeSET", 0);
    p.setInt("QuickMatchSelected", 0);
    p.setInt("TournamentSelected", 0);
    // No set-up to go to: the offer would stay on screen with nothing left
    // to offer, so the main menu shows instead.
    if (GameStates::currentState == before && before == GAME_STATE::GAMEDATASAVE_POPUP) {
        frontend::returnToMainMenu(*this);
    }
}

void GameManager::GetTotal_Runs_InGame() {
    mvz::PrefStore& p = prefs();
    const std::string P = DataPrefix;
    if (P == "H" && p.getInt("isFunModeSET") == 1) {
        mvz::addSaturating(Total_Runs, p.getInt("FunModeCurrentMatchRunsSET"));
    } else {
        isBowlingOnly = p.getInt(P + "isBowlingOnlySET") != 0;
        isBattingOnly = p.getInt(P + "isBattingOnlySET") != 0;
        isBattingBowling = p.getInt(P + "isBattingBowlingSET") != 0;
        if (isBattingOnly) {
            mvz::addSaturating(Total_Runs, p.getInt(P + "CurrentMatchRunsSET"));
        } else if (isBattingBowling) {
            isPlayerBatting = p.getInt(P + "isPlayerBattingSET") != 0;
            p.setInt(P + "isPlayerBatting", isPlayerBatting ? 1 : 0);
            if (isPlayerBatting) mvz::addSaturating(Total_Runs, p.getInt(P + "CurrentMatchRunsSET"));
        }
    }
    p.setInt("Total_Runs", Total_Runs);
}

void GameManager::LoadSelectedPlayMode() {
    mvz::PrefStore& p = prefs();
    const std::string P = DataPrefix;
    // The chosen normal mode's prefix, with no other mode and no resume pending.
    const auto enter = [this, &p](const char* X) {
        isPlayingWeekly_Tournament = false;
        isPlayingZCT = false;
        isInsufficientBal2 = false;
        IngameFlag = false;
        isFallbackAdPlayedForFreeCoins = false;
        DataPrefix = X;
        p.setInt("isPlayingWeekly_Tournament", 0);
    };
    if (P == "Q" && p.getInt("QuickMatchSelected") == 1) {
        enter("Q");
        isFunMode = false;
        if (Total_Coins >= 100) {
            GameStates::SetCurrent_State_TO(GAME_STATE::SELECT_TEAM);
        } else {
            frontend::returnToMainMenu(*this);
        }
    } else if (P == "T" && p.getInt("TournamentSelected") == 1) {
        enter("T");
        isFunMode = false;
        ResetBets();
        if (Total_Coins >= 1000) {
            isPlayingTournament = true;
            p.setInt("TisBattingOnly", 0);
            p.setInt("TisBowlingOnly", 0);
            p.setInt("TisBattingBowling", 1);
            p.setInt("ShowTournamentTeamSelectScreen", 0);
            Tournament_PopUp_Flag = false;
            const Store* store = Store::SharedInstance();
            if (store != nullptr && store->isUnLock(STORE::JUMP_TO_SEMIFINAL)) setJumpToSemiFinal_From_Menu();
            setTournamentParameters();
            // The group stage opens on the points table, a knockout round on
            // its match set-up.
            GameStates::SetCurrent_State_TO(playerTournamentRoundIndex < 3 ? GAME_STATE::GROUP_POINTS_TABLE
                                                                            : GAME_STATE::TOUR_TEAMS_MATCH);
        } else {
            frontend::returnToMainMenu(*this);
        }
    } else if (P == "H" && p.getInt("isFunModeSET") == 1) {
        enter("H");
        isPlayingTournament = false;
        setFunModeParameters();
    }
}

// ---- the offers ---------------------------------------------------------------

void GameManager::GameDataSave_Popup() {
    const std::string P = DataPrefix;
    IngameFlag = true;
    lastPlayedString = P == "H" ? "HIT AND SCORE" : P == "T" ? "Tournament" : "Quick Match";
    drawQuestion("Do You Want to Continue with \n\n\n previous " + lastPlayedString + " played?");
    if (yesAt(420, 345)) {
        if (GetData()) prefs().setInt(P + "isShowGameSaveDataPopup", 0);
        hideLoadingOverlays();
        return;
    }
    if (noAt(420, 415)) {
        clearBackPress();
        ResetMatchData();
        hideLoadingOverlays();
    }
}

void GameManager::Sure_Quit_Popup() {
    mvz::PrefStore& p = prefs();
    drawQuestion("You will lose all your previous data ?\n\n Do You Want to Start a \n New Match ?", {282, 155, 400, 245});
    if (yesAt(420, 345)) {
        clearBackPress();
        Total_Coins = p.getInt("Initial_coin");
        if (p.getInt(DataPrefix + "CoinsAdded") == 0) GetTotal_Runs_InGame();
        SetGameLevel();
        SavePlayerDataToServer();
        ResetNormalMatchPrefs();
        if (p.getInt("isFunModeSET") == 1) {
            p.setInt("FunModeCurrentMatchRunsSET", 0);
            p.setInt("no_FunBallsPlayedSET", 0);
        }
        p.setInt("isShowGameSaveDataPopup", 0);
        p.setInt("isPlayingTournamentSET", 0);
        p.setInt("isFunModeSET", 0);
        LoadSelectedPlayMode();
        p.setInt("QuickMatchSelected", 0);
        p.setInt("TournamentSelected", 0);
        return;
    }
    if (noAt(420, 415)) {
        GetData();
        p.setInt("isShowGameSaveDataPopup", 0);
    }
}

void GameManager::W_GameDataSave_Popup() {
    drawQuestion("Do You Want To Continue \n with previous WEEKLY Game?");
    if (yesAt(420, 345)) {
        DataPrefix = "";
        if (W_GetData()) prefs().setInt("WisShowGameSaveDataPopup", 0);
        return;
    }
    if (noAt(420, 415)) {
        clearBackPress();
        GameStates::SetCurrent_State_TO(GAME_STATE::WEEKLY_SURE_QUIT_POPUP);
    }
}

void GameManager::Weekly_Sure_Quit_Popup() {
    mvz::PrefStore& p = prefs();
    const Answer answer = askToStartANewMatch(*this);
    if (answer == Answer::Yes) {
        if (p.getInt(DataPrefix + "CoinsAdded") == 0) {
            CurrentMatchRuns = p.getInt("WCurrentMatchRunsSET");
            Weekly_Tournament_TotalRuns(mvz::saturatingAdd(p.getInt("Weekly_Tournament_TotalRuns"), CurrentMatchRuns));
            p.setInt("Weekly_Tournament_TotalRuns", Weekly_Tournament_TotalRuns());
            p.setInt("WCurrentMatchRunsSET", 0);
        }
        SavePlayerDataToServer();
        SaveRewardDataToServer();
        ResetWeeklyMatchPrefs();
        p.setInt("WisShowGameSaveDataPopup", 0);
        p.setInt("WisPlayingWeekly_TournamentSET", 0);
        p.flush();
        LoadWeeklyTournament();
    } else if (answer == Answer::No && W_GetData()) {
        p.setInt("WisShowGameSaveDataPopup", 0);
    }
}

void GameManager::LoadWeeklyTournament() {
    enterWeeklyOrLeague(*this, "W");
    if (Total_Coins < 5000) {
        frontend::returnToMainMenu(*this);
        return;
    }
    GameStates::SetCurrent_State_TO(GAME_STATE::TERMS);
    isAcceptedTerms = false;
}

void GameManager::ZCT_GameDataSave_Popup() {
    hideLoadingOverlays();
    drawQuestion("Do You Want To Continue \n with previous ZCT  Game?");
    if (yesAt(420, 345)) {
        if (ZCT_GetData()) prefs().setInt("ZCTisShowGameSaveDataPopup", 0);
        return;
    }
    if (noAt(420, 415)) {
        clearBackPress();
        frontend::returnToMainMenu(*this);
    }
}

void GameManager::creditSavedLeagueRuns() {
    mvz::PrefStore& p = prefs();
    CurrentMatchRuns = p.getInt("ZCTCurrentMatchRunsSET");
    ZCT_TotalRuns = mvz::saturatingAdd(p.getInt("ZCT_TotalRuns"), CurrentMatchRuns);
    p.setInt("ZCT_TotalRuns", ZCT_TotalRuns);
}

void GameManager::ZCT_Sure_Quit_Popup() {
    mvz::PrefStore& p = prefs();
    const Answer answer = askToStartANewMatch(*this);
    if (answer == Answer::Yes) {
        creditSavedLeagueRuns();
        p.setString("isPlayedCurrentT20", "yes");
        ResetWeeklyMatchPrefs();
        p.setInt("ZCTisShowGameSaveDataPopup", 0);
        p.setInt("ZCTisPlaying_ZCTSET", 0);
        p.flush();
        LoadZCT_Tournament();
    } else if (answer == Answer::No && ZCT_GetData()) {
        p.setInt("ZCTisShowGameSaveDataPopup", 0);
    }
}

void GameManager::LoadZCT_Tournament() {
    enterWeeklyOrLeague(*this, "ZCT");
    GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
}
