#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <memory>
#include <vector>

#include "platform/sdl/SdlAudio.h"

namespace {

// A mono 16-bit WAV of the given number of samples at 8 kHz.
std::shared_ptr<mvz::AudioClip> wavClip(int samples, std::uint64_t serial) {
  std::vector<std::uint8_t> v;
  auto le = [&](std::uint32_t x, int n) {
    for (int i = 0; i < n; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(t[i]));
  };
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples) * 2;
  tag("RIFF"); le(36 + bytes, 4); tag("WAVE");
  tag("fmt "); le(16, 4); le(1, 2); le(1, 2); le(8000, 4); le(16000, 4); le(2, 2); le(16, 2);
  tag("data"); le(bytes, 4);
  for (int i = 0; i < samples; ++i) le(static_cast<std::uint32_t>((i % 40) * 500), 2);
  auto c = std::make_shared<mvz::AudioClip>();
  c->path = "SOUNDS/TONE";
  c->length = samples / 8000.0;
  c->wavData = std::move(v);
  c->serial = serial;
  return c;
}

class SdlAudioTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    mixer_ = mvz::SdlAudio::open(error);
    if (!mixer_) GTEST_SKIP() << "no audio device: " << error;
  }
  std::unique_ptr<mvz::SdlAudio> mixer_;
};

TEST_F(SdlAudioTest, ChannelKeepsItsChunkUntilStopped) {
  auto clip = wavClip(8000 * 60, 1);  // long enough to still play during the test
  mixer_->startVoice(7, clip, false, 0.5f, false);
  EXPECT_EQ(mixer_->channelsInUse(), 1);
  EXPECT_EQ(mixer_->chunksLoaded(), 1);

  // The game lets go of the clip while it plays: the chunk stays.
  clip.reset();
  mixer_->update();
  EXPECT_EQ(mixer_->chunksLoaded(), 1);

  mixer_->stopVoice(7);
  EXPECT_EQ(mixer_->channelsInUse(), 0);
  mixer_->update();
  EXPECT_EQ(mixer_->chunksLoaded(), 0);
}

TEST_F(SdlAudioTest, ManyVoicesGetMoreChannelsAndSilentClipsNone) {
  auto clip = wavClip(8000 * 60, 2);
  for (std::uint64_t v = 1; v <= 40; ++v) mixer_->startVoice(v, clip, true, 1.0f, v % 2 == 0);
  EXPECT_EQ(mixer_->channelsInUse(), 40);
  EXPECT_EQ(mixer_->chunksLoaded(), 1);  // one chunk shared by every channel

  auto silent = std::make_shared<mvz::AudioClip>();
  silent->path = "SOUNDS/REGISTERED";
  silent->length = 1.0;
  silent->serial = 3;
  mixer_->startVoice(99, silent, false, 1.0f, false);
  EXPECT_EQ(mixer_->channelsInUse(), 40);
  mixer_->stopVoice(99);  // unknown to the mixer: nothing happens

  for (std::uint64_t v = 1; v <= 40; ++v) mixer_->stopVoice(v);
  EXPECT_EQ(mixer_->channelsInUse(), 0);
}

// Polls the mixer until the condition holds or a few seconds have passed.
template <class F>
bool within(mvz::SdlAudio& mixer, F done) {
  for (int i = 0; i < 300; ++i) {
    mixer.update();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(SdlAudioTest, FinishedChannelsAreReleasedAndTheirChunksFreed) {
  auto clip = wavClip(400, 5);  // 50 ms
  mixer_->startVoice(1, clip, false, 1.0f, false);
  ASSERT_EQ(mixer_->channelsInUse(), 1);
  clip.reset();
  EXPECT_TRUE(within(*mixer_, [&] { return mixer_->channelsInUse() == 0; }));
  EXPECT_EQ(mixer_->chunksLoaded(), 0);
}

TEST_F(SdlAudioTest, LoopTurnedOnWhilePlayingKeepsTheChannel) {
  auto clip = wavClip(400, 6);  // 50 ms
  mixer_->startVoice(1, clip, false, 1.0f, false);
  mixer_->setVoiceLoop(1, true, 50000);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (int i = 0; i < 5; ++i) mixer_->update();
  EXPECT_EQ(mixer_->channelsInUse(), 1);
  // Turned off again, the pass under way ends and the channel goes.
  mixer_->setVoiceLoop(1, false, 50000);
  EXPECT_TRUE(within(*mixer_, [&] { return mixer_->channelsInUse() == 0; }));
}

TEST_F(SdlAudioTest, BrokenWavDataPlaysNothing) {
  auto clip = wavClip(100, 4);
  clip->wavData.resize(20);
  mixer_->startVoice(1, clip, false, 1.0f, false);
  EXPECT_EQ(mixer_->channelsInUse(), 0);
  EXPECT_EQ(mixer_->chunksLoaded(), 0);
}

}  // namespace
