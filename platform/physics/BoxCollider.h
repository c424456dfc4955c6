#pragma once
#include "platform/physics/Collider.h"

namespace mvz {

// An oriented box of `size` (local units) around `center`.
class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 s) {
        size_ = s;
        shapeChanged();
    }
    WorldShape worldShape() const override;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<BoxCollider>(*this);
    }

private:
    Vec3 size_{1.0f};
};

}  // namespace mvz
