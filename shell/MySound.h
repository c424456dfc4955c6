#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Handle.h"
#include "platform/core/SharedInstance.h"
#include "platform/resources/AudioClip.h"
#include "shell/SOUND_CLIP.h"

namespace mvz {
class AudioSource;
class GameObject;
class Transform;
}  // namespace mvz

// The sound manager. Each request names a scene object and the clip plays on
// that object's first audio source (added when it has none). Effects and
// music play under the sound switch, commentary under its own; the music
// switch is stored and read by nothing else. The switches live in the
// preference store with the inverted sense: 0 or missing = on, 1 = off.
class MySound : public mvz::Component {
public:
    using ClipPtr = std::shared_ptr<const mvz::AudioClip>;

    bool soundON = true;
    bool musicON = true;
    bool commentaryON = true;
    // This manager's clip cache; an entry may hold no clip.
    std::map<int, ClipPtr> SoundClip;

    static inline mvz::SharedInstance<MySound> _instance;
    // Every audio source that played commentary during a match, each once.
    static inline std::vector<mvz::Handle<mvz::AudioSource>> CommentryTransformList;

    // The scene's sound manager (cached; found again after a scene change).
    static MySound* SharedInstance();

    static void playSound(SOUND_CLIP clipIndex, mvz::Transform* soundObject, bool loop);
    static void playCommentary(SOUND_CLIP clipIndex, mvz::Transform* soundObject, bool loop);
    static void playSoundOneShot(SOUND_CLIP clipIndex);
    static ClipPtr getClip(SOUND_CLIP clipIndex);
    static void PlaySoundAfter(SOUND_CLIP clipIndex, mvz::Transform* soundObject, float sec, bool loop);
    static void StopSound(SOUND_CLIP clipIndex, mvz::Transform* soundObject);
    static void StopSoundAfter(SOUND_CLIP clipIndex, mvz::Transform* soundObject, float sec);
    static void setVolume(float Volume);

    void setSoundMode(bool soundMode);
    void setMusicMode(bool musicMode);
    void setCommentaryMode(bool commentaryMode);
    void startSound(SOUND_CLIP clipIndex, mvz::Transform* soundObject, float sec, bool loop);
    void setAudioSourceVolume(mvz::Transform* audioSrc, float Volume, float sec);
    void Remove(SOUND_CLIP clipIndex, float sec, mvz::AudioSource* audioSrc);
    void PauseSound();
    void ResumeSound();

    // Describes every clip to the resource loader, so a missing sound file
    // plays as silence of a plausible length.
    static void RegisterClipCatalogue();

    void Awake() override;
    void OnDestroy() override;

private:
    // The cached clip of the value, asking the loader when the entry is empty.
    ClipPtr loadClip(SOUND_CLIP clipIndex);
    // Steps 2 to 6 shared by effects and commentary: the source to play on,
    // or null when the play stops early.
    mvz::AudioSource* prepareSource(SOUND_CLIP clipIndex, mvz::Transform& soundObject, bool loop, ClipPtr& clip);
    mvz::Task delayedPlay(SOUND_CLIP clipIndex, mvz::Handle<mvz::GameObject> soundObject, float sec, bool loop);
    mvz::Task volumeRestore(mvz::Handle<mvz::GameObject> object, float Volume, float sec);
    mvz::Task releaseStep(SOUND_CLIP clipIndex, float sec, mvz::Handle<mvz::AudioSource> source);
};
