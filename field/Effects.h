#pragma once

#include <functional>

#include "field/EFFECTS.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Math.h"
#include "platform/core/SharedInstance.h"

// The full-width effect banners of a match (runs, boundaries, extras, outs,
// free hits) and the duck that follows a batsman off the ground. The match
// controller's GUI pass draws the current one while `showEffect` is set.
class Effects : public mvz::Component {
public:
    static constexpr float kBannerHeight = 90.0f;
    // In the hit-and-score mode a 1, 2 or 3 run banner clears itself after this.
    static constexpr float kRunBannerSeconds = 1.5f;
    static constexpr float kDuckSheetWidth = 465.0f;
    static constexpr float kDuckSheetHeight = 345.0f;

    static inline mvz::SharedInstance<Effects> _instance;
    static Effects* SharedInstance() { return _instance.get(); }

    std::function<void()> _currentEffect;
    EFFECTS currentEffect = EFFECTS::NONE;
    bool showEffect = false;
    bool stopcoroutine = false;
    int rowCount = 3;
    int colCount = 3;
    int framePerSeconds = 65;
    int totalcell = 0;
    float width = 0.0f;
    float height = 0.0f;
    mvz::Vec2 size{0.0f};
    mvz::Vec2 offset{0.0f};
    int index = 0;
    float waitTime = 0.0f;
    float duck_X = 0.0f;

    void DisplayEffect(EFFECTS effect);
    void DisplayEffectAfter(EFFECTS effect, float sec);
    void EffectsGUI();

    void Awake() override;
    void OnDestroy() override;

private:
    void bannerGUI();
    void duckGUI();
    void endDuck();
    mvz::Task delayedEffect(EFFECTS effect, float sec);
    mvz::Task effectWaittime();
};
