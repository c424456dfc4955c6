/*
 * Checks AudioSource as a component: how playback follows the enabled flag, the active state and
 * the life of its object, and how it is copied and created from a template. Each test starts from
 * a reset engine with two registered clips, one short enough to run out and one that outlasts the
 * test. Results are read from the source itself, from the audio log and from the number of voices
 * the silent backend holds. The voice count matters when an object goes away, since its source can
 * no longer be asked.
 */
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/resources/Resources.h"

using mvz::audio;
using mvz::AudioEvent;
using mvz::AudioSource;
using mvz::engine;
using mvz::resources;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine().reset();
    resources().registerClip("SPLASH_TEST", 1.0);
    resources().registerClip("LONG_TEST", 30.0);
  }
  void TearDown() override { engine().reset(); }
  // Clips are registered by bare name but loaded by a path under SOUNDS/.
  std::shared_ptr<const mvz::AudioClip> clip(const char* name) {
    return resources().audioClip(std::string("SOUNDS/") + name);
  }
  std::size_t silentVoices() {
    // The cast is unchecked, so this is valid only while the silent backend is the one in use, as
    // it is after the engine reset in these tests.
    return static_cast<mvz::SilentAudioBackend&>(audio().backend()).voiceCount();
  }
};

TEST_F(AudioSourceTest, TemplateSourcePlaysOnCreationAndEndsOnRealTime) {
  engine().registerTemplate("Prefabs/SplashSound", [this] {
    auto* o = engine().createObject("SplashSound");
    auto* s = o->addComponent<AudioSource>();
    s->setClip(clip("SPLASH_TEST"));
    // Set after the component was added, so automatic play has to wait until the template function
    // has finished.
    s->setPlayOnAwake(true);
    return o;
  });
  auto* copy = engine().instantiate("Prefabs/SplashSound");
  ASSERT_NE(copy, nullptr);
  auto* src = copy->getComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->isPlaying());
  // Exactly one play, logged under the clone's name: building the template must not sound by
  // itself.
  ASSERT_EQ(audio().countLogged(AudioEvent::Kind::Play, "SOUNDS/SPLASH_TEST"), 1);
  EXPECT_EQ(audio().log().back().source, "SplashSound(Clone)");

  // Audio runs on real time: a stopped game clock does not hold the clip.
  mvz::time().setTimeScale(0.0f);
  // The one-second clip is still running after 59 frames and over after 61. Frame 60 is left out
  // because rounding could put it on either side of the end.
  engine().runFrames(59);
  EXPECT_TRUE(src->isPlaying());
  engine().runFrames(2);
  EXPECT_FALSE(src->isPlaying());
}

// A play call on a disabled source is dropped, not kept for later, and enabling the source again
// does not resume what disabling stopped. Deactivating the object ends the clip and the one-shot
// alike, so both voices go.
TEST_F(AudioSourceTest, OnlyAnEnabledSourceOnAnActiveObjectPlays) {
  auto* o = engine().createObject("Umpire");
  auto* src = o->addComponent<AudioSource>();
  src->setClip(clip("LONG_TEST"));

  src->setEnabled(false);
  src->play();
  EXPECT_FALSE(src->isPlaying());
  src->setEnabled(true);
  src->play();
  EXPECT_TRUE(src->isPlaying());
  src->setEnabled(false);  // disabling stops it
  EXPECT_FALSE(src->isPlaying());
  src->setEnabled(true);
  EXPECT_FALSE(src->isPlaying());  // and it does not come back by itself

  src->play();
  src->playOneShot(clip("SPLASH_TEST"));
  EXPECT_EQ(silentVoices(), 2u);
  o->setActive(false);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->oneShotsPlaying(), 0);
  EXPECT_EQ(silentVoices(), 0u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesItsSource) {
  auto* o = engine().createObject("Ball");
  auto* src = o->addComponent<AudioSource>();
  mvz::Handle<AudioSource> handle(src);
  EXPECT_EQ(handle.get(), src);
  src->setClip(clip("LONG_TEST"));
  src->setLoop(true);
  src->play();
  EXPECT_EQ(silentVoices(), 1u);
  engine().destroy(o);
  // The handle is empty as soon as destroy is called, while the voice is checked only after the
  // next frame. The clip loops, so it cannot have ended by itself.
  EXPECT_FALSE(handle);
  engine().runFrame();
  EXPECT_EQ(silentVoices(), 0u);
}

TEST_F(AudioSourceTest, HelpersLeaveObjectsWithoutASourceAlone) {
  auto* camera = engine().createObject("Main Camera");
  mvz::stopAudio(camera);
  mvz::stopAudio(nullptr);
  EXPECT_EQ(mvz::audioSourceOf(camera), nullptr);
  EXPECT_EQ(mvz::audioSourceOf(nullptr), nullptr);
  EXPECT_EQ(mvz::ensureAudioSource(nullptr), nullptr);
  // Stopping an object that has no source must not add one or log a stop.
  EXPECT_TRUE(audio().log().empty());

  auto* a = mvz::ensureAudioSource(camera);
  ASSERT_NE(a, nullptr);
  // A second call returns the source already there, so repeated calls never stack up components on
  // one object.
  EXPECT_EQ(mvz::ensureAudioSource(camera), a);
  EXPECT_EQ(camera->getComponents<AudioSource>().size(), 1u);
  a->setClip(clip("LONG_TEST"));
  a->play();
  mvz::stopAudio(camera);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(audio().countLogged(AudioEvent::Kind::Stop, "SOUNDS/LONG_TEST"), 1);
}

// An unknown path gives no clip instead of an error, and play then does nothing and leaves no
// entry in the log.
TEST_F(AudioSourceTest, MissingClipLoadsAsNoneAndPlaysNothing) {
  auto* o = engine().createObject("Keeper");
  auto* src = o->addComponent<AudioSource>();
  src->setClip(resources().audioClip("SOUNDS/NO_SUCH_SOUND"));
  src->play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(audio().countLogged(AudioEvent::Kind::Play), 0);
}

// The clip is shared between the two sources, not duplicated. The original is playing when it is
// copied, which is what shows that the copy starts out silent.
TEST_F(AudioSourceTest, CopyKeepsSettingsNotPlayback) {
  auto* o = engine().createObject("Controller");
  auto* src = o->addComponent<AudioSource>();
  src->setClip(clip("LONG_TEST"));
  src->setLoop(true);
  src->setVolume(0.3f);
  src->setIgnoreListenerPause(true);
  src->setIgnoreListenerVolume(true);
  src->play();
  auto* copy = engine().instantiate(o);
  ASSERT_NE(copy, nullptr);
  auto* c = copy->getComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip(), src->clip());
  EXPECT_TRUE(c->loop());
  EXPECT_FLOAT_EQ(c->volume(), 0.3f);
  EXPECT_TRUE(c->ignoreListenerPause());
  EXPECT_TRUE(c->ignoreListenerVolume());
  EXPECT_FALSE(c->isPlaying());
}

// Listener volume and pause are global, so without this reset one test could mute or freeze the
// next.
TEST_F(AudioSourceTest, EngineResetRestoresTheListener) {
  audio().setListenerVolume(0.0f);
  audio().setListenerPaused(true);
  engine().reset();
  EXPECT_FLOAT_EQ(audio().listenerVolume(), 1.0f);
  EXPECT_FALSE(audio().listenerPaused());
}

}  // namespace
