#pragma once
// The playing state of one clip in an Animation component.

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"

namespace mvz {

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip);

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length; }

    float time() const { return time_; }
    void setTime(float t) { time_ = t; }
    float normalizedTime() const { return length() > 0.0f ? time_ / length() : 0.0f; }
    void setNormalizedTime(float n) { time_ = n * length(); }
    // 0 freezes the state; it still counts as playing.
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    float normalizedSpeed() const { return length() > 0.0f ? speed_ / length() : 0.0f; }
    void setNormalizedSpeed(float s) { speed_ = s * length(); }
    float weight() const { return weight_; }
    void setWeight(float w) { weight_ = w; }
    // Enabled means playing.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode w) { wrap_ = w; }
    // Advance by real (unscaled) time instead of game time, e.g. a replay
    // that runs while the game's time scale is 0.
    bool realTime() const { return realTime_; }
    void setRealTime(bool on) { realTime_ = on; }
    // Called once when a Once clip reaches its end.
    std::function<void()> onComplete;

private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 0.0f;
    bool enabled_ = false;
    WrapMode wrap_;
    bool realTime_ = false;
    // Fading: weight moves towards target at fadeRate per second; a state
    // fading to 0 stops when it gets there.
    float targetWeight_ = 1.0f;
    float fadeRate_ = 0.0f;
};

}  // namespace mvz
