#pragma once

// Builds the game's own objects of the main-menu scene: the game-wide object
// (which survives every later load; a reload's copy removes itself) and the
// service facade. Called from the "MainMenu" scene builder.
void buildMainMenuSceneObjects();
