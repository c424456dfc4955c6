/*
 * Creates a stopped state whose wrap mode comes from its non-null clip.
 */
#include "platform/anim/AnimationState.h"

namespace mvz {

AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)), wrap_(clip_->wrapMode) {}

}  // namespace mvz
