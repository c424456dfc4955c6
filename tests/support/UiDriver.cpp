/*
 * Turns a node's name into a real tap or typed text sent through the harness, and reads back what
 * the node shows. Both presses and typing go through tapNode(), which checks the node step by step
 * and stores the first reason for refusal, so input is sent only when the canvas's own hit test
 * would deliver it to that node.
 */
#include "tests/support/UiDriver.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gui/TextMeasurer.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UiText.h"
#include "tests/support/GameHarness.h"

namespace mvz {

GameObject* UiDriver::find(std::string_view name) const { return engine().findIncludingInactive(name); }

// Walks up from the node itself to the nearest canvas; a null node gives null, which lets shown()
// pass on a failed find().
UiCanvas* UiDriver::canvasOf(const GameObject* node) const {
    for (const GameObject* o = node; o; o = o->parent())
        if (auto* c = o->getComponent<UiCanvas>()) return c;
    return nullptr;
}

bool UiDriver::shown(std::string_view name) const {
    const GameObject* o = find(name);
    const UiCanvas* c = canvasOf(o);
    return o && c && c->isShown(o);
}

bool UiDriver::canPress(std::string_view name) const {
    const GameObject* o = find(name);
    const UiButton* b = o ? o->getComponent<UiButton>() : nullptr;
    return b && b->interactable && shown(name);
}

std::string UiDriver::text(std::string_view name) const {
    const GameObject* o = find(name);
    if (!o) return {};
    // The field is asked first, so a node carrying both components reports what was typed.
    if (const auto* f = o->getComponent<UiInputField>()) return f->text;
    if (const auto* t = o->getComponent<UiText>()) return t->text;
    return {};
}

bool UiDriver::fail(std::string why) {
    why_ = std::move(why);
    return false;
}

bool UiDriver::tapNode(std::string_view name, bool wantField) {
    // Cleared first, so that why() never reports the failure of an earlier tap.
    why_.clear();
    GameObject* o = find(name);
    const std::string n(name);
    if (!o) return fail("no node " + n);
    UiCanvas* canvas = canvasOf(o);
    const UiNode* node = UiNode::of(o);
    if (!canvas || !node) return fail(n + " is not a UI node");
    if (!canvas->isShown(o)) return fail(n + " is hidden");
    const Rect r = node->screenRect();
    const glm::vec2 centre = r.center();
    // The hit test runs at the very point to be tapped, so a node lying over the centre is found
    // before any input is sent.
    const UiCanvas::Hit hit = canvas->hitTest(centre);
    if (wantField) {
        // Must come before the comparison: with no field on the node and none hit, null would
        // equal null and hit.field would be dereferenced below.
        if (!o->getComponent<UiInputField>()) return fail(n + " is not an input field");
        if (hit.field != o->getComponent<UiInputField>())
            return fail(n + " is covered by " + (hit.node ? hit.node->name() : std::string("nothing")));
        if (!hit.field->interactable) return fail(n + " is not interactable");
    } else {
        const UiButton* b = o->getComponent<UiButton>();
        if (!b) return fail(n + " is not a button");
        if (!b->interactable) return fail(n + " is not interactable");
        if (hit.button != b)
            return fail(n + " is covered by " + (hit.node ? hit.node->name() : std::string("nothing")));
    }
    // Design space to the harness's screen (the same 960x640 unless resized).
    const Input& in = input();
    // Each axis scales by itself: centre (480, 320) of a 960x640 design on a 1920x1280 screen is
    // tapped at (960, 640).
    h_.tap(centre.x * static_cast<float>(in.screenWidth()) / canvas->designSize.x,
           centre.y * static_cast<float>(in.screenHeight()) / canvas->designSize.y);
    return true;
}

bool UiDriver::press(std::string_view name) { return tapNode(name, false); }

bool UiDriver::typeInto(std::string_view field, std::string_view text) {
    if (!tapNode(field, true)) return false;
    h_.type(text);
    return true;
}

bool UiDriver::clear(std::string_view field) {
    if (!tapNode(field, true)) return false;
    // One backspace per character, not per byte: "é" takes two bytes in UTF-8 but one key press.
    h_.backspace(utf8Length(this->text(field)));
    return true;
}

}  // namespace mvz
