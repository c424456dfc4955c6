#pragma once
// The client of the third ad network: placements that report when they are
// ready, and a show that tells how the view ended. The finish handler may
// run on any thread; the wrapper hands it to the main thread.

#include <functional>
#include <string>

namespace mvz::ads {

class LastResortAdClient {
public:
    enum class ShowResult { Finished, Skipped, Failed };

    virtual ~LastResortAdClient() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placementId) const = 0;
    // Shows the placement's content when it is a showable ad and returns
    // true; returns false, and shows nothing, otherwise. `onFinish` may be
    // empty.
    virtual bool show(const std::string& placementId, std::function<void(ShowResult)> onFinish) = 0;
};

}  // namespace mvz::ads
