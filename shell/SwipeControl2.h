#pragma once

#include <memory>

#include "platform/core/SharedInstance.h"
#include "shell/SwipeControlBase.h"

// The swipe control of the quick-challenge strip: reads the primary pointer.
// Showing it resets it to page 0 and switches it on; hiding it resets it and
// switches it off.
class SwipeControl2 : public SwipeControlBase {
public:
    SwipeControl2() : SwipeControlBase(false, false) {}

    static mvz::SharedInstance<SwipeControl2> _instance;
    // The cached controller, else the first active one in the scene (may be null).
    static SwipeControl2* SharedInstance() { return _instance.get(); }

    // Page 0, then the set-up.
    void ResetValues();
    void OnEnable() override;
    void OnDisable() override;

    std::unique_ptr<mvz::Component> clone() const override { return std::make_unique<SwipeControl2>(*this); }
};
