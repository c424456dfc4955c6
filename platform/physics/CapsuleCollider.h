#pragma once
#include "platform/physics/Collider.h"

namespace mvz {

// A capsule of total `height` (end cap to end cap) and `radius` along the
// local axis `direction` (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        shapeChanged();
    }
    float height() const { return height_; }
    void setHeight(float h) {
        height_ = h;
        shapeChanged();
    }
    int direction() const { return direction_; }
    void setDirection(int axis) {
        direction_ = axis < 0 || axis > 2 ? 1 : axis;
        shapeChanged();
    }
    WorldShape worldShape() const override;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<CapsuleCollider>(*this);
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace mvz
