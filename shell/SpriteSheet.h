#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "platform/gui/Rect.h"
#include "platform/resources/Texture.h"

// The sprite-sheet part shared by the loading overlays: a texture holding the
// frames of an animation as a grid of equal cells, shown one cell at a time
// through a clipping window.
struct SpriteSheet {
    int rowCount = 1;
    int colCount = 1;
    mvz::Rect DisplayCordSprite{0.0f, 0.0f, 100.0f, 100.0f};
    int framePerSeconds = 10;
    int totalcell = 1;
    float width = 0.0f;   // the whole sheet as drawn
    float height = 0.0f;
    glm::vec2 size{0.0f};  // one cell as drawn
    glm::vec2 offset{0.0f};
    glm::vec2 scaleFactor{0.0f};

    // Sizes the sheet so that one cell exactly fills the window, given the
    // sheet's pixel size.
    void computeGeometry(float sheetWidth, float sheetHeight);

    // The cell shown at the animation clock `waitTime`, and the offset of the
    // sheet inside the window that brings it into view.
    int cellAt(float waitTime) const;
    void showCell(int index);

    // Sizes the sheet from its texture; without one nothing shows.
    void fitTexture(const mvz::Texture* sheet);
    // One frame of the animation: the clock moves a fixed step (per frame,
    // not per second) and the cell at it shows.
    void advance(float& clock, int& shown);
    // Draws the shown cell through the window at GUI depth `depth`, in a
    // design space of designWidth x designHeight stretched over the screen.
    void drawWindow(const std::shared_ptr<const mvz::Texture>& sheet, int depth, float designWidth,
                    float designHeight) const;
};
