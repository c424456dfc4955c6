#pragma once
// What an audio source plays, apart from the scene object it sits on: its
// clip and settings, its main voice and any overlapping one-shots, timed on
// the real-time clock.
//
//  - play() (re)starts the source's clip from the start; it cuts the previous
//    play of the clip but not the one-shots.
//  - playOneShot(clip) plays a clip once, overlapping; it cuts nothing.
//  - stop() stops the clip and every one-shot.
//  - isPlaying() is about the clip only, not the one-shots. A voice paused by
//    the listener still counts as playing; its time stands still meanwhile.
//  - A non-looping clip ends after its length; a looping one never does.
//    Turning the loop flag on while the clip plays makes it loop; turning it
//    off lets the current pass finish.
//  - Changing the clip stops the playing clip.
//  - Gain = volume (0 when muted) x the listener volume (unless the source
//    ignores it). A source that ignores the listener pause plays on through it.
//    Both flags stay on the source for every later clip until changed.
//  - A play with no clip, or while the source cannot play (a disabled
//    component), does nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources/AudioClip.h"

namespace mvz {

class AudioPlayback {
public:
  AudioPlayback();
  virtual ~AudioPlayback();
  AudioPlayback(const AudioPlayback&) = delete;
  AudioPlayback& operator=(const AudioPlayback&) = delete;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<const AudioClip> clip);
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool ignoreListenerPause() const { return ignorePause_; }
  void setIgnoreListenerPause(bool on);
  bool ignoreListenerVolume() const { return ignoreVolume_; }
  void setIgnoreListenerVolume(bool on);

  void play();
  void playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
  void stop();
  bool isPlaying();
  int oneShotsPlaying();
  // Seconds into the clip's current pass; 0 when not playing.
  double time();
  // The gain the backend is given for the clip now.
  float effectiveGain() const;
  bool pausedByListener() const;

  // Called by the audio module when the listener changes.
  void refresh();

protected:
  // Name in the audio log (the scene object's name).
  virtual std::string logName() const { return {}; }
  // False while the source must not start playing (a disabled component).
  virtual bool canPlay() const { return true; }
  // Stops every voice without a log entry (the source goes away).
  void silence();

private:
  struct Voice {
    std::uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float scale = 1.0f;
    std::int64_t elapsedBase = 0;  // micros played before resumedAt
    std::int64_t resumedAt = 0;
    bool paused = false;
  };

  Voice startVoice(const std::shared_ptr<const AudioClip>& clip, bool loop, float scale,
                   std::int64_t now);
  void endVoice(Voice& v);
  void prune(std::int64_t now);
  void push(std::int64_t now);
  float gainFor(const Voice& v) const;
  static std::int64_t elapsed(const Voice& v, std::int64_t now);
  static bool ended(const Voice& v, std::int64_t now);

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool ignorePause_ = false;
  bool ignoreVolume_ = false;
  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
};

}  // namespace mvz
