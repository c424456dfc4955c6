/*
 * Maps voices of the audio module onto SDL_mixer channels. startVoice() gets the clip's chunk,
 * takes a free channel or allocates more, and records the voice in both channels_ and
 * voiceChannel_; the other voice calls find the channel through that map and do nothing once it is
 * gone. No callback reports a finished sound, so update() has to be called regularly: it polls the
 * mixer, restarts pending loops, releases channels and then frees unused chunks.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#if MVZ_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace mvz {
namespace {

#if MVZ_HAVE_ALSA
// ALSA prints every step of a failed device search on stderr; the game says
// once that it plays without sound instead.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;

// Clamps the gain to 0..1 and rounds to the mixer's 0..128 scale: 0.7 gives 89.6, so 90.
int mixVolume(float gain) {
  const float g = gain < 0 ? 0 : (gain > 1 ? 1 : gain);
  return static_cast<int>(g * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

// Owns the mixer's converted samples; the clip is held weakly so that caching a chunk does not
// keep an unloaded clip alive.
struct SdlAudio::Chunk {
  Mix_Chunk* chunk = nullptr;
  std::weak_ptr<const AudioClip> clip;
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

std::unique_ptr<SdlAudio> SdlAudio::open(std::string& error) {
#if MVZ_HAVE_ALSA
  snd_lib_error_set_handler(quietAlsa);
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudio> a(new SdlAudio());
  a->open_ = true;
  // The mixer returns how many channels it really has, and channels_ must match that, since its
  // index is the mixer's channel number.
  a->channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)));
  return a;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  // Halting comes first because clearing the channels and the cache frees samples the mixer could
  // still be reading.
  Mix_HaltChannel(-1);
  channels_.clear();
  voiceChannel_.clear();
  chunks_.clear();  // after every channel was halted
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached chunk or converts the clip now; null means there is nothing to play. An entry
// whose clip has expired is not reused but replaced, while channels still playing the old chunk
// keep it alive through their own share.
std::shared_ptr<SdlAudio::Chunk> SdlAudio::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = chunks_.find(clip->serial);
  if (it != chunks_.end() && !it->second->clip.expired()) return it->second;
  if (clip->wavData.empty()) return nullptr;  // a registered clip: silence
  SDL_RWops* rw = SDL_RWFromConstMem(clip->wavData.data(), static_cast<int>(clip->wavData.size()));
  if (rw == nullptr) return nullptr;
  // The 1 makes the mixer close rw, on failure too.
  Mix_Chunk* raw = Mix_LoadWAV_RW(rw, 1);
  if (raw == nullptr) return nullptr;
  auto chunk = std::make_shared<Chunk>();
  chunk->chunk = raw;
  chunk->clip = clip;
  chunks_[clip->serial] = chunk;
  return chunk;
}

int SdlAudio::channelOf(std::uint64_t voice) const {
  auto it = voiceChannel_.find(voice);
  return it == voiceChannel_.end() ? -1 : it->second;
}

// Call only once the mixer has stopped the channel: the reset drops its share of the chunk,
// perhaps the last one.
void SdlAudio::release(int channel) {
  Channel& c = channels_[static_cast<std::size_t>(channel)];
  voiceChannel_.erase(c.voice);
  c = Channel{};
}

void SdlAudio::startVoice(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip,
                          bool loop, float gain, bool paused) {
  if (!open_ || !clip) return;
  auto chunk = chunkFor(clip);
  if (!chunk) return;
  update();  // frees channels that have finished
  auto freeIt = std::find_if(channels_.begin(), channels_.end(),
                             [](const Channel& c) { return c.voice == 0; });
  if (freeIt == channels_.end()) {
    if (static_cast<int>(channels_.size()) >= kMaxChannels) return;  // too many at once: drop it
    // Doubles from 16 up to 256, so few sounds ever cause an allocation.
    const int more = std::min<int>(kMaxChannels, static_cast<int>(channels_.size()) * 2);
    const std::size_t old = channels_.size();
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)));
    if (channels_.size() <= old) return;
    // The resize invalidated freeIt; the first new slot sits at the old size, e.g. 16 when 0 to 15
    // were busy.
    freeIt = channels_.begin() + static_cast<std::ptrdiff_t>(old);
  }
  const int ch = static_cast<int>(freeIt - channels_.begin());
  Mix_Volume(ch, mixVolume(gain));
  // The volume is set beforehand so the first samples have the right gain. On failure the slot has
  // no voice yet and stays free.
  if (Mix_PlayChannel(ch, chunk->chunk, loop ? -1 : 0) < 0) return;
  if (paused) Mix_Pause(ch);
  freeIt->voice = voice;
  freeIt->chunk = std::move(chunk);
  voiceChannel_[voice] = ch;
}

void SdlAudio::stopVoice(std::uint64_t voice) {
  const int ch = channelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);  // returns once the mixer no longer reads the chunk
  release(ch);
}

void SdlAudio::setVoiceGain(std::uint64_t voice, float gain) {
  const int ch = channelOf(voice);
  if (ch >= 0) Mix_Volume(ch, mixVolume(gain));
}

void SdlAudio::setVoicePaused(std::uint64_t voice, bool paused) {
  const int ch = channelOf(voice);
  if (ch < 0) return;
  if (paused) {
    Mix_Pause(ch);
  } else {
    Mix_Resume(ch);
  }
}

void SdlAudio::setVoiceLoop(std::uint64_t voice, bool loop, std::int64_t remainingMicros) {
  const int ch = channelOf(voice);
  if (ch < 0) return;
  Channel& c = channels_[static_cast<std::size_t>(ch)];
  if (loop) {
    // The mixer cannot make a running pass loop; start the loop when it ends.
    c.loopPending = true;
  } else {
    c.loopPending = false;
    // Lets the running loop play out its remaining time: 2500000 microseconds become 2500 ms. At
    // least 1, because the mixer takes 0 as no expiry.
    Mix_ExpireChannel(ch, static_cast<int>(std::max<std::int64_t>(1, remainingMicros / 1000)));
  }
}

void SdlAudio::update() {
  if (!open_) return;
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    Channel& c = channels_[i];
    if (c.voice == 0) continue;
    const int ch = static_cast<int>(i);
    // A paused channel still counts as playing, so its voice is kept.
    if (Mix_Playing(ch)) continue;
    if (c.loopPending) {
      c.loopPending = false;
      // If the restart fails, control falls through and the channel is released.
      if (Mix_PlayChannel(ch, c.chunk->chunk, -1) >= 0) continue;
    }
    release(ch);
  }
  // Free the chunks of clips that are gone and that no channel plays.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    // A count of 1 means only the cache holds it; channels were released above, so their chunks
    // can go in this same call.
    if (it->second->clip.expired() && it->second.use_count() == 1) {
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

// Sounds that ended since the last update() are still counted.
int SdlAudio::channelsInUse() const {
  return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                        [](const Channel& c) { return c.voice != 0; }));
}

}  // namespace mvz
