/*
 * Stores only local pose values and derives world ones from the parent chain when they are read. A
 * setter stamps this transform through moved(); a reader reuses its cached matrix, rotation or
 * scale while no stamp here or above is newer than the cache. Children therefore need no notice of
 * a parent's change. World setters convert into the parent's space first, and setParent() rewires
 * the links before it restores the world pose.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineImpl.h"

namespace mvz {

void Transform::setLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  moved();
}
Vec3 Transform::localEulerAngles() const { return math::eulerAngles(localRotation_); }
void Transform::setLocalEulerAngles(Vec3 d) {
  localRotation_ = math::euler(d);
  moved();
}

Mat4 Transform::localToWorldMatrix() const {
  // The caches start at stamp 0 and the constructor's stamp is at least 1, so the first read
  // always computes.
  if (unchangedSince(matrixAt_)) return matrix_;
  Mat4 local = math::trs(localPosition_, localRotation_, localScale_);
  matrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
  matrixAt_ = moves_;
  return matrix_;
}
Mat4 Transform::worldToLocalMatrix() const {
  if (unchangedSince(inverseAt_)) return inverse_;
  inverse_ = glm::inverse(localToWorldMatrix());
  inverseAt_ = moves_;
  return inverse_;
}

Vec3 Transform::position() const {
  return parent_ ? math::transformPoint(parent_->localToWorldMatrix(), localPosition_)
                 : localPosition_;
}
void Transform::setPosition(Vec3 p) {
  // Only the parent's matrix is involved, since a local position is measured in the parent's
  // space; this object's own rotation and scale play no part.
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  moved();
}
Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (unchangedSince(rotationAt_)) return rotation_;
  rotation_ = parent_->rotation() * localRotation_;
  rotationAt_ = moves_;
  return rotation_;
}
void Transform::setRotation(Quat q) {
  q = glm::normalize(q);
  // From world = parent * local follows local = inverse(parent) * world.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
  moved();
}
Vec3 Transform::eulerAngles() const { return math::eulerAngles(rotation()); }
void Transform::setEulerAngles(Vec3 d) { setRotation(math::euler(d)); }
Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  if (unchangedSince(scaleAt_)) return scale_;
  // A product per axis, which takes no account of rotations between the levels.
  scale_ = parent_->lossyScale() * localScale_;
  scaleAt_ = moves_;
  return scale_;
}
void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
void Transform::setForward(Vec3 f) { setRotation(math::lookRotation(f, Vec3(0, 1, 0))); }

void Transform::translate(Vec3 d, Space space) {
  // A Self move is turned by the rotation but not scaled, so its world length is that of d.
  setPosition(position() + (space == Space::Self ? transformDirection(d) : d));
}
void Transform::rotate(Vec3 e, Space space) {
  Quat q = math::euler(e);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the World branch multiplies on
    // the left to turn about the world's.
    localRotation_ = glm::normalize(localRotation_ * q);
    moved();
  } else {
    setRotation(q * rotation());
  }
}
void Transform::rotate(Vec3 axis, float degrees, Space space) {
  Quat q = math::angleAxis(degrees, axis);
  if (space == Space::Self) {
    localRotation_ = glm::normalize(localRotation_ * q);
    moved();
  } else {
    setRotation(q * rotation());
  }
}
void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = math::angleAxis(degrees, axis);
  // Swings the offset from the point, then turns the object by the same angle, so it keeps the
  // same side towards the point.
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}
void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 d = target - position();
  // A target at this very position gives no direction, so the rotation is left as it was.
  if (glm::length(d) < 1e-6f) return;
  setRotation(math::lookRotation(d, worldUp));
}
void Transform::lookAt(const Transform& t, Vec3 worldUp) { lookAt(t.position(), worldUp); }

Vec3 Transform::transformPoint(Vec3 p) const {
  return math::transformPoint(localToWorldMatrix(), p);
}
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
  return math::transformPoint(worldToLocalMatrix(), p);
}
Vec3 Transform::transformDirection(Vec3 d) const { return rotation() * d; }
Vec3 Transform::inverseTransformDirection(Vec3 d) const {
  return glm::inverse(rotation()) * d;
}
Vec3 Transform::transformVector(Vec3 v) const {
  return math::transformVector(localToWorldMatrix(), v);
}
Vec3 Transform::inverseTransformVector(Vec3 v) const {
  return math::transformVector(worldToLocalMatrix(), v);
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  parent_ = nullptr;
  moved();
}

bool Transform::setParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return true;
  // Walking up from the new parent finds this transform if it is an ancestor; linking them would
  // close a loop and the parent walks would never end.
  if (p && p->isChildOf(*this)) return false;
  if (p && p->gameObject().isDestroyed()) return false;
  // The world pose must be read before the links change, as afterwards it would be computed
  // through the new parent.
  Vec3 pos = position(), scale = lossyScale();
  Quat rot = rotation();
  detachFromParent();
  parent_ = p;
  // Stamped again after the new link is set, so that a pose cached under the old parent is not
  // reused.
  moved();
  if (p) p->children_.push_back(this);
  if (worldPositionStays) {
    setPosition(pos);
    setRotation(rot);
    Vec3 ps = p ? p->lossyScale() : Vec3(1.0f);
    // A world scale of 6 under a parent scale of 2 becomes 3 locally; on an axis where the
    // parent's scale is 0, the world value is kept instead of dividing.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    moved();
  }
  engine().impl().hierarchyChanged(gameObject());
  return true;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[size_t(index)];
}

Transform* Transform::findChild(std::string_view name) const {
  for (Transform* c : children_)
    if (c->gameObject().name() == name) return c;
  return nullptr;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Empty parts are skipped, so "A//B" finds the same object as "A/B". A part without a match
    // makes t null and ends the loop.
    if (!part.empty()) t = t->findChild(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // A path with no names in it, such as "" or "/", never leaves this transform and counts as not
  // found.
  return const_cast<Transform*>(t == this ? nullptr : t);
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& v = parent_->children_;
  return int(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  // Clamped after the removal, so the index refers to the list without this child: in A, B, C,
  // moving A to 2 gives B, C, A, and so does any larger index.
  index = std::clamp(index, 0, int(v.size()));
  v.insert(v.begin() + index, this);
}

}  // namespace mvz
