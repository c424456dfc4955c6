#pragma once

#include <memory>

#include "platform/core/SharedInstance.h"
#include "shell/SwipeControlBase.h"

// The swipe control of the help pages, the play-mode and store strips and the
// credits: reads the primary pointer, then the other fingers of the touch
// list. Showing it again runs its set-up.
class SwipeControl1 : public SwipeControlBase {
public:
    SwipeControl1() : SwipeControlBase(true, false) {}

    static mvz::SharedInstance<SwipeControl1> _instance;
    // The cached controller, else the first active one in the scene (may be null).
    static SwipeControl1* SharedInstance() { return _instance.get(); }

    void OnEnable() override;

    std::unique_ptr<mvz::Component> clone() const override { return std::make_unique<SwipeControl1>(*this); }
};
