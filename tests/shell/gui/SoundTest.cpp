// The sound manager: its switches, the play rules of effects and commentary,
// and the release of clips.
#include <gtest/gtest.h>

#include "match/InGamecontroller.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/store/PrefStore.h"
#include "shell/MySound.h"
#include "tests/support/GameHarness.h"

namespace {

using Kind = mvz::AudioEvent::Kind;

// The rules are checked on the catalogue's silent clips, whose lengths the
// tests know; the generated clips have lengths of their own.
mvz::GameHarness::Options withoutBuiltSounds() {
    mvz::GameHarness::Options o;
    o.builtAssets = false;
    return o;
}

// Gives each test its own harness and leaves booting to the test body. That order matters: the
// manager reads its stored switches when it is created, so a test that needs certain preferences
// or clip lengths must set them before it calls boot().
class SoundTest : public ::testing::Test {
protected:
    mvz::GameHarness h{withoutBuiltSounds()};
    // Both objects belong to the engine and stay null until boot() has run.
    MySound* sound = nullptr;
    mvz::GameObject* ball = nullptr;

    void boot() {
        h.boot([&] {
            sound = mvz::engine().createObject("SoundManager")->addComponent<MySound>();
            ball = mvz::engine().createObject("Ball");
        });
        h.runFrames(1);
        // Drops what start-up may have logged, so that the counts in a test cover its own
        // requests.
        mvz::audio().clearLog();
    }
    // Sounds are requested for a transform, and the source is placed on that transform's object.
    mvz::Transform* at() { return &ball->transform(); }
    // Null until a sound has been played on the ball, because the manager adds the source on
    // demand. It is looked up again on each call, so it can be used before and after that moment.
    mvz::AudioSource* source() { return ball->getComponent<mvz::AudioSource>(); }
    // Counts the plays logged for a clip since the log was last cleared, whether or not it is
    // still sounding.
    int plays(SOUND_CLIP clip) { return mvz::audio().countLogged(Kind::Play, soundResourcePath(clip)); }
};

TEST_F(SoundTest, FreshInstallStartsWithEverySwitchOn) {
    boot();
    EXPECT_TRUE(sound->soundON);
    EXPECT_TRUE(sound->musicON);
    EXPECT_TRUE(sound->commentaryON);
    EXPECT_FLOAT_EQ(mvz::audio().listenerVolume(), 1.0f);
}

TEST_F(SoundTest, StoredSwitchesAreReadInvertedWhenTheManagerIsCreated) {
    auto& prefs = mvz::prefs();
    // The stored value is the reverse of the switch: 1 means off. A missing key, like the music
    // one here, therefore reads as on.
    prefs.setInt("soundON", 1);
    prefs.setInt("commentaryON", 1);
    // Neither 0 nor 1, the two volumes that the sound switch sets, so a write during creation
    // would be noticed.
    mvz::audio().setListenerVolume(0.4f);
    boot();
    EXPECT_FALSE(sound->soundON);
    EXPECT_TRUE(sound->musicON);
    EXPECT_FALSE(sound->commentaryON);
    EXPECT_FLOAT_EQ(mvz::audio().listenerVolume(), 0.4f) << "creation leaves the listener alone";

    MySound::playSound(SOUND_CLIP::BALL_HIT, at(), false);
    EXPECT_EQ(source(), nullptr) << "no source is added while the sound is off";
    EXPECT_EQ(plays(SOUND_CLIP::BALL_HIT), 0);
}

TEST_F(SoundTest, SwitchesStoreTheirKeysAndSetVolumes) {
    boot();
    auto& prefs = mvz::prefs();
    sound->setSoundMode(false);
    EXPECT_EQ(prefs.getInt("soundON"), 1);
    // The sound switch works through the listener, which silences all sources that follow it,
    // instead of changing them one by one.
    EXPECT_FLOAT_EQ(mvz::audio().listenerVolume(), 0.0f);
    sound->setSoundMode(true);
    EXPECT_EQ(prefs.getInt("soundON"), 0);
    EXPECT_FLOAT_EQ(mvz::audio().listenerVolume(), 1.0f);
    sound->setMusicMode(false);
    EXPECT_EQ(prefs.getInt("musicON"), 1);
    sound->setCommentaryMode(false);
    EXPECT_EQ(prefs.getInt("commentaryON"), 1);
    sound->setCommentaryMode(true);
    EXPECT_EQ(prefs.getInt("commentaryON"), 0);
}

TEST_F(SoundTest, CommentaryOffPlaysNothingAndLeavesTheListenerAlone) {
    mvz::prefs().setInt("commentaryON", 1);
    boot();
    // Again a value that no switch would write. Any muting by the refused request would show in
    // the checks below.
    mvz::audio().setListenerVolume(0.6f);
    MySound::playCommentary(SOUND_CLIP::COMMENTARY_SIX_ONE, at(), false);
    EXPECT_EQ(plays(SOUND_CLIP::COMMENTARY_SIX_ONE), 0);
    EXPECT_FLOAT_EQ(mvz::audio().listenerVolume(), 0.6f);
    // A null transform is accepted while commentary is off and must have no side effect.
    MySound::playCommentary(SOUND_CLIP::COMMENTARY_SIX_ONE, nullptr, false);
    EXPECT_FLOAT_EQ(mvz::audio().listenerVolume(), 0.6f) << "a missing object mutes nothing either";
    // Effects still sound.
    MySound::playSound(SOUND_CLIP::BALL_HIT, at(), false);
    EXPECT_EQ(plays(SOUND_CLIP::BALL_HIT), 1);
}

TEST_F(SoundTest, InAMatchCommentaryIsHeardWithTheSoundOffAndFollowsItsSwitch) {
    boot();
    // The presence of the match controller is what makes commentary independent of the listener.
    // The next test makes a similar request without it and gets a source that follows the
    // listener.
    h.boot([] { mvz::engine().createObject("InGamecontroller")->addComponent<InGamecontroller>(); });
    // Brings the listener to 0. The commentary source ignores the listener's volume, so its gain
    // stays above zero and it is still heard.
    sound->setSoundMode(false);
    MySound::playCommentary(SOUND_CLIP::COMMENTARY_FOUR_ONE, at(), false);
    EXPECT_EQ(plays(SOUND_CLIP::COMMENTARY_FOUR_ONE), 1);
    ASSERT_NE(source(), nullptr);
    EXPECT_TRUE(source()->ignoreListenerVolume());
    EXPECT_TRUE(source()->ignoreListenerPause());
    EXPECT_GT(source()->effectiveGain(), 0.0f);
    // The list is how the commentary switch reaches sources that ignore the listener. A second
    // clip on the same source must not add it again.
    EXPECT_EQ(MySound::CommentryTransformList.size(), 1u);
    MySound::playCommentary(SOUND_CLIP::COMMENTARY_FOUR_TWO, at(), false);
    EXPECT_EQ(MySound::CommentryTransformList.size(), 1u) << "each source is listed once";

    sound->setCommentaryMode(false);
    // The switch changes the volume of the listed source at once, without a new request.
    EXPECT_FLOAT_EQ(source()->volume(), 0.0f);
    sound->setCommentaryMode(true);
    EXPECT_FLOAT_EQ(source()->volume(), 1.0f);
}

TEST_F(SoundTest, OutsideAMatchCommentaryFollowsTheListener) {
    boot();
    MySound::playCommentary(SOUND_CLIP::COMMENTARY_INTRO, at(), false);
    ASSERT_NE(source(), nullptr);
    EXPECT_FALSE(source()->ignoreListenerVolume());
    // An unlisted source is left to the listener, so turning the sound off silences this
    // commentary too.
    EXPECT_TRUE(MySound::CommentryTransformList.empty());
}

TEST_F(SoundTest, OnceCutsALoopAndALoopKeepsWhatPlays) {
    boot();
    MySound::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, at(), true);
    ASSERT_NE(source(), nullptr);
    EXPECT_TRUE(source()->isPlaying());
    // A request without looping replaces the running loop and clears the loop flag, so the source
    // falls silent when this clip ends.
    MySound::playSound(SOUND_CLIP::CROWD_MEDIUM, at(), false);
    EXPECT_EQ(source()->clip()->name, "CROWD_MEDIUM");
    EXPECT_FALSE(source()->loop());
    h.runSeconds(3.2);  // the 3-second clip has ended; the loop does not come back
    EXPECT_FALSE(source()->isPlaying());

    MySound::playSound(SOUND_CLIP::CROWD_MEDIUM, at(), false);
    MySound::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, at(), true);
    EXPECT_EQ(source()->clip()->name, "CROWD_MEDIUM") << "a looping request leaves a playing source alone";
    // The refused request still turns looping on, so the clip that was already playing now
    // repeats. The single logged play of the crowd music comes from the first request of this
    // test.
    EXPECT_TRUE(source()->loop());
    EXPECT_EQ(plays(SOUND_CLIP::INGAME_CROWD_MUSIC), 1);
}

TEST_F(SoundTest, ASecondClickCutsTheFirstAndClicksIgnoreThePause) {
    boot();
    MySound::playSound(SOUND_CLIP::BUTTON_CLICK, at(), false);
    MySound::playSound(SOUND_CLIP::BUTTON_CLICK, at(), false);
    EXPECT_EQ(plays(SOUND_CLIP::BUTTON_CLICK), 2);
    // The second click stops the first before it starts, so at least one stop is logged beside the
    // two plays.
    EXPECT_GE(mvz::audio().countLogged(Kind::Stop), 1);
    EXPECT_TRUE(source()->ignoreListenerPause());
    EXPECT_TRUE(source()->ignoreListenerVolume());
    sound->PauseSound();
    EXPECT_TRUE(mvz::audio().listenerPaused());
    EXPECT_FLOAT_EQ(mvz::audio().listenerVolume(), 0.0f);
    // With the listener paused and at volume 0, the click can still be heard because its source
    // ignores both.
    EXPECT_GT(source()->effectiveGain(), 0.0f);
    sound->ResumeSound();
    EXPECT_FALSE(mvz::audio().listenerPaused());
    EXPECT_FLOAT_EQ(mvz::audio().listenerVolume(), 1.0f);
}

TEST_F(SoundTest, StopSoundAfterLeavesAPlayingClipToItsEnd) {
    // Longer than the delay of 2 seconds, so the clip is still playing when the delayed stop comes
    // due. It has to be registered before the clip is first loaded.
    mvz::resources().registerClip("COMMENTARY_SIX_ONE", 5.0);
    boot();
    MySound::playSound(SOUND_CLIP::COMMENTARY_SIX_ONE, at(), false);
    ASSERT_NE(MySound::getClip(SOUND_CLIP::COMMENTARY_SIX_ONE), nullptr);
    MySound::StopSoundAfter(SOUND_CLIP::COMMENTARY_SIX_ONE, at(), 2.0f);
    h.runSeconds(2.1);
    EXPECT_TRUE(source()->isPlaying());
    ASSERT_NE(source()->clip(), nullptr);
    // The manager has dropped its own entry for the clip, while the source keeps it and plays on
    // to the end.
    EXPECT_EQ(sound->SoundClip.count(static_cast<int>(SOUND_CLIP::COMMENTARY_SIX_ONE)), 0u);
}

TEST_F(SoundTest, StopReleasesTheClipButNotForAnotherSourceStillPlayingIt) {
    boot();
    mvz::GameObject* umpire = nullptr;
    h.boot([&] { umpire = mvz::engine().createObject("Umpire"); });
    MySound::playSound(SOUND_CLIP::CROWD_MEDIUM, at(), false);
    MySound::playSound(SOUND_CLIP::CROWD_MEDIUM, &umpire->transform(), false);
    const auto umpireSource = umpire->getComponent<mvz::AudioSource>();
    ASSERT_NE(umpireSource, nullptr);
    // Kept so that the umpire's clip can be compared after the ball's source has been stopped.
    const auto clip = umpireSource->clip();

    MySound::StopSound(SOUND_CLIP::CROWD_MEDIUM, at());
    h.runFrames(2);
    EXPECT_FALSE(source()->isPlaying());
    EXPECT_EQ(source()->clip(), nullptr);
    // Stopping on one object releases the clip from the manager and from the resources, even
    // though the umpire is still using it.
    EXPECT_FALSE(mvz::resources().isLoaded("SOUNDS/CROWD_MEDIUM"));
    EXPECT_EQ(sound->SoundClip.count(static_cast<int>(SOUND_CLIP::CROWD_MEDIUM)), 0u);
    // The umpire's source goes on with its own reference to the clip.
    EXPECT_TRUE(umpireSource->isPlaying());
    EXPECT_EQ(umpireSource->clip(), clip);
    EXPECT_EQ(umpireSource->clip()->name, "CROWD_MEDIUM");

    // The next request loads the clip afresh.
    MySound::playSound(SOUND_CLIP::CROWD_MEDIUM, at(), false);
    EXPECT_TRUE(mvz::resources().isLoaded("SOUNDS/CROWD_MEDIUM"));
}

TEST_F(SoundTest, DelayedPlayAndVolumeRestoreWaitTheirSeconds) {
    boot();
    MySound::playSound(SOUND_CLIP::BALL_HIT, at(), false);  // gives the ball a source
    mvz::audio().clearLog();
    MySound::PlaySoundAfter(SOUND_CLIP::YOU_WIN, at(), 1.0f, false);
    // The two waits lie on either side of the one-second delay: nothing at 0.9, then a play by
    // 1.1.
    h.runSeconds(0.9);
    EXPECT_EQ(plays(SOUND_CLIP::YOU_WIN), 0);
    h.runSeconds(0.2);
    EXPECT_EQ(plays(SOUND_CLIP::YOU_WIN), 1);

    // The volume drops to 0 at once and the given 0.8 is set after one second, so this mutes a
    // source for a while.
    sound->setAudioSourceVolume(at(), 0.8f, 1.0f);
    EXPECT_FLOAT_EQ(source()->volume(), 0.0f);
    h.runSeconds(1.1);
    EXPECT_FLOAT_EQ(source()->volume(), 0.8f);
}

TEST_F(SoundTest, OneShotNeedsAMatchController) {
    boot();
    MySound::playSoundOneShot(SOUND_CLIP::COINS_LOST);
    // Without a path all one-shots are counted, so the request played nothing at all. It takes no
    // transform and depends on the match controller instead, which is created before the second
    // try.
    EXPECT_EQ(mvz::audio().countLogged(Kind::PlayOneShot), 0);
    h.boot([] { mvz::engine().createObject("InGamecontroller")->addComponent<InGamecontroller>(); });
    MySound::playSoundOneShot(SOUND_CLIP::COINS_LOST);
    EXPECT_EQ(mvz::audio().countLogged(Kind::PlayOneShot, "SOUNDS/COINS_LOST"), 1);
}

}  // namespace
