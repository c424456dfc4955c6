// A scene object: name, tag, layer, active flag, transform (with parent and
// children) and its components. Created through Engine::createObject or a
// scene/template builder; destroyed through Engine::destroy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace mvz {

class Component;
namespace detail {
template <class T>
std::uint8_t callbacksOf();  // Component.h
}

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }  // "Untagged" by default
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // clamped to 0..31

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;
  void setParent(GameObject* p, bool worldPositionStays = true);
  int childCount() const { return transform_.childCount(); }
  GameObject* child(int index) const;
  GameObject* firstChild() const { return child(0); }
  GameObject* findChild(std::string_view name) const;  // direct child, any state
  GameObject* find(std::string_view path) const;       // "A/B/C" below this

  // Adds a component; outside a builder its Awake/OnEnable run before this
  // returns, inside one they run when the builder's batch ends.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    setCallbacks(raw, detail::callbacksOf<T>());
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  bool hasComponent() const { return getComponent<T>() != nullptr; }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }
  // This object first, then its children depth-first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool persistent() const { return persistent_; }  // survives scene loads
  const std::string& templatePath() const { return templatePath_; }

 private:
  friend class Engine;
  void attach(std::unique_ptr<Component> c);
  // Here, not in the template: Component is only declared in this header.
  static void setCallbacks(Component* c, std::uint8_t callbacks);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool registered_ = false;
  std::string templatePath_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* p = getComponent<T>()) return p;
  for (int i = 0; i < childCount(); ++i)
    if (auto* p = child(i)->getComponentInChildren<T>(includeInactive)) return p;
  return nullptr;
}

}  // namespace mvz
