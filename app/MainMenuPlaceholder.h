#pragma once
// Stand-in for the game's main menu: the "MainMenu" scene holds one object
// whose component draws a single label. It lets the window, the headless
// screenshot and the input path be seen working until the real menu lands;
// remove this file pair and its one call in App.cpp then.

#include "platform/core/Component.h"
#include "platform/gui/Rect.h"

namespace mvz {

class MainMenuPlaceholder final : public Component {
public:
    static constexpr const char* kText = "MVZ Cricket";
    static constexpr Rect kLabelRect{280.0f, 280.0f, 400.0f, 80.0f};
    static constexpr int kFontSize = 48;

    void OnGUI() override;
};

// Registers "MainMenu" (build index 0) as a scene holding the placeholder.
void registerPlaceholderMainMenu();

}  // namespace mvz
