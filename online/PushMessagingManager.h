#pragma once

#include "platform/analytics/AnalyticsClient.h"
#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// Wraps the push-messaging service's client: notes in the log that the
// device's registration token arrived (never the token itself) and who sent
// each incoming message. Its events are handled on the main thread.
//
// Dormant in this build: nothing starts it and no client is attached.
class PushMessagingManager : public mvz::Component {
public:
    static mvz::SharedInstance<PushMessagingManager> _instance;
    static PushMessagingManager* SharedInstance();

    // The service's client (not owned); none in this build.
    void setClient(mvz::analytics::PushClient* client) { client_ = client; }

    void StartPushMessaging();

    void OnDestroy() override;

private:
    mvz::analytics::PushClient* client_ = nullptr;
};
