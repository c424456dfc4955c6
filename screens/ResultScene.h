#pragma once

// The result's scene pieces: the fireworks template shown over a won match,
// and the cameras of the menu scene that frame a win, a loss and a tie.
inline constexpr const char* kFireworksTemplate = "Prefabs/Fireworks - Rocket - Burning Twinkle 7";
inline constexpr const char* kFireworksCloneName = "Fireworks - Rocket - Burning Twinkle 7(Clone)";

// Registers the fireworks template once (later calls do nothing).
void registerFireworksTemplate();
// Builds the result cameras, each with its camera switched off until the
// result screen switches it on.
void buildResultSceneObjects();
