/*
 * Turns frame lengths into running tick counts and hands them out as seconds. beginFrame()
 * advances the unscaled and game counts; the getters divide on reading, so float rounding never
 * feeds back into the counts. During a physics step, game time is read from fixedTicks_ instead.
 */
#include "platform/core/Time.h"

#include <chrono>
#include <cmath>

namespace mvz {

Time& time() {
  static Time t;
  return t;
}

Time::Time() { clockStart_ = clockNow(); }

void Time::setTimeScale(float scale) {
  // NaN needs its own test because NaN < 0 is false.
  timeScale_ = (std::isnan(scale) || scale < 0.0f) ? 0.0f : scale;
}

float Time::deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : scaledDelta_; }

float Time::time() const { return float(timeAsDouble()); }

double Time::timeAsDouble() const {
  return (inFixedStep_ ? fixedTicks_ : gameTicks_) / double(kTicksPerSecond);
}

float Time::realtimeSinceStartup() const {
  if (realMode_ || clock_) return float((clockNow() - clockStart_) / double(kTicksPerSecond));
  return unscaledTime();
}

void Time::setClock(std::function<Ticks()> clock) {
  clock_ = std::move(clock);
  clockStart_ = clockNow();
}

Time::Ticks Time::clockNow() const {
  if (clock_) return clock_();
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

Time::Ticks Time::toTicks(double seconds) {
  if (!(seconds > 0.0)) return 0;
  if (seconds > 1e9) seconds = 1e9;
  return Ticks(std::llround(seconds * double(kTicksPerSecond)));
}

void Time::reset() {
  timeScale_ = 1.0f;
  unscaledDelta_ = scaledDelta_ = 0.0f;
  gameTicks_ = unscaledTicks_ = fixedTicks_ = 0;
  scaleCarry_ = 0.0;
  frameCount_ = 0;
  inFixedStep_ = false;
  // Cleared before clockNow() below, so the new start comes from the OS clock and not from a
  // replaced one.
  clock_ = nullptr;
  clockStart_ = clockNow();
}

Time::Ticks Time::beginFrame(Ticks unscaled, float nominalDelta) {
  unscaledDelta_ = nominalDelta;
  scaledDelta_ = nominalDelta * timeScale_;
  unscaledTicks_ += unscaled;
  Ticks scaled = unscaled;
  if (timeScale_ != 1.0f) {
    // The fraction that floor drops is carried on: at scale 0.5 a frame of 16667 gives 8333 and
    // carries 0.5, and the next one gives 8334.
    double exact = double(unscaled) * double(timeScale_) + scaleCarry_;
    scaled = Ticks(std::floor(exact));
    scaleCarry_ = exact - double(scaled);
  }
  gameTicks_ += scaled;
  return scaled;
}

}  // namespace mvz
