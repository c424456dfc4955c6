#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "match/INGAME_STATES.h"
#include "match/Player_Details.h"
#include "platform/core/Math.h"

class GameManager;

// Pieces shared by the screens a running match shows: pause menus, line-ups,
// the innings break and the scorecards.
namespace inmatch {

inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline glm::vec4 colour(const mvz::Color& c) { return {c.r, c.g, c.b, c.a}; }

// True when the running mode's "isPlayerBatting" key holds 1.
bool playerBats(const GameManager& gm);
// The side now batting and the side now fielding.
Player_DetailsList& battingSide(GameManager& gm);
Player_DetailsList& bowlingSide(GameManager& gm);

// Stops every timed sequence of the in-match tap reader and disarms it.
void stopTapReader();
// Resumes the audio that a pause muted, unless sound is switched off.
void resumeAudio(GameManager& gm);
// Cancels the game-wide object's pending delayed screen switch.
void cancelPendingDelays(GameManager& gm);
// Moves the running match (when there is one) to the given state.
void setMatchState(INGAME_STATES state);
// Scrolls every line-up and scorecard list back to the top.
void resetListScrolls(GameManager& gm);

// A float in its shortest decimal form ("1", "2.5").
std::string shortFloat(float value);
// A float with one decimal ("8.8").
std::string oneDecimal(float value);

// The team-name band of the badge strip for a team (eight bands of 55.75).
void drawTeamBadge(int team);

}  // namespace inmatch
