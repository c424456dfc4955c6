#pragma once

#include "platform/core/Component.h"

// The mini game's background music: plays while enabled, silent while the
// sound is switched off, muted when disabled.
class GachaSoundManager : public mvz::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void GachaSoundControl();
};
