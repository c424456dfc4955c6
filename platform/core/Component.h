// Base of every behaviour attached to a scene object.
//
// Callbacks (all no-ops by default) and their guaranteed order:
//   Awake       once, when the object is first active; for a scene or a copy,
//               after the builder set every reference, and for the whole
//               batch before any Start.
//   OnEnable    each time the component becomes enabled and active.
//   Start       once, in the frame's start sweep, before any other per-frame
//               callback of this component.
//   FixedUpdate, Update, LateUpdate, OnGUI: see Engine.h for the frame order.
//   OnDisable   each time it stops being enabled and active (also at destroy).
//   OnDestroy   once, when destroyed (only if Awake ran).
//   OnApplicationPause(bool), OnApplicationQuit, trigger/collision callbacks.
// Within a slot components run by executionOrder() (lower first), then in
// creation order; the start sweep and the GUI pass use creation order only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/ContactInfo.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

namespace mvz {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;
  Component& operator=(const Component&) = delete;

  // Used when an existing object is copied (Engine::instantiate(GameObject*)).
  // Override as `return std::make_unique<T>(*this);`; the default cannot copy.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool compareTag(std::string_view t) const;
  template <class T>
  T* getComponent() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  // Started, enabled, on an active object and not destroyed: the condition
  // for per-frame, GUI and physics callbacks.
  bool receivesCallbacks() const;

  // The per-frame and GUI callbacks a component's class declares: the
  // engine calls only those (the others are the base's no-ops). Known for
  // components added by type; any other component is called for all four.
  enum Callback : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kOnGUI = 8, kAllCallbacks = 15 };
  bool declares(Callback cb) const { return (callbacks_ & cb) != 0; }

  // Per-class order inside each update slot: lower runs first, ties in
  // creation order. Read once when the component is added.
  virtual int executionOrder() const { return 0; }

  int guiDepth() const { return guiDepth_; }
  void setGuiDepth(int d) { guiDepth_ = d; }

  // Continuations: end when this component is destroyed or its object is
  // deactivated, not when the component is disabled. Starting one on an
  // inactive object is refused (logged).
  void startCoroutine(std::string name, Task task);
  void startCoroutine(Task task) { startCoroutine(std::string(), std::move(task)); }
  void stopCoroutine(std::string_view name);  // every one of that name
  void stopAllCoroutines();
  bool isCoroutineRunning(std::string_view name) const;

  // Invokes by name: survive deactivation and scene loads of a persistent
  // owner, end when it is destroyed, untouched by stopAllCoroutines().
  // Scheduling a name that is pending adds another call; the replace*
  // forms cancel that name first.
  void invoke(std::string name, std::function<void()> fn, float delay);
  void invokeRepeating(std::string name, std::function<void()> fn, float delay, float period);
  void replaceInvoke(std::string name, std::function<void()> fn, float delay);
  void replaceInvokeRepeating(std::string name, std::function<void()> fn, float delay,
                              float period);
  void cancelInvoke(std::string_view name);  // every pending call of that name
  void cancelInvoke();                       // every invoke of this component
  bool isInvoking(std::string_view name) const;
  bool isInvoking() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(const ContactInfo& other) { (void)other; }
  virtual void OnTriggerExit(const ContactInfo& other) { (void)other; }
  virtual void OnCollisionEnter(const ContactInfo& other) { (void)other; }

 protected:
  // Copies the settings (enabled flag, GUI depth), not the attachment.
  Component(const Component& o) : Object(o), enabled_(o.enabled_), guiDepth_(o.guiDepth_) {}

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool pendingAwake_ = false;   // in a build batch that has not ended
  int order_ = 0;
  int guiDepth_ = 0;
  std::uint8_t callbacks_ = kAllCallbacks;
};

namespace detail {

// True unless T inherits Component's own member: an inaccessible or
// ambiguous name counts as declared, so nothing is skipped by mistake.
#define MVZ_DECLARES_CALLBACK(NAME)                                                              \
  template <class T, class = void>                                                               \
  struct Declares##NAME : std::true_type {};                                                     \
  template <class T>                                                                             \
  struct Declares##NAME<T, std::enable_if_t<std::is_same_v<decltype(&T::NAME), void (Component::*)()>>> \
      : std::false_type {};
MVZ_DECLARES_CALLBACK(FixedUpdate)
MVZ_DECLARES_CALLBACK(Update)
MVZ_DECLARES_CALLBACK(LateUpdate)
MVZ_DECLARES_CALLBACK(OnGUI)
#undef MVZ_DECLARES_CALLBACK

template <class T>
std::uint8_t callbacksOf() {
  return static_cast<std::uint8_t>((DeclaresFixedUpdate<T>::value ? Component::kFixedUpdate : 0) |
                                   (DeclaresUpdate<T>::value ? Component::kUpdate : 0) |
                                   (DeclaresLateUpdate<T>::value ? Component::kLateUpdate : 0) |
                                   (DeclaresOnGUI<T>::value ? Component::kOnGUI : 0));
}

}  // namespace detail

}  // namespace mvz

#include "platform/core/GameObject.h"

template <class T>
T* mvz::Component::getComponent() const {
  return owner_ ? owner_->getComponent<T>() : nullptr;
}
