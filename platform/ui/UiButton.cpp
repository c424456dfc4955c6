/*
 * Finds a component that accepts the button's operation and runs it there, stopping at the first
 * one that returns true.
 */
#include "platform/ui/UiButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiOperationTarget.h"

namespace mvz {

namespace {

bool runOn(Component* c, const std::string& operation, std::optional<int> argument) {
    auto* t = dynamic_cast<UiOperationTarget*>(c);
    return t && !c->isDestroyed() && t->runUiOperation(operation, argument);
}

}  // namespace

bool UiButton::click() {
    // A live target is asked alone: when it refuses, the ancestors are not tried. The search
    // upwards is only for an empty handle.
    if (Component* c = target.get()) {
        if (runOn(c, operation, argument)) return true;
    } else {
        for (GameObject* o = &gameObject(); o; o = o->parent())
            for (const auto& c : o->components())
                if (runOn(c.get(), operation, argument)) return true;
    }
    logWarning("button " + gameObject().name() + ": nothing runs the operation " + operation);
    return false;
}

}  // namespace mvz
