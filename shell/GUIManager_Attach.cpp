/*
 * Adds the GUI driver component to a host object at most once.
 */
#include "shell/GUIManager_Attach.h"

#include "platform/core/GameObject.h"
#include "shell/GUIManager.h"

void attachGUIManager(mvz::GameObject& host) {
    if (!host.getComponent<GUIManager>()) host.addComponent<GUIManager>();
}
