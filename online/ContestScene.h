#pragma once
// The "Play Live" contest scene, built in code: every panel, text, field and
// button of the contest as a retained-mode UI tree under one canvas, with the
// PredictionManager that runs it at the root.

#include "platform/core/Engine.h"

inline constexpr const char* kContestScene = "PlayLive";
inline constexpr int kContestSceneIndex = 3;
inline constexpr int kMainMenuSceneIndex = 0;

// Registers the scene with the engine (build index 3).
void registerContestScene();
// Builds the scene's objects (the scene builder).
void buildContestSceneObjects();

// What the main menu's "Play Live" button does when pressed: the live mode
// on and the other modes off, the contest flag set, the contest scene loaded
// and an interstitial asked for. The menu draws that button disabled, so a
// player reaches this only through `mvz --scene PlayLive`.
void pressPlayLive();
