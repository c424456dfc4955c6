// Continuations: coroutines owned by a component, started with
// Component::startCoroutine(name, task). The body runs at once up to its
// first wait; the engine resumes it in the frame's continuation slot.
//
//   mvz::Task MyActor::delayedState(int state, float s) {
//     co_await mvz::waitSeconds(s);
//     setCurrentStateTo(state);
//   }
//   startCoroutine("StateDelay", delayedState(3, 1.5f));
//
// Waits: waitSeconds(s) counts game time (0 means the next frame), nextFrame(),
// endOfFrame() (the end-of-frame slot), waitUntil(pred) (checked each frame).
// A Task may co_await another Task to run it as a sub-step.
// Coroutine lambdas must not capture by reference what dies before the body
// ends; prefer member functions and parameters passed by value.
// Never co_await on a temporary capturing lambda, as in
// `co_await waitUntil([p] { ... })`: g++ 12 destroys such a temporary twice
// inside a co_await expression, so a captured shared_ptr is released twice and
// the heap is corrupted. Hold the predicate in a named local first:
//   std::function<bool()> ready = [p] { return p->done; };
//   co_await mvz::waitUntil(ready);
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace mvz {

namespace detail {
struct CoroutineState;
enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };
// Registers the wait of the coroutine that runs under `state`.
void scheduleWait(CoroutineState* state, WaitKind kind, double seconds,
                  std::function<bool()> pred);
void setTop(CoroutineState* state, std::coroutine_handle<> h);
// Where a finished (sub-)coroutine hands control: its awaiting parent, or
// nothing when the root ended or the continuation was stopped.
std::coroutine_handle<> onFinal(CoroutineState* state, std::coroutine_handle<> continuation);
void reportException(CoroutineState* state);
}  // namespace detail

class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;
  struct promise_type {
    detail::CoroutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        return detail::onFinal(h.promise().state, h.promise().continuation);
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { detail::reportException(state); }
  };

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (h_) h_.destroy();
  }

  bool valid() const { return bool(h_); }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a Task runs it as a sub-step of the awaiting coroutine.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    h_.promise().state = parent.promise().state;
    h_.promise().continuation = parent;
    detail::setTop(parent.promise().state, h_);
    return h_;
  }
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle h) {
    if (!h.promise().state) return false;  // not run by the engine: go on
    scheduleWait(h.promise().state, kind, seconds, std::move(pred));
    return true;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Game-time wait; frozen while the time scale is 0. 0 s means the next frame.
inline detail::WaitAwaiter waitSeconds(double seconds) {
  return {detail::WaitKind::Seconds, seconds, {}};
}
inline detail::WaitAwaiter nextFrame() { return {detail::WaitKind::NextFrame, 0.0, {}}; }
inline detail::WaitAwaiter endOfFrame() { return {detail::WaitKind::EndOfFrame, 0.0, {}}; }
inline detail::WaitAwaiter waitUntil(std::function<bool()> pred) {
  return {detail::WaitKind::Until, 0.0, std::move(pred)};
}

}  // namespace mvz
