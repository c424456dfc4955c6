/*
 * Plays, delays, stops and releases clips on the audio sources of scene objects, through one
 * shared manager that holds the switches and the clip cache. The static calls find that manager
 * first and do nothing without one. Effects and commentary both pass through prepareSource, which
 * loads the clip and decides whether the source may start. Delayed work runs as coroutines on the
 * manager and holds handles, not pointers, because the target may be destroyed during the wait.
 * Commentary sources used in a match are also listed, so that the commentary switch can reach them
 * later.
 */
#include "shell/MySound.h"

#include <algorithm>

#include "match/InGamecontroller.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/store/PrefStore.h"

namespace {

// Both statics outlive any single manager, so a reset has to empty them itself.
const mvz::OnReset kResetSound([] {
    MySound::_instance.clear();
    MySound::CommentryTransformList.clear();
});

// The object's first audio source, added when it has none.
mvz::AudioSource* sourceOf(mvz::GameObject& object) {
    if (auto* src = object.getComponent<mvz::AudioSource>()) return src;
    return object.addComponent<mvz::AudioSource>();
}

// The presence of a match controller is what counts as a running match here.
bool matchRunning() { return InGamecontroller::SharedInstance() != nullptr; }

}  // namespace

MySound* MySound::SharedInstance() {
    return _instance.get();
}

void MySound::Awake() {
    // A missing key reads as 0, so a fresh install starts with all three on.
    auto& prefs = mvz::prefs();
    soundON = prefs.getInt("soundON") == 0;
    musicON = prefs.getInt("musicON") == 0;
    commentaryON = prefs.getInt("commentaryON") == 0;
}

void MySound::OnDestroy() {
    // Clears the shared slot only when it holds this object, so destroying a second manager leaves
    // the registered one in place.
    if (_instance.cached() == this) _instance.clear();
}

// ---- clips ---------------------------------------------------------------------------

MySound::ClipPtr MySound::loadClip(SOUND_CLIP clipIndex) {
    const int key = static_cast<int>(clipIndex);
    auto it = SoundClip.find(key);
    // An entry without a clip counts as a miss, so a failed load is tried again on the next
    // request.
    if (it != SoundClip.end() && it->second) return it->second;
    // The clip catalogue is described to the loader before the first load.
    static bool catalogued = false;
    // The flag is static: the catalogue is registered once per process, whichever manager loads
    // first, and the sound reset does not clear it.
    if (!catalogued) {
        RegisterClipCatalogue();
        catalogued = true;
    }
    ClipPtr clip = mvz::resources().audioClip(soundResourcePath(clipIndex));
    SoundClip[key] = clip;
    return clip;
}

MySound::ClipPtr MySound::getClip(SOUND_CLIP clipIndex) {
    MySound* m = SharedInstance();
    return m ? m->loadClip(clipIndex) : nullptr;
}

void MySound::RegisterClipCatalogue() {
    auto& res = mvz::resources();
    for (int v = 0; v < SOUND_CLIP_COUNT; ++v) {
        const auto clip = static_cast<SOUND_CLIP>(v);
        // Three seconds is the default length; the click is shorter, and the long background and
        // crowd clips get thirty.
        double seconds = 3.0;
        if (clip == SOUND_CLIP::BUTTON_CLICK) seconds = 0.2;
        else if (clip == SOUND_CLIP::MAIN_MENU || clip == SOUND_CLIP::INGAME_CROWD_MUSIC ||
                 clip == SOUND_CLIP::YOUWIN_CROWD || clip == SOUND_CLIP::GACHA_BGMUSIC)
            seconds = 30.0;
        res.registerClip(soundClipName(clip), seconds);
    }
}

// ---- playing -------------------------------------------------------------------------

mvz::AudioSource* MySound::prepareSource(SOUND_CLIP clipIndex, mvz::Transform& soundObject, bool loop,
                                         ClipPtr& clip) {
    // Null tells the caller to stop without playing. The loop and enabled settings are applied
    // before the clip is loaded, so they change even when null is returned.
    mvz::AudioSource* src = sourceOf(soundObject.gameObject());
    if (!src) return nullptr;
    src->setLoop(loop);
    src->setEnabled(true);
    clip = loadClip(clipIndex);
    if (!clip) return nullptr;
    // A non-looping request cuts whatever the source plays.
    if (!src->loop()) src->stop();
    // A looping request leaves a playing source alone, now looping.
    if (src->isPlaying()) return nullptr;
    return src;
}

void MySound::playSound(SOUND_CLIP clipIndex, mvz::Transform* soundObject, bool loop) {
    MySound* m = SharedInstance();
    // The switch is tested before prepareSource, so a request made with sound off neither adds a
    // source nor loads a clip.
    if (!m || !soundObject || !m->soundON) return;
    ClipPtr clip;
    mvz::AudioSource* src = m->prepareSource(clipIndex, *soundObject, loop, clip);
    if (!src) return;
    src->setClip(clip);
    // The click is exempted from the listener's pause and volume, so it can still be heard after
    // PauseSound. The exemption belongs to the source and stays there for later clips.
    if (clipIndex == SOUND_CLIP::BUTTON_CLICK) {
        src->setIgnoreListenerPause(true);
        src->setIgnoreListenerVolume(true);
    }
    src->play();
}

void MySound::playCommentary(SOUND_CLIP clipIndex, mvz::Transform* soundObject, bool loop) {
    MySound* m = SharedInstance();
    // With the commentary off (or nowhere to play it) nothing plays; the
    // listener is left alone, so the other sounds are not muted by it.
    if (!m || !soundObject || !m->commentaryON) return;
    ClipPtr clip;
    mvz::AudioSource* src = m->prepareSource(clipIndex, *soundObject, loop, clip);
    if (!src) return;
    src->setClip(clip);
    // In a match, commentary no longer follows the listener's volume, so setCommentaryMode must
    // set each source's own volume. The list built here is how it finds them.
    if (matchRunning()) {
        src->setIgnoreListenerPause(true);
        src->setIgnoreListenerVolume(true);
        auto& list = CommentryTransformList;
        // A source is compared by its live pointer, so repeated lines from the same object add one
        // entry.
        const bool listed =
            std::any_of(list.begin(), list.end(), [src](const auto& h) { return h.get() == src; });
        if (!listed) list.emplace_back(src);
    }
    src->play();
}

void MySound::playSoundOneShot(SOUND_CLIP clipIndex) {
    MySound* m = SharedInstance();
    if (!m || !m->soundON) return;
    ClipPtr clip = m->loadClip(clipIndex);
    if (!clip) return;
    // One-shots play on the match controller's object and are dropped outside a match, though the
    // clip is cached by then.
    InGamecontroller* match = InGamecontroller::SharedInstance();
    if (!match) return;
    if (auto* src = sourceOf(match->gameObject())) src->playOneShot(clip);
}

void MySound::PlaySoundAfter(SOUND_CLIP clipIndex, mvz::Transform* soundObject, float sec, bool loop) {
    MySound* m = SharedInstance();
    if (!m || !soundObject) return;
    // Unlike playSound, a delayed request does not add a source; an object without one is ignored.
    if (!soundObject->gameObject().getComponent<mvz::AudioSource>()) return;
    m->startSound(clipIndex, soundObject, sec, loop);
}

void MySound::startSound(SOUND_CLIP clipIndex, mvz::Transform* soundObject, float sec, bool loop) {
    if (!soundObject) return;
    startCoroutine("startSound", delayedPlay(clipIndex, mvz::Handle<mvz::GameObject>(&soundObject->gameObject()),
                                             sec, loop));
}

mvz::Task MySound::delayedPlay(SOUND_CLIP clipIndex, mvz::Handle<mvz::GameObject> soundObject, float sec,
                               bool loop) {
    co_await mvz::waitSeconds(sec);
    // The handle gives null if the object was destroyed during the wait. playSound then tests the
    // sound switch again, so switching sound off in the meantime cancels the play.
    if (mvz::GameObject* obj = soundObject.get()) playSound(clipIndex, &obj->transform(), loop);
}

// ---- stopping and releasing ------------------------------------------------------------

void MySound::StopSound(SOUND_CLIP clipIndex, mvz::Transform* soundObject) {
    MySound* m = SharedInstance();
    if (!m || !soundObject) return;
    auto* src = soundObject->gameObject().getComponent<mvz::AudioSource>();
    if (!src) return;
    // Stopping first matters: releaseStep skips a source that is still playing.
    src->stop();
    m->Remove(clipIndex, 0.0f, src);
}

void MySound::StopSoundAfter(SOUND_CLIP clipIndex, mvz::Transform* soundObject, float sec) {
    MySound* m = SharedInstance();
    if (!m || !soundObject) return;
    auto* src = soundObject->gameObject().getComponent<mvz::AudioSource>();
    if (!src) return;
    // The source is not stopped here or when the time is up; a clip still playing then is left on
    // its source.
    m->Remove(clipIndex, sec, src);
}

void MySound::Remove(SOUND_CLIP clipIndex, float sec, mvz::AudioSource* audioSrc) {
    startCoroutine("Remove", releaseStep(clipIndex, sec, mvz::Handle<mvz::AudioSource>(audioSrc)));
}

mvz::Task MySound::releaseStep(SOUND_CLIP clipIndex, float sec, mvz::Handle<mvz::AudioSource> source) {
    co_await mvz::waitSeconds(sec);
    // Also skips a source that was destroyed or started again during the wait.
    if (mvz::AudioSource* src = source.get(); src && !src->isPlaying()) {
        src->stop();
        // Only the loader's reference goes: a clip that another source still
        // plays stays alive there until that source lets it go.
        if (ClipPtr held = src->clip()) mvz::resources().unload(held);
        src->setClip(nullptr);
    }
    // The cache entry goes even when the source was skipped, so the next request for this clip
    // asks the loader again.
    SoundClip.erase(static_cast<int>(clipIndex));
}

// ---- volumes and switches --------------------------------------------------------------

void MySound::setVolume(float Volume) { mvz::audio().setListenerVolume(Volume); }

void MySound::setAudioSourceVolume(mvz::Transform* audioSrc, float Volume, float sec) {
    if (!audioSrc) return;
    startCoroutine("setAudioSourceVolume",
                   volumeRestore(mvz::Handle<mvz::GameObject>(&audioSrc->gameObject()), Volume, sec));
}

mvz::Task MySound::volumeRestore(mvz::Handle<mvz::GameObject> object, float Volume, float sec) {
    // Mutes the source for sec seconds, then sets it to Volume, which need not be its earlier
    // level. The object and its source are looked up again after the wait, as either may be gone.
    if (mvz::GameObject* obj = object.get())
        if (auto* src = obj->getComponent<mvz::AudioSource>()) src->setVolume(0.0f);
    co_await mvz::waitSeconds(sec);
    if (mvz::GameObject* obj = object.get())
        if (auto* src = obj->getComponent<mvz::AudioSource>()) src->setVolume(Volume);
}

void MySound::setSoundMode(bool soundMode) {
    soundON = soundMode;
    // Stored inverted to match Awake: 0 means on, 1 means off.
    mvz::prefs().setInt("soundON", soundMode ? 0 : 1);
    setVolume(soundMode ? 1.0f : 0.0f);
}

void MySound::setMusicMode(bool musicMode) {
    musicON = musicMode;
    mvz::prefs().setInt("musicON", musicMode ? 0 : 1);
}

void MySound::setCommentaryMode(bool commentaryMode) {
    commentaryON = commentaryMode;
    mvz::prefs().setInt("commentaryON", commentaryMode ? 0 : 1);
    // Handles whose source has been destroyed stay in the list and give null, so they are skipped.
    for (const auto& h : CommentryTransformList)
        if (mvz::AudioSource* src = h.get()) src->setVolume(commentaryMode ? 1.0f : 0.0f);
}

void MySound::PauseSound() {
    // Pausing also sets the listener volume to 0; ResumeSound undoes both.
    mvz::audio().setListenerPaused(true);
    setVolume(0.0f);
}

void MySound::ResumeSound() {
    mvz::audio().setListenerPaused(false);
    setVolume(1.0f);
}
