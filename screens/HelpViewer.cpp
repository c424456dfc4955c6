/*
 * Creates the swipe viewer from its template and passes the page count to its two components; no
 * pointer is kept, so closing finds the viewer again by its clone name.
 */
#include "screens/HelpViewer.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "shell/ImageDisplay.h"
#include "shell/SwipeControl1.h"

void openHelpViewer(int pages, bool fromFirstPage) {
    mvz::Engine& engine = mvz::engine();
    if (!engine.hasTemplate(kHelpViewerTemplate)) {
        mvz::logWarning(std::string("no template \"") + kHelpViewerTemplate + "\" for the help pages");
        return;
    }
    mvz::GameObject* viewer = engine.instantiate(kHelpViewerTemplate);
    if (viewer == nullptr) return;
    if (auto* display = viewer->getComponent<ImageDisplay>()) display->totalScreens = pages;
    if (auto* swipe = viewer->getComponent<SwipeControl1>()) {
        // Pages count from 0, so 5 pages give a highest value of 4.
        swipe->maxValue = pages - 1;
        if (fromFirstPage) swipe->currentValue = 0;
    }
}

void destroyHelpViewer() {
    // The search includes inactive objects, so a hidden viewer is removed too.
    if (mvz::GameObject* viewer = mvz::engine().findIncludingInactive(kHelpViewerName)) {
        mvz::engine().destroy(viewer);
    }
}
