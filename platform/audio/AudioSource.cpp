/*
 * Ties playback to the component's life: enabling may start the clip, disabling silences every
 * voice, and the active state decides whether a new voice may start.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/GameObject.h"

namespace mvz {

// The playback base is built fresh, so the copy attaches itself to the audio module and has no
// voices; only settings are carried over.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), AudioPlayback(), playOnAwake_(other.playOnAwake_) {
  setClip(other.clip());
  setLoop(other.loop());
  setVolume(other.volume());
  setMute(other.mute());
  setIgnoreListenerPause(other.ignoreListenerPause());
  setIgnoreListenerVolume(other.ignoreListenerVolume());
}

std::unique_ptr<Component> AudioSource::clone() const {
  // The copy constructor is protected, so std::make_unique could not call it.
  return std::unique_ptr<Component>(new AudioSource(*this));
}

void AudioSource::OnEnable() {
  if (playOnAwake_) play();
}

void AudioSource::OnDisable() { silence(); }

std::string AudioSource::logName() const { return name(); }

bool AudioSource::canPlay() const { return isActiveAndEnabled(); }

AudioSource* audioSourceOf(GameObject* object) {
  return object ? object->getComponent<AudioSource>() : nullptr;
}

AudioSource* ensureAudioSource(GameObject* object) {
  if (object == nullptr) return nullptr;
  if (auto* s = object->getComponent<AudioSource>()) return s;
  return object->addComponent<AudioSource>();
}

void stopAudio(GameObject* object) {
  if (auto* s = audioSourceOf(object)) s->stop();
}

}  // namespace mvz
