#pragma once
// The root of a retained-mode UI tree (see UiNode.h): it draws the tree in
// the GUI pass and gives it the pointer and the keyboard.
//
// Drawing: depth first, a node before its children, hidden subtrees skipped;
// per node its picture, then its input field or text. The design space
// (960x640 by default) is scaled to the screen.
//
// Pointer (the primary pointer, mouse button 0):
//  - a press goes to the front-most node under the point that catches
//    presses (a picture, a button or an input field; later drawn is in
//    front); from there up the tree the first button or input field takes it;
//  - the button is held while the pointer stays down and clicks when it is
//    released over the same button, still shown and interactable;
//  - an input field takes the keyboard focus; a press anywhere else drops it.
// Keyboard: the focused field applies the frame's typed text; the back key
// clicks the front-most back button shown (UiButton::backKey).
// All of it runs in the canvas's Update, so operations run in the update slot.

#include <memory>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace mvz {

class GameObject;
class UiButton;
class UiInputField;

class UiCanvas : public Component {
public:
    glm::vec2 designSize{960.0f, 640.0f};

    // What is under a point of the design space.
    struct Hit {
        GameObject* node = nullptr;      // front-most node that catches presses
        UiButton* button = nullptr;      // the button that takes the press there
        UiInputField* field = nullptr;   // or the input field
    };
    Hit hitTest(glm::vec2 designPoint) const;

    // True while the node and all its ancestors up to the canvas are active.
    bool isShown(const GameObject* node) const;
    // A screen point (y down) in the design space.
    glm::vec2 toDesign(glm::vec2 screenPoint) const;

    UiInputField* focusedField() const { return focus_.get(); }
    void setFocus(UiInputField* field) { focus_ = field; }

    void Update() override;
    void OnGUI() override;

private:
    void handlePointer();
    void handleKeys();

    Handle<UiButton> pressed_;
    bool pressedOver_ = false;
    Handle<UiInputField> focus_;
};

}  // namespace mvz
