#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/gui/TextAnchor.h"

namespace mvz {

// How one kind of control draws. Backgrounds are texture names (empty: no
// picture for that state). A fill colour with alpha above 0 draws a plain
// rectangle under the background; the built-in skins use it so that controls
// stay visible without art.
struct GuiStyle {
    static constexpr int kDefaultFontSize = 16;
    static constexpr const char* kDefaultFont = "DejaVuSans";

    std::string name;
    std::string normalBackground;    // idle
    std::string activeBackground;    // pressed
    std::string onNormalBackground;  // toggles in the on state
    std::string onActiveBackground;  // toggles in the on state, pressed
    glm::vec4 normalFill{0.0f};
    glm::vec4 activeFill{0.0f};
    std::string font = kDefaultFont;
    int fontSize = 0;  // 0: kDefaultFontSize
    glm::vec4 textColor{1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool drawsNothing = false;  // the "none" style: invisible, yet still a control

    int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }

    // An empty style: no backgrounds, white text, upper left.
    static GuiStyle empty(std::string name = {}) {
        GuiStyle s;
        s.name = std::move(name);
        return s;
    }
    // Draws nothing at all; buttons with it are invisible tap areas.
    static GuiStyle none() {
        GuiStyle s;
        s.name = "none";
        s.drawsNothing = true;
        return s;
    }
};

}  // namespace mvz
