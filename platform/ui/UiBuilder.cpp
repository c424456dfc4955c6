/*
 * Builds UI objects by stacking components, the richer helpers starting from the simpler ones:
 * panel is node plus a picture, and button and inputField are panel plus their own component. Each
 * helper returns the object or component it made, so a caller can go on to set what the parameters
 * leave at its default, such as a button's target or a node's layout.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UiText.h"

namespace mvz::ui {

UiCanvas* canvas(const std::string& name) {
    GameObject* root = engine().createObject(name);
    auto* c = root->addComponent<UiCanvas>();
    // The root rectangle is taken from designSize once. Drawing and hit testing start from this
    // rectangle, so code that changes designSize later must change it too.
    root->addComponent<UiNode>()->rect = {0.0f, 0.0f, c->designSize.x, c->designSize.y};
    return c;
}

GameObject* node(GameObject* parent, const std::string& name, const Rect& r) {
    GameObject* o = engine().createObject(name, parent);
    o->addComponent<UiNode>()->rect = r;
    return o;
}

GameObject* panel(GameObject* parent, const std::string& name, const Rect& r, const glm::vec4& color) {
    GameObject* o = node(parent, name, r);
    o->addComponent<UiImage>()->color = color;
    return o;
}

UiText* text(GameObject* parent, const std::string& name, const Rect& r, const std::string& text, int fontSize,
             const glm::vec4& color, TextAnchor alignment) {
    auto* t = node(parent, name, r)->addComponent<UiText>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return t;
}

UiButton* button(GameObject* parent, const std::string& name, const Rect& r, const std::string& caption,
                 const std::string& operation, std::optional<int> argument, const glm::vec4& color, int fontSize) {
    GameObject* o = panel(parent, name, r, color);
    auto* b = o->addComponent<UiButton>();
    b->operation = operation;
    b->argument = argument;
    // An empty caption adds no UiText at all, so a caller that wants to label the button later
    // must add the component first.
    if (!caption.empty()) {
        auto* t = o->addComponent<UiText>();
        t->text = caption;
        t->fontSize = fontSize;
    }
    return b;
}

UiInputField* inputField(GameObject* parent, const std::string& name, const Rect& r, const std::string& placeholder,
                         int maxLength, std::optional<char> mask, int fontSize) {
    // The panel supplies the dark background; the canvas draws only the text and the caret for the
    // field itself.
    GameObject* o = panel(parent, name, r, glm::vec4(0.08f, 0.08f, 0.1f, 1.0f));
    auto* f = o->addComponent<UiInputField>();
    f->placeholder = placeholder;
    f->maxLength = maxLength;
    f->mask = mask;
    f->fontSize = fontSize;
    return f;
}

}  // namespace mvz::ui
