#pragma once
// A stored preference: one typed value per key.

#include <cstring>
#include <optional>
#include <string>
#include <variant>

namespace mvz {

using PrefValue = std::variant<int, float, std::string>;

// Same type and same value. Floats compare by their bits, so a NaN equals
// itself and -0.0 differs from 0.0 (both round-trip as written).
inline bool samePrefValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof(float)) == 0;
  }
  return a == b;
}

// One entry of a flush: a value to write, or nullopt to delete the key.
struct PrefChange {
  std::string key;
  std::optional<PrefValue> value;
};

}  // namespace mvz
