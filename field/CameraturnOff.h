#pragma once

#include "platform/core/Component.h"

// Switches its object's camera off once the object's animation has ended.
class CameraturnOff : public mvz::Component {
public:
    void Update() override;
};
