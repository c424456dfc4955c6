/*
 * Attaches one listener to the push client, whose two callbacks pass their work to the main thread
 * and write a log line there.
 */
#include "online/PushMessagingManager.h"

#include "online/AdEvents.h"
#include "platform/core/Log.h"

mvz::SharedInstance<PushMessagingManager> PushMessagingManager::_instance;

PushMessagingManager* PushMessagingManager::SharedInstance() { return _instance.get(); }

void PushMessagingManager::OnDestroy() {
    if (_instance.cached() == this) _instance.clear();
}

void PushMessagingManager::StartPushMessaging() {
    if (client_ == nullptr) {
        mvz::logInfo("push messaging: not started (no client)");
        return;
    }
    // The callbacks hold a handle and not a plain pointer, so an event that arrives after this
    // object is destroyed is dropped.
    const mvz::Handle<PushMessagingManager> self(this);
    mvz::analytics::PushClient::Listener l;
    // The token is a secret of this device: only its arrival is logged.
    l.tokenReceived = [self](const std::string&) {
        adevents::onMainThread([self] {
            if (self) mvz::logInfo("Received Registration Token (not logged)");
        });
    };
    l.messageReceived = [self](const mvz::analytics::PushClient::Message& message) {
        // The sender is copied, since the message is only a reference and the task may run after
        // the callback returns.
        adevents::onMainThread([self, from = message.from] {
            if (self) mvz::logInfo("Received a new message from : " + from);
        });
    };
    client_->setListener(std::move(l));
}
