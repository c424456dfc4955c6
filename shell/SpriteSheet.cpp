#include "shell/SpriteSheet.h"

void SpriteSheet::computeGeometry(float sheetWidth, float sheetHeight) {
    const int r = rowCount > 0 ? rowCount : 1;
    const int c = colCount > 0 ? colCount : 1;
    totalcell = r * c;
    glm::vec2 cell{sheetWidth / c, sheetHeight / r};
    // A sheet without pixels (no texture) keeps a unit scale instead of
    // dividing by zero.
    scaleFactor = {cell.x > 0.0f ? DisplayCordSprite.width / cell.x : 1.0f,
                   cell.y > 0.0f ? DisplayCordSprite.height / cell.y : 1.0f};
    width = sheetWidth * scaleFactor.x;
    height = sheetHeight * scaleFactor.y;
    size = cell * scaleFactor;
}

int SpriteSheet::cellAt(float waitTime) const {
    const int r = rowCount > 0 ? rowCount : 1;
    const int c = colCount > 0 ? colCount : 1;
    const int cells = totalcell > 0 ? totalcell : 1;
    const int frame = static_cast<int>(waitTime * static_cast<float>(framePerSeconds));
    return (frame % (r * c)) % cells;
}

void SpriteSheet::showCell(int index) {
    const int c = colCount > 0 ? colCount : 1;
    offset = {-(size.x * static_cast<float>(index % c)), -(size.y * static_cast<float>(index / c))};
}
