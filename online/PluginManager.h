#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// The one entry point for advertising and analytics. Every request returns at
// once without any effect: callers go on as if it had been served.
class PluginManager : public mvz::Component {
public:
    static mvz::SharedInstance<PluginManager> _instance;
    // The facade of the loaded scenes; null while there is none.
    static PluginManager* SharedInstance();

    // The game's account settings with the first ad network and the
    // analytics service, taken from the service settings at start; nothing
    // reads them.
    std::string Ads_AppID;
    std::string Ads_BannerID;
    std::string Ads_InterstitialID;
    std::string Ads_RewardedID;
    std::string Analytics_API_KEY;

    void Start_Sdk();
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewarded();
    void LogEvent(const std::string& EventName);
    // A timed request for the second ad network's placements, once that
    // network is up; nothing starts it.
    void DelayCall(float waitTime);

    void Awake() override;
    void OnDestroy() override;
};
