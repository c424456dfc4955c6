#pragma once

#include <map>
#include <string>

#include "platform/analytics/AnalyticsClient.h"
#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// Wraps the analytics service's client: starts it with the game's key and
// sends named events. Its verbose logging and crash reporting stay off unless
// the service settings turn them on.
//
// Dormant in this build: nothing starts it and no client is attached.
class AnalyticsManager : public mvz::Component {
public:
    static mvz::SharedInstance<AnalyticsManager> _instance;
    static AnalyticsManager* SharedInstance();

    // The service's key for the game, from the service settings.
    std::string Analytics_API_KEY;
    std::string ANALYTICS_ANDROID_API_KEY;

    // The service's client (not owned); none in this build.
    void setClient(mvz::analytics::AnalyticsClient* client) { client_ = client; }

    void StartAnalytics();
    void LogEvent(const std::string& EventName);
    void LogEvent(const std::string& EventName, const std::map<std::string, std::string>& parameter);

    void Awake() override;
    void OnDestroy() override;

private:
    mvz::analytics::AnalyticsClient* client_ = nullptr;
    bool started_ = false;
};
