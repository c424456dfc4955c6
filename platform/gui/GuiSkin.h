#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/gui/GuiStyle.h"

namespace mvz {

// A set of named styles plus the default style of each control.
class GuiSkin {
public:
    static constexpr const char* kFontSkinPath = "FontSkin/FontSkin";
    static constexpr const char* kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";

    std::string name;
    std::string fontFile = kDejaVuSansFile;  // the file behind every font name of this skin

    GuiStyle label, button, toggle, box, window, textField;

    // A named style, or nullptr.
    const GuiStyle* findStyle(std::string_view styleName) const;
    GuiStyle* findStyle(std::string_view styleName);
    // A named style; an unknown name gives the label style.
    const GuiStyle& style(std::string_view styleName) const;
    void addStyle(GuiStyle style);

    // The engine's built-in skin (used when nothing else is set).
    static GuiSkin builtin();
    // Our "FontSkin/FontSkin": the built-in layout on DejaVu Sans Condensed.
    static GuiSkin fontSkin();

private:
    std::map<std::string, GuiStyle, std::less<>> styles_;
};

}  // namespace mvz
