/*
 * Converts design coordinates to screen pixels, scaling each axis by its own ratio from the
 * current screen size.
 */
#include "shell/ScaleRect.h"

#include "platform/input/Input.h"

namespace {
float screenW() { return static_cast<float>(mvz::input().screenWidth()); }
float screenH() { return static_cast<float>(mvz::input().screenHeight()); }
}  // namespace

mvz::Rect ScaleRect::scaledRect(float x, float y, float width, float height) {
    // On a 1920-wide screen x 480 becomes 960. returnRect is shared, so the next call overwrites
    // it.
    returnRect = {screenW() * x / customWidth, screenH() * y / customHeight, screenW() * width / customWidth,
                  screenH() * height / customHeight};
    return returnRect;
}

float ScaleRect::scaleWidth(float width) { return screenW() * width / customWidth; }

float ScaleRect::scaleHeight(float height) { return screenH() * height / customHeight; }
