#pragma once
// An audio source: the component that plays clips on a scene object (see
// AudioPlayback for what play, one-shot, stop and is-playing do).
//
//  - It plays only while enabled on an active object; disabling it, or
//    deactivating or destroying its object, stops what it plays.
//  - playOnAwake: the source plays its clip each time it becomes enabled and
//    active, so a template's source starts as the copy is made.
//  - A copy of an object copies the source's settings, not what it plays.
//  - The log names the source by its object's name.

#include <memory>
#include <string>

#include "platform/audio/AudioPlayback.h"
#include "platform/core/Component.h"

namespace mvz {

class GameObject;

class AudioSource : public Component, public AudioPlayback {
public:
  AudioSource() = default;
  std::unique_ptr<Component> clone() const override;

  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }

  void OnEnable() override;
  void OnDisable() override;

protected:
  AudioSource(const AudioSource& other);
  std::string logName() const override;
  bool canPlay() const override;

private:
  bool playOnAwake_ = false;
};

// The object's first audio source, or null (also for a null object).
AudioSource* audioSourceOf(GameObject* object);
// The object's first audio source, added when it has none; null for a null object.
AudioSource* ensureAudioSource(GameObject* object);
// Stops the object's first audio source. An object without one, or no object,
// is left alone without an error.
void stopAudio(GameObject* object);

}  // namespace mvz
