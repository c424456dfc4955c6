#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

namespace mvz {
struct AnimationClip;
}

// The clips of the striker's stumps.
enum class STUMPS_ANIMATION : int {
    FAST_BALL_1 = 0,
    FAST_BALL_2 = 1,
    SPIN_BALL_1 = 2,
    SPIN_BALL_2 = 3,
    STUMPING_LEFT_1 = 4,
    STUMPING_LEFT_2 = 5,
    STUMPING_LEFT_3 = 6,
    STUMPING_RIGHT_1 = 7,
    STUMPING_RIGHT_2 = 8,
    STUMPING_RIGHT_3 = 9,
    NORMAL = 10,
};

// The striker's wicket: plays its broken clip when the ball or the keeper
// breaks it, and its standing pose when a fresh set is put up.
class Stumps : public mvz::Component {
public:
    static inline mvz::SharedInstance<Stumps> _instance;
    static Stumps* SharedInstance() { return _instance.get(); }

    static inline bool isStumpHit = false;
    std::vector<std::shared_ptr<const mvz::AnimationClip>> animationClips;  // by STUMPS_ANIMATION
    STUMPS_ANIMATION lastPlayed = STUMPS_ANIMATION::NORMAL;

    // Makes the clip the stumps' clip, cross-fades to it and marks the stumps hit.
    void play(STUMPS_ANIMATION anim);
    // One clip per value when the scene gives none.
    void fillDefaultClips();

    void Awake() override;
    void OnDestroy() override { _instance.clear(); }
    std::unique_ptr<mvz::Component> clone() const override { return std::make_unique<Stumps>(*this); }
    Stumps() = default;
    Stumps(const Stumps& o) : Component(o), animationClips(o.animationClips) {}
};
