#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "platform/gui/Rect.h"

// A list of the season and live-score screens that scrolls by touch: a drag
// inside its touch zone moves it, a touch-down picks the row under it. The
// fields live in the game-wide object; this names them for one list.
struct TouchRowList {
    glm::vec2& scrollPosition;
    float& scrollVelocity;
    int& selected;
    const mvz::Rect& touchZone;
    // How far the list moves per unit of finger movement.
    float dragFactor;
};

namespace touchlist {

// The row under a touch at screen height touchY (pixels, y up):
// (640 - y + scroll y - window margin y - list margin y) / row height,
// at most numRows, truncated. A list without a usable row height (zero or
// not finite) answers row 0.
int rowAt(float touchY, float scrollY, glm::vec2 windowMargin, glm::vec2 listMargin, glm::vec2 rowSize,
          int numRows);

// One pass of the list's touch handling. With exactly one finger: down picks
// the row (rowUnder, screen pixels) and stops the glide; a move inside the
// zone drops the pick and scrolls; a lift stops the glide; a resting finger
// or a move outside the zone changes nothing. No finger, several fingers or
// a cancelled touch drop the pick.
void drag(const TouchRowList& list, const std::function<int(glm::vec2)>& rowUnder);

// A scroll view with nothing in it, at the list's position; the view's
// clamped position is stored back.
void emptyScrollView(glm::vec2& position, const mvz::Rect& view, const mvz::Rect& content);

}  // namespace touchlist
