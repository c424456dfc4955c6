#include "screens/HelpViewer.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void openHelpViewer(int pages, bool fromFirstPage) {
    mvz::Engine& engine = mvz::engine();
    if (!engine.hasTemplate(kHelpViewerTemplate)) {
        mvz::logWarning(std::string("no template \"") + kHelpViewerTemplate + "\" for the help pages");
        return;
    }
    engine.instantiate(kHelpViewerTemplate);
    // The page count and first page belong to the viewer's own controller.
    (void)pages;
    (void)fromFirstPage;
}

void destroyHelpViewer() {
    if (mvz::GameObject* viewer = mvz::engine().findIncludingInactive(kHelpViewerName)) {
        mvz::engine().destroy(viewer);
    }
}
