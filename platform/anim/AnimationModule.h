#pragma once
// The animation module: the clip catalogue and the per-frame advance of every
// Animation component in the engine's animation slot (scaled frame time).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/EngineModule.h"

namespace mvz {

class Animation;

class AnimationModule : public EngineModule {
public:
    // The catalogue survives engine resets: it is the game's own description.
    void registerClip(std::shared_ptr<const AnimationClip> clip);
    std::shared_ptr<const AnimationClip> findClip(const std::string& name) const;

    void add(Animation* a);
    void remove(Animation* a);

    void animationAdvance(float dt) override;

private:
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> catalogue_;
    std::vector<Animation*> animations_;
};

AnimationModule& animation();

}  // namespace mvz
