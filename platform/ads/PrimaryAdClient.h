#pragma once
// The client of the first ad network, as the game's wrapper uses it: one
// banner and one interstitial per ad unit, made on request, and the client's
// single rewarded-video object. A client may raise its events on any thread;
// the wrapper hands each to the main thread.

#include <functional>
#include <memory>
#include <string>

namespace mvz::ads {

// The events of one ad object; unset handlers are skipped.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;  // rewarded video only
    std::function<void()> closed;
    std::function<void(double amount, const std::string& type)> rewarded;  // rewarded video only
    std::function<void()> leavingApplication;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void setListener(AdListener listener) = 0;
    // Loads an ad with an empty request (no targeting).
    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void setListener(AdListener listener) = 0;
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
};

class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    virtual void setListener(AdListener listener) = 0;
    virtual void load(const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class PrimaryAdClient {
public:
    virtual ~PrimaryAdClient() = default;
    virtual void initialize(const std::string& appId) = 0;
    // A banner of the standard size at the bottom edge of the screen.
    virtual std::unique_ptr<BannerView> makeBottomBanner(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<InterstitialAd> makeInterstitial(const std::string& adUnitId) = 0;
    virtual RewardedVideoAd& rewardedVideo() = 0;
};

}  // namespace mvz::ads
