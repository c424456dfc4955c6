/*
 * Logs the advertising and analytics requests at debug level and does nothing more with them.
 * Awake copies the account ids from the service settings into the fields. DelayCall is the one
 * path that reaches an ad network, through a coroutine that asks the fallback manager for two
 * placements in turn.
 */
#include "online/PluginManager.h"

#include "online/FallbackAdsManager.h"
#include "online/ServiceSettings.h"

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

void trace(const std::string& call) { mvz::logger().debug("PluginManager::" + call); }

// Asks the second ad network, when it is up, for its interstitial and then
// for its rewarded placement.
void requestFallback(const std::string& placement) {
    // Looked up at each request, because the second network may come up during the waits; a
    // request made before that is dropped, not queued.
    FallbackAdsManager* fallback = FallbackAdsManager::SharedInstance();
    if (fallback != nullptr && fallback->adInited) fallback->RequestAd(placement);
}

// The waits add up: with 5 s the interstitial is requested after 5 s and the rewarded placement
// after 10 s.
mvz::Task delayCallTask(float waitTime) {
    co_await mvz::waitSeconds(waitTime);
    requestFallback(FallbackAdsManager::FallbackInterstitial);
    co_await mvz::waitSeconds(waitTime);
    requestFallback(FallbackAdsManager::FallbackRewarded);
}

}  // namespace

mvz::SharedInstance<PluginManager> PluginManager::_instance;

PluginManager* PluginManager::SharedInstance() { return _instance.get(); }

void PluginManager::Awake() {
    _instance.clear();
    const ServiceSettings& settings = ServiceSettings::current();
    Ads_AppID = settings.primaryAds.appId;
    Ads_BannerID = settings.primaryAds.bannerId;
    Ads_InterstitialID = settings.primaryAds.interstitialId;
    Ads_RewardedID = settings.primaryAds.rewardedId;
    Analytics_API_KEY = settings.analytics.apiKey;
}
void PluginManager::OnDestroy() { _instance.clear(); }

void PluginManager::Start_Sdk() { trace("Start_Sdk"); }
void PluginManager::ShowBanner() { trace("ShowBanner"); }
void PluginManager::HideBanner() { trace("HideBanner"); }
void PluginManager::ShowInterstitial() { trace("ShowInterstitial"); }
void PluginManager::ShowRewarded() { trace("ShowRewarded"); }
void PluginManager::LogEvent(const std::string& EventName) { trace("LogEvent " + EventName); }

void PluginManager::DelayCall(float waitTime) {
    startCoroutine("DelayCall", delayCallTask(waitTime));
}
