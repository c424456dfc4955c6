#pragma once

#include "shell/SwipeControl2.h"
#include "shell/SwipeStripBase.h"

// The quick-challenge object strip, paged by a SwipeControl2;
// item 0 is chosen when it first starts.
class SwipeScrollableObjects1 : public SwipeStripBase<SwipeControl2> {
public:
    SwipeScrollableObjects1() : SwipeStripBase(0, &currentSelectedOption) {}

    static inline int currentSelectedOption = 0;
};
