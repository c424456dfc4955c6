#pragma once

#include <memory>

#include "play/BATSMAN_STATES.h"
#include "play/LAFT_POWER.h"

namespace mvz {
struct AnimationClip;
}

// The striker's shot table and clip table.
struct BatsmanShot {
    BATSMAN_STATES shot;
    float animationLength;  // normalised clip time of the contact pose
    float batOffLength;     // normalised clip time from which a touch counts as a hit
    LAFT_POWER laftPower;
    bool slides;            // the batsman slides sideways toward the ball while the clip is moved
};

namespace BatsmanShots {
// The entry of a shot state (0..13 and the six short-ball shots), or nullptr.
const BatsmanShot* find(BATSMAN_STATES state);
bool isShot(BATSMAN_STATES state);
// The return clip of a shot: s + 22 for 0..13, s + 1 for the short-ball shots; NONE otherwise.
BATSMAN_STATES returnOf(BATSMAN_STATES shot);

// Clip table: every state 0..52 has a clip named after it. A shot clip lasts
// kShotClipSeconds and carries the event "BatContact" at its animationLength,
// the normalised time at which the bat meets the ball.
inline constexpr float kShotClipSeconds = 1.2f;
std::shared_ptr<mvz::AnimationClip> makeClip(BATSMAN_STATES state);
// Adds the 53 clips to the clip catalogue under "AnimationClips/" + name.
void registerClips();
}  // namespace BatsmanShots
