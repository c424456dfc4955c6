#include "online/PluginManager.h"

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

void trace(const std::string& call) { mvz::logger().debug("PluginManager::" + call); }

// The fallback ad network is not part of this build, so neither request has a
// network to go to; the waits are kept so that the sequence keeps its timing.
mvz::Task delayCallTask(float waitTime) {
    co_await mvz::waitSeconds(waitTime);
    trace("DelayCall interstitial request skipped");
    co_await mvz::waitSeconds(waitTime);
    trace("DelayCall rewarded request skipped");
}

}  // namespace

mvz::SharedInstance<PluginManager> PluginManager::_instance;

PluginManager* PluginManager::SharedInstance() { return _instance.get(); }

void PluginManager::Awake() { _instance.clear(); }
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
