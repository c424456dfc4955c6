#pragma once

#include "shell/SwipeControl1.h"
#include "shell/SwipeStripBase.h"

// The play-mode and store object strips, paged by a SwipeControl1;
// item 1 is chosen when it first starts.
class SwipeScrollableObjects : public SwipeStripBase<SwipeControl1> {
public:
    SwipeScrollableObjects() : SwipeStripBase(1, &currentSelectedOption) {}

    static inline int currentSelectedOption = 0;
};
