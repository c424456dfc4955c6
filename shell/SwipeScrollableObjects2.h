#pragma once

#include "shell/SwipeControl3.h"
#include "shell/SwipeStripBase.h"

// The sub-challenge object strips, paged by a SwipeControl3;
// item 0 is chosen when it first starts.
class SwipeScrollableObjects2 : public SwipeStripBase<SwipeControl3> {
public:
    SwipeScrollableObjects2() : SwipeStripBase(0, &currentSelectedOption) {}

    static inline int currentSelectedOption = 0;
};
