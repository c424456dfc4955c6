// What a trigger or collision callback learns about the other collider.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace mvz {

class GameObject;
class Component;

struct ContactInfo {
  std::string otherTag;                 // tag of the other collider's object
  std::string otherName;                // name of the other collider's object
  GameObject* otherObject = nullptr;    // valid for the callback's duration
  Component* otherCollider = nullptr;   // the other collider component, if any
  Vec3 point{0.0f};                     // contact point (world), when known
  Vec3 normal{0.0f};
  Vec3 relativeVelocity{0.0f};
};

}  // namespace mvz
