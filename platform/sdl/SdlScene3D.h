#pragma once
// Draws the 3D view with SDL: for each enabled camera in depth order, the sky
// colour over its viewport, then the scene's triangles (built by Scene3D, far
// to near) with SDL's triangle geometry call; flat ground markings and large
// triangles are filled as pixel rows instead, which the software renderer
// does at memory speed. World texts (TextMesh) are drawn over each camera's
// picture and screen texts (ScreenText) over all of them, before the GUI.
// The same path serves the window and the headless canvas.

#include <cstdint>
#include <vector>

#include "platform/sdl/SdlPixels.h"

struct SDL_Renderer;

namespace mvz {

// Draws the view prepareScene3D built in this frame (else one built now).
// `changesOnly`, where the preview said the view is partly changed: only
// its changed rectangles, over a frame that holds the view last drawn.
void renderScene3D(SDL_Renderer* renderer, int width, int height, bool changesOnly = false);

// What a drawer will draw, found before it draws: whether it is the picture
// it drew last (the same pixels over the frame's clear), whether it covers
// the whole frame (so nothing under it shows), and, when `partial`, the
// rectangles outside which it is the picture drawn last (each pixel inside
// drawn again as a whole draw draws it); `draws`: the views drawn on this
// canvas before.
struct ScenePreview {
    bool unchanged = false;
    bool coversFrame = false;
    bool partial = false;
    std::vector<sdlpixels::Area> changed;
    std::uint64_t draws = 0;
};

// Builds the picture renderScene3D would draw now on `renderer` (the same
// viewports, sky, triangles and texts as last time: unchanged; a viewport
// over the whole frame, filled with the sky first: covers it). A
// renderScene3D call in the same frame draws what was built here.
ScenePreview prepareScene3D(SDL_Renderer* renderer, int width, int height);

}  // namespace mvz
