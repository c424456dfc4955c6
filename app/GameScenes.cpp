/*
 * Gathers the scene registrations in one call: the main menu's builder is passed here directly,
 * while the other modules register their own scenes.
 */
#include "app/GameScenes.h"

#include "match/MatchScene.h"
#include "online/ContestScene.h"
#include "platform/core/Engine.h"
#include "platform/render/PlatformDemo.h"
#include "progression/MiniGameScene.h"
#include "shell/MainMenuScene.h"

namespace mvz {

void registerGameScenes() {
    engine().registerScene("MainMenu", 0, [] { buildMainMenuSceneObjects(); });
    registerMatchScenes();
    registerMiniGameScene();
    registerContestScene();
    registerPlatformDemoScene();
}

}  // namespace mvz
