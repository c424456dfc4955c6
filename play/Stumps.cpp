#include "play/Stumps.h"

#include <string>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"

void Stumps::Awake() {
    _instance.clear();
    fillDefaultClips();
}

void Stumps::fillDefaultClips() {
    static const char* const kNames[] = {
        "Stumps_FAST_BALL_1",      "Stumps_FAST_BALL_2",      "Stumps_SPIN_BALL_1",      "Stumps_SPIN_BALL_2",
        "Stumps_STUMPING_LEFT_1",  "Stumps_STUMPING_LEFT_2",  "Stumps_STUMPING_LEFT_3",  "Stumps_STUMPING_RIGHT_1",
        "Stumps_STUMPING_RIGHT_2", "Stumps_STUMPING_RIGHT_3", "Stumps_NORMAL",
    };
    if (animationClips.size() < 11) animationClips.resize(11);
    for (size_t i = 0; i < 11; ++i) {
        if (!animationClips[i]) animationClips[i] = mvz::makeClip(kNames[i], i == 10 ? 0.1f : 0.8f);
    }
}

void Stumps::play(STUMPS_ANIMATION anim) {
    lastPlayed = anim;
    const auto i = static_cast<size_t>(anim);
    mvz::Animation* player = getComponent<mvz::Animation>();
    if (player != nullptr && i < animationClips.size() && animationClips[i]) {
        const auto& clip = animationClips[i];
        if (!player->hasClip(clip->name)) player->addClip(clip, clip->name);
        player->setClip(clip->name);
        player->crossFade(clip->name);
    }
    isStumpHit = true;
}
