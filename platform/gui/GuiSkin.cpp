/*
 * Looks up named styles and builds the stock skins. Named styles live in a map, while the
 * per-control defaults are separate fields, so findStyle("button") gives null until a style of
 * that name is added. The style() lookup turns such a miss into the label default. fontSkin()
 * starts from builtin(), so a change there reaches both skins.
 */
#include "platform/gui/GuiSkin.h"

namespace mvz {

const GuiStyle* GuiSkin::findStyle(std::string_view styleName) const {
    auto it = styles_.find(styleName);
    return it == styles_.end() ? nullptr : &it->second;
}

GuiStyle* GuiSkin::findStyle(std::string_view styleName) {
    auto it = styles_.find(styleName);
    return it == styles_.end() ? nullptr : &it->second;
}

const GuiStyle& GuiSkin::style(std::string_view styleName) const {
    const GuiStyle* s = findStyle(styleName);
    return s ? *s : label;
}

void GuiSkin::addStyle(GuiStyle style) {
    // Copied before the style is moved from, as the move may empty its name. A second style with
    // the same name replaces the first.
    std::string key = style.name;
    styles_.insert_or_assign(std::move(key), std::move(style));
}

GuiSkin GuiSkin::builtin() {
    GuiSkin skin;
    skin.name = "builtin";
    const glm::vec4 idle{0.25f, 0.25f, 0.25f, 0.85f};
    const glm::vec4 pressed{0.45f, 0.45f, 0.45f, 0.9f};

    skin.label = GuiStyle::empty("label");
    skin.label.wordWrap = true;

    skin.button = GuiStyle::empty("button");
    skin.button.normalFill = idle;
    skin.button.activeFill = pressed;
    skin.button.alignment = TextAnchor::MiddleCenter;

    skin.toggle = GuiStyle::empty("toggle");
    skin.toggle.normalFill = idle;
    skin.toggle.activeFill = pressed;
    skin.toggle.alignment = TextAnchor::MiddleLeft;

    skin.box = GuiStyle::empty("box");
    skin.box.normalFill = idle;
    skin.box.alignment = TextAnchor::UpperCenter;

    skin.window = GuiStyle::empty("window");
    skin.window.normalFill = {0.15f, 0.15f, 0.15f, 0.9f};
    skin.window.alignment = TextAnchor::UpperCenter;

    skin.textField = GuiStyle::empty("textfield");
    skin.textField.normalFill = {0.1f, 0.1f, 0.1f, 0.9f};
    // Equal to the idle fill, so a press brings no change of shade.
    skin.textField.activeFill = {0.1f, 0.1f, 0.1f, 0.9f};
    skin.textField.alignment = TextAnchor::MiddleLeft;
    return skin;
}

GuiSkin GuiSkin::fontSkin() {
    GuiSkin skin = builtin();
    skin.name = kFontSkinPath;
    return skin;
}

}  // namespace mvz
