// The platform clock. All game code reads time from here, never from the OS.
//
// Game time, unscaled time, real time and the physics accumulator are kept in
// integer microsecond ticks. A fixed frame time of 1/N s is spread exactly
// (frames of 16666 or 16667 us at 60 fps, 1 000 000 us per 60 frames), so
// 0.02 s steps and a 3 s wait never drift by a frame.
//
// frameCount() is the index of the running frame: 0 during the first frame,
// and N after N frames have run.
#pragma once

#include <cstdint>
#include <functional>

namespace mvz {

class Time {
 public:
  using Ticks = std::int64_t;  // microseconds
  static constexpr Ticks kTicksPerSecond = 1000000;
  static constexpr Ticks kFixedStepTicks = 20000;  // 0.02 s physics step

  Time();

  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale);  // negative or NaN -> 0

  // Scaled frame time; inside a physics step it equals fixedDeltaTime().
  float deltaTime() const;
  float unscaledDeltaTime() const { return unscaledDelta_; }
  float fixedDeltaTime() const { return kFixedStepTicks / float(kTicksPerSecond); }
  // Game time since start (scaled, frozen at scale 0). Inside a physics step
  // it is the time of that step.
  float time() const;
  double timeAsDouble() const;
  float unscaledTime() const { return float(unscaledTicks_ / double(kTicksPerSecond)); }
  float fixedTime() const { return float(fixedTicks_ / double(kTicksPerSecond)); }
  // Monotonic, ignores the scale. Fixed-frame runs advance it by the frame
  // time (deterministic); real-time runs read the clock.
  float realtimeSinceStartup() const;
  std::int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  Ticks gameTicks() const { return gameTicks_; }
  Ticks unscaledTicks() const { return unscaledTicks_; }
  Ticks fixedTicks() const { return fixedTicks_; }

  // Replaces the real clock (monotonic microseconds) used by real-time runs
  // and realtimeSinceStartup(); an empty function restores the OS clock.
  void setClock(std::function<Ticks()> clock);
  Ticks clockNow() const;

  static Ticks toTicks(double seconds);  // rounded, negatives -> 0

 private:
  friend class Engine;
  void reset();
  // Advances by one frame of `unscaled` ticks; returns the scaled ticks.
  Ticks beginFrame(Ticks unscaled, float nominalDelta);

  float timeScale_ = 1.0f;
  float unscaledDelta_ = 0.0f;
  float scaledDelta_ = 0.0f;
  Ticks gameTicks_ = 0, unscaledTicks_ = 0, fixedTicks_ = 0;
  double scaleCarry_ = 0.0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  bool realMode_ = false;
  Ticks clockStart_ = 0;
  std::function<Ticks()> clock_;
};

Time& time();

}  // namespace mvz
