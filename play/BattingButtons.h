#pragma once

#include <vector>

#include "match/Player_Details.h"
#include "play/BATSMAN_STATES.h"
#include "platform/core/Math.h"
#include "shell/IMAGE_TYPE.h"

// One shot button of the button control mode: a visible 42x42 image button and
// an invisible 120x110 touch area; either triggers it. Where a second shot is
// named, a press takes the first with a chance of 4 in 10.
struct ShotButton {
    mvz::Rect visible;
    mvz::Rect touchArea;
    IMAGE_TYPE normal;
    IMAGE_TYPE active;
    BATSMAN_STATES shot;
    int direction;
    BATSMAN_STATES secondShot = BATSMAN_STATES::NONE;
    int secondDirection = 0;
};

namespace BattingButtons {
// The buttons in drawing order for the hand and view; the hit-and-score mode
// always uses the back view with a right-hander and shows four buttons.
std::vector<ShotButton> layout(BATSMAN_TYPE hand, bool backView, bool funMode, bool bouncer, float tempX = 60.0f);
}
