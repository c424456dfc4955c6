#include "platform/gui/GuiModule.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerNotice.h"
#include "platform/gui/Gui.h"

#include <limits>

namespace mvz {

void GuiModule::guiBeginPass() { gui().beginPass(); }

void GuiModule::guiBeginComponent(const Component* c) { gui().beginComponent(c, c ? c->guiDepth() : 0); }

void GuiModule::guiEndComponent() { gui().endComponent(); }

namespace {

// The player notice: a dark strip along the bottom edge of the 960x640
// design space, over everything the game drew.
void drawNotice(const std::string& text) {
    static const int owner = 0;
    GuiStyle style = GuiStyle::empty("PlayerNotice");
    style.normalFill = glm::vec4(0.0f, 0.0f, 0.0f, 0.8f);
    style.fontSize = 20;
    style.alignment = TextAnchor::MiddleCenter;
    Gui& g = gui();
    g.beginComponent(&owner, std::numeric_limits<int>::min());
    g.box(Rect{0.0f, 600.0f, 960.0f, 40.0f}, text, style);
    g.endComponent();
}

}  // namespace

void GuiModule::guiEndPass() {
    const std::string notice = PlayerNotice::current();
    if (!notice.empty()) drawNotice(notice);
    gui().endPass();
}

void GuiModule::install() {
    // Added once. A static object, not a heap one: nothing of it is left
    // when the process ends, and the engine calls no module while it is
    // destroyed.
    static GuiModule module;
    static const bool added = (engine().addModule(&module), true);
    (void)added;
}

}  // namespace mvz
