#pragma once
// One entry of the audio log that tests read: a play, a one-shot or a stop.

#include <cstdint>
#include <string>

namespace mvz {

struct AudioEvent {
  enum class Kind { Play, PlayOneShot, Stop };
  Kind kind = Kind::Play;
  std::string source;  // name of the source's scene object
  std::string clip;    // resource path of the clip; for a stop, the clip the source held
  bool loop = false;
  std::int64_t atMicros = 0;  // real time of the call
};

}  // namespace mvz
