#pragma once

#include <memory>

#include "platform/core/Component.h"

// The toss coin: hidden when its object becomes active, then shown only for
// the part of its own toss clip in which it is in the air.
class Toss_Coin : public mvz::Component {
public:
    std::unique_ptr<mvz::Component> clone() const override { return std::make_unique<Toss_Coin>(*this); }

    static constexpr float kShowAfter = 0.336f;
    static constexpr float kHideAfter = 0.769f;

    void OnEnable() override;
    void Update() override;

private:
    void show(bool on);
};
