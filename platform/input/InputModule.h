#pragma once

#include "platform/core/EngineModule.h"

namespace mvz {

// Connects mvz::input() to the engine's frame: the input-snapshot slot takes
// the frame's snapshot (on unscaled frame time), and each physics step opens
// a new per-step touch list.
class InputModule final : public EngineModule {
public:
    void inputSnapshot() override;
    void fixedStepBegin() override;

    // Adds the module to the engine, once per process.
    static void install();
};

}  // namespace mvz
