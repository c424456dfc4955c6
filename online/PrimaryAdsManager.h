#pragma once

#include <memory>
#include <string>

#include "platform/ads/PrimaryAdClient.h"
#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// Serves banner, interstitial and rewarded-video ads from the first ad
// network and, when it has no ad loaded, hands the request to the second
// network (FallbackAdsManager). A rewarded video credits free coins to the
// wallet in memory: 500 while the player came from the "Play Live" entry,
// else 200.
//
// Dormant in this build: nothing starts it and no client is attached. Every
// event of the client is handled on the main thread.
class PrimaryAdsManager : public mvz::Component {
public:
    static mvz::SharedInstance<PrimaryAdsManager> _instance;
    static PrimaryAdsManager* SharedInstance();

    // The network's application id and ad-unit ids, from the service settings.
    std::string Ads_AppID;
    std::string Ads_BannerID;
    std::string Ads_InterstitialID;
    std::string Ads_RewardedID;
    std::unique_ptr<mvz::ads::BannerView> bannerView;
    std::unique_ptr<mvz::ads::InterstitialAd> interstitial;
    mvz::ads::RewardedVideoAd* rewardBasedVideo = nullptr;

    // The network's client (not owned); none in this build.
    void setClient(mvz::ads::PrimaryAdClient* client) { client_ = client; }

    void StartAds();
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void Banner_CallBack();
    void Interstitial_CallBack();
    void Rewarded_CallBack();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowInterstitial();
    void DestroyInterstitial();
    void ShowRewarded();

    void Awake() override;
    void OnDestroy() override;

private:
    mvz::ads::PrimaryAdClient* client_ = nullptr;
};
