#pragma once
#include "platform/physics/Collider.h"

namespace mvz {

// A sphere of `radius` (scaled by the largest axis scale) around `center`.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        shapeChanged();
    }
    WorldShape worldShape() const override;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<SphereCollider>(*this);
    }

private:
    float radius_ = 0.5f;
};

}  // namespace mvz
