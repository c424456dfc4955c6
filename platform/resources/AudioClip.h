#pragma once
// A loaded sound. A clip read from a WAV file keeps the file's bytes for the
// real mixer; a clip registered in code (tests, missing art) has a length only
// and plays as silence.

#include <cstdint>
#include <string>
#include <vector>

namespace mvz {

struct AudioClip {
  std::string path;   // resource path, e.g. "SOUNDS/BUTTON_CLICK"
  std::string name;   // last segment of the path
  double length = 0;  // seconds
  int frequency = 0;  // samples per second, 0 when unknown
  int channels = 0;
  std::vector<std::uint8_t> wavData;  // the whole WAV file; empty for a registered clip
  std::uint64_t serial = 0;           // unique per load

  std::int64_t lengthMicros() const { return static_cast<std::int64_t>(length * 1e6 + 0.5); }
};

}  // namespace mvz
