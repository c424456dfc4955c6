// A whole quick match heard through the real sound output (SDL2_mixer on
// SDL's dummy audio driver, so no sound card is needed): every sound the
// match asks for is one of the build's clips, never a silent stand-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/resources/Resources.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/support/AutoMatch.h"

namespace {

using automatch::AutoMatch;

// Hands every call on to the mixer and notes what each voice was given.
class Listening final : public mvz::AudioBackend {
public:
    explicit Listening(std::unique_ptr<mvz::SdlAudio> out) : out_(std::move(out)) {}
    const char* name() const override { return "listening"; }
    void startVoice(std::uint64_t voice, const std::shared_ptr<const mvz::AudioClip>& clip, bool loop, float gain,
                    bool paused) override {
        const std::string path = clip ? clip->path : "(none)";
        ++started[path];
        if (!clip || clip->wavData.empty()) silent.insert(path);
        out_->startVoice(voice, clip, loop, gain, paused);
        mostChunks = std::max(mostChunks, out_->chunksLoaded());
    }
    void stopVoice(std::uint64_t voice) override { out_->stopVoice(voice); }
    void setVoiceGain(std::uint64_t voice, float gain) override { out_->setVoiceGain(voice, gain); }
    void setVoicePaused(std::uint64_t voice, bool paused) override { out_->setVoicePaused(voice, paused); }
    void setVoiceLoop(std::uint64_t voice, bool loop, std::int64_t remaining) override {
        out_->setVoiceLoop(voice, loop, remaining);
    }
    void update() override { out_->update(); }

    std::map<std::string, int> started;
    std::set<std::string> silent;
    int mostChunks = 0;

private:
    std::unique_ptr<mvz::SdlAudio> out_;
};

TEST(MatchSound, EverySoundAWholeMatchAsksForHasAClipOfItsOwn) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AutoMatch run(1);
    std::string error;
    auto mixer = mvz::SdlAudio::open(error);
    ASSERT_NE(mixer, nullptr) << error;
    auto listening = std::make_unique<Listening>(std::move(mixer));
    Listening* ear = listening.get();
    mvz::audio().setBackend(std::move(listening));

    const bool done = run.play();
    // What the game asked the audio module for, whether or not a voice came of it.
    std::set<std::string> asked;
    for (const mvz::AudioEvent& e : mvz::audio().log())
        if (e.kind != mvz::AudioEvent::Kind::Stop) asked.insert(e.clip);
    const std::map<std::string, int> started = ear->started;
    const std::set<std::string> silent = ear->silent;
    const int chunks = ear->mostChunks;
    mvz::audio().setBackend(nullptr);  // silence again before the mixer closes
    ASSERT_TRUE(done) << run.player.status();

    EXPECT_TRUE(asked.count("SOUNDS/BUTTON_CLICK")) << "no button clicked";
    EXPECT_TRUE(asked.count("SOUNDS/YOU_WIN") || asked.count("SOUNDS/YOU_LOST")) << "no result heard";
    EXPECT_FALSE(started.empty());
    std::string without;
    for (const std::string& path : asked) {
        const auto clip = mvz::resources().audioClip(path);
        if (!clip || clip->wavData.empty()) without += "  " + path + "\n";
    }
    EXPECT_TRUE(without.empty()) << "asked for, with no clip of its own:\n" << without;
    EXPECT_TRUE(silent.empty()) << silent.size() << " voices were given silence";
    EXPECT_GT(chunks, 0) << "the mixer made no chunk of any clip";
}

}  // namespace
