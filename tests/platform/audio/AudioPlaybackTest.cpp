/*
 * Checks the playback rules of AudioPlayback with a hand-set clock and a backend that produces no
 * sound. A test moves now_ with at(), and the source works out from that clock whether a clip is
 * still running and where it stands. What the source tells the backend ends up in voices_, which
 * tests read through liveVoices() and onlyLive(). Ended voices are let go when the source is asked
 * about its state, so several tests query it before they count voices. The last test drops the
 * fixture and checks which clock audio uses by default.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioPlayback.h"

using mvz::audio;
using mvz::AudioClip;
using mvz::AudioEvent;
using mvz::AudioPlayback;

namespace {

// Backend that remembers what it was told about each voice.
class RecordingBackend : public mvz::AudioBackend {
public:
  struct State {
    std::string clip;
    bool loop = false;
    // No real gain is negative, so -1 shows that no gain was ever reported.
    float gain = -1;
    bool paused = false;
    bool live = false;
  };
  // Points at the fixture's map, since audio() owns the backend and the records have to be
  // readable from the test.
  std::map<std::uint64_t, State>* voices;
  explicit RecordingBackend(std::map<std::uint64_t, State>* v) : voices(v) {}
  const char* name() const override { return "recording"; }
  void startVoice(std::uint64_t id, const std::shared_ptr<const AudioClip>& clip, bool loop,
                  float gain, bool paused) override {
    (*voices)[id] = State{clip->path, loop, gain, paused, true};
  }
  // Only clears the flag; the record stays in the map, so counts must go by live and not by the
  // map's size.
  void stopVoice(std::uint64_t id) override { (*voices)[id].live = false; }
  void setVoiceGain(std::uint64_t id, float gain) override { (*voices)[id].gain = gain; }
  void setVoicePaused(std::uint64_t id, bool paused) override { (*voices)[id].paused = paused; }
  void setVoiceLoop(std::uint64_t id, bool loop, std::int64_t) override {
    (*voices)[id].loop = loop;
  }
};

// Path and length are enough here: the end of a clip is worked out from its length, and no samples
// are needed.
std::shared_ptr<const AudioClip> clip(const std::string& path, double seconds) {
  auto c = std::make_shared<AudioClip>();
  c->path = path;
  c->length = seconds;
  return c;
}

class AudioPlaybackTest : public ::testing::Test {
protected:
  // The reset comes first so that it cannot undo the clock and the backend set after it.
  void SetUp() override {
    audio().reset();
    audio().setClock([this] { return now_; });
    audio().setBackend(std::make_unique<RecordingBackend>(&voices_));
  }
  // The clock captures this and the backend points at voices_, so both must be gone before the
  // fixture is destroyed.
  void TearDown() override { audio().reset(); }
  // The clock counts whole microseconds. Rounding matters because a value such as 2.999 has no
  // exact binary form, and cutting it off could land one microsecond early.
  void at(double seconds) { now_ = static_cast<std::int64_t>(std::llround(seconds * 1e6)); }
  int liveVoices() const {
    int n = 0;
    for (const auto& [id, v] : voices_) n += v.live;
    return n;
  }
  // Meant for moments with a single live voice; with several it gives the one with the lowest id.
  // With none it returns a blank state whose gain of -1 fails a gain check.
  const RecordingBackend::State& onlyLive() const {
    for (const auto& [id, v] : voices_)
      if (v.live) return v;
    static RecordingBackend::State none;
    return none;
  }

  std::int64_t now_ = 0;
  std::map<std::uint64_t, RecordingBackend::State> voices_;
};

// Started at 1.0 s with a length of 2 s, the clip is over at exactly 3.0 s: the end itself no
// longer counts as playing. The looped play starts at 50 s, so at 57.5 s it has run 7.5 s, three
// full passes and 1.5 s of the fourth.
TEST_F(AudioPlaybackTest, ClipPlaysForItsLengthAndLoopsForever) {
  AudioPlayback src;
  src.setClip(clip("SOUNDS/A", 2.0));
  at(1.0);
  src.play();
  struct {
    double t;
    bool playing;
  } steps[] = {{1.0, true}, {2.999, true}, {3.0, false}, {50.0, false}};
  for (auto s : steps) {
    at(s.t);
    EXPECT_EQ(src.isPlaying(), s.playing) << s.t;
  }
  EXPECT_EQ(liveVoices(), 0);  // the ended voice was released

  src.setLoop(true);
  src.play();
  at(57.5);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 1.5, 1e-9);
}

// Passes start at 0, 2 and 4 s, so at 5.2 s the third is 1.2 s in. Clearing the flag there lets
// that pass run to 6.0 s.
TEST_F(AudioPlaybackTest, LoopFlagChangesTheRunningClip) {
  AudioPlayback src;
  src.setClip(clip("SOUNDS/MUSIC", 2.0));
  src.play();
  at(0.5);
  src.setLoop(true);  // a running one-time play now loops
  at(5.2);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_TRUE(onlyLive().loop);
  src.setLoop(false);  // the pass under way (at 1.2 s) is finished, no more
  at(5.999);
  EXPECT_TRUE(src.isPlaying());
  at(6.0);
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioPlaybackTest, OneShotOverlapsWithoutCuttingTheClip) {
  AudioPlayback src;
  src.setClip(clip("SOUNDS/MUSIC", 3.0));
  src.play();
  at(1.0);
  src.playOneShot(clip("SOUNDS/COINS_LOST", 0.5));
  src.playOneShot(clip("SOUNDS/COINS_LOST", 0.5));
  EXPECT_TRUE(src.isPlaying());
  // One clip and two one-shots make three voices, though both one-shots use the same sound. time()
  // follows the clip only.
  EXPECT_EQ(src.oneShotsPlaying(), 2);
  EXPECT_NEAR(src.time(), 1.0, 1e-9);
  EXPECT_EQ(liveVoices(), 3);
  at(1.5);
  EXPECT_EQ(src.oneShotsPlaying(), 0);
  EXPECT_TRUE(src.isPlaying());

  // A play restarts the clip and leaves one-shots alone; a stop ends all.
  src.playOneShot(clip("SOUNDS/COINS_LOST", 0.5));
  src.play();
  EXPECT_EQ(src.oneShotsPlaying(), 1);
  EXPECT_NEAR(src.time(), 0.0, 1e-9);
  src.stop();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(src.oneShotsPlaying(), 0);
  EXPECT_EQ(liveVoices(), 0);

  // A one-shot on its own does not make the source report playing.
  src.playOneShot(clip("SOUNDS/COINS_LOST", 0.5));
  EXPECT_FALSE(src.isPlaying());
}

// The following source has played 0.5 s when the pause begins and has 1.5 s left, so after the
// resume at 20 s it ends at 21.5 s. The source that ignores the pause ends at 2.0 s, long before
// the check at 10 s.
TEST_F(AudioPlaybackTest, ListenerPauseFreezesSourcesThatFollowIt) {
  AudioPlayback follows, click;
  follows.setClip(clip("SOUNDS/CROWD", 2.0));
  click.setClip(clip("SOUNDS/BUTTON_CLICK", 2.0));
  click.setIgnoreListenerPause(true);
  follows.play();
  click.play();
  at(0.5);
  audio().setListenerPaused(true);
  at(10.0);
  EXPECT_TRUE(follows.isPlaying());  // paused, still reports playing
  EXPECT_NEAR(follows.time(), 0.5, 1e-9);
  EXPECT_FALSE(click.isPlaying());  // played through the pause

  // A clip started during the pause waits too.
  AudioPlayback late;
  late.setClip(clip("SOUNDS/LATE", 1.0));
  late.play();
  EXPECT_TRUE(onlyLive().paused);
  at(20.0);
  EXPECT_TRUE(late.isPlaying());

  audio().setListenerPaused(false);
  at(21.499);
  EXPECT_TRUE(follows.isPlaying());
  at(21.5);
  EXPECT_FALSE(follows.isPlaying());
  EXPECT_FALSE(late.isPlaying());  // 1 s after the resume at 20 s
}

// Play during the pause holds the clip at its start. It begins when the source stops following the
// pause at 5 s, so its two seconds end at 7 s; the time spent waiting is not counted.
TEST_F(AudioPlaybackTest, IgnoringThePauseLaterResumesAPausedSource) {
  AudioPlayback src;
  src.setClip(clip("SOUNDS/X", 2.0));
  audio().setListenerPaused(true);
  src.play();
  at(5.0);
  src.setIgnoreListenerPause(true);
  EXPECT_FALSE(onlyLive().paused);
  at(6.5);
  EXPECT_TRUE(src.isPlaying());
  at(7.0);
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioPlaybackTest, GainFollowsVolumeMuteAndListener) {
  AudioPlayback src;
  src.setClip(clip("SOUNDS/X", 100.0));
  src.setVolume(0.5f);
  src.play();
  audio().setListenerVolume(0.4f);
  // Source volume times listener volume: 0.5 x 0.4 = 0.2. Ignoring the listener leaves 0.5, and
  // mute overrides both with 0.
  EXPECT_FLOAT_EQ(onlyLive().gain, 0.2f);
  src.setIgnoreListenerVolume(true);
  EXPECT_FLOAT_EQ(onlyLive().gain, 0.5f);
  src.setMute(true);
  EXPECT_FLOAT_EQ(onlyLive().gain, 0.0f);
  src.setMute(false);

  // The flags are sticky: they hold for a new clip and a new play.
  src.setClip(clip("SOUNDS/Y", 100.0));
  audio().setListenerVolume(0.0f);
  src.play();
  EXPECT_TRUE(src.ignoreListenerVolume());
  EXPECT_FLOAT_EQ(onlyLive().gain, 0.5f);

  struct {
    float in, out;
  } clamps[] = {{-1.0f, 0.0f}, {2.0f, 1.0f}, {NAN, 0.0f}, {0.25f, 0.25f}};
  for (auto c : clamps) {
    audio().setListenerVolume(c.in);
    EXPECT_FLOAT_EQ(audio().listenerVolume(), c.out) << c.in;
    src.setVolume(c.in);
    EXPECT_FLOAT_EQ(src.volume(), c.out) << c.in;
  }
}

// Without a clip, neither call may reach the log. A clip of zero length must not count as playing
// even with loop set, since it has no pass to repeat.
TEST_F(AudioPlaybackTest, MissingOrEmptyClipPlaysNothing) {
  AudioPlayback src;
  src.play();
  src.playOneShot(nullptr);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(audio().countLogged(AudioEvent::Kind::Play), 0);
  EXPECT_EQ(audio().countLogged(AudioEvent::Kind::PlayOneShot), 0);

  src.setClip(clip("SOUNDS/EMPTY", 0.0));
  src.setLoop(true);
  src.play();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(liveVoices(), 0);
}

// A stop logs the clip set at that moment, or an empty name when there is none. The last stop also
// ends a running one-shot but adds a single entry, for the clip.
TEST_F(AudioPlaybackTest, LogRecordsPlaysOneShotsAndStops) {
  AudioPlayback src;
  src.stop();  // a stop with nothing playing is still a stop call
  src.setClip(clip("SOUNDS/MAIN_MENU", 5.0));
  src.setLoop(true);
  at(0.25);
  src.play();
  src.playOneShot(clip("SOUNDS/COINS_LOST", 1.0));
  at(1.0);
  src.stop();
  const auto& log = audio().log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].kind, AudioEvent::Kind::Stop);
  EXPECT_EQ(log[0].clip, "");
  EXPECT_EQ(log[1].kind, AudioEvent::Kind::Play);
  EXPECT_EQ(log[1].clip, "SOUNDS/MAIN_MENU");
  EXPECT_TRUE(log[1].loop);
  EXPECT_EQ(log[1].atMicros, 250000);
  EXPECT_EQ(log[2].kind, AudioEvent::Kind::PlayOneShot);
  EXPECT_EQ(log[2].clip, "SOUNDS/COINS_LOST");
  EXPECT_EQ(log[3].kind, AudioEvent::Kind::Stop);
  EXPECT_EQ(log[3].clip, "SOUNDS/MAIN_MENU");
  EXPECT_EQ(audio().countLogged(AudioEvent::Kind::Stop), 2);
  EXPECT_EQ(audio().countLogged(AudioEvent::Kind::Play, "SOUNDS/MAIN_MENU"), 1);
}

TEST_F(AudioPlaybackTest, ChangingTheClipOrDestroyingTheSourceStopsItsVoices) {
  {
    AudioPlayback src;
    src.setClip(clip("SOUNDS/A", 10.0));
    src.play();
    src.setClip(clip("SOUNDS/B", 10.0));
    EXPECT_FALSE(src.isPlaying());
    src.play();
    src.playOneShot(clip("SOUNDS/C", 10.0));
    // Two voices, B and the one-shot; a third would mean that A was left running when the clip
    // changed.
    EXPECT_EQ(liveVoices(), 2);
  }
  EXPECT_EQ(liveVoices(), 0);
}

// The recording backend copies only the path, so the playing voice is what keeps the clip alive
// once the local pointer is gone. Asking for the one-shots at 1.0 s releases the ended voice and
// with it the clip.
TEST_F(AudioPlaybackTest, ClipDataLivesWhileAVoicePlaysIt) {
  AudioPlayback src;
  std::weak_ptr<const AudioClip> weak;
  {
    auto c = clip("SOUNDS/SHOT", 1.0);
    weak = c;
    src.playOneShot(c);
  }
  EXPECT_FALSE(weak.expired());
  at(1.0);
  src.oneShotsPlaying();
  EXPECT_TRUE(weak.expired());
}

}  // namespace

#include "platform/core/Time.h"

namespace {

// No clock is set on audio here, so it runs on the platform clock. The time scale is zero
// throughout, yet the clip ends after exactly 1,000,000 microseconds, with the last one added on
// its own.
TEST(AudioClockTest, RunsOnThePlatformRealTimeNotGameTime) {
  audio().reset();
  std::int64_t fake = 5000000;
  mvz::time().setClock([&] { return fake; });
  mvz::time().setTimeScale(0.0f);
  {
    AudioPlayback src;
    src.setClip(clip("SOUNDS/A", 1.0));
    src.play();
    fake += 999999;
    EXPECT_TRUE(src.isPlaying());
    fake += 1;
    EXPECT_FALSE(src.isPlaying());
  }
  mvz::time().setTimeScale(1.0f);
  // The clock refers to the local variable fake, so it must be replaced before the test returns.
  mvz::time().setClock({});
}

}  // namespace
