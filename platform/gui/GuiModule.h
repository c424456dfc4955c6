#pragma once

#include "platform/core/EngineModule.h"

namespace mvz {

// Connects mvz::gui() to the engine's GUI pass. Each component's callback
// starts at the component's GUI depth.
class GuiModule final : public EngineModule {
public:
    void guiBeginPass() override;
    void guiBeginComponent(const Component* c) override;
    void guiEndComponent() override;
    void guiEndPass() override;

    // Adds the module to the engine, once per process.
    static void install();
};

}  // namespace mvz
