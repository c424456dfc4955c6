#pragma once

#include <string>

#include "platform/core/Math.h"

// One selectable option of the spin-to-win package screen.
struct ToggleAction {
    std::string currentValue;  // the option's ball count, as decimal text
    bool isSelected = false;
    mvz::Rect position;        // design rectangle of the option's toggle
};
