#pragma once

#include <cstdint>

// The timing class of a shot, read from the nearest timing marker along the pitch.
enum class SHOT_ACCURACY : std::int32_t {
    VERY_EARLY = 0,
    EARLY = 1,
    GOOD_LEFT = 2,
    PERFECT = 3,
    GOOD_RIGHT = 4,
    LATE = 5,
    VERY_LATE = 6,
    NONE = 7,
};
