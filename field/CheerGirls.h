#pragma once

#include "platform/anim/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

// Place-holder for the cheerleaders until the scene props land: it restarts their animation.
class CheerGirls : public mvz::Component {
public:
    static void StartCheerGirls() {
        for (mvz::GameObject* girl : mvz::engine().findGameObjectsWithTag("CheerGirls")) {
            if (auto* anim = girl->getComponent<mvz::Animation>()) {
                anim->stop();
                anim->play();
            }
        }
    }
};
