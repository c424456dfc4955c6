#pragma once
// A one-line text-input field. A tap gives it the keyboard focus (a tap
// anywhere else takes it away); while focused it takes the typed text and
// backspaces, up to `maxLength` characters. A masked field shows one mask
// character per character typed. The placeholder shows while it is empty.

#include <memory>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace mvz {

class UiInputField : public Component {
public:
    std::string text;
    std::string placeholder;
    std::optional<char> mask;
    int maxLength = -1;  // < 0: no limit
    bool interactable = true;
    int fontSize = 20;
    glm::vec4 textColor{1.0f};
    glm::vec4 placeholderColor{0.6f, 0.6f, 0.6f, 1.0f};

    std::unique_ptr<Component> clone() const override { return std::make_unique<UiInputField>(*this); }

    // What the field shows for its text (masked when it has a mask).
    std::string shownText() const;
};

}  // namespace mvz
