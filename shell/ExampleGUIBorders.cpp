/*
 * Frames a swipe control's pages with two boxes placed by the matrix stored in that control.
 */
#include "shell/ExampleGUIBorders.h"

#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

void ExampleGUIBorders::Awake() {
    if (!swipeCtrl) swipeCtrl = getComponent<SwipeControl1>();
}

void ExampleGUIBorders::OnGUI() {
    SwipeControl1* c = swipeCtrl.get();
    if (!displayBorders || !c) return;
    mvz::Gui& g = mvz::gui();
    const float sw = static_cast<float>(mvz::input().screenWidth());
    const float sh = static_cast<float>(mvz::input().screenHeight());
    g.setMatrix(c->matrix);
    // With offsets of 100 this box ends at y = -100 and the next starts at 100, leaving that band
    // open.
    g.box({-sw, -sh, 2 * sw, sh - borderOffsetTop}, "", borderStyle);
    g.box({-sw, borderOffsetBottom, 2 * sw, sh}, "", borderStyle);
}
