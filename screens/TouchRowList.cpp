/*
 * Turns touches into row selection and scrolling for lists. drag reads the single active touch,
 * asks the caller's rowUnder for the row, and writes the result through the references held in the
 * list.
 */
#include "screens/TouchRowList.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "shell/gui.h"

namespace touchlist {

int rowAt(float touchY, float scrollY, glm::vec2 windowMargin, glm::vec2 listMargin, glm::vec2 rowSize,
          int numRows) {
    if (!std::isfinite(rowSize.y) || rowSize.y == 0.0f) return 0;
    // Touch y grows upward and rows count downward, hence 640 minus y. With no margins or scroll
    // and rows 50 high, y 400 gives 4.8, so row 4. The result can be negative or equal numRows, so
    // callers must check it.
    const float along = (640.0f - touchY + scrollY - windowMargin.y - listMargin.y) / rowSize.y;
    if (!std::isfinite(along)) return 0;
    // Held inside int before the truncation.
    return static_cast<int>(std::max(std::min(along, static_cast<float>(numRows)), -1.0e9f));
}

void drag(const TouchRowList& list, const std::function<int(glm::vec2)>& rowUnder) {
    const auto& touches = mvz::input().touches();
    if (touches.size() != 1 || touches.front().phase == mvz::TouchPhase::Cancelled) {
        list.selected = -1;
        return;
    }
    const mvz::Touch& t = touches.front();
    switch (t.phase) {
        case mvz::TouchPhase::Began:
            list.selected = rowUnder(t.position);
            list.scrollVelocity = 0.0f;
            break;
        case mvz::TouchPhase::Moved:
            if (gui::Contains_POS(list.touchZone)) {
                // A moving finger is scrolling, so the row picked at Began is dropped.
                list.selected = -1;
                list.scrollPosition.y += t.deltaPosition.y * list.dragFactor;
            }
            break;
        case mvz::TouchPhase::Ended:
            // The selection survives this pass; the next one without a touch clears it.
            list.scrollVelocity = 0.0f;
            break;
        default:
            break;
    }
}

void emptyScrollView(glm::vec2& position, const mvz::Rect& view, const mvz::Rect& content) {
    position = mvz::gui().beginScrollView(view, position, content);
    mvz::gui().endScrollView();
}

}  // namespace touchlist
