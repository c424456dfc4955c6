/*
 * Restarts the tagged girls' animations and gathers the objects in a local list, which replaces
 * the instance's list in one move if an instance exists. An object without an animation is still
 * listed.
 */
#include "field/CheerGirls.h"

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"

void CheerGirls::Awake() { _instance.set(this); }

void CheerGirls::OnDestroy() {
    if (_instance.cached() == this) _instance.clear();
}

void CheerGirls::StartCheerGirls() {
    std::vector<mvz::Handle<mvz::GameObject>> found;
    for (mvz::GameObject* girl : mvz::engine().findGameObjectsWithTag("CheerGirls")) {
        found.emplace_back(girl);
        if (auto* anim = girl->getComponent<mvz::Animation>()) {
            anim->stop();
            anim->play();
        }
    }
    if (CheerGirls* self = SharedInstance()) self->cheerGirls = std::move(found);
}
