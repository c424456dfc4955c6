/*
 * Shows ads by starting a coroutine per request, which polls the client until the placement is
 * ready and then shows it. Both public show methods end in the same showWhenReady helper; only the
 * rewarded path listens for a result, which returns through AdFinished on the main thread. Awake
 * must have filled in the ids before StartSdk or a show request uses them.
 */
#include "online/LastResortAdsManager.h"

#include "online/AdEvents.h"
#include "online/ServiceSettings.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Log.h"

namespace {

using ShowResult = mvz::ads::LastResortAdClient::ShowResult;

// Waits until the placement is ready (0.25 s between looks for the
// interstitial, every frame for the rewarded video), then shows it.
mvz::Task showWhenReady(mvz::ads::LastResortAdClient* client, std::string placement, bool rewarded,
                        mvz::Handle<LastResortAdsManager> self) {
    // Readiness is tested before the first wait, so a ready ad shows without delay. The placement
    // is a by-value parameter because the coroutine outlives the call that started it.
    while (!client->isReady(placement)) {
        if (rewarded)
            co_await mvz::nextFrame();
        else
            co_await mvz::waitSeconds(0.25);
    }
    if (!rewarded) {
        // No result callback: an interstitial earns nothing, whatever its outcome.
        client->show(placement, nullptr);
        co_return;
    }
    client->show(placement, [self](ShowResult result) {
        // The handle is tested once the work reaches the main thread, since the manager may be
        // gone by then.
        adevents::onMainThread([self, result] {
            if (self) self.get()->AdFinished(result);
        });
    });
}

}  // namespace

mvz::SharedInstance<LastResortAdsManager> LastResortAdsManager::_instance;

LastResortAdsManager* LastResortAdsManager::SharedInstance() { return _instance.get(); }

void LastResortAdsManager::Awake() {
    const ServiceSettings::LastResortAds& ids = ServiceSettings::current().lastResortAds;
    gameId = ids.gameId;
    testMode = ids.testMode;
    placementId_1 = ids.bannerPlacement;
    placementId_2 = ids.interstitialPlacement;
    placementId_3 = ids.rewardedPlacement;
}

void LastResortAdsManager::OnDestroy() {
    // A copy that is not the registered instance must leave the shared pointer alone.
    if (_instance.cached() == this) _instance.clear();
}

void LastResortAdsManager::StartSdk() {
    if (client_ == nullptr || gameId.empty()) {
        mvz::logInfo("last-resort ads: not started (no network client or no game id in the settings)");
        return;
    }
    client_->initialize(gameId, testMode);
}

void LastResortAdsManager::ShowAd_Interstitial() { ShowAdWhenReady_Interstitial(); }

void LastResortAdsManager::ShowAdWhenReady_Interstitial() {
    // Checked before the coroutine starts, because showWhenReady uses the client without a test of
    // its own.
    if (client_ == nullptr) return;
    startCoroutine("ShowAdWhenReady_Interstitial",
                   showWhenReady(client_, placementId_2, false, mvz::Handle<LastResortAdsManager>(this)));
}

void LastResortAdsManager::ShowAd_Rewarded() { WaitForAd(); }

void LastResortAdsManager::WaitForAd() {
    // The same precondition as for the interstitial: the polling loop needs a client.
    if (client_ == nullptr) return;
    // Every request waits on its own.
    startCoroutine("WaitForAd", showWhenReady(client_, placementId_3, true, mvz::Handle<LastResortAdsManager>(this)));
}

void LastResortAdsManager::AdFinished(ShowResult result) {
    if (result == ShowResult::Finished) adevents::creditRewardedVideo();
}
