#pragma once
// The audio module: the one listener, the sound output and the audio log.
//
// The listener has a master volume (0..1) and a pause flag. Audio runs on real
// time (the platform's real-time clock), not on game time, so a time scale of
// 0 does not stop it. The listener's pause freezes every source that does not
// ignore it; such a source still reports that it is playing.
//
// Output goes to a backend: the silent one by default (headless runs and
// tests), or the SDL mixer when the app asks for real sound. Every play,
// one-shot and stop call is written to a log that tests read.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioEvent.h"
#include "platform/core/EngineModule.h"

namespace mvz {

class AudioPlayback;

class Audio : public EngineModule {
public:
  Audio();
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // A volume brought into 0..1 (NaN gives 0).
  static float clampVolume(float v) {
    if (!(v >= 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
  }

  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float volume);  // clamped to 0..1
  bool listenerPaused() const { return listenerPaused_; }
  void setListenerPaused(bool paused);

  // Null puts the silent backend back. Voices already playing go on silently.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  const std::vector<AudioEvent>& log() const { return log_; }
  void clearLog() { log_.clear(); }
  // Entries of a kind, optionally only for one clip path.
  int countLogged(AudioEvent::Kind kind, const std::string& clip = {}) const;

  // Lets finished voices go and the backend release what they held. Runs
  // at the end of every frame.
  void update();
  void endOfFrame() override { update(); }

  // Real time in microseconds, from the platform clock.
  std::int64_t nowMicros() const;
  // Replaces the clock (null: the platform's real-time clock again).
  void setClock(std::function<std::int64_t()> clock);

  // Listener back to volume 1, not paused; log emptied; silent backend; platform clock.
  void reset();

  // Used by AudioPlayback.
  std::uint64_t newVoiceId() { return nextVoice_++; }
  void record(AudioEvent event);
  void attach(AudioPlayback* playback);
  void detach(AudioPlayback* playback);

private:
  void refreshAll();

  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioEvent> log_;
  std::vector<AudioPlayback*> playbacks_;
  std::function<std::int64_t()> clock_;
  std::uint64_t nextVoice_ = 1;
};

// The process-wide audio module: an engine module (update at the end of each
// frame) that an engine reset resets.
Audio& audio();

}  // namespace mvz
