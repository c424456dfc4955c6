/*
 * Runs a UI tree from its root: Update feeds it the pointer and then the keys, and OnGUI draws it.
 * Hit testing, the back key and drawing share one Walk from the same root rectangle, so the node
 * drawn last is also the one that wins a press. Between frames the canvas keeps the held button
 * and the focused field as handles, and a flag that tells the drawing code whether to tint the
 * held button.
 */
#include "platform/ui/UiCanvas.h"

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiStyle.h"
#include "platform/gui/TextEditing.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UiText.h"

namespace mvz {

namespace {

constexpr float kFieldPadding = 8.0f;

// A button or field catches presses even when its picture has raycastTarget off. A node with only
// text lets them through to what was drawn before it.
bool catchesPresses(const GameObject& o) {
    if (o.getComponent<UiButton>() || o.getComponent<UiInputField>()) return true;
    const UiImage* image = o.getComponent<UiImage>();
    return image && image->raycastTarget;
}

// Visits the shown nodes in drawing order with their screen rectangles.
struct Walk {
    std::function<void(GameObject&, const Rect&)> enter;
    // May stay empty, unlike enter, which is called unchecked. A hidden node returns before either
    // call, so the two are always paired.
    std::function<void(GameObject&)> leave;

    void run(GameObject& node, const Rect& r) const {
        if (!node.activeSelf()) return;
        enter(node, r);
        // Without a UiNode the object itself is visited but its children are not.
        if (const UiNode* n = UiNode::of(&node)) {
            UiNode::Placer placer(*n, r);
            for (int i = 0; i < node.childCount(); ++i) {
                GameObject& child = *node.child(i);
                // Every child is placed, hidden ones too, because the placer expects them all in
                // order.
                run(child, placer.place(child));
            }
        }
        if (leave) leave(node);
    }
};

Rect rootRect(const GameObject& root, glm::vec2 designSize) {
    if (const UiNode* n = UiNode::of(&root)) return n->rect;
    return {0.0f, 0.0f, designSize.x, designSize.y};
}

}  // namespace

UiCanvas::Hit UiCanvas::hitTest(glm::vec2 p) const {
    GameObject* front = nullptr;
    Walk walk;
    walk.enter = [&](GameObject& o, const Rect& r) {
        // Each later match replaces the earlier one, leaving the front-most. Children are tested
        // even where they stick out of their parent.
        if (catchesPresses(o) && r.contains(p)) front = &o;
    };
    walk.run(gameObject(), rootRect(gameObject(), designSize));
    Hit hit;
    hit.node = front;
    // Climbing lets a picture inside a button pass the press to that button. The climb ends at the
    // canvas object, and on one object a button wins over a field.
    for (GameObject* o = front; o; o = o == &gameObject() ? nullptr : o->parent()) {
        if ((hit.button = o->getComponent<UiButton>())) break;
        if ((hit.field = o->getComponent<UiInputField>())) break;
    }
    return hit;
}

bool UiCanvas::isShown(const GameObject* node) const {
    for (const GameObject* o = node; o; o = o->parent()) {
        if (!o->activeSelf()) return false;
        // The canvas's own check also covers whatever lies above it.
        if (o == &gameObject()) return gameObject().activeInHierarchy();
    }
    return false;  // not in this canvas's tree
}

glm::vec2 UiCanvas::toDesign(glm::vec2 s) const {
    const Input& in = input();
    // The axes scale separately: on a 1920x1280 screen with the default design size, (480, 320)
    // becomes (240, 160).
    return {s.x * designSize.x / static_cast<float>(in.screenWidth()),
            s.y * designSize.y / static_cast<float>(in.screenHeight())};
}

void UiCanvas::Update() {
    // The pointer goes first, so a field tapped in this frame already receives this frame's typed
    // text.
    handlePointer();
    handleKeys();
}

void UiCanvas::handlePointer() {
    const Input& in = input();
    const glm::vec2 raw = in.mousePosition();
    // The mouse position counts y from the bottom, so it is flipped: on a 640 high screen, 600
    // becomes 40.
    const glm::vec2 p = toDesign({raw.x, static_cast<float>(in.screenHeight()) - raw.y});
    if (in.mouseButtonDown(0)) {
        const Hit hit = hitTest(p);
        // Both are cleared before the hit is looked at, so a press on nothing or on a disabled
        // control still drops the focus.
        pressed_.reset();
        focus_.reset();
        if (hit.button && hit.button->interactable) pressed_ = hit.button;
        if (hit.field && hit.field->interactable) focus_ = hit.field;
    }
    UiButton* held = pressed_.get();
    if (!held) return;
    // Tested anew each frame, so sliding off the button, or another node appearing over it, stops
    // the tint and the click until the pointer is over it again.
    const bool over = hitTest(p).button == held;
    pressedOver_ = in.mouseButton(0) && over;
    if (in.mouseButtonUp(0) || in.pointerCancelled()) {
        // The held state is cleared before click() runs the operation, which may change the tree.
        pressed_.reset();
        pressedOver_ = false;
        if (!in.pointerCancelled() && over && held->interactable && isShown(&held->gameObject())) held->click();
    }
}

void UiCanvas::handleKeys() {
    const Input& in = input();
    UiInputField* field = focus_.get();
    // Checked before typing is applied, so a field hidden or disabled while focused takes no more
    // text.
    if (field && (!isShown(&field->gameObject()) || !field->interactable)) {
        focus_.reset();
        field = nullptr;
    }
    if (field && !in.inputString().empty()) applyTypedText(field->text, in.inputString(), field->maxLength);

    if (!in.keyDown(Key::Escape)) return;
    UiButton* back = nullptr;
    Walk walk;
    walk.enter = [&](GameObject& o, const Rect&) {
        if (UiButton* b = o.getComponent<UiButton>(); b && b->backKey && b->interactable) back = b;
    };
    walk.run(gameObject(), rootRect(gameObject(), designSize));
    // Clicked only after the walk has ended, so the operation can change the tree without
    // disturbing the traversal.
    if (back) back->click();
}

void UiCanvas::OnGUI() {
    Gui& g = gui();
    const Input& in = input();
    g.setMatrix(glm::scale(glm::mat4(1.0f), glm::vec3(static_cast<float>(in.screenWidth()) / designSize.x,
                                                       static_cast<float>(in.screenHeight()) / designSize.y, 1.0f)));
    // One entry per open node above a base of true. A child starts from its parent's entry, so a
    // disabled button greys everything inside it.
    std::vector<bool> enabledStack{true};
    Walk walk;
    walk.enter = [&](GameObject& o, const Rect& r) {
        const UiButton* button = o.getComponent<UiButton>();
        const UiInputField* field = o.getComponent<UiInputField>();
        bool enabled = enabledStack.back();
        if (button && !button->interactable) enabled = false;
        if (field && !field->interactable) enabled = false;
        enabledStack.push_back(enabled);
        g.setEnabled(enabled);

        if (const UiImage* image = o.getComponent<UiImage>()) {
            glm::vec4 color = image->color;
            // The tint multiplies each channel: a red of 0.16 with the default 0.75 draws as 0.12.
            if (button && button == pressed_.get() && pressedOver_) color *= button->pressedTint;
            if (!image->texture.empty()) {
                g.setColor(color);
                g.drawTexture(r, image->texture);
                // Back to white, so the tint does not colour what is drawn next.
                g.setColor(glm::vec4(1.0f));
            } else if (color.a > 0.0f) {
                GuiStyle fill = GuiStyle::empty("ui-image");
                fill.normalFill = color;
                g.box(r, {}, fill);
            }
        }
        if (field) {
            const bool focused = field == focus_.get();
            const bool empty = field->text.empty();
            GuiStyle style = GuiStyle::empty("ui-field");
            style.fontSize = field->fontSize;
            style.alignment = TextAnchor::MiddleLeft;
            style.textColor = empty && !focused ? field->placeholderColor : field->textColor;
            // Padding comes off both sides: a field 200 wide leaves 184 for its text.
            const Rect inner{r.x + kFieldPadding, r.y, r.width - 2 * kFieldPadding, r.height};
            const std::string shown = field->shownText();
            g.label(inner, empty && !focused ? field->placeholder : shown, style);
            if (focused) {
                style.textColor = field->textColor;
                // The caret is given the shown text, so in a masked field it follows the mask
                // characters.
                g.drawCaret(inner, shown, style);
            }
        }
        if (const UiText* text = o.getComponent<UiText>()) {
            GuiStyle style = GuiStyle::empty("ui-text");
            style.fontSize = text->fontSize;
            style.textColor = text->color;
            style.alignment = text->alignment;
            style.wordWrap = text->wordWrap;
            g.label(r, text->text, style);
        }
    };
    walk.leave = [&](GameObject&) {
        enabledStack.pop_back();
        // Restores the parent's state for the siblings that follow.
        g.setEnabled(enabledStack.back());
    };
    walk.run(gameObject(), rootRect(gameObject(), designSize));
}

}  // namespace mvz
