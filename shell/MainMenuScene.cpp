/*
 * Creates three separate objects, each holding one manager component, and then runs the shell,
 * display and result builders in that order to add their own objects to the scene.
 */
#include "shell/MainMenuScene.h"

#include "online/PluginManager.h"
#include "platform/core/Engine.h"
#include "progression/Store.h"
#include "screens/ResultScene.h"
#include "shell/DisplayScene.h"
#include "shell/GameManager.h"
#include "shell/ShellScene.h"

void buildMainMenuSceneObjects() {
    mvz::engine().createObject("GameManager")->addComponent<GameManager>();
    mvz::engine().createObject("PluginManager")->addComponent<PluginManager>();
    mvz::engine().createObject("Store")->addComponent<Store>();
    buildShellSceneObjects();
    buildDisplaySceneObjects();
    buildResultSceneObjects();
}
