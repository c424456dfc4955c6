/*
 * Times voices by the real-time clock instead of asking the backend: a voice lasts until its
 * elapsed time reaches its clip's length. No timer fires at that moment, so calls that start or
 * query playback first prune what has ended. A changed setting reaches running voices through
 * refresh(), which the audio module also calls, and which prunes before it pushes pause state and
 * gain.
 */
#include "platform/audio/AudioPlayback.h"

#include <algorithm>

#include "platform/audio/Audio.h"

namespace mvz {
// The audio module keeps this raw pointer until the destructor detaches it.
AudioPlayback::AudioPlayback() { audio().attach(this); }

// silence() writes no log entry, so the virtual logName() is not called after the derived part is
// gone.
AudioPlayback::~AudioPlayback() {
  silence();
  audio().detach(this);
}

// --- timing -------------------------------------------------------------------

std::int64_t AudioPlayback::elapsed(const Voice& v, std::int64_t now) {
  // A voice paused after 2 s keeps a base of 2 s; resumed at clock time 10 s, it reads 3 s at 11
  // s. The max stops a clock that steps back from shrinking the base.
  return v.elapsedBase + (v.paused ? 0 : std::max<std::int64_t>(0, now - v.resumedAt));
}

bool AudioPlayback::ended(const Voice& v, std::int64_t now) {
  const std::int64_t length = v.clip->lengthMicros();
  if (length <= 0) return true;  // an empty clip never plays, looping or not
  return !v.loop && elapsed(v, now) >= length;
}

void AudioPlayback::prune(std::int64_t now) {
  if (main_ && ended(*main_, now)) {
    endVoice(*main_);
    main_.reset();
  }
  for (auto it = oneShots_.begin(); it != oneShots_.end();) {
    if (ended(*it, now)) {
      endVoice(*it);
      it = oneShots_.erase(it);
    } else {
      ++it;
    }
  }
}

// Brings pause state and gain of every voice in line with the settings.
void AudioPlayback::push(std::int64_t now) {
  const bool pause = pausedByListener();
  auto apply = [&](Voice& v) {
    if (v.paused != pause) {
      if (pause) {
        // Must run while v.paused is still false, or elapsed() would leave out the stretch since
        // resumedAt.
        v.elapsedBase = elapsed(v, now);
      } else {
        v.resumedAt = now;
      }
      v.paused = pause;
      audio().backend().setVoicePaused(v.id, pause);
    }
    audio().backend().setVoiceGain(v.id, gainFor(v));
  };
  if (main_) apply(*main_);
  for (auto& v : oneShots_) apply(v);
}

void AudioPlayback::refresh() {
  const auto now = audio().nowMicros();
  prune(now);
  push(now);
}

// With volume 0.5, scale 0.5 and listener volume 0.8 the gain is 0.2.
float AudioPlayback::gainFor(const Voice& v) const {
  if (mute_) return 0.0f;
  const float listener = ignoreVolume_ ? 1.0f : audio().listenerVolume();
  return volume_ * v.scale * listener;
}

// Matches gainFor() for the main voice, which play() starts with scale 1.
float AudioPlayback::effectiveGain() const {
  if (mute_) return 0.0f;
  return volume_ * (ignoreVolume_ ? 1.0f : audio().listenerVolume());
}

bool AudioPlayback::pausedByListener() const {
  return audio().listenerPaused() && !ignorePause_;
}

AudioPlayback::Voice AudioPlayback::startVoice(const std::shared_ptr<const AudioClip>& clip,
                                               bool loop, float scale, std::int64_t now) {
  Voice v;
  v.id = audio().newVoiceId();
  v.clip = clip;
  v.loop = loop;
  v.scale = scale;
  v.resumedAt = now;
  v.paused = pausedByListener();
  audio().backend().startVoice(v.id, clip, loop, gainFor(v), v.paused);
  return v;
}

void AudioPlayback::endVoice(Voice& v) { audio().backend().stopVoice(v.id); }

void AudioPlayback::silence() {
  if (main_) endVoice(*main_);
  main_.reset();
  for (auto& v : oneShots_) endVoice(v);
  oneShots_.clear();
}

// --- settings -------------------------------------------------------------------

void AudioPlayback::setClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves the main voice running.
  if (clip == clip_) return;
  if (main_) {
    endVoice(*main_);
    main_.reset();
  }
  clip_ = std::move(clip);
}

void AudioPlayback::setLoop(bool loop) {
  if (loop == loop_) return;
  const auto now = audio().nowMicros();
  // A voice that survives this has a clip longer than zero, so the modulo below never divides by
  // zero.
  prune(now);
  loop_ = loop;
  if (!main_) return;
  Voice& v = *main_;
  const std::int64_t length = v.clip->lengthMicros();
  // A 3 s clip looped for 7 s is 1 s into its third pass: the position becomes 1 s and 2 s remain.
  // Kept at 7 s, the voice would count as ended at once.
  if (!loop) {
    // Finish the current pass: keep only the position within it.
    v.elapsedBase = elapsed(v, now) % length;
    v.resumedAt = now;
  }
  v.loop = loop;
  audio().backend().setVoiceLoop(v.id, loop, length - elapsed(v, now) % length);
}

void AudioPlayback::setVolume(float volume) {
  volume_ = Audio::clampVolume(volume);
  refresh();
}

void AudioPlayback::setMute(bool mute) {
  mute_ = mute;
  refresh();
}

void AudioPlayback::setIgnoreListenerPause(bool on) {
  ignorePause_ = on;
  refresh();
}

void AudioPlayback::setIgnoreListenerVolume(bool on) {
  ignoreVolume_ = on;
  refresh();
}

// --- playing ---------------------------------------------------------------------

void AudioPlayback::play() {
  if (!clip_ || !canPlay()) return;
  const auto now = audio().nowMicros();
  prune(now);
  if (main_) endVoice(*main_);
  main_ = startVoice(clip_, loop_, 1.0f, now);
  audio().record({AudioEvent::Kind::Play, logName(), clip_->path, loop_, now});
  prune(now);  // an empty clip ends at once
}

void AudioPlayback::playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!clip || !canPlay()) return;
  const auto now = audio().nowMicros();
  prune(now);
  oneShots_.push_back(startVoice(clip, false, Audio::clampVolume(volumeScale), now));
  audio().record({AudioEvent::Kind::PlayOneShot, logName(), clip->path, false, now});
  prune(now);
}

void AudioPlayback::stop() {
  const auto now = audio().nowMicros();
  silence();
  // Logged even when nothing was playing.
  audio().record({AudioEvent::Kind::Stop, logName(), clip_ ? clip_->path : std::string(), loop_,
                  now});
}

bool AudioPlayback::isPlaying() {
  prune(audio().nowMicros());
  return main_.has_value();
}

int AudioPlayback::oneShotsPlaying() {
  prune(audio().nowMicros());
  return static_cast<int>(oneShots_.size());
}

double AudioPlayback::time() {
  const auto now = audio().nowMicros();
  prune(now);
  if (!main_) return 0.0;
  // Never zero here, since prune() drops an empty clip even when it loops.
  const std::int64_t length = main_->clip->lengthMicros();
  return static_cast<double>(elapsed(*main_, now) % length) / 1e6;
}

}  // namespace mvz
