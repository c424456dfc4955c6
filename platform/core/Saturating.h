#pragma once
// Counters kept in an int (a wallet, career runs) that hold at the int bounds
// instead of wrapping when a credit or a charge would carry them past.

#include <cstdint>
#include <limits>

namespace mvz {

constexpr int saturatingAdd(int value, std::int64_t delta) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    // Both ends stay inside int64: |value| < 2^31 and callers' deltas are sums of ints.
    const std::int64_t sum = static_cast<std::int64_t>(value) + delta;
    return static_cast<int>(sum < lo ? lo : sum > hi ? hi : sum);
}

// counter += delta, held at the int bounds.
constexpr void addSaturating(int& counter, std::int64_t delta) { counter = saturatingAdd(counter, delta); }

}  // namespace mvz
