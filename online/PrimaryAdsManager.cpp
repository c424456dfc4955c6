/*
 * Keeps one ad of each kind requested from the attached client, and shows it on demand. Each ad
 * gets its listener before it is loaded. The listeners of the interstitial and the rewarded video
 * ask for the next ad after a close or a failed load, while the banner is only logged. When a
 * full-screen ad is not ready, the show methods turn to the fallback network and request a new
 * one. Awake must have copied the ids before StartAds is called.
 */
#include "online/PrimaryAdsManager.h"

#include <sstream>

#include "online/AdEvents.h"
#include "online/FallbackAdsManager.h"
#include "online/ServiceSettings.h"
#include "platform/core/Log.h"
#include "shell/GameManager.h"

mvz::SharedInstance<PrimaryAdsManager> PrimaryAdsManager::_instance;

PrimaryAdsManager* PrimaryAdsManager::SharedInstance() { return _instance.get(); }

void PrimaryAdsManager::Awake() {
    const ServiceSettings::PrimaryAds& ids = ServiceSettings::current().primaryAds;
    Ads_AppID = ids.appId;
    Ads_BannerID = ids.bannerId;
    Ads_InterstitialID = ids.interstitialId;
    Ads_RewardedID = ids.rewardedId;
}

// Only the object that is registered as the shared instance clears it, so destroying another one
// leaves the registration in place.
void PrimaryAdsManager::OnDestroy() {
    if (_instance.cached() == this) _instance.clear();
}

// The order matters: the client is initialized before any ad is requested, and rewardBasedVideo is
// set before the two calls after it, which do nothing while it is null.
void PrimaryAdsManager::StartAds() {
    if (client_ == nullptr || Ads_AppID.empty()) {
        mvz::logInfo("primary ads: not started (no network client or no application id in the settings)");
        return;
    }
    client_->initialize(Ads_AppID);
    RequestBanner();
    RequestInterstitial();
    rewardBasedVideo = &client_->rewardedVideo();
    Rewarded_CallBack();
    RequestRewardBasedVideo();
}

// Makes a new banner, which replaces and frees the one held before. It is hidden right after the
// load call, so it stays out of sight until ShowBanner.
void PrimaryAdsManager::RequestBanner() {
    if (client_ == nullptr) return;
    bannerView = client_->makeBottomBanner(Ads_BannerID);
    Banner_CallBack();
    bannerView->load();
    bannerView->hide();
}

// Every request makes a new interstitial, so the listener has to be attached again each time. The
// rewarded video is one object owned by the client and needs its listener only once.
void PrimaryAdsManager::RequestInterstitial() {
    if (client_ == nullptr) return;
    interstitial = client_->makeInterstitial(Ads_InterstitialID);
    Interstitial_CallBack();
    interstitial->load();
}

// Does nothing until StartAds has fetched the video object from the client.
void PrimaryAdsManager::RequestRewardBasedVideo() {
    if (rewardBasedVideo != nullptr) rewardBasedVideo->load(Ads_RewardedID);
}

// A failed load passes no follow-up action, so a banner is not requested again by its own events.
void PrimaryAdsManager::Banner_CallBack() {
    if (!bannerView) return;
    mvz::ads::AdListener l;
    l.loaded = adevents::logOnly(this, "Banner_HandleOnAdLoaded event received");
    l.failedToLoad = adevents::logFailure(this, "Banner_HandleOnAdFailedToLoad event received with message: ", nullptr);
    l.opening = adevents::logOnly(this, "Banner_HandleOnAdOpened event received");
    l.closed = adevents::logOnly(this, "Banner_HandleOnAdClosed event received");
    l.leavingApplication = adevents::logOnly(this, "Banner_HandleOnAdLeavingApplication event received");
    bannerView->setListener(std::move(l));
}

void PrimaryAdsManager::Interstitial_CallBack() {
    if (!interstitial) return;
    // One action serves both a failed load and a close. It gets the manager as a parameter and so
    // captures no raw pointer that could outlive it.
    auto reload = [](PrimaryAdsManager& self) { self.RequestInterstitial(); };
    mvz::ads::AdListener l;
    l.loaded = adevents::logOnly(this, "HandleAdLoaded event received");
    l.failedToLoad = adevents::logFailure(this, "HandleFailedToReceiveAd event received with message: ", reload);
    l.opening = adevents::logOnly(this, "HandleAdOpened event received");
    l.closed = adevents::logThen(this, "HandleAdClosed event received", reload);
    l.leavingApplication = adevents::logOnly(this, "HandleAdLeavingApplication event received");
    interstitial->setListener(std::move(l));
}

void PrimaryAdsManager::Rewarded_CallBack() {
    if (rewardBasedVideo == nullptr) return;
    auto reload = [](PrimaryAdsManager& self) { self.RequestRewardBasedVideo(); };
    mvz::ads::AdListener l;
    l.loaded = adevents::logOnly(this, "HandleRewardBasedVideoLoaded event received");
    l.failedToLoad =
        adevents::logFailure(this, "HandleRewardBasedVideoFailedToLoad event received with message: ", reload);
    l.opening = adevents::logOnly(this, "HandleRewardBasedVideoOpened event received");
    l.started = adevents::logOnly(this, "HandleRewardBasedVideoStarted event received");
    l.closed = adevents::logThen(this, "HandleRewardBasedVideoClosed event received", reload);
    // The manager may be gone by the time the task runs on the main thread, so a handle is
    // captured and tested there. The type is copied into the task, because the reference is good
    // only during the callback. The network's amount is only logged; the coins credited depend on
    // isPlayingLive alone.
    l.rewarded = [self = mvz::Handle<PrimaryAdsManager>(this)](double amount, const std::string& type) {
        adevents::onMainThread([self, amount, type] {
            if (!self) return;
            std::ostringstream line;
            line << "HandleRewardBasedVideoRewarded event received for " << amount << " " << type;
            mvz::logInfo(line.str());
            // The first network's credit leaves the "Play Live" flag as it is.
            if (GameManager* gm = GameManager::SharedInstance()) gm->Total_Coins += gm->isPlayingLive ? 500 : 200;
        });
    };
    l.leavingApplication = adevents::logOnly(this, "HandleRewardBasedVideoLeftApplication event received");
    rewardBasedVideo->setListener(std::move(l));
}

void PrimaryAdsManager::ShowBanner() {
    if (bannerView) bannerView->show();
}

void PrimaryAdsManager::HideBanner() {
    if (bannerView) bannerView->hide();
}

void PrimaryAdsManager::DestroyBanner() {
    if (bannerView) bannerView->destroy();
}

// After a loaded ad is shown, its closed event requests the next one, so this path returns at
// once. Otherwise the fallback network is asked to show an ad, and a new request is made here for
// the next call.
void PrimaryAdsManager::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    if (FallbackAdsManager* fallback = FallbackAdsManager::SharedInstance())
        fallback->ShowAds(FallbackAdsManager::FallbackInterstitial);
    RequestInterstitial();
}

void PrimaryAdsManager::DestroyInterstitial() {
    if (interstitial) interstitial->destroy();
}

// Follows the same two paths as ShowInterstitial, but reloads the shared video object and does not
// make a new one.
void PrimaryAdsManager::ShowRewarded() {
    if (rewardBasedVideo != nullptr && rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
        return;
    }
    if (FallbackAdsManager* fallback = FallbackAdsManager::SharedInstance())
        fallback->ShowAds(FallbackAdsManager::FallbackRewarded);
    RequestRewardBasedVideo();
}
