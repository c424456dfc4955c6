/*
 * Runs one ad network through a client that is handed in from outside. Awake copies the ids from
 * the settings, StartSdk initialises the client and attaches the listener, and the listener's
 * events move to the main thread before they touch this object. The initialisation event and each
 * finished ad lead back to RequestAllAds, which loads both placements again. ShowAds either plays
 * through the client or passes the request to LastResortAdsManager.
 */
#include "online/FallbackAdsManager.h"

#include "online/AdEvents.h"
#include "online/LastResortAdsManager.h"
#include "online/ServiceSettings.h"
#include "platform/core/Log.h"

namespace {

const char* flagText(bool flag) { return flag ? "True" : "False"; }

}  // namespace

mvz::SharedInstance<FallbackAdsManager> FallbackAdsManager::_instance;

FallbackAdsManager* FallbackAdsManager::SharedInstance() { return _instance.get(); }

void FallbackAdsManager::Awake() {
    const ServiceSettings::FallbackAds& ids = ServiceSettings::current().fallbackAds;
    androidAppID = ids.androidAppId;
    appID = androidAppID;
    iosAppID = ids.iosAppId;
    windowsAppID = ids.windowsAppId;
    FallbackInterstitial = ids.interstitialPlacement;
    FallbackRewarded = ids.rewardedPlacement;
}

void FallbackAdsManager::OnDestroy() {
    // Only the registered instance clears the shared pointer, so destroying another copy leaves
    // the registered one reachable.
    if (_instance.cached() == this) _instance.clear();
}

void FallbackAdsManager::StartSdk() {
    // Taken again from androidAppID, so a value changed since Awake counts; the iOS and Windows
    // ids play no part in starting.
    appID = androidAppID;
    if (client_ == nullptr || appID.empty()) {
        mvz::logInfo("fallback ads: not started (no network client or no application id in the settings)");
        return;
    }
    client_->initialize(appID);
    initializeEventHandlers();
}

void FallbackAdsManager::initializeEventHandlers() {
    if (client_ == nullptr) return;
    // The callbacks hold a handle instead of a bare this and test it inside the queued work,
    // because the component may be destroyed between the event and its turn on the main thread.
    const mvz::Handle<FallbackAdsManager> self(this);
    mvz::ads::FallbackAdClient::Listener l;
    l.started = [self](const std::string& placement) {
        adevents::onMainThread([self, placement] {
            if (self) mvz::logInfo("Ad " + placement + " is starting!  Pause your game  animation or sound here.");
        });
    };
    l.finished = [self](const std::string& placement, bool callToAction, bool completedView) {
        adevents::onMainThread([self, placement, callToAction, completedView] {
            if (!self) return;
            mvz::logInfo("Ad finished - placementID " + placement + ", was call to action clicked:" +
                         flagText(callToAction) + ", is completed view:" + flagText(completedView));
            // Both placements are requested again after either one ends, so the next show has
            // something loading.
            self.get()->RequestAllAds();
            // A rewarded placement credits however the view ended.
            if (placement == FallbackRewarded) adevents::creditRewardedVideo();
        });
    };
    l.playableChanged = [self](const std::string& placement, bool playable) {
        adevents::onMainThread([self, placement, playable] {
            if (!self) return;
            mvz::logInfo("Ad's playable state has been changed! placementID " + placement + ". Now: " +
                         flagText(playable));
            self.get()->isAdPlayable = true;
        });
    };
    l.initialized = [self] {
        adevents::onMainThread([self] {
            if (!self) return;
            // Must be set before RequestAllAds below, which would otherwise initialise the client
            // again instead of loading.
            self.get()->adInited = true;
            mvz::logInfo("SDK initialized");
            self.get()->RequestAllAds();
        });
    };
    client_->setListener(std::move(l));
}

void FallbackAdsManager::RequestAllAds() {
    if (client_ == nullptr) return;
    // Before initialisation is reported, a request only repeats the initialise call and loads
    // nothing; the loads follow from the initialized event.
    if (!adInited) {
        client_->initialize(appID);
        return;
    }
    client_->load(FallbackInterstitial);
    client_->load(FallbackRewarded);
}

void FallbackAdsManager::RequestAd(const std::string& placementID) {
    if (client_ != nullptr) client_->load(placementID);
}

void FallbackAdsManager::ShowAds(const std::string& placementID) {
    if (client_ != nullptr && isAdPlayable) {
        client_->play(placementID);
        return;
    }
    // Nothing can be played yet, so the placement is loaded for a later call while the next
    // network takes this one. Without that manager the load is all that happens.
    RequestAd(placementID);
    LastResortAdsManager* lastResort = LastResortAdsManager::SharedInstance();
    if (lastResort == nullptr) return;
    // Any placement other than the rewarded one is passed on as an interstitial.
    if (placementID == FallbackRewarded)
        lastResort->ShowAd_Rewarded();
    else
        lastResort->ShowAd_Interstitial();
}

void FallbackAdsManager::OnApplicationPause(bool paused) {
    if (client_ != nullptr) client_->onPause(paused);
}
