#pragma once

#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// Place-holder for the bowling inputs until their own module lands: only what the match controller and the officials use of them.
class BallIndicatorScript : public mvz::Component {
public:
    static inline mvz::SharedInstance<BallIndicatorScript> _instance;
    static BallIndicatorScript* SharedInstance() { return _instance.get(); }

    bool isNoBall = false;
    int initCount = 0;

    void initCursorPos() { ++initCount; }
    // Each input step passes on at once: cursor, speed, spin, run-up.
    void setBallCursor();
    void setBowlingSpeed();
    void SetSpinDirection();

    void Awake() override { _instance.clear(); }
    void OnDestroy() override { _instance.clear(); }
};
