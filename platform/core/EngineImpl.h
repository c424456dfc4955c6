// Engine internals shared by the core's .cpp files. Not for game code.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace mvz {

namespace detail {
// Impl::coroutines holds these through unique_ptr, so the raw pointers passed to resume() and
// stop() stay valid when that vector grows.
struct CoroutineState {
  Component* owner = nullptr;
  std::string name;
  Task::Handle root;
  std::coroutine_handle<> top;
  WaitKind wait = WaitKind::None;
  Time::Ticks due = 0;
  std::int64_t frame = 0;
  std::uint64_t seq = 0;
  std::function<bool()> pred;
  bool running = false, stopped = false, done = false, dead = false;
};

// Shared by the IntervalTimer and Impl::timers, so the record lasts until both have let go of it.
struct TimerRecord {
  Time::Ticks interval = 0, next = 0;
  std::function<void()> tick;
  std::int64_t frame = 0;
  bool live = true;
};

// Error lines of the engine (missing scene/template, misuse).
void coreLog(const std::string& line);
}  // namespace detail

struct Engine::PendingLoad {
  size_t scene = 0;
  int requiredGuiPasses = 0;
};

// Engine holds this through a unique_ptr, so ~Engine has to be defined where this type is
// complete. Members are destroyed in reverse order of declaration: functions and coroutine states
// still held go before the objects and components they may point to.
struct Engine::Impl {
  explicit Impl(Engine& e) : engine(e) {}
  Engine& engine;

  struct Invoke {
    Component* owner = nullptr;
    std::string name;
    std::function<void()> fn;
    Time::Ticks due = 0, period = 0;
    // repeating is separate from period because a period of 0 is a valid repeat.
    bool repeating = false, cancelled = false;
    std::int64_t frame = 0;
    std::uint64_t seq = 0;
  };
  struct DelayedDestroy {
    // Weak, since the object may be destroyed by other means before the delay runs out; the handle
    // then reads as null instead of dangling.
    Handle<GameObject> object;
    Time::Ticks due = 0;
    std::int64_t frame = 0;
    std::uint64_t seq = 0;
    bool done = false;
  };
  struct Scene {
    std::string name;
    int index;
    SceneBuilder builder;
  };

  std::vector<std::unique_ptr<GameObject>> objects;     // creation order
  std::vector<std::unique_ptr<Component>> graveyard;    // destroyed, awaiting slot 11
  std::vector<Component*> ordered;                      // by executionOrder, creation
  bool orderedDirty = false;
  // `ordered` cut to the components declaring each slot's callback, and the
  // creation order cut to those declaring OnGUI: rebuilt when they change.
  std::vector<Component*> fixedUpdates, updates, lateUpdates, guis;
  bool slotsDirty = true, guisDirty = true;
  std::vector<Component*> startQueue;
  // One list per open batch, because batches can nest: a scene builder may call instantiate(),
  // whose template builder runs in a batch of its own.
  std::vector<std::vector<Component*>> batches;
  std::vector<EngineModule*> modules;
  std::vector<std::unique_ptr<detail::CoroutineState>> coroutines;
  std::vector<std::unique_ptr<Invoke>> invokes;
  std::vector<DelayedDestroy> delayedDestroys;
  std::vector<std::shared_ptr<detail::TimerRecord>> timers;
  std::mutex postedMutex;                                // guards `posted`
  std::vector<std::function<void()>> posted;             // from any thread
  // std::less<> lets a lookup take a string_view without building a std::string.
  std::map<std::string, TemplateBuilder, std::less<>> templates;
  std::vector<Scene> scenes;
  // Breaks ties between items due at the same tick: of two such items, seq 7 runs before seq 8.
  std::uint64_t nextSeq = 1;
  // Scaled time not yet used up by physics steps. A frame of 0.05 s on an empty accumulator runs
  // two 0.02 s steps and carries 0.01 s over.
  Time::Ticks accumulator = 0;
  int guiPassesDone = 0;
  bool inFrame = false;
  bool anyDestroyed = false;
  bool quitDelivered = false, quitPending = false;
  std::int64_t fixedFrameIndex = 0;
  Time::Ticks lastClock = -1;

  // Lifecycle.
  void registerObject(std::unique_ptr<GameObject> o);
  void registerComponent(Component* c);
  void awaken(Component* c);
  void enable(Component* c);
  void disable(Component* c);
  // For a registered object, setActive() stores only activeSelf_ and relies on this call to bring
  // activeInHierarchy up to date.
  void hierarchyChanged(GameObject& root);
  void destroyTrees(const std::vector<GameObject*>& roots);
  void destroyComponent(Component* c);
  void freeDestroyed();
  void endBatch();

  // Delays.
  std::int64_t scheduleFrame() const;
  void resume(detail::CoroutineState* st);
  void stop(detail::CoroutineState* st);
  void stopCoroutinesOf(Component* c, const std::string_view* name);
  void addInvoke(Component* owner, std::string name, std::function<void()> fn, float delay,
                 bool repeating, float period);
  void cancelInvokesOf(Component* c, const std::string_view* name);
  void runDueItems();
  void runEndOfFrame();
  void runTimers();
  int runPosted();

  // Frame helpers.
  void rebuildOrder();
  const std::vector<Component*>& slotList(Component::Callback cb);
  const std::vector<Component*>& guiList();
  template <class F>
  void forOrdered(Component::Callback cb, F&& f);
  void applyLoad(size_t scene);
  void deliverQuit();
  GameObject* copyTree(GameObject* original, GameObject* parent, bool& complete);
};

}  // namespace mvz
