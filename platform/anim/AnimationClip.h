#pragma once
// A clip timeline: a length, a wrap mode, events at normalised times and an
// optional transform curve (key poses of the animated object, or of a child
// named by `curvePath`). No skinning: nothing in the game reads a bone pose.
// Actors keep their clip tables in code and add the clips by name.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace mvz {

enum class WrapMode {
    Once,          // stops at its end; its normalised time then reads 0
    Loop,
    PingPong,
    ClampForever,  // holds its last pose; its normalised time keeps growing
};

struct AnimationEvent {
    float normalizedTime = 0.0f;  // 0..1 along the clip
    std::string name;             // passed to the component's event listeners
    std::function<void()> callback;  // optional, called as well
};

struct TransformKey {
    float time = 0.0f;  // seconds
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationEvent> events;
    // Local pose keys in time order; empty means the clip moves nothing.
    std::vector<TransformKey> curve;
    std::string curvePath;  // "" = the animated object itself, else "A/B" below it

    bool hasCurve() const { return !curve.empty(); }
    // The curve's pose at `seconds` (clamped to the keys).
    TransformKey sample(float seconds) const;
};

// Shorthand for catalogue tables.
std::shared_ptr<AnimationClip> makeClip(std::string name, float length,
                                        WrapMode wrap = WrapMode::Once,
                                        std::vector<AnimationEvent> events = {});

}  // namespace mvz
