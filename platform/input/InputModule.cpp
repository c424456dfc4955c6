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
    // Added once. A static object, not a heap one: nothing of it is left
    // when the process ends, and the engine calls no module while it is
    // destroyed.
    static InputModule module;
    static const bool added = (engine().addModule(&module), true);
    (void)added;
}

}  // namespace mvz
