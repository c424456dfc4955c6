// The in-match state switch, the per-pass driver and the delayed switches.
#include "field/Banners.h"
#include "field/Effects.h"
#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"
#include "progression/Achievement.h"
#include "progression/SubChallenges_Unlock.h"
#include "play/BatsmanScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"

namespace {

// The handler of each state, indexed by its value; null where a state has none.
using Handler = InGamecontroller::InGameHandler;
// The position is the state's numeric value, so a state added to or moved in INGAME_STATES needs
// the same change here. Entry 0 is never installed, because setCurrentInGameStateTo() skips value
// 0. The other null entries leave UpdateState() with nothing to run while that state lasts.
constexpr Handler kHandlers[] = {
    nullptr,                                      // SAVEDATA_FUNGAME_MODE keeps the handler in place
    &InGamecontroller::SaveData_GameModeState,    // SAVEDATA_GAMEMODE
    &InGamecontroller::showEntireGroundView,      // SHOW_ENTIRE_GROUND_VIEW
    &InGamecontroller::showPitch,                 // SHOW_PITCH
    &InGamecontroller::TossScreen,                // TOSS_SCREEN
    &InGamecontroller::TossResult,                // TOSS_RESULT
    &InGamecontroller::setGamePlay,               // SET_GAMEPLAY
    &InGamecontroller::setBallCursor,             // SET_BALL_CURSOR
    &InGamecontroller::setBowlingSpeed,           // SET_BOWLING_SPEED
    &InGamecontroller::setSpinDirection,          // SET_SPIN_DIR
    &InGamecontroller::readyToPlay,               // READY_TO_PLAY
    &InGamecontroller::startBowling,              // START_BOWLING
    nullptr,                                      // UMPIRE_DECISION
    &InGamecontroller::dissapointMent,            // BATSMAN_DISSAPOINTMENT_STATE
    &InGamecontroller::ExitGround,                // BATSMAN_EXIT_GROUND
    &InGamecontroller::EnteringGroundState,       // BATSMAN_ENTERING_GROUND
    &InGamecontroller::TargetScreeen,             // TARGET_SCREEN
    &InGamecontroller::bowlerReturnBack,          // BOWLER_RETURN_BACK
    &InGamecontroller::showCheerGirls,            // SHOW_CHEERS_GIRLS
    &InGamecontroller::bowlerSelectScreen,        // BOWLER_SELECT_SCREEN
    &InGamecontroller::batsmanSelectScreen,       // BATSMAN_SELECT_SCREEN
    &InGamecontroller::startBatsMenSelectScreen,  // START_BATSMAN_SELECT_SCREEN
    &InGamecontroller::inningEnd,                 // INNING_END
    &InGamecontroller::matchEnd,                  // MATCH_END
    &InGamecontroller::battingTutorial,           // TUTORIAL_BATTING
    &InGamecontroller::bowlingTutorial,           // TUTORIAL_BOWLING
    &InGamecontroller::SetFunMode,                // SET_FUN_MODE
    &InGamecontroller::resetFunMode,              // RESET_FUN_MODE
    &InGamecontroller::funModeTutorial,           // TUTORIAL_FUNMODE
    &InGamecontroller::SetWeekleyTournament,      // SET_WEEKELY_TOURNAMENT
    &InGamecontroller::SetWeekleyTournament,      // SAVEDATA_WEEKELY_TOURNAMENT
    &InGamecontroller::SetZCT,                    // SET_ZCT
    nullptr,                                      // NONE
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(sizeof(kHandlers) / sizeof(kHandlers[0]) == 33);

}  // namespace

void InGamecontroller::setCurrentInGameStateTo(INGAME_STATES state) {
    GameManager* gm = GameManager::SharedInstance();
    // In a fun game a repeated request for the current state is dropped while IngameFlag is down.
    // In the other modes asking for the same state again runs its entry again.
    if (state == currentState && gm != nullptr && gm->isFunMode && !gm->IngameFlag) return;
    // Set before the entry runs, so code called from the entry already sees the new state, and a
    // nested switch has the last word.
    currentState = state;
    stateEntered(state);
    const int value = static_cast<int>(state);
    bool adCheck = true;
    // Value 0 falls outside this range: currentState changes and the ad check still runs, but the
    // previous handler goes on being called.
    if (value >= 1 && value <= 32) {
        // Installed before the entry runs, so a nested switch's handler stays.
        _currentState = kHandlers[value];
        switch (state) {
            case INGAME_STATES::SAVEDATA_GAMEMODE: enterResumeSavedMatch(); break;
            case INGAME_STATES::SHOW_PITCH: enterShowPitch(); break;
            case INGAME_STATES::SET_GAMEPLAY: enterSetGamePlay(); break;
            // These states have no entry work; their handler, where the table gives one, does
            // everything on the passes that follow.
            case INGAME_STATES::SET_BALL_CURSOR:
            case INGAME_STATES::SET_BOWLING_SPEED:
            case INGAME_STATES::READY_TO_PLAY:
            case INGAME_STATES::BOWLER_SELECT_SCREEN:
            case INGAME_STATES::BATSMAN_SELECT_SCREEN:
            case INGAME_STATES::NONE:
                break;
            case INGAME_STATES::SET_SPIN_DIR: enterSetSpinDir(); break;
            case INGAME_STATES::START_BOWLING: enterStartBowling(); break;
            // With no handler for this state, clearing the flag is all that happens here.
            case INGAME_STATES::UMPIRE_DECISION: takeRunDecision = false; break;
            case INGAME_STATES::BOWLER_RETURN_BACK: enterBowlerReturnBack(); break;
            case INGAME_STATES::SET_WEEKELY_TOURNAMENT:
            case INGAME_STATES::SAVEDATA_WEEKELY_TOURNAMENT:
            case INGAME_STATES::SET_ZCT:
                enterWeeklySetUp(state);
                break;
            case INGAME_STATES::BATSMAN_ENTERING_GROUND:
                enterFlowState(state);
                // A new batsman walking in during a weekly or league match must not trigger the ad
                // check below.
                adCheck = !weeklyOrLeague(gm);
                break;
            default: enterFlowState(state); break;
        }
    }
    // Comes after the entry, so when an entry switches state itself, the inner switch makes its
    // own check first and this one follows. Any nonzero GlimmoCoinsEarned turns the check off.
    if (adCheck && mvz::prefs().getInt("GlimmoCoinsEarned") == 0) Adds();
}

void InGamecontroller::setCurrentInGameStateAfter(INGAME_STATES state, float sec) {
    // Lowered so that an earlier cancellation does not swallow this switch; raising it during the
    // wait cancels the switch.
    stopCoroutine = false;
    startCoroutine("setCurrentInGameStateAfterDelay", setCurrentInGameStateAfterDelay(state, sec));
}

mvz::Task InGamecontroller::setCurrentInGameStateAfterDelay(INGAME_STATES state, float sec) {
    co_await mvz::waitSeconds(sec);
    // Looked at after the wait, not before: with a delay of 2 seconds, a flag raised at 1.9 still
    // stops the switch.
    if (!stopCoroutine) setCurrentInGameStateTo(state);
}

mvz::Task InGamecontroller::GoMainMenu() {
    co_await mvz::waitSeconds(6.217);
    GameStates::SetCurrent_State_TO(GAME_STATE::GAME_DECISION);
    // Stays untouched through the wait and is lowered once the menu state has been set.
    CoroutineCalled = false;
}

// Drives one pass: storage, then the state's handler, then the drawing. With step false the
// handler is skipped but the screen is still drawn, so the picture stays while the match stands
// still.
void InGamecontroller::UpdateState(bool step) {
    GameManager* gm = GameManager::SharedInstance();
    // Stores what is pending before the handler runs, so values the handler sets wait for a later
    // flush unless something else flushes sooner.
    mvz::prefs().flush();
    // The handler may switch state. The drawing below then already belongs to the new state, whose
    // own handler is first called on the next stepped pass.
    if (step && _currentState != nullptr) (this->*_currentState)();
    buildObjectiveTexts();
    const bool funMode = gm != nullptr && gm->isFunMode;
    if (isDisplayHud) {
        DisplayCoins();
        DisplayHUD();
        if (gm != nullptr) gm->GetBatIcon();
        if (BatsmanScript* batsman = BatsmanScript::SharedInstance()) batsman->BatsManOnGUI();
    }
    // Banners and achievements are held back in a fun game, while effects are drawn in all modes.
    if (Banners* banners = Banners::SharedInstance(); !funMode && banners != nullptr && banners->showBanner) {
        banners->BannersGUI();
    }
    if (Effects* effects = Effects::SharedInstance(); effects != nullptr && effects->showEffect) effects->EffectsGUI();
    if (Achievement* a = Achievement::SharedInstance(); !funMode && a != nullptr && a->showAchievement) {
        a->AchievementsGUI();
    }
    // Tests for exactly 45, so 44 or 46 does nothing. The block repeats on every pass while the
    // total stays there, so what it calls must bear being repeated.
    if (gm != nullptr && gm->QC_Total_Star_First == 45) {
        // The second ladder's unlock, under the key its readers use.
        mvz::prefs().setInt("Super Challenge", 1);
        if (SubChallenges_Unlock* unlock = SubChallenges_Unlock::SharedInstance()) {
            unlock->UnLock_Second(SUBCHALLENGE_TWO::ROUND_01);
        }
    }
}
