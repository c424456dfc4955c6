#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gui/GuiStyle.h"
#include "shell/SwipeControl1.h"

// Two empty GUI boxes that mask the space above and below a swipe control's
// page area, drawn under the control's transform.
class ExampleGUIBorders : public mvz::Component {
public:
    bool displayBorders = true;
    mvz::GuiStyle borderStyle;
    float borderOffsetTop = 100.0f;
    float borderOffsetBottom = 100.0f;
    mvz::Handle<SwipeControl1> swipeCtrl;

    void Awake() override;
    void OnGUI() override;
};
