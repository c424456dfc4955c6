#pragma once
#include "platform/core/Math.h"

namespace mvz {

// A half-line: origin plus a unit direction.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace mvz
