#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioPlayback.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Time.h"

namespace mvz {
namespace {

// The log keeps the newest entries only, so a long run cannot grow it without end.
constexpr std::size_t kLogLimit = 10000;

}  // namespace

Audio::Audio() : backend_(std::make_unique<SilentAudioBackend>()) {}
Audio::~Audio() = default;

void Audio::setListenerVolume(float volume) {
  listenerVolume_ = clampVolume(volume);
  refreshAll();
}

void Audio::setListenerPaused(bool paused) {
  if (listenerPaused_ == paused) return;
  listenerPaused_ = paused;
  refreshAll();
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

int Audio::countLogged(AudioEvent::Kind kind, const std::string& clip) const {
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const AudioEvent& e) {
    return e.kind == kind && (clip.empty() || e.clip == clip);
  }));
}

void Audio::update() {
  refreshAll();
  backend_->update();
}

std::int64_t Audio::nowMicros() const {
  if (clock_) return clock_();
  return Time::toTicks(time().realtimeSinceStartup());
}

void Audio::setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

void Audio::reset() {
  listenerVolume_ = 1.0f;
  listenerPaused_ = false;
  log_.clear();
  clock_ = nullptr;
  refreshAll();
  backend_ = std::make_unique<SilentAudioBackend>();
}

void Audio::record(AudioEvent event) {
  if (log_.size() >= kLogLimit) log_.erase(log_.begin(), log_.begin() + kLogLimit / 2);
  log_.push_back(std::move(event));
}

void Audio::attach(AudioPlayback* playback) { playbacks_.push_back(playback); }

void Audio::detach(AudioPlayback* playback) {
  playbacks_.erase(std::remove(playbacks_.begin(), playbacks_.end(), playback), playbacks_.end());
}

void Audio::refreshAll() {
  // A copy: a refresh never adds or removes sources, but stay safe if it did.
  const auto list = playbacks_;
  for (AudioPlayback* p : list) p->refresh();
}

Audio& audio() {
  // Never destroyed: sources that outlive main() may still detach from it.
  static Audio* instance = [] {
    auto* a = new Audio();
    ResetRegistry::add([a] { a->reset(); });
    engine().addModule(a);
    return a;
  }();
  return *instance;
}

}  // namespace mvz
