#pragma once
// The one shared random generator of the game, reached by mvz::rng().
//
// Algorithm: xoshiro256** (Blackman and Vigna), seeded through splitmix64 from
// a 64-bit seed. Every draw takes exactly one raw 64-bit output, and ranges are
// mapped with the arithmetic written below rather than std:: distributions, so
// one seed replays the same numbers with any compiler or library.
//  - range(a, b): an int over [a, b), b excluded; a >= b returns a (and still
//    takes its draw, so the sequence after it does not depend on the bounds).
//      a + floor(raw * (b - a) / 2^64)
//  - value01(): a float over [0, 1], both ends reachable.
//      (raw >> 40) / (2^24 - 1)
//  - value(a, b): a float over [a, b], both ends reachable (a > b gives [b, a]).
//      a + (b - a) * value01(), held inside the two ends.
// The start-up seed is kDefaultSeed; the app seeds from --seed.
//
// Scripted draws for tests: script() queues values that the next draws return
// instead of the generator's, in order (range() gets the value truncated to an
// int and held in [a, b), value() gets it held in [a, b]). A scripted draw
// takes no raw output, so the generator's sequence is not shifted. drawCount()
// counts every draw, scripted or not.

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>

namespace mvz {

class Random {
public:
  static constexpr std::uint64_t kDefaultSeed = 0;

  Random() { seed(kDefaultSeed); }
  explicit Random(std::uint64_t seedValue) { seed(seedValue); }

  // Restarts the sequence from this seed. Leaves the draw count and the script alone.
  void seed(std::uint64_t seedValue);

  // One raw 64-bit output of xoshiro256**. Counts as a draw.
  std::uint64_t next();

  int range(int a, int b);
  // A draw "from a to b, both ends": range(a, b + 1).
  int rangeInclusive(int a, int b);
  // The usual chance draw: range(0, 100).
  int percent() { return range(0, 100); }
  float value(float a, float b);
  float value01();

  // Queues values for the next draws (see the header comment).
  void script(std::initializer_list<double> values);
  void clearScript();
  std::size_t scriptedLeft() const { return script_.size(); }

  std::uint64_t drawCount() const { return draws_; }
  void resetDrawCount() { draws_ = 0; }

  // Back to start-up: default seed, no script, draw count 0.
  void reset();

private:
  std::uint64_t raw();
  bool takeScripted(double& out);

  std::array<std::uint64_t, 4> s_{};
  std::deque<double> script_;
  std::uint64_t draws_ = 0;
};

// The process-wide generator. An engine reset (through the reset registry)
// brings it back to start-up: default seed, no script, draw count 0.
Random& rng();
void resetRandom();

}  // namespace mvz
