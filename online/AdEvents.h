#pragma once
// Pieces the ad wrappers share: every event of a network client is handled
// on the main thread, by the wrapper that subscribed to it while it still
// exists; the credit of a rewarded video.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace adevents {

inline void onMainThread(std::function<void()> fn) { mvz::postToMainThread(std::move(fn)); }

// A handler that logs `line`, then runs `then` on the wrapper.
template <class W>
std::function<void()> logThen(W* wrapper, std::string line, std::type_identity_t<std::function<void(W&)>> then) {
    return [self = mvz::Handle<W>(wrapper), line = std::move(line), then = std::move(then)] {
        onMainThread([self, line, then] {
            if (!self) return;
            mvz::logInfo(line);
            if (then) then(*self.get());
        });
    };
}

template <class W>
std::function<void()> logOnly(W* wrapper, std::string line) {
    return logThen<W>(wrapper, std::move(line), nullptr);
}

// A failure handler: logs `prefix` and the network's message, then `then`.
template <class W>
std::function<void(const std::string&)> logFailure(W* wrapper, std::string prefix,
                                                   std::type_identity_t<std::function<void(W&)>> then) {
    return [self = mvz::Handle<W>(wrapper), prefix = std::move(prefix), then = std::move(then)](const std::string& m) {
        onMainThread([self, prefix, then, m] {
            if (!self) return;
            mvz::logInfo(prefix + m);
            if (then) then(*self.get());
        });
    };
}

// The credit of a rewarded video of the second or third network, to the
// wallet in memory only: 500, clearing the flag, while the player came from
// the "Play Live" entry, else 200.
void creditRewardedVideo();

}  // namespace adevents
