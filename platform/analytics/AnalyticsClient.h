#pragma once
// The client of the analytics service, and of the push-messaging service.
// Both may raise their events on any thread; the game's wrappers hand each to
// the main thread.

#include <functional>
#include <map>
#include <string>

namespace mvz::analytics {

class AnalyticsClient {
public:
    struct Options {
        bool crashReporting = false;
        bool logging = false;
        bool verboseLogging = false;
    };

    virtual ~AnalyticsClient() = default;
    virtual void start(const std::string& apiKey, const Options& options) = 0;
    virtual void logEvent(const std::string& name) = 0;
    virtual void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
    virtual int agentVersion() const = 0;
    virtual std::string releaseVersion() const = 0;
};

class PushClient {
public:
    struct Message {
        std::string from;
        std::map<std::string, std::string> data;
    };
    struct Listener {
        std::function<void(const std::string& token)> tokenReceived;
        std::function<void(const Message& message)> messageReceived;
    };

    virtual ~PushClient() = default;
    virtual void setListener(Listener listener) = 0;
};

}  // namespace mvz::analytics
