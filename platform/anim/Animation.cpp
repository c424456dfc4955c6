/*
 * Plays, fades and blends an object's clips. The play and fade calls only change times, weights
 * and the queue; advance then does the work once per frame: it moves each enabled state's time and
 * weight, fires the events passed, ends finished states, starts a queued fade and writes the
 * blended poses to the transforms. The enabled flag is what counts as playing throughout.
 * Callbacks run in the middle of advance and may change the set of states, so a state is looked up
 * again by name after its events.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace mvz {

// Each state is built anew from its shared clip, so the copy starts with nothing playing; times,
// speeds, changed wrap modes, completion handlers, event listeners and queued fades stay with the
// original.
Animation::Animation(const Animation& o)
    : Component(o), defaultClip_(o.defaultClip_), playAutomatically_(o.playAutomatically_) {
    for (const auto& s : o.states_) addClip(s->clip_, s->name());
}

Animation::~Animation() { animation().remove(this); }

void Animation::Awake() { animation().add(this); }

void Animation::Start() { autoPending_ = true; }

void Animation::OnDestroy() { animation().remove(this); }

void Animation::addClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name;
    // Names stay unique because the old state is destroyed first; a pointer to it obtained from
    // state() is then dangling.
    removeClip(name);
    states_.push_back(std::make_unique<AnimationState>(name, std::move(clip)));
}

bool Animation::addClip(const std::string& catalogueName) {
    auto clip = animation().findClip(catalogueName);
    if (!clip) {
        logWarning("Animation: no clip named \"" + catalogueName + "\"");
        return false;
    }
    addClip(clip, catalogueName);
    return true;
}

void Animation::removeClip(std::string_view name) {
    states_.erase(std::remove_if(states_.begin(), states_.end(),
                                 [&](const auto& s) { return s->name() == name; }),
                  states_.end());
}

AnimationState* Animation::state(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

const AnimationClip* Animation::getClip(std::string_view name) const {
    AnimationState* s = state(name);
    return s ? &s->clip() : nullptr;
}

void Animation::stopState(AnimationState& s) {
    s.enabled_ = false;
    s.time_ = 0.0f;
    s.weight_ = 0.0f;
    s.fadeRate_ = 0.0f;
}

bool Animation::play() {
    if (defaultClip_.empty()) return false;
    return play(defaultClip_);
}

bool Animation::play(std::string_view name) {
    AnimationState* target = state(name);
    if (!target) {
        logWarning("Animation: cannot play missing clip \"" + std::string(name) + "\"");
        return false;
    }
    // A direct play also drops the fades still waiting in the queue.
    queue_.clear();
    for (auto& s : states_)
        if (s.get() != target) stopState(*s);
    if (!target->enabled_) target->time_ = 0.0f;
    target->enabled_ = true;
    target->weight_ = 1.0f;
    target->targetWeight_ = 1.0f;
    target->fadeRate_ = 0.0f;
    return true;
}

bool Animation::crossFade(std::string_view name, float fadeLength) {
    AnimationState* target = state(name);
    if (!target) {
        logWarning("Animation: cannot cross-fade to missing clip \"" + std::string(name) + "\"");
        return false;
    }
    queue_.clear();
    // The rate is weight per second: a fade of 0.25 s gives 4. A length of zero or less gives rate
    // 0, which means an immediate switch below.
    float rate = fadeLength > 0.0f ? 1.0f / fadeLength : 0.0f;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled_) continue;
        if (rate == 0.0f) {
            stopState(*s);
        } else {
            s->targetWeight_ = 0.0f;
            s->fadeRate_ = rate;
        }
    }
    // A target that is already playing keeps its time and rises from its present weight, so
    // returning to a clip that is fading out does not jump.
    if (!target->enabled_) {
        target->time_ = 0.0f;
        target->weight_ = rate == 0.0f ? 1.0f : 0.0f;
    }
    target->enabled_ = true;
    target->targetWeight_ = 1.0f;
    target->fadeRate_ = rate;
    if (rate == 0.0f) target->weight_ = 1.0f;
    return true;
}

bool Animation::crossFadeQueued(std::string_view name, float fadeLength) {
    if (!state(name)) {
        logWarning("Animation: cannot queue missing clip \"" + std::string(name) + "\"");
        return false;
    }
    if (!isPlaying()) return crossFade(name, fadeLength);
    // The wait lasts while any state is enabled, so a looping clip holds the queue back until it
    // is stopped.
    queue_.push_back({std::string(name), fadeLength});
    return true;
}

void Animation::rewind() {
    for (auto& s : states_) s->time_ = 0.0f;
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* s = state(name)) s->time_ = 0.0f;
}

void Animation::stop() {
    queue_.clear();
    for (auto& s : states_) stopState(*s);
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) stopState(*s);
}

bool Animation::isPlaying() const {
    for (const auto& s : states_)
        if (s->enabled_) return true;
    return false;
}

bool Animation::isPlaying(std::string_view name) const {
    AnimationState* s = state(name);
    return s && s->enabled_;
}

void Animation::fireEvents(AnimationState& s, float from, float to) {
    const AnimationClip& c = s.clip();
    // Time that stands still or runs backwards fires nothing.
    if (c.events.empty() || !(to > from)) return;
    const float len = c.length;
    auto fire = [&](const AnimationEvent& e) {
        if (e.callback) e.callback();
        clipEvent(e.name);
    };
    // Events in [from, to); an event at the very end fires when the end is reached.
    if (s.wrap_ == WrapMode::Loop || s.wrap_ == WrapMode::PingPong) {
        if (len <= 0.0f) return;
        // Laps are numbered from 0. With a length of 2, a step from 3.5 to 4.5 covers laps 1 and
        // 2, and an event at 0.1 fires at 4.2. The cap bounds the work of one huge step to 101
        // laps.
        long first = long(std::floor(from / len)), last = long(std::floor(to / len));
        last = std::min(last, first + 100);
        for (long k = first; k <= last; ++k)
            for (const auto& e : c.events) {
                float at = float(k) * len + e.normalizedTime * len;
                if (at >= from && at < to) fire(e);
            }
        return;
    }
    for (const auto& e : c.events) {
        float at = e.normalizedTime * len;
        // Without this, an event at 1.0 would be lost when a step lands exactly on the end: for
        // length 1 and a step from 0.9 to 1.0, the test at < to fails.
        bool atEnd = at >= len && from < len && to >= len;
        if ((at >= from && at < to) || atEnd) fire(e);
    }
}

void Animation::advance(float dt, float unscaledDt) {
    if (autoPending_) {
        autoPending_ = false;
        // A clip already started by the time of this first advance takes precedence over the
        // default one.
        if (playAutomatically_ && !defaultClip_.empty() && !isPlaying()) play(defaultClip_);
    }
    // Index loop: event callbacks may add or remove clips.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState* s = states_[i].get();
        if (!s->enabled_) continue;
        float step = s->realTime_ ? unscaledDt : dt;
        float from = s->time_;
        s->time_ += step * s->speed_;
        if (s->fadeRate_ > 0.0f) {
            // Fades run on the state's own clock, scaled or real, but are not affected by its
            // speed.
            float delta = s->fadeRate_ * step;
            if (s->weight_ < s->targetWeight_)
                s->weight_ = std::min(s->targetWeight_, s->weight_ + delta);
            else
                s->weight_ = std::max(s->targetWeight_, s->weight_ - delta);
        }
        // Copied because a callback may remove the clip, which destroys the state together with
        // its name.
        std::string name = s->name();
        fireEvents(*s, from, s->time_);
        s = state(name);  // still there after the callbacks?
        if (!s || !s->enabled_) continue;
        // A state that has faded out ends here, before the completion check, so its onComplete is
        // not called.
        if (s->targetWeight_ == 0.0f && s->weight_ <= 0.0f) {
            stopState(*s);
            continue;
        }
        if (s->wrap_ == WrapMode::Once && s->time_ >= s->length()) {
            // Apply the last pose, then stop and rewind.
            s->time_ = s->length();
            // This must come before stopState, since applyPoses skips disabled states.
            applyPoses();
            stopState(*s);
            if (s->onComplete) {
                // The handler is copied so that it may replace itself or remove its own clip while
                // it runs.
                auto cb = s->onComplete;
                cb();
            }
        }
    }
    if (!queue_.empty() && !isPlaying()) {
        Queued q = queue_.front();
        queue_.erase(queue_.begin());
        // crossFade clears the queue, so the remaining entries are set aside and put back
        // afterwards. One entry starts per advance, and one whose clip has since been removed is
        // logged and dropped.
        std::vector<Queued> rest = std::move(queue_);
        crossFade(q.name, q.fade);
        queue_ = std::move(rest);
    }
    applyPoses();
}

void Animation::sample() { applyPoses(); }

void Animation::applyPoses() {
    struct Pose {
        Transform* target;
        Vec3 pos;
        Quat rot;
        float weight;
    };
    std::vector<Pose> poses;
    for (const auto& s : states_) {
        if (!s->enabled_ || !s->clip().hasCurve()) continue;
        const AnimationClip& c = s->clip();
        float len = c.length;
        float t = s->time_;
        if (len > 0.0f) {
            if (s->wrap_ == WrapMode::Loop) {
                t = std::fmod(t, len);
                // fmod keeps the sign: with length 2, a time of -0.5 becomes 1.5.
                if (t < 0.0f) t += len;
            } else if (s->wrap_ == WrapMode::PingPong) {
                float m = std::fmod(std::fabs(t), 2.0f * len);
                // The second half of the double length runs back: with length 2, time 3 reads the
                // pose at 1.
                t = m > len ? 2.0f * len - m : m;
            } else {
                t = std::clamp(t, 0.0f, len);
            }
        }
        Transform* target = c.curvePath.empty() ? &transform() : transform().find(c.curvePath);
        if (!target) continue;
        TransformKey k = c.sample(t);
        // The small floor keeps the total weight above zero for the division below, even when a
        // fade-in has just begun.
        poses.push_back({target, k.position, k.rotation, std::max(s->weight_, 1.0e-4f)});
    }
    // Blend the states that move the same transform by weight.
    for (std::size_t i = 0; i < poses.size(); ++i) {
        if (!poses[i].target) continue;
        Vec3 pos = poses[i].pos * poses[i].weight;
        Quat rot = poses[i].rot;
        float total = poses[i].weight;
        for (std::size_t j = i + 1; j < poses.size(); ++j) {
            if (poses[j].target != poses[i].target) continue;
            pos += poses[j].pos * poses[j].weight;
            total += poses[j].weight;
            // Rotations are folded in one by one, each by its share of the weight so far: weights
            // 0.75 and 0.25 turn a quarter of the way to the second. Positions are divided by the
            // total, so a lone state applies its full pose whatever its weight.
            rot = glm::slerp(rot, poses[j].rot, poses[j].weight / total);
            // Marks the pose as merged, so the outer loop passes over it.
            poses[j].target = nullptr;
        }
        poses[i].target->setLocalPosition(pos / total);
        poses[i].target->setLocalRotation(rot);
    }
}

}  // namespace mvz
