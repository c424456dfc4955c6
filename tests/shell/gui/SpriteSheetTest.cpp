// The cell geometry of the loading overlays' sprite sheets.
#include <gtest/gtest.h>

#include "shell/SpriteSheet.h"

namespace {

// A cell is 512 / 4 = 128 pixels, and fitting it to the 100 wide window gives the scale 100 / 128
// = 0.78125. The scaled sheet is then 512 * 0.78125 = 400 wide, or 100 per cell.
TEST(SpriteSheet, FourByFourSheetInTheOverlayWindow) {
    SpriteSheet s;
    s.rowCount = 4;
    s.colCount = 4;
    s.framePerSeconds = 10;
    s.DisplayCordSprite = {478, 350, 100, 100};
    s.computeGeometry(512, 512);
    EXPECT_EQ(s.totalcell, 16);
    EXPECT_FLOAT_EQ(s.scaleFactor.x, 0.78125f);
    EXPECT_FLOAT_EQ(s.scaleFactor.y, 0.78125f);
    EXPECT_FLOAT_EQ(s.width, 400);
    EXPECT_FLOAT_EQ(s.height, 400);
    EXPECT_FLOAT_EQ(s.size.x, 100);
    EXPECT_FLOAT_EQ(s.size.y, 100);

    const int cell = s.cellAt(0.73f);
    EXPECT_EQ(cell, 7);
    s.showCell(cell);
    // Cell 7 is column 3 of row 1. The offset is negative because the sheet moves left and up
    // behind a fixed window.
    EXPECT_FLOAT_EQ(s.offset.x, -300);
    EXPECT_FLOAT_EQ(s.offset.y, -100);
}

TEST(SpriteSheet, CellsWrapAroundAndASingleCellNeverMoves) {
    SpriteSheet grid;
    grid.rowCount = 3;
    grid.colCount = 3;
    grid.framePerSeconds = 50;
    grid.DisplayCordSprite = {360, 350, 255, 189};
    grid.computeGeometry(300, 300);
    EXPECT_EQ(grid.cellAt(0.0f), 0);
    EXPECT_EQ(grid.cellAt(0.19f), 0);  // frame 9 wraps to the first cell
    // 0.1 seconds at 50 cells a second is frame 5, which in three columns is column 2 of row 1.
    // The offsets use the window's own width and height, as its cells are not square.
    EXPECT_EQ(grid.cellAt(0.1f), 5);
    grid.showCell(5);
    EXPECT_FLOAT_EQ(grid.offset.x, -2 * 255.0f);
    EXPECT_FLOAT_EQ(grid.offset.y, -1 * 189.0f);

    // Left at its defaults, the sheet counts as one cell, so any time gives offset 0.
    SpriteSheet single;
    single.computeGeometry(64, 64);
    for (float t : {0.0f, 0.5f, 3.7f}) {
        single.showCell(single.cellAt(t));
        EXPECT_FLOAT_EQ(single.offset.x, 0);
        EXPECT_FLOAT_EQ(single.offset.y, 0);
    }
    // Scaling the window by a cell size of zero would divide by zero; the width must still come
    // out as a plain 0.
    SpriteSheet noTexture;
    noTexture.computeGeometry(0, 0);
    EXPECT_FLOAT_EQ(noTexture.width, 0);
}

}  // namespace
