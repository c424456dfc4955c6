/*
 * Drives the game loop: runFrame() walks a fixed series of slots, from input to a due scene load,
 * calling modules and component callbacks in each. New components are woken at once or, while a
 * batch is open, when its builder ends. Destruction marks, unlinks and notifies first; the memory
 * goes later, in freeDestroyed(), so raw pointers held by running loops stay usable. Continuation
 * waits, invokes and delayed destroys take numbers from one counter, nextSeq, and a frame stamp,
 * which lets runDueItems() merge them into one order. The posted-call queue is guarded by a mutex;
 * the other state is used without a lock.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeinfo>

#include "platform/core/EngineImpl.h"
#include "platform/core/EngineModule.h"
#include "platform/core/IntervalTimer.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/ResetRegistry.h"

namespace mvz {

namespace detail {
std::uint64_t& objectSerialCounter();

void coreLog(const std::string& line) { logError(line); }

// Records what the coroutine waits for; nothing is resumed here. Each wait takes a fresh seq, so
// an entry that runDueItems() collected for an earlier wait of the same coroutine no longer
// matches and is skipped.
void scheduleWait(CoroutineState* st, WaitKind kind, double seconds,
                  std::function<bool()> pred) {
  auto& impl = engine().impl();
  st->wait = kind;
  // For kinds other than Seconds, due is just the moment of registration and serves as a sort key.
  // waitSeconds(0) is also due at once, but the frame stamp below holds it back until the next
  // frame.
  st->due = time().gameTicks() + (kind == WaitKind::Seconds ? Time::toTicks(seconds) : 0);
  st->frame = impl.scheduleFrame();
  st->seq = impl.nextSeq++;
  st->pred = std::move(pred);
}

// top is the innermost coroutine of the chain. resume() continues there and not at the root, so it
// must follow each step into and out of a sub-task.
void setTop(CoroutineState* st, std::coroutine_handle<> h) {
  if (st) st->top = h;
}

// A finished sub-step makes its parent the new top and transfers straight into it. Only a root,
// which has no continuation, sets done. The no-op handle returns control to Impl::resume(), which
// then destroys the root.
std::coroutine_handle<> onFinal(CoroutineState* st, std::coroutine_handle<> continuation) {
  if (!st) return continuation ? continuation : std::noop_coroutine();
  if (st->stopped) return std::noop_coroutine();
  if (continuation) {
    st->top = continuation;
    return continuation;
  }
  st->done = true;
  return std::noop_coroutine();
}

// Setting stopped makes the onFinal() call that follows return the no-op handle, so an exception
// in a sub-step ends the whole chain; the awaiting parent is not continued.
void reportException(CoroutineState* st) {
  coreLog("Continuation '" + (st ? st->name : std::string()) + "' ended by an exception");
  if (st) st->stopped = true;
}
}  // namespace detail

namespace {
// Modules may register while the engine walks the list: index, don't iterate.
template <class F>
void forEachModule(const std::vector<EngineModule*>& modules, F&& f) {
  // The size is read again on each pass, so a module added by f is visited in the same walk.
  for (size_t i = 0; i < modules.size(); ++i) f(modules[i]);
}

// A callback that throws is logged and the frame goes on.
template <class F>
void guarded(const char* what, const Component* c, F&& f) {
  // c may be null, as for builders, timers and posted calls. After the call returns, c may have
  // been destroyed by its own callback, so callers test its flags again before going on.
  try {
    f();
  } catch (const std::exception& e) {
    detail::coreLog(std::string("Exception in ") + what + " of '" + (c ? c->name() : "") +
                    "': " + e.what());
  } catch (...) {
    detail::coreLog(std::string("Exception in ") + what + " of '" + (c ? c->name() : "") + "'");
  }
}
}  // namespace

Engine& engine() {
  static Engine e;
  return e;
}

Engine::Engine() : impl_(std::make_unique<Impl>(*this)) {}

// Destroying the root is enough: a sub-task is held by a Task inside its parent's frame and goes
// with that frame.
Engine::~Engine() {
  // Process exit: drop coroutine frames before the objects they refer to.
  for (auto& st : impl_->coroutines)
    if (st->root) st->root.destroy();
  impl_->coroutines.clear();
}

// ---------------------------------------------------------------- lifecycle

void Engine::Impl::registerObject(std::unique_ptr<GameObject> o) {
  // destroyTrees() and destroyComponent() ignore objects without this flag, so they act only on
  // objects the engine's list owns.
  o->registered_ = true;
  objects.push_back(std::move(o));
}

// Appends to the creation-order list and marks the derived lists stale. With a batch open, Awake
// waits for the end of the innermost batch, so it sees the finished tree instead of a half-built
// one.
void Engine::Impl::registerComponent(Component* c) {
  engine.components_.push_back(c);
  ++engine.findGeneration_;
  orderedDirty = true;
  guisDirty = true;
  if (!batches.empty()) {
    c->pendingAwake_ = true;
    batches.back().push_back(c);
  } else
    awaken(c);
}

// Awake runs once per component. On an inactive object this returns with awoken_ still false, and
// hierarchyChanged() tries again when the object becomes active.
void Engine::Impl::awaken(Component* c) {
  if (c->awoken_ || c->isDestroyed() || !c->owner_->activeInHierarchy()) return;
  // Set before the call, so an Awake that switches its own object off and on does not wake the
  // component a second time.
  c->awoken_ = true;
  guarded("Awake", c, [c] { c->Awake(); });
  // Tested afresh because Awake may have destroyed, disabled or deactivated the component.
  if (!c->isDestroyed() && c->enabled_ && c->owner_->activeInHierarchy()) enable(c);
}

// enabledCalled_ pairs each OnEnable with one OnDisable. The first enabling also queues Start;
// startQueued_ keeps a component that is toggled before the start sweep from being queued twice.
void Engine::Impl::enable(Component* c) {
  if (c->enabledCalled_ || c->isDestroyed()) return;
  c->enabledCalled_ = true;
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    startQueue.push_back(c);
  }
  guarded("OnEnable", c, [c] { c->OnEnable(); });
}

// Does nothing unless OnEnable was called before, so a component that never woke gets no
// OnDisable.
void Engine::Impl::disable(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  guarded("OnDisable", c, [c] { c->OnDisable(); });
}

namespace {
// Lists a parent before its children. hierarchyChanged() depends on this, as it works out a
// child's state from the parent's already updated one.
void collectTree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (int i = 0; i < o->childCount(); ++i) collectTree(o->child(i), out);
}
// Takes a snapshot, because callbacks run by the callers may add components to the object or
// remove them during the loop.
std::vector<Component*> componentsOf(GameObject* o) {
  std::vector<Component*> v;
  v.reserve(o->components().size());
  for (auto& c : o->components()) v.push_back(c.get());
  return v;
}
}  // namespace

void Engine::Impl::hierarchyChanged(GameObject& root) {
  std::vector<GameObject*> tree;
  collectTree(&root, tree);
  for (GameObject* o : tree) {
    if (o->isDestroyed()) continue;
    GameObject* p = o->parent();
    // An object is active only if it and its whole parent chain are. With the parent off, a child
    // whose own flag is on still yields false; when the parent comes on, the child follows in the
    // same pass.
    bool now = o->activeSelf() && (!p || p->activeInHierarchy());
    if (now == o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = now;
    ++engine.findGeneration_;
    for (Component* c : componentsOf(o)) {
      if (c->isDestroyed()) continue;
      if (!now) {
        // Deactivation stops continuations for good, before OnDisable. Invokes are not cancelled
        // here, and runDueItems() does not check for an active owner, so they still fire on an
        // inactive object.
        stopCoroutinesOf(c, nullptr);
        disable(c);
      } else if (!c->awoken_) {
        // A component still waiting in a batch is left to endBatch(); waking it here would run
        // Awake before the builder is done.
        if (!c->pendingAwake_) awaken(c);
      } else if (c->enabled_) {
        enable(c);
      }
    }
  }
}

// The batch is popped before any Awake runs, so components created by an Awake wake at once or
// join the outer batch. All pendingAwake_ flags are cleared first, which lets one Awake activate,
// and so wake, a later member; awoken_ prevents a second call.
void Engine::Impl::endBatch() {
  std::vector<Component*> batch = std::move(batches.back());
  batches.pop_back();
  for (Component* c : batch) c->pendingAwake_ = false;
  for (Component* c : batch) awaken(c);
}

// A builder that throws is caught, so endBatch() still runs: the batch stack stays balanced and
// whatever was built so far is woken.
void Engine::buildBatch(const std::function<void()>& fn) {
  impl_->batches.emplace_back();
  if (fn) guarded("a builder", nullptr, fn);
  impl_->endBatch();
}

// Works in phases over the whole tree: mark, detach, stop delayed work, OnDisable, OnDestroy,
// release handles. Each phase ends before the next starts, so no OnDestroy runs until every
// OnDisable has. Roots must not contain one another, or a shared subtree would be collected twice.
// Nothing is freed here.
void Engine::Impl::destroyTrees(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> all;
  for (GameObject* r : roots)
    if (r && !r->isDestroyed() && r->registered_) collectTree(r, all);
  if (all.empty()) return;
  anyDestroyed = true;
  std::vector<Component*> comps;
  for (GameObject* o : all) {
    // Marking comes before any callback, so a destroy() made from OnDisable or OnDestroy on the
    // same tree finds it already destroyed and returns.
    o->markDestroyed();
    for (Component* c : componentsOf(o))
      if (!c->isDestroyed()) comps.push_back(c);
  }
  for (Component* c : comps) c->markDestroyed();
  // Only the roots are unlinked, so that a surviving parent keeps no pointer to a dead child.
  // Links inside the tree remain until its objects are freed together.
  for (GameObject* r : roots)
    if (r) r->transform().detachFromParent();
  for (Component* c : comps) {
    stopCoroutinesOf(c, nullptr);
    cancelInvokesOf(c, nullptr);
  }
  for (Component* c : comps) disable(c);
  for (Component* c : comps)
    if (c->awoken_) guarded("OnDestroy", c, [c] { c->OnDestroy(); });
  for (Component* c : comps) c->releaseHandles();
  for (GameObject* o : all) o->releaseHandles();
}

// Same order of steps as destroyTrees(), for one component whose object lives on. Null, already
// destroyed and unregistered components are ignored.
void Engine::Impl::destroyComponent(Component* c) {
  if (!c || c->isDestroyed() || !c->owner_ || !c->owner_->registered_) return;
  anyDestroyed = true;
  c->markDestroyed();
  stopCoroutinesOf(c, nullptr);
  cancelInvokesOf(c, nullptr);
  disable(c);
  if (c->awoken_) guarded("OnDestroy", c, [c] { c->OnDestroy(); });
  c->releaseHandles();
  auto& v = c->owner_->components_;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->get() == c) {
      // Ownership moves to the graveyard instead of ending here: the component may be running the
      // very callback that destroyed it, and the engine's lists still hold its raw pointer until
      // freeDestroyed().
      graveyard.push_back(std::move(*it));
      v.erase(it);
      break;
    }
}

// The one place, apart from reset(), where destroyed objects give back their memory. It must run
// only when no component callback is on the stack, which is why it is called from the Free slot
// and, under conditions, from applyLoad().
void Engine::Impl::freeDestroyed() {
  // Coroutine and invoke records of stopped items go regardless.
  std::erase_if(coroutines, [](auto& st) { return st->dead; });
  std::erase_if(invokes, [](auto& i) { return i->cancelled; });
  std::erase_if(delayedDestroys, [](auto& d) { return d.done || !d.object; });
  std::erase_if(timers, [](auto& t) { return !t->live; });
  if (!anyDestroyed) return;
  anyDestroyed = false;
  auto dead = [](Component* c) { return c->isDestroyed(); };
  // The raw-pointer lists are pruned before the owners are freed, because the test reads each
  // component's destroyed flag and needs its memory intact.
  std::erase_if(engine.components_, dead);
  std::erase_if(ordered, dead);
  // The slot and GUI lists also hold raw pointers; marking them stale makes the next slotList() or
  // guiList() refill them from the pruned lists.
  slotsDirty = guisDirty = true;
  std::erase_if(startQueue, dead);
  graveyard.clear();
  std::erase_if(objects, [](auto& o) { return o->isDestroyed(); });
}

// A null or destroyed parent gives a root object.
GameObject* Engine::createObject(std::string name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = o.get();
  impl_->registerObject(std::move(o));
  if (parent && !parent->isDestroyed()) raw->transform().setParent(&parent->transform(), false);
  return raw;
}

void Engine::destroy(GameObject* obj) { impl_->destroyTrees({obj}); }

void Engine::destroy(Component* c) { impl_->destroyComponent(c); }

void Engine::destroy(GameObject* obj, float delaySeconds) {
  if (!obj || obj->isDestroyed()) return;
  // The negated comparison sends NaN, as well as zero and negative delays, to immediate
  // destruction.
  if (!(delaySeconds > 0.0f)) {
    destroy(obj);
    return;
  }
  Impl::DelayedDestroy d;
  d.object = obj;
  d.due = time().gameTicks() + Time::toTicks(delaySeconds);
  d.frame = impl_->scheduleFrame();
  d.seq = impl_->nextSeq++;
  impl_->delayedDestroys.push_back(std::move(d));
}

// The flag goes on the root of the tree, since applyLoad() examines roots only and destroys or
// keeps each tree whole.
void Engine::dontDestroyOnLoad(GameObject* obj) {
  if (!obj || obj->isDestroyed()) return;
  obj->transform().root().gameObject().persistent_ = true;
}

// ------------------------------------------------------------------ lookups

namespace {
// Splits at the first slash: for "Hud/Panel/Label" the root must be named "Hud" and the search
// goes on below it with "Panel/Label". Without a slash, substr(0, npos) is the whole path and the
// root itself is the hit.
bool matchesPathFromRoot(std::string_view path, GameObject* root, GameObject** out) {
  size_t slash = path.find('/');
  if (root->name() != path.substr(0, slash)) return false;
  if (slash == std::string_view::npos) {
    *out = root;
    return true;
  }
  *out = root->find(path.substr(slash + 1));
  return *out != nullptr;
}
}  // namespace

// Scans in creation order and returns the first acceptable hit. A match that fails the active test
// does not end the search, so a later object or root of the same name can still be found. An empty
// name finds nothing.
static GameObject* findImpl(const std::vector<std::unique_ptr<GameObject>>& objects,
                            std::string_view name, bool activeOnly) {
  if (name.empty()) return nullptr;
  if (name.front() == '/') name.remove_prefix(1);
  bool isPath = name.find('/') != std::string_view::npos;
  for (auto& o : objects) {
    if (o->isDestroyed()) continue;
    GameObject* hit = nullptr;
    if (isPath) {
      if (o->parent() || !matchesPathFromRoot(name, o.get(), &hit)) continue;
    } else {
      if (o->name() != name) continue;
      hit = o.get();
    }
    if (hit && !hit->isDestroyed() && (!activeOnly || hit->activeInHierarchy())) return hit;
  }
  return nullptr;
}

GameObject* Engine::find(std::string_view name) const {
  return findImpl(impl_->objects, name, true);
}

GameObject* Engine::findIncludingInactive(std::string_view name) const {
  return findImpl(impl_->objects, name, false);
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  for (auto& o : impl_->objects)
    if (!o->isDestroyed() && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : impl_->objects)
    if (!o->isDestroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Engine::rootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : impl_->objects)
    if (!o->isDestroyed() && !o->parent()) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- templates

void Engine::registerTemplate(std::string path, TemplateBuilder builder) {
  // Registering a path again replaces its builder.
  impl_->templates[std::move(path)] = std::move(builder);
}

bool Engine::hasTemplate(std::string_view path) const {
  return impl_->templates.find(path) != impl_->templates.end();
}

GameObject* Engine::instantiate(std::string_view path) {
  return instantiate(path, Vec3(0.0f), math::identity());
}

// The name, path and placement are set inside the batch, so they are in place before any Awake of
// the new tree runs.
GameObject* Engine::instantiate(std::string_view path, Vec3 position, Quat rotation) {
  auto it = impl_->templates.find(path);
  if (it == impl_->templates.end() || !it->second) {
    detail::coreLog("Template not found: " + std::string(path));
    return nullptr;
  }
  // Keeps the part after the last slash: "fx/Spark" gives "Spark", and the object is named
  // "Spark(Clone)". A path without a slash is used whole.
  std::string base(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
  TemplateBuilder builder = it->second;  // the builder may register templates
  GameObject* root = nullptr;
  buildBatch([&] {
    root = builder();
    if (!root) return;
    root->setName(base + "(Clone)");
    root->templatePath_ = std::string(path);
    // The given position is added to the one the builder set: a template built at (0, 1, 0) and
    // placed at (2, 0, 0) ends at (2, 1, 0). The copying overload below sets an absolute position
    // instead.
    root->transform().setPosition(root->transform().position() + position);
    root->transform().setRotation(rotation * root->transform().rotation());
  });
  if (!root) detail::coreLog("Template built nothing: " + std::string(path));
  // An Awake run at the end of the batch may have destroyed the new root; callers then get null.
  return root && !root->isDestroyed() ? root : nullptr;
}

// Copies parent first, then components, then children. A component whose clone() gives null is
// left out and clears complete, while the rest is still copied; the caller decides what to do with
// a partial copy.
GameObject* Engine::Impl::copyTree(GameObject* original, GameObject* parent, bool& complete) {
  GameObject* copy = engine.createObject(original->name(), nullptr);
  copy->setTag(original->tag());
  copy->setLayer(original->layer());
  copy->templatePath_ = original->templatePath_;
  if (parent) copy->transform().setParent(&parent->transform(), false);
  // The local transform is written after setParent(), so the copy ends with the original's local
  // values whatever the parenting did to them.
  copy->transform().setLocalPosition(original->transform().localPosition());
  copy->transform().setLocalRotation(original->transform().localRotation());
  copy->transform().setLocalScale(original->transform().localScale());
  copy->setActive(original->activeSelf());
  for (Component* c : componentsOf(original)) {
    if (c->isDestroyed()) continue;
    std::unique_ptr<Component> dup = c->clone();
    if (!dup) {
      complete = false;
      continue;
    }
    // A clone() inherited from a base class may return a base object. It keeps its own callbacks_,
    // since the original's set may name callbacks that only the derived type has.
    if (typeid(*dup) == typeid(*c)) dup->callbacks_ = c->callbacks_;
    copy->attach(std::move(dup));
  }
  for (int i = 0; i < original->childCount(); ++i)
    copyTree(original->child(i), copy, complete);
  return copy;
}

GameObject* Engine::instantiate(GameObject* original) {
  if (!original || original->isDestroyed()) return nullptr;
  return instantiate(original, original->transform().position(),
                     original->transform().rotation());
}

GameObject* Engine::instantiate(GameObject* original, Vec3 position, Quat rotation) {
  if (!original || original->isDestroyed()) return nullptr;
  // Suffixes add up: copying "Orb(Clone)" gives "Orb(Clone)(Clone)".
  std::string name = original->name() + "(Clone)";
  GameObject* root = nullptr;
  bool complete = true;
  buildBatch([&] {
    root = impl_->copyTree(original, nullptr, complete);
    // The partial copy is destroyed while the batch is still open, so its components get neither
    // Awake nor OnDestroy. The rebuilt tree starts from the template's state and does not carry
    // over what the original changed at run time.
    if (!complete && hasTemplate(original->templatePath_)) {
      // Components that cannot copy themselves: rebuild from the template.
      impl_->destroyTrees({root});
      root = impl_->templates[original->templatePath_]();
      if (root) root->templatePath_ = original->templatePath_;
    } else if (!complete) {
      detail::coreLog("Copy of '" + original->name() + "' lacks components that cannot be copied");
    }
    if (!root) return;
    root->setName(name);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
  });
  return root && !root->isDestroyed() ? root : nullptr;
}

// ------------------------------------------------------------------- scenes

void Engine::registerScene(std::string name, int buildIndex, SceneBuilder builder) {
  // A known name is updated in place, so positions in the vector stay the same; pendingLoad_
  // stores such a position.
  for (auto& s : impl_->scenes)
    if (s.name == name) {
      s.index = buildIndex;
      s.builder = std::move(builder);
      return;
    }
  impl_->scenes.push_back({std::move(name), buildIndex, std::move(builder)});
}

static int sceneByName(const std::vector<Engine::Impl::Scene>& scenes, std::string_view name) {
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].name == name) return int(i);
  return -1;
}

bool Engine::loadScene(std::string_view name) {
  int i = sceneByName(impl_->scenes, name);
  if (i < 0) {
    detail::coreLog("Scene not found: " + std::string(name));
    return false;
  }
  // Only one load can be pending; a later request replaces an earlier one.
  pendingLoad_ = std::make_unique<PendingLoad>();
  pendingLoad_->scene = size_t(i);
  // With 10 passes done, a request from Update needs 11 and is met at the end of the same frame.
  // From inside OnGUI it needs 12: the current pass makes 11, so the load waits for the end of the
  // next frame.
  pendingLoad_->requiredGuiPasses = impl_->guiPassesDone + (isInGuiPass() ? 2 : 1);
  return true;
}

bool Engine::loadScene(int buildIndex) {
  for (auto& s : impl_->scenes)
    if (s.index == buildIndex) return loadScene(s.name);
  detail::coreLog("Scene not found: build index " + std::to_string(buildIndex));
  return false;
}

bool Engine::loadSceneImmediate(std::string_view name) {
  int i = sceneByName(impl_->scenes, name);
  if (i < 0) {
    detail::coreLog("Scene not found: " + std::string(name));
    return false;
  }
  // An immediate load also drops a deferred one, which would otherwise replace this scene at the
  // end of a frame.
  pendingLoad_.reset();
  impl_->applyLoad(size_t(i));
  return true;
}

// Unloads, then builds: modules are told first, non-persistent roots are destroyed, and the new
// scene is built in one batch, so its Awakes run before afterSceneLoad() and sceneLoaded.
void Engine::Impl::applyLoad(size_t index) {
  static int depth = 0;  // a new scene's Awake may load yet another scene
  struct Depth {
    Depth() { ++depth; }
    ~Depth() { --depth; }
  } guard;
  forEachModule(modules, [&](EngineModule* m) { m->beforeSceneUnload(); });
  std::vector<GameObject*> roots;
  for (auto& o : objects)
    if (!o->isDestroyed() && !o->parent() && !o->persistent()) roots.push_back(o.get());
  destroyTrees(roots);
  // Free at once only where no callback of the old scene can be running.
  bool calledFromBody = std::any_of(coroutines.begin(), coroutines.end(),
                                    [](auto& st) { return st->running; });
  // When this test fails, as for a load made from Update, the old objects stay marked but
  // allocated until the next Free slot.
  if (depth == 1 && (engine.slot_ == FrameSlot::SceneLoad ||
                     (engine.slot_ == FrameSlot::Idle && !calledFromBody)))
    freeDestroyed();
  Scene scene = scenes[index];  // a builder may register scenes
  engine.activeScene_ = scene.name;
  engine.activeSceneIndex_ = scene.index;
  if (scene.builder) engine.buildBatch(scene.builder);
  forEachModule(modules, [&](EngineModule* m) { m->afterSceneLoad(); });
  engine.sceneLoaded(scene.name);
}

// ------------------------------------------------------------------- delays

std::int64_t Engine::Impl::scheduleFrame() const {
  // Outside a frame, the next frame counts as "later".
  return inFrame ? time().frameCount() : time().frameCount() - 1;
}

// The wait is cleared before the body runs, because the body registers its next one. While running
// is set, stop() only marks the coroutine, since a frame must not be destroyed while it executes;
// the check after the resume does it instead.
void Engine::Impl::resume(detail::CoroutineState* st) {
  if (st->dead || st->running) return;
  st->wait = detail::WaitKind::None;
  st->pred = nullptr;
  st->running = true;
  st->top.resume();
  st->running = false;
  if (st->done || st->stopped) {
    st->dead = true;
    if (st->root) st->root.destroy();
    st->root = {};
  }
}

void Engine::Impl::stop(detail::CoroutineState* st) {
  if (st->dead) return;
  st->stopped = true;
  if (st->running) return;  // destroyed when it next suspends
  st->dead = true;
  if (st->root) st->root.destroy();
  st->root = {};
}

void Engine::Impl::stopCoroutinesOf(Component* c, const std::string_view* name) {
  // A null name stops all of the component's continuations. Records are only flagged and stay in
  // the list until freeDestroyed(), so pointers gathered by runDueItems() remain valid.
  for (size_t i = 0; i < coroutines.size(); ++i) {
    auto* st = coroutines[i].get();
    if (st->owner == c && !st->dead && (!name || st->name == *name)) stop(st);
  }
}

void Engine::Impl::addInvoke(Component* owner, std::string name, std::function<void()> fn,
                             float delay, bool repeating, float period) {
  if (!fn) return;
  auto item = std::make_unique<Invoke>();
  item->owner = owner;
  item->name = std::move(name);
  item->fn = std::move(fn);
  item->due = time().gameTicks() + Time::toTicks(delay);
  item->repeating = repeating;
  item->period = Time::toTicks(period);
  item->frame = scheduleFrame();
  item->seq = nextSeq++;
  invokes.push_back(std::move(item));
}

void Engine::Impl::cancelInvokesOf(Component* c, const std::string_view* name) {
  // Only flags the records, for the same reason: runDueItems() may be holding pointers to them.
  for (auto& i : invokes)
    if (i->owner == c && (!name || i->name == *name)) i->cancelled = true;
}

// Collects everything due, sorts it by due time and then by order of registration, and only then
// runs it. Items that appear while others run wait for a later frame. Since any item may stop or
// destroy another, each is checked again just before its turn.
void Engine::Impl::runDueItems() {
  const std::int64_t frame = time().frameCount();
  const Time::Ticks now = time().gameTicks();
  struct Due {
    Time::Ticks due;
    std::uint64_t seq;
    int kind;  // 0 continuation, 1 invoke, 2 delayed destroy
    void* item;
    size_t index;
  };
  std::vector<Due> due;
  // The count is fixed up front because a predicate called below may start further coroutines.
  for (size_t i = 0, n = coroutines.size(); i < n; ++i) {
    auto* st = coroutines[i].get();
    if (st->dead || st->running || st->frame >= frame) continue;
    switch (st->wait) {
      case detail::WaitKind::Seconds:
        if (st->due <= now) due.push_back({st->due, st->seq, 0, st, 0});
        break;
      case detail::WaitKind::NextFrame:
        due.push_back({st->due, st->seq, 0, st, 0});
        break;
      case detail::WaitKind::Until:
        // Uses now as its due time, so a condition that became true sorts after timed items that
        // were due earlier.
        if (!st->pred || st->pred()) due.push_back({now, st->seq, 0, st, 0});
        break;
      default:
        break;
    }
  }
  for (auto& i : invokes)
    if (!i->cancelled && i->frame < frame && i->due <= now)
      due.push_back({i->due, i->seq, 1, i.get(), 0});
  for (size_t i = 0; i < delayedDestroys.size(); ++i) {
    auto& d = delayedDestroys[i];
    // Holds an index, not a pointer: these records are stored by value and move if a callback
    // appends another.
    if (!d.done && d.frame < frame && d.due <= now) due.push_back({d.due, d.seq, 2, nullptr, i});
  }
  if (due.empty()) return;
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (const Due& d : due) {
    if (d.kind == 0) {
      auto* st = static_cast<detail::CoroutineState*>(d.item);
      // A different seq means the coroutine has registered a new wait since it was collected, so
      // this entry is stale.
      if (st->dead || st->stopped || st->seq != d.seq) continue;
      resume(st);
    } else if (d.kind == 1) {
      auto* inv = static_cast<Invoke*>(d.item);
      if (inv->cancelled || inv->seq != d.seq || inv->owner->isDestroyed()) continue;
      if (inv->repeating) {
        // Counts from the planned time, not the actual one, so repeats do not drift: due at 1000
        // with period 300 and run at 1100, the next is due at 1300. With a period of 0 or less it
        // runs once every frame. The frame stamp allows one call per frame even when several are
        // overdue.
        inv->due = inv->period > 0 ? inv->due + inv->period : now;
        inv->frame = frame;
        inv->seq = nextSeq++;
      } else {
        inv->cancelled = true;
      }
      auto fn = inv->fn;  // the call may cancel (and so release) its own record
      guarded("an invoke", inv->owner, fn);
    } else {
      auto& dd = delayedDestroys[d.index];
      if (dd.done) continue;
      dd.done = true;
      GameObject* o = dd.object.get();
      if (o) engine.destroy(o);
    }
  }
}

// Uses the unscaled clock, so interval timers keep going while the time scale is 0. The snapshot
// shares ownership of the records, so a tick may start or stop timers, its own included.
void Engine::Impl::runTimers() {
  if (timers.empty()) return;
  const std::int64_t frame = time().frameCount();
  const Time::Ticks now = time().unscaledTicks();
  auto snapshot = timers;
  for (auto& t : snapshot) {
    if (!t->live || t->frame >= frame || t->next > now) continue;
    t->next += t->interval;
    // With next at 1000, interval 100 and now 1350, the step above gives 1100, still in the past,
    // so next becomes 1450 and the timer ticks once.
    if (t->next <= now) t->next = now + t->interval;  // missed ticks are not queued
    t->frame = frame;
    auto tick = t->tick;
    if (tick) guarded("an interval timer", nullptr, tick);
  }
}

// The queue is swapped out under the lock and run without it, so a posted call may itself post
// without deadlock; what it posts runs in the next round.
int Engine::Impl::runPosted() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(postedMutex);
    batch.swap(posted);
  }
  for (auto& fn : batch)
    if (fn) guarded("a posted call", nullptr, fn);
  return int(batch.size());
}

// Callable from other threads, as the push happens under the mutex; fn runs later, on the thread
// that calls runPosted().
void postToMainThread(std::function<void()> fn) {
  auto& impl = engine().impl();
  std::lock_guard lock(impl.postedMutex);
  impl.posted.push_back(std::move(fn));
}

int runPostedCalls() { return engine().impl().runPosted(); }

void IntervalTimer::start(double intervalMs, std::function<void()> tick) {
  stop();
  auto& impl = engine().impl();
  rec_ = std::make_shared<detail::TimerRecord>();
  // The floor of 1000 ticks keeps a zero or negative interval from giving a timer whose next tick
  // never moves forward.
  rec_->interval = std::max<Time::Ticks>(1000, Time::toTicks(intervalMs / 1000.0));
  rec_->next = time().unscaledTicks() + rec_->interval;
  rec_->tick = std::move(tick);
  rec_->frame = impl.scheduleFrame();
  impl.timers.push_back(rec_);
}

void IntervalTimer::stop() {
  if (rec_) rec_->live = false;
  rec_.reset();
}

bool IntervalTimer::running() const { return rec_ && rec_->live; }

std::size_t Engine::runningTimerCount() const {
  // Stopped timers stay in the list until the next freeDestroyed(), so its size alone would count
  // too many.
  return static_cast<std::size_t>(std::count_if(impl_->timers.begin(), impl_->timers.end(),
                                                [](const auto& t) { return t->live; }));
}

void Engine::Impl::runEndOfFrame() {
  const std::uint64_t limit = nextSeq;
  // Waiters are gathered before the first is resumed, so a body that loops on endOfFrame() runs
  // once per frame instead of endlessly. There is no frame stamp test: a wait registered earlier
  // in this frame is met in this frame.
  std::vector<detail::CoroutineState*> ready;
  for (auto& st : coroutines)
    if (!st->dead && !st->running && st->wait == detail::WaitKind::EndOfFrame && st->seq < limit)
      ready.push_back(st.get());
  for (auto* st : ready)
    if (!st->dead && !st->stopped && st->wait == detail::WaitKind::EndOfFrame) resume(st);
}

// -------------------------------------------------------------------- frame

void Engine::Impl::rebuildOrder() {
  if (!orderedDirty) return;
  orderedDirty = false;
  slotsDirty = true;
  ordered = engine.components_;
  std::erase_if(ordered, [](Component* c) { return c->isDestroyed(); });
  // The sort is stable, so components with equal order_ keep their creation order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](Component* a, Component* b) { return a->order_ < b->order_; });
}

namespace {
void keepDeclaring(std::vector<Component*>& out, const std::vector<Component*>& from, Component::Callback cb) {
  out.clear();
  for (Component* c : from)
    if (c->declares(cb)) out.push_back(c);
}
}  // namespace

const std::vector<Component*>& Engine::Impl::slotList(Component::Callback cb) {
  rebuildOrder();
  // rebuildOrder() sets slotsDirty whenever it sorts, so it has to run before this check.
  if (slotsDirty) {
    slotsDirty = false;
    keepDeclaring(fixedUpdates, ordered, Component::kFixedUpdate);
    keepDeclaring(updates, ordered, Component::kUpdate);
    keepDeclaring(lateUpdates, ordered, Component::kLateUpdate);
  }
  return cb == Component::kFixedUpdate ? fixedUpdates : cb == Component::kUpdate ? updates : lateUpdates;
}

// Filtered from the creation-order list, so order_ has no effect on the GUI pass.
const std::vector<Component*>& Engine::Impl::guiList() {
  if (guisDirty) {
    guisDirty = false;
    keepDeclaring(guis, engine.components_, Component::kOnGUI);
  }
  return guis;
}

template <class F>
void Engine::Impl::forOrdered(Component::Callback cb, F&& f) {
  const std::vector<Component*>& list = slotList(cb);
  // The list is refilled only by slotList(), so a component created inside f leaves this walk
  // undisturbed and joins at the next slotList() call. receivesCallbacks() is asked at each turn
  // because an earlier callback may have changed the answer.
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (c->receivesCallbacks()) f(c);
  }
}

void Engine::setFixedFrameTime(double dt) {
  // Zero, negative, infinite and NaN values all select the real clock. The frame index and last
  // reading are reset so that neither mode continues from old values.
  fixedFrameTime_ = (dt > 0.0 && std::isfinite(dt)) ? dt : 0.0;
  impl_->fixedFrameIndex = 0;
  impl_->lastClock = -1;
  time().realMode_ = fixedFrameTime_ <= 0.0;
}

void Engine::runFrames(int n) {
  for (int i = 0; i < n; ++i) runFrame();
}

void Engine::runSeconds(double seconds) {
  double dt = fixedFrameTime_ > 0.0 ? fixedFrameTime_ : 1.0 / 60.0;
  // The small subtraction absorbs rounding: a quotient of 6.0000000001 gives 6 frames, not 7. In
  // real-clock mode 1/60 s per frame is only assumed.
  runFrames(int(std::ceil(seconds / dt - 1e-9)));
}

void Engine::runFrame() {
  Impl& im = *impl_;
  Time& t = time();
  if (im.inFrame) return;  // no nested frames
  im.inFrame = true;

  // Frame time.
  Time::Ticks unscaled;
  float nominal;
  if (fixedFrameTime_ > 0.0) {
    double perSecond = 1.0 / fixedFrameTime_;
    double n = std::round(perSecond);
    if (n >= 1.0 && std::fabs(perSecond - n) < 1e-6 * n) {
      // 1/n s frames: spread the microseconds so n frames make exactly 1 s.
      std::int64_t k = im.fixedFrameIndex++;
      std::int64_t fps = std::int64_t(n);
      // The differences telescope to exactly one second. At 60 frames and 1,000,000 ticks per
      // second, the first three frames get 16666, 16667 and 16667.
      unscaled = (k + 1) * Time::kTicksPerSecond / fps - k * Time::kTicksPerSecond / fps;
      if (im.fixedFrameIndex == fps) im.fixedFrameIndex = 0;
    } else {
      unscaled = Time::toTicks(fixedFrameTime_);
    }
    nominal = float(fixedFrameTime_);
  } else {
    Time::Ticks now = t.clockNow();
    // The first frame has no earlier reading and counts as 1/60 s. Later ones are clamped to 0 to
    // 0.1 s, so a 3 s stall advances the game by 0.1 s and a clock that steps back by nothing.
    if (im.lastClock < 0)
      unscaled = Time::kTicksPerSecond / 60;
    else
      unscaled = std::clamp<Time::Ticks>(now - im.lastClock, 0, Time::kTicksPerSecond / 10);
    im.lastClock = now;
    nominal = float(unscaled / double(Time::kTicksPerSecond));
  }
  Time::Ticks scaled = t.beginFrame(unscaled, nominal);

  // 1. input snapshot
  slot_ = FrameSlot::Input;
  forEachModule(im.modules, [&](EngineModule* m) { m->inputSnapshot(); });

  // 2. start sweep
  slot_ = FrameSlot::Start;
  std::stable_sort(im.startQueue.begin(), im.startQueue.end(),
                   [](Component* a, Component* b) { return a->instanceId() < b->instanceId(); });
  // The size is read again on each pass: a component first enabled by another's Start is appended
  // and starts in this same sweep, after the sorted ones.
  for (size_t i = 0; i < im.startQueue.size(); ++i) {
    Component* c = im.startQueue[i];
    c->startQueued_ = false;
    // One that is disabled or inactive now leaves the queue unstarted; with startQueued_ cleared,
    // its next enable() queues it again.
    if (c->isDestroyed() || c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy())
      continue;
    c->started_ = true;
    guarded("Start", c, [c] { c->Start(); });
  }
  im.startQueue.clear();

  // 3. physics steps
  slot_ = FrameSlot::Physics;
  im.accumulator += scaled;
  int steps = 0;
  // With a step of 20, an accumulator of 50 runs two steps and carries 10 over. The limit of five
  // keeps a slow frame from causing ever more physics work.
  while (im.accumulator >= Time::kFixedStepTicks && steps < 5) {
    im.accumulator -= Time::kFixedStepTicks;
    ++steps;
    t.fixedTicks_ += Time::kFixedStepTicks;
    t.inFixedStep_ = true;
    forEachModule(im.modules, [&](EngineModule* m) { m->fixedStepBegin(); });
    im.forOrdered(Component::kFixedUpdate, [](Component* c) { guarded("FixedUpdate", c, [c] { c->FixedUpdate(); }); });
    forEachModule(im.modules, [&](EngineModule* m) { m->physicsStep(t.fixedDeltaTime()); });
    t.inFixedStep_ = false;
    // A callback that freezes time ends the steps at once and drops the time left over, so none of
    // it is replayed when time resumes.
    if (t.timeScale() == 0.0f) {
      im.accumulator = 0;
      break;
    }
  }
  // After the limit is hit, whole overdue steps are dropped and the fraction is kept: 130 with a
  // step of 20 leaves 30 after five steps, which becomes 10.
  if (im.accumulator >= Time::kFixedStepTicks) im.accumulator %= Time::kFixedStepTicks;

  // 4. per-frame callbacks
  slot_ = FrameSlot::Update;
  im.forOrdered(Component::kUpdate, [](Component* c) { guarded("Update", c, [c] { c->Update(); }); });

  // 5. due continuations and invokes
  slot_ = FrameSlot::Delays;
  im.runDueItems();
  im.runTimers();
  im.runPosted();

  // 6. animation
  slot_ = FrameSlot::Animation;
  forEachModule(im.modules, [&](EngineModule* m) { m->animationAdvance(t.deltaTime()); });

  // 7. late per-frame callbacks
  slot_ = FrameSlot::LateUpdate;
  im.forOrdered(Component::kLateUpdate, [](Component* c) { guarded("LateUpdate", c, [c] { c->LateUpdate(); }); });

  // 8. the GUI pass, in creation order
  slot_ = FrameSlot::Gui;
  forEachModule(im.modules, [&](EngineModule* m) { m->guiBeginPass(); });
  const std::vector<Component*>& guis = im.guiList();
  for (size_t i = 0, n = guis.size(); i < n; ++i) {
    Component* c = guis[i];
    if (!c->receivesCallbacks()) continue;
    forEachModule(im.modules, [&](EngineModule* m) { m->guiBeginComponent(c); });
    guarded("OnGUI", c, [c] { c->OnGUI(); });
    // Reached even if OnGUI threw, since guarded() swallows the exception, so the modules' begin
    // and end calls stay paired.
    forEachModule(im.modules, [&](EngineModule* m) { m->guiEndComponent(); });
  }
  forEachModule(im.modules, [&](EngineModule* m) { m->guiEndPass(); });
  ++im.guiPassesDone;

  // 9. rendering
  slot_ = FrameSlot::Render;
  forEachModule(im.modules, [&](EngineModule* m) { m->render(); });

  // 10. end of frame
  slot_ = FrameSlot::EndOfFrame;
  im.runEndOfFrame();
  forEachModule(im.modules, [&](EngineModule* m) { m->endOfFrame(); });

  // 11. free destroyed objects
  slot_ = FrameSlot::Free;
  im.freeDestroyed();

  // 12. a due scene load
  slot_ = FrameSlot::SceneLoad;
  // Comes after the Free slot, when this frame's callbacks are over, so applyLoad() can free the
  // old scene at once.
  if (pendingLoad_ && im.guiPassesDone >= pendingLoad_->requiredGuiPasses) {
    size_t scene = pendingLoad_->scene;
    pendingLoad_.reset();
    im.applyLoad(scene);
  }

  slot_ = FrameSlot::Idle;
  // The count goes up only at the end of the frame; scheduleFrame() relies on this when it
  // subtracts one between frames.
  ++t.frameCount_;
  im.inFrame = false;
  if (im.quitPending) im.deliverQuit();
}

// -------------------------------------------------------------- application

void Engine::Impl::deliverQuit() {
  quitPending = false;
  // The quit callbacks go out once, however often quit() is called, until reset() clears the flag.
  if (quitDelivered) return;
  quitDelivered = true;
  for (size_t i = 0; i < engine.components_.size(); ++i) {
    Component* c = engine.components_[i];
    if (!c->isDestroyed() && c->awoken_ && c->owner_->activeInHierarchy()) guarded("OnApplicationQuit", c, [c] { c->OnApplicationQuit(); });
  }
  forEachModule(modules, [&](EngineModule* m) { m->applicationQuit(); });
  // No interval timer outlives the application.
  for (auto& t : timers) t->live = false;
}

void Engine::quit() {
  quitRequested_ = true;
  impl_->quitPending = true;
  // Inside a frame the callbacks wait until runFrame() has finished, so the current frame
  // completes normally.
  if (!impl_->inFrame) impl_->deliverQuit();
}

void Engine::pause(bool p) {
  if (paused_ == p) return;
  paused_ = p;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->isDestroyed() && c->awoken_ && c->owner_->activeInHierarchy()) guarded("OnApplicationPause", c, [c, p] { c->OnApplicationPause(p); });
  }
  forEachModule(impl_->modules, [&](EngineModule* m) { m->applicationPause(p); });
}

// -------------------------------------------------------------------- reset

void Engine::addModule(EngineModule* m) {
  // Null and repeated modules are ignored. The order of adding is the order in which modules are
  // called in every slot.
  if (!m) return;
  auto& v = impl_->modules;
  if (std::find(v.begin(), v.end(), m) == v.end()) v.push_back(m);
}

void Engine::removeModule(EngineModule* m) { std::erase(impl_->modules, m); }

// Returns the engine to its starting state without calling OnDisable or OnDestroy. Objects are
// freed at once, so it must not be reached from a component callback. Registered modules are kept;
// templates and scenes are dropped and have to be registered again.
void Engine::reset() {
  Impl& im = *impl_;
  for (auto& st : im.coroutines)
    if (st->root && !st->running) st->root.destroy();
  im.coroutines.clear();
  im.invokes.clear();
  im.delayedDestroys.clear();
  for (auto& t : im.timers) t->live = false;
  im.timers.clear();
  {
    std::lock_guard lock(im.postedMutex);
    im.posted.clear();
  }
  // Everything is marked and its handles released before anything is freed, so no destructor run
  // below meets an object that still looks alive.
  for (auto& o : im.objects) {
    o->markDestroyed();
    for (auto& c : o->components_) {
      c->markDestroyed();
      c->releaseHandles();
    }
    o->releaseHandles();
  }
  components_.clear();
  ++findGeneration_;
  im.ordered.clear();
  im.fixedUpdates.clear();
  im.updates.clear();
  im.lateUpdates.clear();
  im.guis.clear();
  im.slotsDirty = im.guisDirty = true;
  im.startQueue.clear();
  im.batches.clear();
  im.graveyard.clear();
  // Unlink first so no destructor walks a freed parent or child.
  for (auto& o : im.objects) {
    o->transform_.parent_ = nullptr;
    o->transform_.children_.clear();
  }
  im.objects.clear();
  im.templates.clear();
  im.scenes.clear();
  im.accumulator = 0;
  im.guiPassesDone = 0;
  im.anyDestroyed = false;
  im.quitDelivered = im.quitPending = false;
  im.fixedFrameIndex = 0;
  im.lastClock = -1;
  im.nextSeq = 1;
  pendingLoad_.reset();
  activeScene_.clear();
  activeSceneIndex_ = -1;
  fixedFrameTime_ = 1.0 / 60.0;
  slot_ = FrameSlot::Idle;
  quitRequested_ = paused_ = false;
  sceneLoaded.clear();
  time().reset();
  time().realMode_ = false;
  // Serial numbers start over, so objects made after a reset can repeat earlier ones.
  detail::objectSerialCounter() = 0;
  forEachModule(im.modules, [&](EngineModule* m) { m->onReset(); });
  ResetRegistry::resetAll();
}

}  // namespace mvz
