#pragma once
// A button: a node that runs a named operation, optionally with an int
// argument, when it is tapped (pressed and released over it). The operation
// goes to the button's target when it has one, else to the first component
// on the button's object or one of its ancestors that knows the operation
// (UiOperationTarget); so a copied node calls its own components.
//
// A button that is not interactable draws greyed and ignores taps. A back
// button is also pressed by the back key (Escape) while it is the front-most
// back button shown.

#include <memory>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace mvz {

class UiButton : public Component {
public:
    bool interactable = true;
    std::string operation;
    std::optional<int> argument;
    Handle<Component> target;  // empty: looked up from the button's object upwards
    bool backKey = false;
    glm::vec4 pressedTint{0.75f, 0.75f, 0.75f, 1.0f};  // applied to the node's picture while held

    std::unique_ptr<Component> clone() const override { return std::make_unique<UiButton>(*this); }

    // Runs the operation (what a tap does). False, with a warning in the log,
    // when nothing knows it.
    bool click();
};

}  // namespace mvz
