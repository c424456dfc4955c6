#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The flip-book shared by the light effect and the spin-to-win reel: steps
// the "_MainTex" offset and scale of the object's material through the cells
// of a sprite sheet, rows counted from the top of the texture.
class SpriteSheetAnimator : public mvz::Component {
public:
    int numberOfFrames = 0;
    int StartFrame = 0;
    int currentframe = 0;
    float numberOfColumns = 0.0f;
    float numberOfRows = 0.0f;
    float framesPerSecond = 10.0f;

    struct Cell {
        int frame = 0;
        mvz::Vec2 offset{0.0f};
        mvz::Vec2 scale{1.0f};
    };
    // The cell shown at game time t; false when the sheet has no cells.
    bool CellAt(float t, Cell& cell) const;

protected:
    // One step at the current game time.
    void Step();
};
