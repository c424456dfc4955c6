#include "platform/anim/AnimationModule.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace mvz {

AnimationModule& animation() {
    static AnimationModule* instance = [] {
        auto* m = new AnimationModule();
        engine().addModule(m);
        return m;
    }();
    return *instance;
}

// Registered before any frame runs: registering from inside a frame would add
// to the engine's module list while the engine walks it.
const bool kRegisteredAtStart = (static_cast<void>(animation()), true);

void AnimationModule::registerClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip) catalogue_[clip->name] = std::move(clip);
}

std::shared_ptr<const AnimationClip> AnimationModule::findClip(const std::string& name) const {
    auto it = catalogue_.find(name);
    return it == catalogue_.end() ? nullptr : it->second;
}

void AnimationModule::add(Animation* a) {
    if (std::find(animations_.begin(), animations_.end(), a) == animations_.end())
        animations_.push_back(a);
}

void AnimationModule::remove(Animation* a) {
    animations_.erase(std::remove(animations_.begin(), animations_.end(), a), animations_.end());
}

void AnimationModule::animationAdvance(float dt) {
    float unscaled = time().unscaledDeltaTime();
    // Copy: events may create or destroy animated objects.
    std::vector<Animation*> list = animations_;
    for (Animation* a : list) {
        if (std::find(animations_.begin(), animations_.end(), a) == animations_.end()) continue;
        if (!a->receivesCallbacks()) continue;
        a->advance(dt, unscaled);
    }
}

}  // namespace mvz
