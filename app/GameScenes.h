#pragma once

namespace mvz {

// Registers the game's scenes with the engine: "MainMenu" (build index 0),
// the match scenes "InGame" and "FunGame", the "Play Live" contest
// "PlayLive" (3) and the platform's demo scene.
void registerGameScenes();

}  // namespace mvz
