/*
 * Scales a grid of animation cells to a window and slides the sheet so that one cell shows through
 * it. fitTexture stores the sizes, advance turns the clock into a cell and an offset, and
 * drawWindow draws with both. After a change of window or grid the sizes must be computed again.
 */
#include "shell/SpriteSheet.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

void SpriteSheet::computeGeometry(float sheetWidth, float sheetHeight) {
    const int r = rowCount > 0 ? rowCount : 1;
    const int c = colCount > 0 ? colCount : 1;
    totalcell = r * c;
    glm::vec2 cell{sheetWidth / c, sheetHeight / r};
    // A sheet without pixels (no texture) keeps a unit scale instead of
    // dividing by zero.
    scaleFactor = {cell.x > 0.0f ? DisplayCordSprite.width / cell.x : 1.0f,
                   cell.y > 0.0f ? DisplayCordSprite.height / cell.y : 1.0f};
    // A 300x300 sheet of 3x3 cells in a 255x189 window has scale 2.55 by 1.89 and is drawn
    // 765x567.
    width = sheetWidth * scaleFactor.x;
    height = sheetHeight * scaleFactor.y;
    size = cell * scaleFactor;
}

int SpriteSheet::cellAt(float waitTime) const {
    const int r = rowCount > 0 ? rowCount : 1;
    const int c = colCount > 0 ? colCount : 1;
    const int cells = totalcell > 0 ? totalcell : 1;
    const int frame = static_cast<int>(waitTime * static_cast<float>(framePerSeconds));
    // At 50 frames per second a clock of 0.25 gives frame 12, which wraps to cell 3 of 9.
    return (frame % (r * c)) % cells;
}

void SpriteSheet::showCell(int index) {
    const int c = colCount > 0 ? colCount : 1;
    // With 3 columns, index 5 is column 2, row 1: two cells left, one up.
    offset = {-(size.x * static_cast<float>(index % c)), -(size.y * static_cast<float>(index / c))};
}

void SpriteSheet::fitTexture(const mvz::Texture* sheet) {
    const float sw = sheet ? static_cast<float>(sheet->width) : 0.0f;
    const float sh = sheet ? static_cast<float>(sheet->height) : 0.0f;
    computeGeometry(sw, sh);
}

void SpriteSheet::advance(float& clock, int& shown) {
    clock += 0.01f;
    shown = cellAt(clock);
    showCell(shown);
}

void SpriteSheet::drawWindow(const std::shared_ptr<const mvz::Texture>& sheet, int depth, float designWidth,
                             float designHeight) const {
    auto& g = mvz::gui();
    g.setDepth(depth);
    const float sw = static_cast<float>(mvz::input().screenWidth());
    const float sh = static_cast<float>(mvz::input().screenHeight());
    g.setMatrix(glm::scale(glm::mat4(1.0f), glm::vec3(sw / designWidth, sh / designHeight, 1.0f)));
    g.beginGroup(DisplayCordSprite);
    if (sheet) g.drawTexture({offset.x, offset.y, width, height}, sheet);
    g.endGroup();
}
