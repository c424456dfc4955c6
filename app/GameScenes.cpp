#include "app/GameScenes.h"

#include "match/MatchScene.h"
#include "platform/core/Engine.h"
#include "platform/render/PlatformDemo.h"
#include "progression/MiniGameScene.h"
#include "shell/MainMenuScene.h"

namespace mvz {

void registerGameScenes() {
    engine().registerScene("MainMenu", 0, [] { buildMainMenuSceneObjects(); });
    registerMatchScenes();
    registerMiniGameScene();
    registerPlatformDemoScene();
}

}  // namespace mvz
