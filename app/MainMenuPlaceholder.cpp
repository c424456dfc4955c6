/*
 * Draws one centred white label and registers a "MainMenu" scene that shows it.
 */
#include "app/MainMenuPlaceholder.h"

#include "platform/core/Engine.h"
#include "platform/gui/Gui.h"
#include "shell/MainMenuScene.h"

namespace mvz {

void MainMenuPlaceholder::OnGUI() {
    GuiStyle style = GuiStyle::empty("placeholder");
    style.fontSize = kFontSize;
    style.alignment = TextAnchor::MiddleCenter;
    style.textColor = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    gui().label(kLabelRect, kText, style);
}

// Uses the same name and index 0 as registerGameScenes(). The scene also gets the real menu's
// objects, built after the placeholder.
void registerPlaceholderMainMenu() {
    engine().registerScene("MainMenu", 0, [] {
        engine().createObject("MainMenuPlaceholder")->addComponent<MainMenuPlaceholder>();
        buildMainMenuSceneObjects();
    });
}

}  // namespace mvz
