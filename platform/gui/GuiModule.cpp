#include "platform/gui/GuiModule.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/gui/Gui.h"

namespace mvz {

void GuiModule::guiBeginPass() { gui().beginPass(); }

void GuiModule::guiBeginComponent(const Component* c) { gui().beginComponent(c, c ? c->guiDepth() : 0); }

void GuiModule::guiEndComponent() { gui().endComponent(); }

void GuiModule::guiEndPass() { gui().endPass(); }

void GuiModule::install() {
    // Added once. A static object, not a heap one: nothing of it is left
    // when the process ends, and the engine calls no module while it is
    // destroyed.
    static GuiModule module;
    static const bool added = (engine().addModule(&module), true);
    (void)added;
}

}  // namespace mvz
