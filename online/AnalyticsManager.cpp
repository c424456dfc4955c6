/*
 * Sends named events only once the client has been started. The key is read from the settings on
 * waking, the client is attached from outside, and starting needs both. Events logged before that
 * are dropped without a message.
 */
#include "online/AnalyticsManager.h"

#include "online/ServiceSettings.h"
#include "platform/core/Log.h"

mvz::SharedInstance<AnalyticsManager> AnalyticsManager::_instance;

AnalyticsManager* AnalyticsManager::SharedInstance() { return _instance.get(); }

void AnalyticsManager::Awake() { Analytics_API_KEY = ServiceSettings::current().analytics.apiKey; }

void AnalyticsManager::OnDestroy() {
    // An instance that is not the cached one must leave the shared slot alone.
    if (_instance.cached() == this) _instance.clear();
}

void AnalyticsManager::StartAnalytics() {
    // The key is empty until Awake has copied it, and a start attempted then ends here with a log
    // line.
    if (client_ == nullptr || Analytics_API_KEY.empty()) {
        mvz::logInfo("analytics: not started (no client or no key in the settings)");
        return;
    }
    const ServiceSettings::Analytics& settings = ServiceSettings::current().analytics;
    mvz::analytics::AnalyticsClient::Options options;
    options.crashReporting = settings.crashReporting;
    options.logging = settings.logging;
    options.verboseLogging = settings.verboseLogging;
    client_->start(Analytics_API_KEY, options);
    started_ = true;
    mvz::logInfo("AgentVersion: " + std::to_string(client_->agentVersion()));
    mvz::logInfo("ReleaseVersion: " + client_->releaseVersion());
}

void AnalyticsManager::LogEvent(const std::string& EventName) {
    if (started_) client_->logEvent(EventName);
}

void AnalyticsManager::LogEvent(const std::string& EventName, const std::map<std::string, std::string>& parameter) {
    if (started_) client_->logEvent(EventName, parameter);
}
