#pragma once

// The spin-to-win mini game's scene, built in code (build index 4): the
// background quad "TEX_BG", the result face ("left_Eye", "right_Eye",
// "Mouth"), the reel "SPRITE_REEL", the fireworks, the music and the
// GachaManager that runs it.
inline constexpr const char* kMiniGameScene = "MINI_GAME_GECHA";
inline constexpr int kMiniGameSceneIndex = 4;

void registerMiniGameScene();
// Registers the mini game's pictures (done by the scene itself too).
void registerMiniGameTextures();
void buildMiniGameSceneObjects();
