#pragma once
// Short forms for building retained-mode UI trees in code (scene builders,
// tests). Every node is made under `parent` (none: a root) and is shown.

#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Math.h"
#include "platform/gui/TextAnchor.h"

namespace mvz {

class GameObject;
class UiButton;
class UiCanvas;
class UiInputField;
class UiText;

namespace ui {

// A root object with a canvas covering the design space.
UiCanvas* canvas(const std::string& name);
// A bare node (a container).
GameObject* node(GameObject* parent, const std::string& name, const Rect& r);
// A node with a plain coloured picture; it catches presses.
GameObject* panel(GameObject* parent, const std::string& name, const Rect& r, const glm::vec4& color);
UiText* text(GameObject* parent, const std::string& name, const Rect& r, const std::string& text, int fontSize,
             const glm::vec4& color = glm::vec4(1.0f), TextAnchor alignment = TextAnchor::MiddleCenter);
// A coloured button with a centred caption on the same node.
UiButton* button(GameObject* parent, const std::string& name, const Rect& r, const std::string& caption,
                 const std::string& operation, std::optional<int> argument = std::nullopt,
                 const glm::vec4& color = glm::vec4(0.16f, 0.42f, 0.75f, 1.0f), int fontSize = 20);
UiInputField* inputField(GameObject* parent, const std::string& name, const Rect& r, const std::string& placeholder,
                         int maxLength = -1, std::optional<char> mask = std::nullopt, int fontSize = 20);

}  // namespace ui
}  // namespace mvz
