// The in-match screen, which drives the match on every GUI pass, and the two
// pause menus that freeze it.
#include <string>

#include "match/InGamecontroller.h"
#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "play/Batsman_Slow_Animation.h"
#include "screens/InMatchScreens.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MySound.h"
#include "shell/SOUND_CLIP.h"
#include "shell/gui.h"

namespace {

// An empty caption and this plain style turn a button into a bare touch area, used beside the
// pause and close pictures to give a finger more room than the picture itself.
const mvz::GuiStyle kNoStyle{};

// The listener is global: without a sound manager in the scene it is paused
// and muted directly, as the sound manager would.
void pauseAudio(GameManager& gm) {
    if (MySound* sound = MySound::SharedInstance()) {
        sound->PauseSound();
    } else {
        mvz::audio().setListenerPaused(true);
        mvz::audio().setListenerVolume(0.0f);
    }
    // Set on both paths, so InGame knows to bring the audio back even when the player returns by a
    // screen that never went through resumeMatch.
    gm.audioPausedByPauseMenu = true;
}

// The sound is tied to the match's own transform, so with no match running there is nothing to
// attach it to and nothing is played.
void playCrowd() {
    if (InGamecontroller* match = InGamecontroller::SharedInstance()) {
        MySound::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &match->transform(), true);
    }
}

// Both pause menus resume through here. The clock runs and the audio is restored before the state
// goes to INGAME, and the crowd starts last, so it begins against a listener that is no longer
// paused.
void resumeMatch(GameManager& gm) {
    inmatch::stopTapReader();
    gm.setTimeScale(1.0f);
    inmatch::resumeAudio(gm);
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    playCrowd();
}

}  // namespace

// One pass of the running match. The clock is set to 1 before anything else, which ends a freeze
// left by another screen; a pause press further down sets it back to 0 within the same pass.
void GameManager::InGame() {
    setTimeScale(1.0f);
    auto& prefs = mvz::prefs();
    // The key is read on each pass but written just while it still reads 0, which spares the store
    // a write per frame.
    if (prefs.getInt(DataPrefix + "FistSaveData") == 0) prefs.setInt(DataPrefix + "FistSaveData", 1);
    // Back from a screen that left the pause (settings, help): the audio the
    // pause muted comes back with the match.
    if (audioPausedByPauseMenu) inmatch::resumeAudio(*this);

    InGamecontroller* match = InGamecontroller::SharedInstance();
    // PauseMenu raises this flag when it opens the settings; it falls here once the match is back
    // with its HUD on. While the HUD is hidden it keeps its value.
    if (match != nullptr && match->isDisplayHud) match->isInGameSettingON = false;

    // The null test must stay first, because the later terms read through match. When this is
    // false the pause buttons are not even called, so they are neither drawn nor pressed during
    // slow motion or an umpire's decision.
    const bool pauseLive = match != nullptr && !Batsman_Slow_Animation::is_BatsmanSlow_Animation_Playing &&
                           match->currentState != INGAME_STATES::UMPIRE_DECISION && match->isDisplayHud;
    bool paused = false;
    if (pauseLive) {
        paused = gui::Button(-30, 540, 100, 85, "", kNoStyle) ||
                 gui::Button(0, 570, 59, 61, IMAGE_TYPE::BTN_PAUSE_NORMAL, IMAGE_TYPE::BTN_PAUSE_ACTIVE);
    }
    // Under the return-to-menu confirmation (drawn after this screen since
    // the last pass) the match is drawn but stands still: its steps wait.
    const bool confirming = gui::isBackKeyPressed && mainMenuPopupFrame == mvz::time().frameCount() - 1;
    // The pass that opens the pause skips UpdateState, so the match takes no further step once the
    // button is pressed.
    if (paused) {
        setTimeScale(0.0f);
        pauseAudio(*this);
        GameStates::SetCurrent_State_TO(GAME_STATE::PAUSE_MENU);
    } else if (match != nullptr) {
        // UpdateState is still called under the confirmation, since it also draws the match; just
        // its steps are held. A popup drawn in frame 500 holds frame 501, because 500 equals 501 -
        // 1, and if it was not drawn in 500 the match moves on.
        match->UpdateState(!confirming);
    }

    if (isShow_Zct_LiveScore) {
        gui::BeginGroup(261.5f, 640.0f - PlateOffset, 530, 124);
        gui::DrawTexture(0, 0, 512, 64, IMAGE_TYPE::TEX_QUICKMATCH_POPUP);
        gui::EndGroup();
        // The plate's top is at 640 - PlateOffset, so at offset 0 it sits just below the 640-high
        // screen and rises 4 units a pass. With PlateMovement 64, an offset of 64 still steps to
        // 68 before it stops. The reverse flag holds it where it is.
        if (!(PlateOffset > PlateMovement) && !reverse) PlateOffset += 4.0f;
    }
}

// The clock and the audio are stopped again on each pass, so coming back from settings or help
// finds the match frozen whatever that screen did. Each handled press returns or ends the method,
// so one pass makes at most one change of state.
void GameManager::PauseMenu() {
    setTimeScale(0.0f);
    pauseAudio(*this);
    if (GameManager* shared = GameManager::SharedInstance(); shared != nullptr && shared->isFunMode) {
        FunModePause();
        return;
    }

    gui::DrawTexture(74, 48, 814, 558, IMAGE_TYPE::TEXT_HITPLAY_BG);
    gui::DrawTexture(882, 48, 60, 71, IMAGE_TYPE::TEX_BLACKBG_CLOSE);

    const glm::vec4 orange = inmatch::colour(myOrangeColor);
    const glm::vec4 grey = inmatch::colour(myGrayColor);
    const bool tournamentTitle = isPlayingZCT || isPlayingWeekly_Tournament;
    if (isPlayingZCT) {
        gui::Label(255, 110, 900, 200, "T20 Tournament", 60, orange);
        gui::Label(367, 202, 320, 300, "PAUSED", 60, inmatch::kWhite);
    } else if (isPlayingWeekly_Tournament) {
        gui::Label(320, 100, 900, 200, "Weekly Tournament", 50, orange);
        gui::Label(367, 202, 320, 300, "PAUSED", 60, inmatch::kWhite);
    } else {
        gui::Label(122, 138, 200, 200, "YOUR TEAM", 22, grey);
        gui::BeginGroup(123, 173, 262, 20);
        // The group is a 20-high window onto a 160-high sheet of names. Index 3 moves the sheet up
        // by 60, leaving the strip from 60 to 80 in view; an index outside 0 to 7 would show an
        // empty strip.
        gui::DrawTexture(0, -20.0f * static_cast<float>(playerTeamIndex), 262, 160,
                         IMAGE_TYPE::TEX_COUNTRY_NAME_CENTER_UPPERLEFT);
        gui::EndGroup();
        gui::Label(425, 134, 200, 200, "V.S", 50, orange);
        gui::Label(367, 203, 300, 300, "PAUSED", 60, inmatch::kWhite);
        gui::Label(668, 138, 200, 200, "OPPONENT TEAM", 22, grey);
        gui::BeginGroup(575, 173, 262, 20);
        gui::DrawTexture(0, -20.0f * static_cast<float>(opponentTeamIndex), 262, 160,
                         IMAGE_TYPE::TEX_COUNTRY_NAME_CENTER_UPPERRIGHT);
        gui::EndGroup();
    }

    InGamecontroller* match = InGamecontroller::SharedInstance();

    // Resume: the invisible corner area first, then the close symbol.
    if (gui::Button(855, 40, 110, 85, "", kNoStyle) ||
        gui::Button(892, 65, 32, 32, IMAGE_TYPE::BTN_NORMAL_HITPLAY_CLOSE_SYMBOL,
                    IMAGE_TYPE::BTN_ACTIVE_HITPLAY_CLOSE_SYMBOL)) {
        resumeMatch(*this);
        TimeAPI();
        scrollPosition_leaderboard = {0.0f, 0.0f};
        return;
    }

    // Tournaments have no achievements button, so settings moves down into the left column near
    // the place that button would take.
    const float settingsX = tournamentTitle ? 175.0f : 505.0f;
    const float settingsY = tournamentTitle ? 466.0f : 284.0f;
    if (gui::Button(settingsX, settingsY, 244, 53, IMAGE_TYPE::BTN_PAUSE_SETTINGS_NORMAL,
                    IMAGE_TYPE::BTN_PAUSE_SETTINGS_ACTIVE)) {
        const bool atPitch = match != nullptr && match->currentState == INGAME_STATES::SHOW_PITCH;
        // Outside fun mode, settings open just while the pitch is shown. At other moments the
        // press does nothing and the remaining buttons are still tested.
        if (atPitch || isFunMode) {
            setTimeScale(0.0f);
            GameStates::SetCurrent_State_TO(GAME_STATE::SETTINGS);
            if (match != nullptr) match->isInGameSettingON = true;
            return;
        }
    }

    if (gui::Button(505, 356, 240, 68, IMAGE_TYPE::BTN_PAUSE_HELP_NORMAL, IMAGE_TYPE::BTN_PAUSE_HELP_ACTIVE)) {
        inmatch::stopTapReader();
        GameStates::SetCurrent_State_TO(GAME_STATE::HELP);
        return;
    }
    if (gui::Button(175, 356, 240, 68, IMAGE_TYPE::BTN_PAUSE_STORE_NORMAL, IMAGE_TYPE::BTN_PAUSE_STORE_ACTIVE)) {
        inmatch::stopTapReader();
        GameStates::SetCurrent_State_TO(GAME_STATE::STORE);
        return;
    }
    if (gui::Button(505, 446, 240, 68, IMAGE_TYPE::BTN_PAUSE_MAIN_MENU_NORMAL,
                    IMAGE_TYPE::BTN_PAUSE_MAIN_MENU_ACTIVE) ||
        gui::isBackKeyPressed) {
        inmatch::stopTapReader();
        // The key press is used up here. Left set, it would be seen again by the next screen that
        // reads the flag, InGame among them.
        gui::isBackKeyPressed = false;
        GameStates::SetCurrent_State_TO(GAME_STATE::PAUSE_TO_MAIN_MENU);
        return;
    }
    // Scoreboard and achievements are offered in ordinary matches alone.
    if (tournamentTitle) return;
    if (gui::Button(175, 264, 240, 68, IMAGE_TYPE::BTN_PAUSE_SCOREBOARD_NORMAL,
                    IMAGE_TYPE::BTN_PAUSE_SCOREBOARD_ACTIVE)) {
        inmatch::stopTapReader();
        GameStates::SetCurrent_State_TO(GAME_STATE::SCORE_BOARD);
        return;
    }
    if (gui::Button(175, 446, 240, 68, IMAGE_TYPE::BTN_PAUSE_ACHIEVEMENTS_NORMAL,
                    IMAGE_TYPE::BTN_PAUSE_ACHIEVEMENTS_ACTIVE)) {
        inmatch::stopTapReader();
        Achievement_Batting_Tab = true;
        GameStates::SetCurrent_State_TO(GAME_STATE::ACHIEVEMENTS);
    }
}

// Relies on PauseMenu having stopped the clock and muted the audio before the call, and does
// neither itself.
void GameManager::FunModePause() {
    gui::DrawTexture(100, 124, 759, 393, IMAGE_TYPE::TEX_PAUSE_FUN_BG);
    if (gui::Button(680, 265, 70, 69, IMAGE_TYPE::BTN_STORE_NORMAL, IMAGE_TYPE::BTN_STORE_ACTIVE)) {
        inmatch::stopTapReader();
        GameStates::SetCurrent_State_TO(GAME_STATE::STORE);
        return;
    }
    // The flag is tested first, so without a leaderboard its button is not drawn at all.
    if (isActiveLeaderBoard &&
        gui::Button(190, 265, 84, 85, IMAGE_TYPE::BTN_LEADERBOARD_NORMAL, IMAGE_TYPE::BTN_LEADERBOARD_ACTIVE)) {
        inmatch::stopTapReader();
        GameStates::SetCurrent_State_TO(GAME_STATE::LEADERBOARD);
        return;
    }
    if (gui::Button(358, 174, 240, 68, IMAGE_TYPE::BTN_PAUSE_RESUME_NORMAL, IMAGE_TYPE::BTN_PAUSE_RESUME_ACTIVE)) {
        resumeMatch(*this);
        return;
    }
    if (gui::Button(358, 261, 240, 68, IMAGE_TYPE::BTN_PAUSE_HELP_NORMAL, IMAGE_TYPE::BTN_PAUSE_HELP_ACTIVE)) {
        inmatch::stopTapReader();
        GameStates::SetCurrent_State_TO(GAME_STATE::HELP);
        helpCount = 3;
        return;
    }
    if (gui::Button(358, 348, 240, 68, IMAGE_TYPE::BTN_PAUSE_MAIN_MENU_NORMAL,
                    IMAGE_TYPE::BTN_PAUSE_MAIN_MENU_ACTIVE)) {
        inmatch::stopTapReader();
        GameStates::SetCurrent_State_TO(GAME_STATE::PAUSE_TO_MAIN_MENU);
    }
}

// Clears this object's own score and mode flags. The running match keeps separate run and wicket
// counts, which are untouched here.
void GameManager::resetInGameVariables() {
    CurrentMatchRuns = 0;
    TargetRuns = 0;
    WicketCount = 0;
    isBowlingOnly = false;
    isBattingBowling = false;
    isMatchDraw = false;
    isPlayerTeamWin = false;
    isPlayerBatting = false;
    isBattingOnly = false;
}

void GameManager::Trackevent(const std::string& /*eventName*/) {}
