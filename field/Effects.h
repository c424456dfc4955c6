#pragma once

#include "field/EFFECTS.h"
#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// Place-holder for the effect banners until their module lands: it records the effect shown.
class Effects : public mvz::Component {
public:
    static inline mvz::SharedInstance<Effects> _instance;
    static Effects* SharedInstance() { return _instance.get(); }

    EFFECTS currentEffect = EFFECTS::NONE;
    bool showEffect = false;

    // NONE hides the banner, resets the effect handler, quiets the crowd and
    // cancels the delayed effects.
    void DisplayEffect(EFFECTS effect);
    void DisplayEffectAfter(EFFECTS effect, float sec);
    void EffectsGUI() {}

    void Awake() override { _instance.clear(); }
    void OnDestroy() override { _instance.clear(); }
};
