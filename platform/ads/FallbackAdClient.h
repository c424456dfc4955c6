#pragma once
// The client of the second ad network: placements by id, loaded and played
// on request. Its events may come on any thread; the wrapper hands each to
// the main thread.

#include <functional>
#include <string>

namespace mvz::ads {

class FallbackAdClient {
public:
    struct Listener {
        std::function<void(const std::string& placementId)> started;
        std::function<void(const std::string& placementId, bool callToActionClicked, bool completedView)> finished;
        std::function<void(const std::string& placementId, bool playable)> playableChanged;
        std::function<void()> initialized;
    };

    virtual ~FallbackAdClient() = default;
    virtual void setListener(Listener listener) = 0;
    virtual void initialize(const std::string& appId) = 0;
    virtual void load(const std::string& placementId) = 0;
    virtual void play(const std::string& placementId) = 0;
    // The application was paused (true) or resumed (false).
    virtual void onPause(bool paused) = 0;
};

}  // namespace mvz::ads
