#pragma once

#include "platform/gui/Rect.h"

// Design-to-screen conversion for code that works in pixels outside the GUI
// transform. All members are static.
class ScaleRect {
public:
    ScaleRect() = delete;

    static inline float customWidth = 960.0f;
    static inline float customHeight = 640.0f;
    static inline mvz::Rect returnRect;

    static mvz::Rect scaledRect(float x, float y, float width, float height);
    static float scaleWidth(float width);
    static float scaleHeight(float height);
};
