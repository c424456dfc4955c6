#include "platform/input/InputModule.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace mvz {

void InputModule::inputSnapshot() {
    input().snapshot(static_cast<double>(time().unscaledTicks()) / static_cast<double>(Time::kTicksPerSecond));
}

void InputModule::fixedStepBegin() { input().beginPhysicsStep(); }

void InputModule::install() {
    // Never destroyed: the engine keeps a pointer to it until process exit.
    static InputModule* module = [] {
        auto* m = new InputModule();
        engine().addModule(m);
        return m;
    }();
    (void)module;
}

}  // namespace mvz
