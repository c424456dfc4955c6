#pragma once
// What the audio module asks of a sound output. Timing (is a voice still
// playing, pauses, loop ends) is kept by the audio module on the real-time
// clock; a backend only makes the sound. A voice is one playing clip on one
// source, named by an id that is never reused.

#include <cstdint>
#include <memory>

#include "platform/resources/AudioClip.h"

namespace mvz {

class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // The backend keeps the clip alive for as long as it plays it.
  virtual void startVoice(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip,
                          bool loop, float gain, bool paused) = 0;
  virtual void stopVoice(std::uint64_t voice) = 0;
  virtual void setVoiceGain(std::uint64_t voice, float gain) = 0;
  virtual void setVoicePaused(std::uint64_t voice, bool paused) = 0;
  // A playing voice starts or stops looping; remainingMicros is what is left
  // of the current pass through the clip.
  virtual void setVoiceLoop(std::uint64_t voice, bool loop, std::int64_t remainingMicros) = 0;
  // Called once per frame: release what has finished.
  virtual void update() {}
};

}  // namespace mvz
