/*
 * Adds the first finger's vertical movement to a scroll offset, which the GUI pass gives to the
 * view and takes back.
 */
#include "match/TouchScroll.h"

#include <string>

#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

void TouchScroll::Update() {
    const mvz::Touch* t = mvz::input().firstTouch();
    if (t != nullptr && t->phase == mvz::TouchPhase::Moved) scrollPosition.y += t->deltaPosition.y;
}

void TouchScroll::OnGUI() {
    mvz::Gui& g = mvz::gui();
    scrollPosition = g.beginScrollView({110.0f, 50.0f, 130.0f, 150.0f}, scrollPosition, {110.0f, 50.0f, 130.0f, 560.0f});
    // The last box starts at 50 + 28 * 19 = 582 and ends at 607, inside the content's end at 610.
    for (int i = 0; i < 20; ++i) {
        g.box({110.0f, 50.0f + 28.0f * static_cast<float>(i), 100.0f, 25.0f}, "xxxx_" + std::to_string(i));
    }
    g.endScrollView();
}
