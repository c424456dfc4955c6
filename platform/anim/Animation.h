#pragma once
// Plays clip timelines on an object (see AnimationClip.h). Clips are added
// under a name; one may be the default clip, started by itself at the first
// animation advance after this component's Start when play-automatically is
// set (a Start in the same sweep that clears the flag prevents it).
//
// Timelines advance once per frame in the engine's animation slot, in game
// time (a state may use real time instead), and clip events fire there.
// At the end of a Once clip the state stops, rewinds (normalised time 0) and
// the object keeps the last pose applied. ClampForever holds its last pose and
// its normalised time keeps growing past 1. A speed of 0 freezes a state that
// still counts as playing. sample() applies the current poses at once, also
// inside a physics step and at time scale 0.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace mvz {

class Transform;

class Animation : public Component {
public:
    static constexpr float kDefaultFade = 0.3f;
    static constexpr float kQueuedFade = 0.1f;

    Animation() = default;
    ~Animation() override;
    Animation(const Animation& o);
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Animation>(*this);
    }

    // Clips. A clip added under a name that exists replaces it.
    void addClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    // From the clip catalogue; false (and logged) when it has no such clip.
    bool addClip(const std::string& catalogueName);
    void removeClip(std::string_view name);
    bool hasClip(std::string_view name) const { return state(name) != nullptr; }
    const AnimationClip* getClip(std::string_view name) const;
    AnimationState* state(std::string_view name) const;
    AnimationState* operator[](std::string_view name) const { return state(name); }
    int clipCount() const { return int(states_.size()); }

    // The default clip.
    const std::string& clip() const { return defaultClip_; }
    void setClip(std::string name) { defaultClip_ = std::move(name); }
    bool playAutomatically() const { return playAutomatically_; }
    void setPlayAutomatically(bool on) { playAutomatically_ = on; }

    // Plays the default clip / the named clip alone; a state that is not
    // playing starts from 0, one that is goes on (rewind() restarts it).
    // False when there is no such clip.
    bool play();
    bool play(std::string_view name);
    // Fades the named clip in and every other playing clip out.
    bool crossFade(std::string_view name, float fadeLength = kDefaultFade);
    // Starts the cross-fade once every playing clip has ended.
    bool crossFadeQueued(std::string_view name, float fadeLength = kQueuedFade);
    // Back to time 0, still playing if it was.
    void rewind();
    void rewind(std::string_view name);
    void stop();  // every state, rewound to 0
    void stop(std::string_view name);
    bool isPlaying() const;  // any state, fading ones included
    bool isPlaying(std::string_view name) const;
    void sample();

    // Clip events by name (each event's own callback runs as well).
    Event<const std::string&> clipEvent;

    // The animation slot: advance by scaled and real frame time.
    void advance(float dt, float unscaledDt);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void fireEvents(AnimationState& s, float from, float to);
    void applyPoses();
    void stopState(AnimationState& s);

    std::vector<std::unique_ptr<AnimationState>> states_;
    struct Queued {
        std::string name;
        float fade;
    };
    std::vector<Queued> queue_;
    std::string defaultClip_;
    bool playAutomatically_ = true;
    bool autoPending_ = false;
};

}  // namespace mvz
