#pragma once
#include <string>

#include "platform/core/Math.h"

namespace mvz {

class Collider;
class GameObject;

// The first hit of a ray cast.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    std::string tag;
    std::string name;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace mvz
