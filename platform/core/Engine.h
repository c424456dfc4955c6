// The engine: one per process, reached through mvz::engine(), with a full
// reset for tests.
//
// THE FRAME ORDER (the only one; every other mention refers to this):
//   1. input snapshot (modules' inputSnapshot);
//   2. start sweep: Start of every component that became enabled and active
//      since the last sweep, in creation order (including ones made by those
//      Starts). No component gets a per-frame, physics or GUI callback first;
//   3. physics steps: a fixed 0.02 s step from an accumulator over scaled
//      time, at most 5 per frame (surplus dropped). Each step: fixedStepBegin,
//      FixedUpdate of components, then physicsStep(dt) (integration, then
//      trigger and contact callbacks). If the time scale becomes 0 inside a
//      step, the frame's remaining steps are skipped and the accumulator is
//      emptied;
//   4. Update;
//   5. due continuations, invokes and delayed destroys, in due-time then
//      creation order; items scheduled in this frame fire in a later one;
//      then interval-timer ticks (IntervalTimer.h), then calls posted from
//      other threads (MainThread.h), in posting order;
//   6. animation advance (scaled frame time);
//   7. LateUpdate;
//   8. exactly one GUI pass: guiBeginPass, then for each component whose
//      class declares OnGUI, in creation order, guiBeginComponent / OnGUI /
//      guiEndComponent, then guiEndPass;
//   9. rendering (3D scene, then the GUI draw list; screenshots here);
//  10. end-of-frame continuation steps, then modules' endOfFrame;
//  11. freeing of destroyed objects;
//  12. a scene load that is due: one requested before this frame's GUI pass;
//      one requested during (or after) a GUI pass waits for the next frame's
//      pass. Every object of the old scene leaves the lookups at once, then
//      all of them get OnDisable, then all OnDestroy (objects in creation
//      order of their roots, each subtree parent first), while persistent
//      objects still exist; then the new scene is built (one batch).
// After slot 12, if quit() was called, OnApplicationQuit runs once.
// Slots 3, 4 and 7 order components by executionOrder(), then creation.
// Slots 3, 4, 7 and 8 call only the components whose class declares that
// callback (Component::declares); the base's no-ops are not called.
//
// LIFECYCLE GUARANTEES
//  - A scene builder or template builder runs as one batch: it sets every
//    reference, then Awake (and OnEnable when enabled) run for the whole
//    batch in creation order, before any Start.
//  - instantiate() returns after the copy's Awake/OnEnable ran. Copies are
//    named "<template name>(Clone)".
//  - Awake may disable the component or deactivate/destroy its object; then
//    OnEnable (and Start) do not run.
//  - destroy() at once removes the object from every lookup, runs OnDisable
//    then OnDestroy of the subtree, stops its continuations and invokes, and
//    empties its handles; memory is freed in slot 11. destroy(obj, delay)
//    counts game time. Destroying what is gone does nothing.
//  - Find by name sees active objects only (findIncludingInactive sees all);
//    multiple matches resolve to the first created. A name with '/' is a
//    path whose first part is a root object.
//
// CHOICES MADE HERE
//  - Awake runs when the object is first active, even for a disabled
//    component; objects built inactive wait until activated.
//  - A physics surplus beyond 5 steps is dropped, so slow frames never spiral.
//  - An invoke fires at most once per frame; a repeat of period 0 fires every
//    frame. Delay 0 means the next frame's slot 5.
//  - A callback that throws is logged; the frame goes on.
//  - reset() also forgets registered scenes and templates; the boot code or
//    test registers them again.
//  - No notification on time-scale changes; the game reads time().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Time.h"

namespace mvz {

class EngineModule;

enum class FrameSlot {
  Idle, Input, Start, Physics, Update, Delays, Animation, LateUpdate, Gui, Render,
  EndOfFrame, Free, SceneLoad
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Frames.
  void runFrame();
  void runFrames(int n);
  void runSeconds(double seconds);  // frames of the fixed frame time
  // dt > 0: every frame lasts dt (headless, scripted input; default 1/60).
  // dt <= 0: frames read the clock, clamped to at most 0.1 s.
  void setFixedFrameTime(double dt);
  double fixedFrameTime() const { return fixedFrameTime_; }
  FrameSlot currentSlot() const { return slot_; }
  bool isInGuiPass() const { return slot_ == FrameSlot::Gui; }

  // Destroys every object without callbacks, clears scenes, templates,
  // delays and time, calls each module's onReset and the ResetRegistry.
  void reset();

  void addModule(EngineModule* m);
  void removeModule(EngineModule* m);

  // Objects.
  GameObject* createObject(std::string name = "GameObject", GameObject* parent = nullptr);
  void destroy(GameObject* obj);
  void destroy(GameObject* obj, float delaySeconds);
  void destroy(Component* c);
  void dontDestroyOnLoad(GameObject* obj);  // applies to the object's root

  GameObject* find(std::string_view nameOrPath) const;  // active only
  GameObject* findIncludingInactive(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;  // active only
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  std::vector<GameObject*> rootObjects() const;  // live roots, creation order
  // Live components in creation order (may contain destroyed entries).
  const std::vector<Component*>& allComponents() const { return components_; }
  // Moves on whenever a component is added or an object's activeInHierarchy
  // changes: while it stands still, a findObjectOfType that found nothing
  // would find nothing again.
  uint64_t findGeneration() const { return findGeneration_; }

  // Templates (resource path -> builder that makes and returns the root).
  using TemplateBuilder = std::function<GameObject*()>;
  void registerTemplate(std::string path, TemplateBuilder builder);
  bool hasTemplate(std::string_view path) const;
  GameObject* instantiate(std::string_view templatePath);
  GameObject* instantiate(std::string_view templatePath, Vec3 position, Quat rotation);
  GameObject* instantiate(GameObject* original);
  GameObject* instantiate(GameObject* original, Vec3 position, Quat rotation);

  // Scenes, built by code.
  using SceneBuilder = std::function<void()>;
  void registerScene(std::string name, int buildIndex, SceneBuilder builder);
  bool loadScene(std::string_view name);  // deferred to slot 12; false if unknown
  bool loadScene(int buildIndex);
  bool isLoading() const { return pendingLoad_ != nullptr; }
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneIndex() const { return activeSceneIndex_; }
  // Loads at once, outside the frame loop (start-up and tests).
  bool loadSceneImmediate(std::string_view name);
  Event<const std::string&> sceneLoaded;  // after a scene was built

  // Runs `fn` as one build batch: Awake/OnEnable of everything it made run
  // when it returns. Scene and template builders already run in one.
  void buildBatch(const std::function<void()>& fn);

  // Application.
  void quit();  // OnApplicationQuit at the end of this frame
  bool quitRequested() const { return quitRequested_; }
  void pause(bool paused);  // OnApplicationPause(paused) at once
  bool paused() const { return paused_; }
  // Interval timers still ticking (IntervalTimer.h); the quit stops them all.
  std::size_t runningTimerCount() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  friend class GameObject;
  friend class Component;
  struct PendingLoad;

  std::unique_ptr<Impl> impl_;
  std::vector<Component*> components_;
  uint64_t findGeneration_ = 0;
  std::unique_ptr<PendingLoad> pendingLoad_;
  std::string activeScene_;
  int activeSceneIndex_ = -1;
  double fixedFrameTime_ = 1.0 / 60.0;
  FrameSlot slot_ = FrameSlot::Idle;
  bool quitRequested_ = false;
  bool paused_ = false;
};

Engine& engine();

// Shorthands for game code.
inline void destroy(GameObject* o) { engine().destroy(o); }
inline void destroy(GameObject* o, float delay) { engine().destroy(o, delay); }
inline void destroy(Component* c) { engine().destroy(c); }

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
  for (Component* c : components_) {
    if (!c || c->isDestroyed()) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (auto* p = dynamic_cast<T*>(c)) return p;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_) {
    if (!c || c->isDestroyed()) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (auto* p = dynamic_cast<T*>(c)) out.push_back(p);
  }
  return out;
}

}  // namespace mvz
