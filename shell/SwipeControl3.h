#pragma once

#include <memory>

#include "platform/core/SharedInstance.h"
#include "shell/SwipeControlBase.h"

// The swipe control of the sub-challenge strips: reads the primary pointer and
// also freezes while the win-condition notice shows. Showing or hiding it
// resets it to page 0.
class SwipeControl3 : public SwipeControlBase {
public:
    SwipeControl3() : SwipeControlBase(false, true) {}

    static mvz::SharedInstance<SwipeControl3> _instance;
    // The cached controller, else the first active one in the scene (may be null).
    static SwipeControl3* SharedInstance() { return _instance.get(); }

    void OnEnable() override;
    void OnDisable() override;

    std::unique_ptr<mvz::Component> clone() const override { return std::make_unique<SwipeControl3>(*this); }
};
