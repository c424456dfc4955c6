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
    // Never destroyed: the engine keeps a pointer to it until process exit.
    static GuiModule* module = [] {
        auto* m = new GuiModule();
        engine().addModule(m);
        return m;
    }();
    (void)module;
}

}  // namespace mvz
