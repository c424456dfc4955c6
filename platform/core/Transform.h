// Position, rotation and scale of a scene object, relative to its parent,
// plus the parent/child links. Conventions are those of Math.h.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace mvz {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner), changedAt_(++moves_) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    moved();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    moved();
  }
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees);

  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  Vec3 lossyScale() const;
  void setPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  void setForward(Vec3 f);

  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void lookAt(Vec3 target, Vec3 worldUp = {0, 1, 0});
  void lookAt(const Transform& target, Vec3 worldUp = {0, 1, 0});

  Vec3 transformPoint(Vec3 p) const;
  Vec3 inverseTransformPoint(Vec3 p) const;
  Vec3 transformDirection(Vec3 d) const;         // rotation only
  Vec3 inverseTransformDirection(Vec3 d) const;
  Vec3 transformVector(Vec3 v) const;            // rotation and scale
  Vec3 inverseTransformVector(Vec3 v) const;
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;

  // Hierarchy. setParent keeps the world pose unless told otherwise; a parent
  // that is this transform or one of its descendants is refused.
  Transform* parent() const { return parent_; }
  bool setParent(Transform* newParent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return int(children_.size()); }
  Transform* child(int index) const;          // nullptr when out of range
  Transform* firstChild() const { return child(0); }
  Transform* findChild(std::string_view name) const;  // direct children
  Transform* find(std::string_view path) const;       // "A/B/C" below this
  int siblingIndex() const;
  void setSiblingIndex(int index);
  bool isChildOf(const Transform& other) const;  // true for itself too
  const std::vector<Transform*>& children() const { return children_; }

  // Change stamps: world poses read while changeClock() was T are still the
  // same while poseUnchangedSince(T) holds (nothing changed here or above).
  static std::uint64_t changeClock() { return moves_; }
  bool poseUnchangedSince(std::uint64_t at) const { return unchangedSince(at); }

 private:
  friend class Engine;
  friend class GameObject;
  void detachFromParent();
  // A change of this local pose or parent makes the world poses cached here
  // and below stale: each is worked out again, the same way, when next read.
  void moved() { changedAt_ = ++moves_; }
  bool unchangedSince(std::uint64_t at) const {
    for (const Transform* t = this; t; t = t->parent_)
      if (t->changedAt_ > at) return false;
    return true;
  }
  static inline std::uint64_t moves_ = 0;

  GameObject* owner_;
  std::uint64_t changedAt_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  mutable std::uint64_t matrixAt_ = 0, inverseAt_ = 0, rotationAt_ = 0, scaleAt_ = 0;
  mutable Mat4 matrix_{1.0f}, inverse_{1.0f};
  mutable Quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vec3 scale_{1.0f};
};

}  // namespace mvz
