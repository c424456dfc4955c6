#pragma once
// Draws the 3D view with SDL: for each enabled camera in depth order, the sky
// colour over its viewport, then the scene's triangles (built by Scene3D, far
// to near) with SDL's triangle geometry call; flat ground markings and large
// triangles are filled as pixel rows instead, which the software renderer
// does at memory speed. World texts (TextMesh) are drawn over each camera's
// picture and screen texts (ScreenText) over all of them, before the GUI.
// The same path serves the window and the headless canvas.

struct SDL_Renderer;

namespace mvz {

void renderScene3D(SDL_Renderer* renderer, int width, int height);

// Builds the picture renderScene3D would draw now on `renderer`, and tells
// whether it is the one it drew last (the same viewports, sky, triangles and
// texts: the same pixels over the frame's clear). A renderScene3D call in the
// same frame draws what was built here.
bool prepareScene3D(SDL_Renderer* renderer, int width, int height);

}  // namespace mvz
