// A repeating timer for background services (the live-score polls). Its
// ticks are posted to the main thread: they run in the frame's continuation
// slot, after the due continuations and invokes, counted in unscaled time, so
// they go on while the game is paused. At most one tick per frame. The
// application's quit stops every timer.
#pragma once

#include <functional>
#include <memory>

namespace mvz {

namespace detail {
struct TimerRecord;
}

class IntervalTimer {
 public:
  IntervalTimer() = default;
  ~IntervalTimer() { stop(); }
  IntervalTimer(const IntervalTimer&) = delete;
  IntervalTimer& operator=(const IntervalTimer&) = delete;

  // Starts ticking every `intervalMs` (at least 1 ms); restarts a running one.
  void start(double intervalMs, std::function<void()> tick);
  void stop();
  void dispose() { stop(); }
  bool running() const;

 private:
  std::shared_ptr<detail::TimerRecord> rec_;
};

}  // namespace mvz
