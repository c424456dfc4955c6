/*
 * Connects a component to its owner object and to the engine. Names, tags and activity come from
 * the owner, while coroutines and invokes live in the engine's lists, where entries are matched by
 * owner pointer and name. The component itself holds just its state flags, which decide whether a
 * request is passed on.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineImpl.h"

namespace mvz {

Component::~Component() = default;

// These four need an attached component: owner_ is used unchecked.
Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::compareTag(std::string_view t) const { return owner_->compareTag(t); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !isDestroyed() && owner_ && owner_->activeInHierarchy();
}

bool Component::receivesCallbacks() const {
  // started_ is tested first, so a component that has not started never reaches owner_.
  return started_ && enabled_ && !isDestroyed() && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before Awake only the flag changes and the engine is not told. The same holds when enabling on
  // an inactive object.
  if (!awoken_ || isDestroyed()) return;
  auto& impl = engine().impl();
  if (on) {
    if (owner_->activeInHierarchy()) impl.enable(this);
  } else {
    impl.disable(this);
  }
}

void Component::startCoroutine(std::string name, Task task) {
  if (!task.valid()) return;
  if (isDestroyed() || !owner_ || !owner_->activeInHierarchy()) {
    detail::coreLog("Coroutine '" + name + "' couldn't be started because the game object '" +
                    (owner_ ? owner_->name() : std::string()) + "' is inactive");
    return;  // the task is destroyed unrun
  }
  auto& impl = engine().impl();
  auto st = std::make_unique<detail::CoroutineState>();
  st->owner = this;
  st->name = std::move(name);
  st->root = task.release();
  st->top = st->root;
  // The promise points back to its state, which the unique_ptr keeps at one address while the list
  // grows.
  st->root.promise().state = st.get();
  st->seq = impl.nextSeq++;
  detail::CoroutineState* raw = st.get();
  impl.coroutines.push_back(std::move(st));
  // The state is listed before it is resumed, so the task's own code can already find or stop it
  // by name.
  impl.resume(raw);
}

void Component::stopCoroutine(std::string_view name) {
  engine().impl().stopCoroutinesOf(this, &name);
}

void Component::stopAllCoroutines() { engine().impl().stopCoroutinesOf(this, nullptr); }

bool Component::isCoroutineRunning(std::string_view name) const {
  // Stopped or finished entries can still be in the list, so they are skipped.
  for (auto& st : engine().impl().coroutines)
    if (st->owner == this && !st->dead && !st->stopped && st->name == name) return true;
  return false;
}

void Component::invokeRepeating(std::string name, std::function<void()> fn, float delay,
                                float period) {
  if (isDestroyed()) return;
  engine().impl().addInvoke(this, std::move(name), std::move(fn), delay, true, period);
}

void Component::invoke(std::string name, std::function<void()> fn, float delay) {
  if (isDestroyed()) return;
  engine().impl().addInvoke(this, std::move(name), std::move(fn), delay, false, 0.0f);
}

void Component::replaceInvoke(std::string name, std::function<void()> fn, float delay) {
  // Cancel first: the next line moves name away.
  cancelInvoke(name);
  invoke(std::move(name), std::move(fn), delay);
}

void Component::replaceInvokeRepeating(std::string name, std::function<void()> fn, float delay,
                                       float period) {
  cancelInvoke(name);
  invokeRepeating(std::move(name), std::move(fn), delay, period);
}

void Component::cancelInvoke(std::string_view name) {
  engine().impl().cancelInvokesOf(this, &name);
}

void Component::cancelInvoke() { engine().impl().cancelInvokesOf(this, nullptr); }

bool Component::isInvoking(std::string_view name) const {
  // Cancelled calls may still be listed and do not count as pending.
  for (auto& i : engine().impl().invokes)
    if (i->owner == this && !i->cancelled && i->name == name) return true;
  return false;
}

bool Component::isInvoking() const {
  for (auto& i : engine().impl().invokes)
    if (i->owner == this && !i->cancelled) return true;
  return false;
}

}  // namespace mvz
