/*
 * Ties the screen states to their handlers and carries out state changes that come after a delay.
 * RegisterGameStates passes the table to GameStates. A delayed change usually enters through
 * setGameStateAfter, which lifts an earlier cancel, and passes through StateDelay into a coroutine
 * that waits, checks the shared stopAllCoroutine flag and then switches. On the way the coroutine
 * may also prepare tournament data, move a running match on or load the main menu scene. Going to
 * the main menu leaves the flag true, so it must be cleared before a later delay can take effect.
 */
#include "match/InGamecontroller.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"

namespace {

// One row of the table below. The handler is a pointer to a GameManager member function, so it
// needs an object to be called on; a new screen needs its own row to be registered here.
struct Registration {
    GAME_STATE state;
    CurrentState handler;
};

// One handler per screen that has one; the other values have none.
const Registration kScreens[] = {
    {GAME_STATE::LOADING, &GameManager::Loading},
    {GAME_STATE::SOUND_ONOFF, &GameManager::SoundOnOff},
    {GAME_STATE::MAIN_MENU, &GameManager::MainMenu},
    {GAME_STATE::ABOUT_US, &GameManager::AboutUs},
    {GAME_STATE::HELP, &GameManager::help},
    {GAME_STATE::GAMECENTER, &GameManager::GameCenter},
    {GAME_STATE::SELECT_TEAM, &GameManager::SelectTeam},
    {GAME_STATE::OTHER_SELECTION, &GameManager::OtherSelectionGameMode},
    {GAME_STATE::PLAY_MODE, &GameManager::Playmode},
    {GAME_STATE::INGAME, &GameManager::InGame},
    {GAME_STATE::PAUSE_MENU, &GameManager::PauseMenu},
    {GAME_STATE::SCORE_BOARD, &GameManager::ScoreBoard},
    {GAME_STATE::STORE, &GameManager::store},
    {GAME_STATE::ACHIEVEMENTS, &GameManager::Achievements},
    {GAME_STATE::SELECT_TEAM_TOUR, &GameManager::SelectTeamTour},
    {GAME_STATE::GROUP_POINTS_TABLE, &GameManager::GroupsPointTable},
    {GAME_STATE::OTHER_SELECTIONTOUR, &GameManager::OtherSelectionTour},
    {GAME_STATE::GAME_DECISION, &GameManager::GameDecision},
    {GAME_STATE::INNINGS_END, &GameManager::InningsEnd},
    {GAME_STATE::PAUSE_TO_MAIN_MENU, &GameManager::Pause_Main_Menu},
    {GAME_STATE::START_BATSMAN_SELECT_SCREEN, &GameManager::StartBatsmanSelectScreen},
    {GAME_STATE::BATSMAN_SELECT_SCREEN, &GameManager::BatsmanSelectScreen},
    {GAME_STATE::BOWLER_SELECT_SCREEN, &GameManager::BowlerSelectScreen},
    {GAME_STATE::POPUP_CONFIRMATION, &GameManager::PopUp_Confirmation},
    {GAME_STATE::POPUP_SUCCESS, &GameManager::PopUP_Success},
    {GAME_STATE::TOUR_TEAMS_MATCH, &GameManager::Tour_Teams_Match},
    {GAME_STATE::TRIBUTE_SCREEN, &GameManager::Tribute_Screen},
    {GAME_STATE::LOGO_SCREEN, &GameManager::Logo_Screen},
    {GAME_STATE::MULTIPLAYER, &GameManager::MultiPlayer},
    {GAME_STATE::LEADERBOARD, &GameManager::LeaderBoard},
    {GAME_STATE::MAINMENU_FBLOGIN, &GameManager::MainMenuFBLogin},
    {GAME_STATE::WEEKLY_TOURNAMENT, &GameManager::Weekly_Tournament},
    {GAME_STATE::SETTINGS, &GameManager::settings},
    {GAME_STATE::CUSTOMLOGIN, &GameManager::CustomLoginPage},
    {GAME_STATE::REWARDHALL, &GameManager::RewardManager},
    {GAME_STATE::WEEKLY_TOURNAMENT_POPUP, &GameManager::W_GameDataSave_Popup},
    {GAME_STATE::GAMEDATASAVE_POPUP, &GameManager::GameDataSave_Popup},
    {GAME_STATE::SERVERSIGNUP, &GameManager::ServerSignup},
    {GAME_STATE::WEEKLY_SURE_QUIT_POPUP, &GameManager::Weekly_Sure_Quit_Popup},
    {GAME_STATE::TERMS, &GameManager::TermsCon},
    {GAME_STATE::COMPETITION_DETAILS_SCREEN, &GameManager::Competition_Details_Screen},
    {GAME_STATE::T20_FIXTURE_SCREEN, &GameManager::T20_Fixture_Screen},
    {GAME_STATE::T20_LEADERBOARD, &GameManager::T20_LeaderBoard},
    {GAME_STATE::ZCT_SURE_QUIT_POPUP, &GameManager::ZCT_Sure_Quit_Popup},
    {GAME_STATE::ZCT_TOURNAMENT_POPUP, &GameManager::ZCT_GameDataSave_Popup},
    {GAME_STATE::ZCT, &GameManager::Zct_Tournament},
    {GAME_STATE::LOGOUT_POPUP, &GameManager::LogOutPopUp},
    {GAME_STATE::LIVE_SCORE, &GameManager::LiveScore},
    {GAME_STATE::FULLSCOREBOARD_LIVE, &GameManager::Live_FullScoreBoard},
    {GAME_STATE::INSUFFICIENT_POPUP, &GameManager::InsufficientBal_PopUp},
    {GAME_STATE::QUICK_CHALLANGES, &GameManager::QuickChallenges},
    {GAME_STATE::SUB_CHALLANGES_ONE, &GameManager::SubChallenges_One},
    {GAME_STATE::SUB_CHALLANGES_TWO, &GameManager::SubChallenges_Two},
    {GAME_STATE::QUICK_CHALLANGES_LOAD, &GameManager::Quick_Challenge_Mode},
    {GAME_STATE::COMPLETE_PREVIOUS_QUICK_CHALLANGES, &GameManager::Complete_Previous_Quick_Challenge},
    {GAME_STATE::HIT_N_SCORE_SUB_MENU, &GameManager::Hit_N_Score_Sub_Menu},
    {GAME_STATE::SPIN_TO_WIN, &GameManager::Spin_To_Win},
    {GAME_STATE::DISCLAIMER, &GameManager::Disclaimer},
    {GAME_STATE::PLAY_LIVE, &GameManager::PlayLive},
    {GAME_STATE::PLAY_LIVE_WIN, &GameManager::PlayLiveWin},
    {GAME_STATE::PLAY_LIVE_LEADERBOARD, &GameManager::PlayLiveLeaderboard},
    {GAME_STATE::PLAY_LIVE_PRIZES, &GameManager::PlayLivePrizes},
    {GAME_STATE::PLAY_LIVE_RULES, &GameManager::PlayLiveRules},
    {GAME_STATE::NONE, &GameManager::None},
};

// Tells whether a state is one of the three screens where batsmen or bowlers are picked; the
// delayed switch treats entering and leaving them alike.
bool isLineUpScreen(GAME_STATE state) {
    return state == GAME_STATE::START_BATSMAN_SELECT_SCREEN ||
           state == GAME_STATE::BATSMAN_SELECT_SCREEN || state == GAME_STATE::BOWLER_SELECT_SCREEN;
}

// The coroutine keeps copies of its arguments, but gm is a plain pointer, so the manager must
// outlive the wait. All conditions are checked after the wait and therefore see the game as it is
// then, not as it was when the switch was asked for.
mvz::Task stateDelayTask(GameManager* gm, GAME_STATE state, float sec) {
    co_await mvz::waitSeconds(sec);

    // A cancelled switch does nothing at all: no match step, no scene load.
    if (gm->stopAllCoroutine) co_return;

    // Done before the switch, so the tournament parameters are set by the time the points table
    // becomes the current state.
    if (state == GAME_STATE::GROUP_POINTS_TABLE) gm->setTournamentParameters();

    // Needs a running match and a line-up screen on either side of the switch. For example, going
    // from BOWLER_SELECT_SCREEN to INGAME qualifies through the current state, and the opposite
    // way through the requested one.
    if (InGamecontroller::SharedInstance() != nullptr &&
        (isLineUpScreen(GameStates::currentState) || isLineUpScreen(state))) {
        gm->selectBatsman = true;
        gm->selectBowler = true;
        // While a scene is loading the match state is left alone; the two selection flags above
        // are set all the same.
        if (!mvz::engine().isLoading()) {
            if (InGamecontroller* match = InGamecontroller::SharedInstance()) {
                match->setCurrentInGameStateTo(match->showPlayerSelectScreenAtStart
                                                   ? INGAME_STATES::BATSMAN_ENTERING_GROUND
                                                   : INGAME_STATES::SHOW_PITCH);
            }
        }
    }

    // GAME_DECISION takes precedence: if it came up during the wait, the delayed switch is
    // dropped. The cancel flag is tested again so that a cancel raised by the calls above also
    // holds.
    if (GameStates::currentState != GAME_STATE::GAME_DECISION && !gm->stopAllCoroutine) {
        GameStates::SetCurrent_State_TO(state);
    }

    if (state == GAME_STATE::MAIN_MENU) {
        // Raised before the scene load, so another delayed switch that wakes up meanwhile returns
        // at its first check.
        gm->stopAllCoroutine = true;
        mvz::engine().loadScene("MainMenu");
        // Ends this continuation too; nothing runs after it.
        gm->stopAllCoroutines();
    }
}

}  // namespace

void GameManager::RegisterGameStates() {
    for (const Registration& screen : kScreens) {
        GameStates::RegisterStates(screen.state, screen.handler);
    }
}

// Clears the cancel flag before starting the delay. A trip to the main menu leaves it true, and
// with the flag still set the task would wait out its time and then do nothing.
void GameManager::setGameStateAfter(GAME_STATE state, float sec) {
    stopAllCoroutine = false;
    StateDelay(state, sec);
}

// Does not touch the cancel flag, so a caller that comes here directly must see to it that the
// flag is false when the delay ends.
void GameManager::StateDelay(GAME_STATE state, float sec) {
    startCoroutine("StateDelay", stateDelayTask(this, state, sec));
}
