/*
 * Holds the timing table of the batting shots and builds an animation clip for each batsman state.
 * The table decides what counts as a shot: find searches it, and isShot, returnOf and makeClip
 * rely on that search. A shot's clip carries a contact event at the time from its row, while other
 * states take their length and wrap mode from specOf. registerClips runs through the state numbers
 * and hands the finished clips to the animation module.
 */
#include "play/BatsmanShots.h"

#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationModule.h"

namespace {
using S = BATSMAN_STATES;
using L = LAFT_POWER;

// Each shot needs a single row, since the search stops at the first match. A state without a row
// gets a plain clip with no contact event.
constexpr BatsmanShot kShots[] = {
    {S::HOOK, 0.81f, 0.66f, L::HIGH, false},
    {S::LEG_GLANCE, 0.642f, 0.492f, L::LOW, false},
    {S::BYE_AREA, 0.678f, 0.528f, L::LOW, true},
    {S::SCOOP, 0.536f, 0.386f, L::HIGH, false},
    {S::LATE_CUT, 0.809f, 0.659f, L::LOW, false},
    {S::SQUARE_CUT, 0.718f, 0.568f, L::LOW, false},
    {S::FRONTFOOT_COVER_DRIVE, 0.704f, 0.554f, L::HIGH, false},
    {S::COVER_DRIVE, 0.525f, 0.375f, L::MEDIUM, false},
    {S::FRONTFOOT_OFF_DRIVE, 0.689f, 0.539f, L::HIGH, false},
    {S::OFF_DRIVE, 0.435f, 0.285f, L::LOW, false},
    {S::STRAIGHT_DRIVE, 0.575f, 0.425f, L::HIGH, false},
    {S::ON_DRIVE, 0.509f, 0.359f, L::MEDIUM, false},
    {S::BIG_SHOT, 0.663f, 0.513f, L::HIGH, true},
    {S::PULL, 0.81f, 0.66f, L::HIGH, false},
    {S::HOOK_BOUNCE, 0.484f, 0.334f, L::HIGH, false},
    {S::PULL_BOUNCE, 0.502f, 0.471f, L::HIGH, true},
    {S::LEG_GLANCE_BOUNCE, 0.547f, 0.397f, L::HIGH, false},
    {S::SQUARE_CUT_BOUNCE, 0.565f, 0.415f, L::HIGH, false},
    {S::LATE_CUT_BOUNCE, 0.561f, 0.411f, L::HIGH, false},
    {S::UPPER_CUT, 0.549f, 0.399f, L::HIGH, false},
};

// Seconds and wrap of the clips that are not shots.
struct ClipSpec {
    float seconds;
    mvz::WrapMode wrap;
};

ClipSpec specOf(BATSMAN_STATES s) {
    switch (s) {
        case S::IDLE_TAP:
        case S::IDLE_STAND:
        case S::RUNNER_STAND: return {2.0f, mvz::WrapMode::Loop};
        case S::RUN: return {0.8f, mvz::WrapMode::Loop};
        case S::IDLE_STAND_TO_TAP: return {0.6f, mvz::WrapMode::Once};
        case S::SKIP_SHOT: return {1.0f, mvz::WrapMode::Once};
        case S::RUNNER_RUNUP: return {1.5f, mvz::WrapMode::Once};
        case S::CANCEL_RUN: return {0.5f, mvz::WrapMode::Once};
        case S::CREASE_BAT: return {0.6f, mvz::WrapMode::Once};
        case S::DISSAPOINTMENT: return {2.5f, mvz::WrapMode::Once};
        case S::EXIT_GROUND: return {1.0f, mvz::WrapMode::Loop};
        case S::BATSMAN_ENTER_GROUND_TYPE_1:
        case S::BATSMAN_ENTER_GROUND_TYPE_2: return {3.0f, mvz::WrapMode::Once};
        default: return {0.8f, mvz::WrapMode::Once};  // the return clips
    }
}
}  // namespace

namespace BatsmanShots {

// The pointer refers to the constant table, so callers neither free it nor need to copy the row;
// null means the state is not a shot.
const BatsmanShot* find(BATSMAN_STATES state) {
    for (const BatsmanShot& s : kShots) {
        if (s.shot == state) return &s;
    }
    return nullptr;
}

bool isShot(BATSMAN_STATES state) { return find(state) != nullptr; }

BATSMAN_STATES returnOf(BATSMAN_STATES shot) {
    const int v = static_cast<int>(shot);
    // Depends on the numeric order of the enum. States 0 to 13 have their return clips 22 places
    // later, so 0 gives 22 and 13 gives 35; a later shot is followed directly by its own.
    // Renumbering states breaks this pairing.
    if (v >= 0 && v <= 13) return static_cast<BATSMAN_STATES>(v + 22);
    if (isShot(shot)) return static_cast<BATSMAN_STATES>(v + 1);
    return BATSMAN_STATES::NONE;
}

std::shared_ptr<mvz::AnimationClip> makeClip(BATSMAN_STATES state) {
    const std::string name = BATSMAN_STATES_Name(state);
    if (const BatsmanShot* shot = find(state)) {
        return mvz::makeClip(name, kShotClipSeconds, mvz::WrapMode::Once,
                             {mvz::AnimationEvent{shot->animationLength, "BatContact", nullptr}});
    }
    const ClipSpec spec = specOf(state);
    return mvz::makeClip(name, spec.seconds, spec.wrap);
}

void registerClips() {
    // Covers states 0 to 52; a state added to the enum beyond that needs a higher bound here.
    for (int i = 0; i < 53; ++i) {
        const auto state = static_cast<BATSMAN_STATES>(i);
        const std::string path = std::string("AnimationClips/") + BATSMAN_STATES_Name(state);
        auto clip = makeClip(state);
        // makeClip uses the bare state name, so the path must replace it before the clip is
        // registered.
        clip->name = path;
        mvz::animation().registerClip(clip);
    }
}

}  // namespace BatsmanShots
