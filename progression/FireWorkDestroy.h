#pragma once

#include "platform/core/Component.h"

// Removes its fireworks object five seconds after it starts.
class FireWorkDestroy : public mvz::Component {
public:
    static constexpr float kLifetime = 5.0f;
    void Start() override;
    std::unique_ptr<mvz::Component> clone() const override { return std::make_unique<FireWorkDestroy>(*this); }
};
