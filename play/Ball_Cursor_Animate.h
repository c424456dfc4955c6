#pragma once

#include "platform/core/Component.h"

// The pitch marker's flip-book: one cell of a sprite sheet on its material,
// cycling while the player places the marker.
class Ball_Cursor_Animate : public mvz::Component {
public:
    int colCount = 5;
    int rowCount = 5;
    int rowNumber = 0;
    int colNumber = 0;
    int totalCells = 25;
    int fps = 5;

    void SetSpriteAnimation(int colCount_, int rowCount_, int rowNumber_, int colNumber_, int totalCells_, int fps_);

    void OnEnable() override;
    void Update() override;
};
