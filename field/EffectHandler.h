#pragma once

#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// Place-holder for the small effect props until their module lands: only the reset the effect banners call.
class EffectHandler : public mvz::Component {
public:
    static inline mvz::SharedInstance<EffectHandler> _instance;
    static EffectHandler* SharedInstance() { return _instance.get(); }

    int resetCount = 0;
    void ResetEffect() { ++resetCount; }

    void Awake() override { _instance.clear(); }
    void OnDestroy() override { _instance.clear(); }
};
