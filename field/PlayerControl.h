#pragma once

#include "platform/core/Component.h"

// A scene component with empty steps.
class PlayerControl : public mvz::Component {
public:
    void Start() override {}
    void Update() override {}
};
