#pragma once

#include <string>

#include "platform/ads/FallbackAdClient.h"
#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// The second ad network: interstitial and rewarded placements. It plays a
// placement once the network has reported a change of playable state at
// least once; before that it asks for the placement and hands the request
// to the third network (LastResortAdsManager), which waits until its own ad
// is ready. A finished rewarded placement credits free coins.
//
// Dormant in this build: nothing starts it and no client is attached. Every
// event of the client is handled on the main thread.
class FallbackAdsManager : public mvz::Component {
public:
    static mvz::SharedInstance<FallbackAdsManager> _instance;
    static FallbackAdsManager* SharedInstance();

    // The network's ids, from the service settings.
    std::string androidAppID;
    std::string appID;
    std::string iosAppID;
    std::string windowsAppID;
    static inline std::string FallbackInterstitial;
    static inline std::string FallbackRewarded;
    // The network reported its initialisation.
    bool adInited = false;
    // The network has reported a change of playable state, whatever the state.
    bool isAdPlayable = false;

    // The network's client (not owned); none in this build.
    void setClient(mvz::ads::FallbackAdClient* client) { client_ = client; }

    void StartSdk();
    void initializeEventHandlers();
    void RequestAllAds();
    void RequestAd(const std::string& placementID);
    void ShowAds(const std::string& placementID);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    mvz::ads::FallbackAdClient* client_ = nullptr;
};
