#pragma once

#include <string>

#include "platform/ads/LastResortAdClient.h"
#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// The third ad network, the end of the chain: each request waits, without a
// time limit, until the network's placement is ready and shows it. A
// rewarded video watched to the end credits free coins; a skipped or failed
// one credits nothing.
//
// Dormant in this build: nothing starts it and no client is attached.
class LastResortAdsManager : public mvz::Component {
public:
    static mvz::SharedInstance<LastResortAdsManager> _instance;
    static LastResortAdsManager* SharedInstance();

    // The network's game id, test mode and placements, from the service settings.
    std::string gameId;
    bool testMode = true;
    std::string placementId_1;  // the banner; nothing shows it
    std::string placementId_2;  // the interstitial
    std::string placementId_3;  // the rewarded video

    // The network's client (not owned); none in this build.
    void setClient(mvz::ads::LastResortAdClient* client) { client_ = client; }

    void StartSdk();
    void ShowAd_Interstitial();
    void ShowAdWhenReady_Interstitial();
    void ShowAd_Rewarded();
    void WaitForAd();
    void AdFinished(mvz::ads::LastResortAdClient::ShowResult result);

    void Awake() override;
    void OnDestroy() override;

private:
    mvz::ads::LastResortAdClient* client_ = nullptr;
};
