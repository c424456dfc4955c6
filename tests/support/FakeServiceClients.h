/*
 * Stands in for the service clients by storing each request in public fields and doing no work of
 * its own. Events never fire by themselves: a test takes the stored listener or callback and calls
 * it when it wants the event. Answers such as loaded, ready and showable are plain fields that the
 * test sets beforehand.
 */
#pragma once
// Fakes of the ad-network, analytics and push clients for tests: each records
// what the game asked of it and lets the test raise the client's events, from
// the test's thread or from another one, as a real client would.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/FallbackAdClient.h"
#include "platform/ads/LastResortAdClient.h"
#include "platform/ads/PrimaryAdClient.h"
#include "platform/analytics/AnalyticsClient.h"

namespace mvz::fakes {

// Calls are counted and have no other effect, so showing a banner that was never loaded is
// recorded like any other show.
struct FakeBanner : ads::BannerView {
    ads::AdListener listener;
    std::string adUnitId;
    int loads = 0, shows = 0, hides = 0, destroys = 0;
    void setListener(ads::AdListener l) override { listener = std::move(l); }
    void load() override { ++loads; }
    void show() override { ++shows; }
    void hide() override { ++hides; }
    void destroy() override { ++destroys; }
};

struct FakeInterstitial : ads::InterstitialAd {
    ads::AdListener listener;
    std::string adUnitId;
    // load() leaves this false. A test sets it when the ad should count as arrived, which allows
    // checks of the time in between.
    bool loaded = false;
    int loads = 0, shows = 0, destroys = 0;
    void setListener(ads::AdListener l) override { listener = std::move(l); }
    void load() override { ++loads; }
    bool isLoaded() const override { return loaded; }
    void show() override { ++shows; }
    void destroy() override { ++destroys; }
};

struct FakeRewarded : ads::RewardedVideoAd {
    ads::AdListener listener;
    // Kept in call order, so the size gives the number of loads and the last element the newest
    // request.
    std::vector<std::string> loads;  // the ad unit of each load
    bool loaded = false;
    int shows = 0;
    void setListener(ads::AdListener l) override { listener = std::move(l); }
    void load(const std::string& adUnitId) override { loads.push_back(adUnitId); }
    bool isLoaded() const override { return loaded; }
    void show() override { ++shows; }
};

// The wrapper owns the banner and the interstitials it makes; the fake keeps
// only the newest of each (older ones are gone once replaced).
struct FakePrimaryClient : ads::PrimaryAdClient {
    std::vector<std::string> initialized;
    // Both pointers are null until the first make call and do not own anything. They may be used
    // only while the receiver of the unique_ptr keeps the object.
    FakeBanner* banner = nullptr;
    FakeInterstitial* interstitial = nullptr;
    int bannersMade = 0, interstitialsMade = 0;
    // Part of the client itself, so its listener and counts last as long as the client and are not
    // reset by a new request.
    FakeRewarded rewarded;
    void initialize(const std::string& appId) override { initialized.push_back(appId); }
    std::unique_ptr<ads::BannerView> makeBottomBanner(const std::string& adUnitId) override {
        auto b = std::make_unique<FakeBanner>();
        b->adUnitId = adUnitId;
        // Taken before ownership passes to the caller. Moving the unique_ptr does not move the
        // banner, so the address stays right.
        banner = b.get();
        ++bannersMade;
        return b;
    }
    std::unique_ptr<ads::InterstitialAd> makeInterstitial(const std::string& adUnitId) override {
        auto i = std::make_unique<FakeInterstitial>();
        i->adUnitId = adUnitId;
        interstitial = i.get();
        ++interstitialsMade;
        return i;
    }
    ads::RewardedVideoAd& rewardedVideo() override { return rewarded; }
};

struct FakeFallbackClient : ads::FallbackAdClient {
    Listener listener;
    std::vector<std::string> initialized, loads, plays;
    std::vector<bool> pauses;
    void setListener(Listener l) override { listener = std::move(l); }
    void initialize(const std::string& appId) override { initialized.push_back(appId); }
    void load(const std::string& placementId) override { loads.push_back(placementId); }
    void play(const std::string& placementId) override { plays.push_back(placementId); }
    void onPause(bool paused) override { pauses.push_back(paused); }
};

struct FakeLastResortClient : ads::LastResortAdClient {
    // One accepted show request. The callback is kept instead of called, so the test decides when
    // the ad finishes and with which result, for example through shown[0].onFinish.
    struct Shown {
        std::string placementId;
        std::function<void(ShowResult)> onFinish;
    };
    std::vector<std::pair<std::string, bool>> initialized;  // game id, test mode
    std::map<std::string, bool> ready;
    // When false, show() refuses: it records nothing, and the callback is dropped without being
    // called.
    bool showable = true;
    int readinessChecks = 0;
    std::vector<Shown> shown;
    void initialize(const std::string& gameId, bool testMode) override { initialized.emplace_back(gameId, testMode); }
    bool isReady(const std::string& placementId) const override {
        // The interface declares this method const, yet the count must change. The cast is valid
        // as long as the fake itself is not a const object.
        ++const_cast<FakeLastResortClient*>(this)->readinessChecks;
        // A placement the test never set counts as not ready, and find leaves the map without a
        // new entry.
        const auto found = ready.find(placementId);
        return found != ready.end() && found->second;
    }
    bool show(const std::string& placementId, std::function<void(ShowResult)> onFinish) override {
        if (!showable) return false;
        shown.push_back({placementId, std::move(onFinish)});
        return true;
    }
};

struct FakeAnalyticsClient : analytics::AnalyticsClient {
    std::vector<std::string> startedWith;
    Options options;
    std::vector<std::string> events;
    // Runs parallel to events: parameters[i] belongs to events[i].
    std::vector<std::map<std::string, std::string>> parameters;
    void start(const std::string& apiKey, const Options& o) override {
        startedWith.push_back(apiKey);
        options = o;
    }
    void logEvent(const std::string& name) override {
        events.push_back(name);
        // An empty map keeps the two lists in step. After logEvent("a") and logEvent("b", {{"k",
        // "v"}}), parameters[0] is empty and parameters[1] holds k.
        parameters.emplace_back();
    }
    void logEvent(const std::string& name, const std::map<std::string, std::string>& p) override {
        events.push_back(name);
        parameters.push_back(p);
    }
    // Fixed values, so a test can compare whatever the game builds from them with an exact text.
    int agentVersion() const override { return 1203; }
    std::string releaseVersion() const override { return "12.3.0"; }
};

// Holds the listener set last, through which the test raises push events.
struct FakePushClient : analytics::PushClient {
    Listener listener;
    void setListener(Listener l) override { listener = std::move(l); }
};

}  // namespace mvz::fakes
