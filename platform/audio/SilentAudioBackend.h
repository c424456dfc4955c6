#pragma once
// The backend of headless runs and tests: plays nothing. The audio module
// keeps every voice's timing on the real-time clock all the same, so
// is-playing behaves as with real sound.

#include <cstdint>
#include <unordered_set>

#include "platform/audio/AudioBackend.h"

namespace mvz {

class SilentAudioBackend : public AudioBackend {
public:
  const char* name() const override { return "silent"; }
  void startVoice(std::uint64_t voice, const std::shared_ptr<const AudioClip>&, bool, float,
                  bool) override {
    voices_.insert(voice);
  }
  void stopVoice(std::uint64_t voice) override { voices_.erase(voice); }
  void setVoiceGain(std::uint64_t, float) override {}
  void setVoicePaused(std::uint64_t, bool) override {}
  void setVoiceLoop(std::uint64_t, bool, std::int64_t) override {}
  // Voices started and not yet stopped.
  std::size_t voiceCount() const { return voices_.size(); }

private:
  std::unordered_set<std::uint64_t> voices_;
};

}  // namespace mvz
