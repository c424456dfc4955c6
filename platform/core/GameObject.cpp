/*
 * Implements the parts of a scene object that need the full Component and Engine types. Parent and
 * child queries go through the Transform, which holds the hierarchy, and turn its result back into
 * an object or null. Activation and new components are passed on to the engine only while the
 * object is registered and not destroyed; before that, changes stay local.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineImpl.h"

namespace mvz {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children and parent are engine-owned; only unlink what still points here.
  for (Transform* c : transform_.children_) {
    c->parent_ = nullptr;
    c->moved();
  }
  transform_.detachFromParent();
}

void GameObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  // An unregistered object works out its own flag from its parent and leaves its children's flags
  // as they are.
  if (registered_ && !isDestroyed())
    engine().impl().hierarchyChanged(*this);
  else
    activeInHierarchy_ = on && (!parent() || parent()->activeInHierarchy());
  ++engine().findGeneration_;
}

GameObject* GameObject::parent() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::setParent(GameObject* p, bool worldPositionStays) {
  transform_.setParent(p ? &p->transform() : nullptr, worldPositionStays);
}

GameObject* GameObject::child(int index) const {
  Transform* t = transform_.child(index);
  return t ? &t->gameObject() : nullptr;
}

GameObject* GameObject::findChild(std::string_view name) const {
  Transform* t = transform_.findChild(name);
  return t ? &t->gameObject() : nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->gameObject() : nullptr;
}

void GameObject::setCallbacks(Component* c, std::uint8_t callbacks) { c->callbacks_ = callbacks; }

void GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  // Owner and order must be set before registerComponent(), which can lead to Awake running. The
  // order is read once here, so a later change in executionOrder() does not reach order_.
  raw->order_ = raw->executionOrder();
  components_.push_back(std::move(c));
  if (registered_ && !isDestroyed()) engine().impl().registerComponent(raw);
}

}  // namespace mvz
