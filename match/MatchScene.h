#pragma once

// The match scenes built in code: "InGame" (build index 1) and the
// hit-and-score "FunGame" (build index 2).
inline constexpr const char* kInGameScene = "InGame";
inline constexpr const char* kFunGameScene = "FunGame";
// The length of the opening fly-over of every ground.
inline constexpr float kGroundFlightSeconds = 8.0f;

void registerMatchScenes();
// Builds the match scene's objects (used by the scene builders).
void buildMatchSceneObjects(bool funGame);
