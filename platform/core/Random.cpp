/*
 * Turns a 256-bit state into ints and floats and counts the draws. The range and value draws first
 * ask takeScripted() for a queued value and otherwise consume one raw() output, while next()
 * passes the queue by. Code that calls rng() shares one instance, so each draw moves the sequence
 * for the others.
 */
#include "platform/core/Random.h"

#include "platform/core/ResetRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mvz {

namespace {

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

constexpr float kUnitSteps = 16777215.0f;  // 2^24 - 1

}  // namespace

void Random::seed(std::uint64_t seedValue) {
  std::uint64_t state = seedValue;
  // splitmix64 spreads even seed 0 over the four words; the generator would stay at zero forever
  // if they were all zero.
  for (auto& word : s_) word = splitmix64(state);
}

std::uint64_t Random::raw() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

bool Random::takeScripted(double& out) {
  if (script_.empty()) return false;
  out = script_.front();
  script_.pop_front();
  return true;
}

std::uint64_t Random::next() {
  ++draws_;
  return raw();
}

int Random::range(int a, int b) {
  ++draws_;
  double scripted = 0.0;
  if (takeScripted(scripted)) {
    if (a >= b) return a;
    if (!(scripted >= a)) return a;  // also catches NaN
    // Both bounds are checked before the cast, so the floored value fits an int: in range(0, 10),
    // 9.7 gives 9 and 3.8 gives 3.
    if (scripted >= static_cast<double>(b) - 1.0) return b - 1;
    return static_cast<int>(std::floor(scripted));
  }
  const std::uint64_t r = raw();
  if (a >= b) return a;
  // Widened first, since b - a can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // The high half of the product is below span: raw 2^63 with span 100 gives offset 50.
  const std::uint64_t offset =
      static_cast<std::uint64_t>((static_cast<unsigned __int128>(r) * span) >> 64);
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(offset));
}

int Random::rangeInclusive(int a, int b) {
  if (b == std::numeric_limits<int>::max()) {
    // b + 1 does not fit: draw over [a - 1, b) and shift, which is the same span.
    if (a == std::numeric_limits<int>::min()) return static_cast<int>(next());
    return range(a - 1, b) + 1;
  }
  return range(a, b + 1);
}

float Random::value01() {
  ++draws_;
  double scripted = 0.0;
  if (takeScripted(scripted)) {
    if (!(scripted >= 0.0)) return 0.0f;
    return scripted >= 1.0 ? 1.0f : static_cast<float>(scripted);
  }
  // The top 24 bits fit a float exactly, and dividing by their largest value makes 1 reachable.
  return static_cast<float>(raw() >> 40) / kUnitSteps;
}

float Random::value(float a, float b) {
  const float lo = std::min(a, b);
  const float hi = std::max(a, b);
  double scripted = 0.0;
  // Taken here because value01() would hold it to [0, 1]: a scripted 5 in value(2, 8) stays 5.
  if (takeScripted(scripted)) {
    ++draws_;
    if (!(scripted >= lo)) return lo;
    return scripted >= hi ? hi : static_cast<float>(scripted);
  }
  const float u = value01();  // counts the draw
  // Returning the ends directly keeps rounding from missing b.
  if (u <= 0.0f) return a;
  if (u >= 1.0f) return b;
  const float v = a + (b - a) * u;
  return std::clamp(v, lo, hi);
}

void Random::script(std::initializer_list<double> values) {
  script_.insert(script_.end(), values.begin(), values.end());
}

void Random::clearScript() { script_.clear(); }

void Random::reset() {
  seed(kDefaultSeed);
  script_.clear();
  draws_ = 0;
}

Random& rng() {
  static Random instance;
  // Being static, the hook is registered just once.
  static const ResetRegistry::Id hook = ResetRegistry::add([] { instance.reset(); });
  (void)hook;
  return instance;
}

void resetRandom() { rng().reset(); }

}  // namespace mvz
