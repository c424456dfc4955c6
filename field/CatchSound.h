#pragma once

#include "platform/core/Component.h"

// The catch sound's scene object: removes itself once its sound has ended.
class CatchSound : public mvz::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/caughtsound";
    void Update() override;
    std::unique_ptr<mvz::Component> clone() const override { return std::make_unique<CatchSound>(*this); }
    CatchSound() = default;
    CatchSound(const CatchSound& o) : Component(o) {}
};
