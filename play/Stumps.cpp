/*
 * Plays the wicket's clips, using the STUMPS_ANIMATION value as the index into animationClips,
 * which Awake fills where slots are empty.
 */
#include "play/Stumps.h"

#include <string>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipTable.h"

void Stumps::Awake() {
    _instance.clear();
    fillDefaultClips();
}

void Stumps::fillDefaultClips() {
    using A = STUMPS_ANIMATION;
    // Built once and shared by later calls. A new enum value needs a row here and a higher count.
    static const auto clips = mvz::clipTable<11>(
        "Stumps_", {{A::FAST_BALL_1, "FAST_BALL_1", 0.8f},
                    {A::FAST_BALL_2, "FAST_BALL_2", 0.8f},
                    {A::SPIN_BALL_1, "SPIN_BALL_1", 0.8f},
                    {A::SPIN_BALL_2, "SPIN_BALL_2", 0.8f},
                    {A::STUMPING_LEFT_1, "STUMPING_LEFT_1", 0.8f},
                    {A::STUMPING_LEFT_2, "STUMPING_LEFT_2", 0.8f},
                    {A::STUMPING_LEFT_3, "STUMPING_LEFT_3", 0.8f},
                    {A::STUMPING_RIGHT_1, "STUMPING_RIGHT_1", 0.8f},
                    {A::STUMPING_RIGHT_2, "STUMPING_RIGHT_2", 0.8f},
                    {A::STUMPING_RIGHT_3, "STUMPING_RIGHT_3", 0.8f},
                    {A::NORMAL, "NORMAL", 0.1f}});
    mvz::fillEmptySlots(animationClips, clips);
}

void Stumps::play(STUMPS_ANIMATION anim) {
    lastPlayed = anim;
    const auto i = static_cast<size_t>(anim);
    mvz::Animation* player = getComponent<mvz::Animation>();
    // A value past the list or an empty slot plays nothing, though lastPlayed and isStumpHit still
    // change.
    if (player != nullptr && i < animationClips.size() && animationClips[i]) {
        const auto& clip = animationClips[i];
        if (!player->hasClip(clip->name)) player->addClip(clip, clip->name);
        player->setClip(clip->name);
        player->crossFade(clip->name);
    }
    // Set for NORMAL too, so a caller who puts up a fresh set has to clear the flag after play,
    // not before.
    isStumpHit = true;
}
