#pragma once
// Sound output through SDL2_mixer: plays the WAV clips the resource loader
// read. Opened only when the app asks for real sound; headless runs and tests
// keep the silent backend. Timing stays with the audio module; this only
// makes the sound.
//
// Each clip is converted once into a mixer chunk, shared by every channel
// that plays it. A channel holds its chunk until the mixer has stopped it, so
// a channel never reads freed samples, whatever the game unloads meanwhile.
// Chunks of clips nobody holds any more are freed in update().

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace mvz {

class SdlAudio : public AudioBackend {
public:
  // Opens the audio device; null and a reason when there is none.
  static std::unique_ptr<SdlAudio> open(std::string& error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  const char* name() const override { return "sdl-mixer"; }
  void startVoice(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, bool loop,
                  float gain, bool paused) override;
  void stopVoice(std::uint64_t voice) override;
  void setVoiceGain(std::uint64_t voice, float gain) override;
  void setVoicePaused(std::uint64_t voice, bool paused) override;
  void setVoiceLoop(std::uint64_t voice, bool loop, std::int64_t remainingMicros) override;
  void update() override;

  int channelsInUse() const;
  int chunksLoaded() const { return static_cast<int>(chunks_.size()); }

private:
  struct Chunk;
  struct Channel {
    std::uint64_t voice = 0;  // 0: free
    std::shared_ptr<Chunk> chunk;
    bool loopPending = false;  // restart as a loop once the mixer finishes the pass
  };

  SdlAudio() = default;
  std::shared_ptr<Chunk> chunkFor(const std::shared_ptr<const AudioClip>& clip);
  int channelOf(std::uint64_t voice) const;
  void release(int channel);

  std::unordered_map<std::uint64_t, std::shared_ptr<Chunk>> chunks_;  // by clip serial
  std::vector<Channel> channels_;
  std::unordered_map<std::uint64_t, int> voiceChannel_;
  bool open_ = false;
};

}  // namespace mvz
