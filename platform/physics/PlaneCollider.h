#pragma once
#include "platform/physics/Collider.h"

namespace mvz {

// A ground surface facing the object's up axis. With size (0, 0) it is an
// infinite half-space (solid below); otherwise a flat rectangle of `size`
// local units in x and z that can be crossed from either side.
class PlaneCollider : public Collider {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) {
        size_ = s;
        shapeChanged();
    }
    WorldShape worldShape() const override;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<PlaneCollider>(*this);
    }

private:
    Vec2 size_{0.0f};
};

}  // namespace mvz
