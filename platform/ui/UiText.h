#pragma once
// A text on a node, laid out in the node's rectangle. Text from outside the
// game is set through setPlainText, which keeps it on one line and cuts it to
// a length; the layout never reads markup, so any text draws as it is.

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/gui/TextAnchor.h"

namespace mvz {

class UiText : public Component {
public:
    std::string text;
    int fontSize = 20;
    glm::vec4 color{1.0f};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = true;

    std::unique_ptr<Component> clone() const override { return std::make_unique<UiText>(*this); }

    // Outside text: control characters shown as blanks, broken UTF-8 as '?',
    // at most `maxChars` characters.
    void setPlainText(std::string_view outside, int maxChars);
};

}  // namespace mvz
