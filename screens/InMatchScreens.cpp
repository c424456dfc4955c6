/*
 * Gives the screens of a running match their shared helpers, which work on the GameManager passed
 * in or on the shared match, tap and sound objects. Those shared objects are checked for null
 * before use. The batting and bowling sides are both worked out from one stored key at each call,
 * so they swap together when it changes.
 */
#include "screens/InMatchScreens.h"

#include <charconv>
#include <cstdio>

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefStore.h"
#include "play/TapControl.h"
#include "match/InGamecontroller.h"
#include "shell/GameManager.h"
#include "shell/MySound.h"
#include "shell/gui.h"

namespace inmatch {

bool playerBats(const GameManager& gm) { return mvz::prefs().getInt(gm.DataPrefix + "isPlayerBatting") == 1; }

// Returns a reference into the GameManager, so changes made through it reach the team itself.
Player_DetailsList& battingSide(GameManager& gm) { return playerBats(gm) ? gm.PlayerTeam : gm.OpponentTeam; }

Player_DetailsList& bowlingSide(GameManager& gm) { return playerBats(gm) ? gm.OpponentTeam : gm.PlayerTeam; }

void stopTapReader() {
    if (TapControl* tap = TapControl::SharedInstance()) {
        tap->stopAllCoroutines();
        tap->checkTap = false;
    }
}

void resumeAudio(GameManager& gm) {
    gm.audioPausedByPauseMenu = false;
    // The key is inverted: 0 means sound is on, and any other value leaves the audio as it is.
    if (mvz::prefs().getInt("soundON") != 0) return;
    if (MySound* sound = MySound::SharedInstance()) {
        sound->ResumeSound();
    } else {
        mvz::audio().setListenerPaused(false);
        mvz::audio().setListenerVolume(1.0f);
    }
}

void cancelPendingDelays(GameManager& gm) {
    gm.stopAllCoroutine = true;
    gm.stopAllCoroutines();
}

void setMatchState(INGAME_STATES state) {
    if (InGamecontroller* match = InGamecontroller::SharedInstance()) match->setCurrentInGameStateTo(state);
}

void resetListScrolls(GameManager& gm) {
    gm.scrollPosition.y = 0.0f;
    gm.scrollPosition_Player.y = 0.0f;
    gm.scrollPosition_PlayerAfterOut.y = 0.0f;
    gm.scrollPosition_PlayerBowling.y = 0.0f;
    gm.scrollPosition_PlayerScoreCard.y = 0.0f;
    gm.scrollPosition_PlayerScoreCardBowling.y = 0.0f;
}

std::string shortFloat(float value) {
    char buf[32];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string oneDecimal(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
    return buf;
}

void drawTeamBadge(int team) {
    gui::BeginGroup(43, 25, 308, 55.75f);
    // The strip is 446 high, eight bands of 55.75; team 2 moves it up by 111.5, and the group
    // clips the rest.
    gui::DrawTexture(0, -55.75f * static_cast<float>(team), 308, 446, IMAGE_TYPE::TEX_COUNTRY_NAME_CENTER_171x112);
    gui::EndGroup();
}

}  // namespace inmatch
