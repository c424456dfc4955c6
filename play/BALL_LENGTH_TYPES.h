#pragma once

#include <cstdint>

// The length of a delivery, from the pitch marker's position.
enum class BALL_LENGTH_TYPES : std::int32_t {
    YORKER = 0,
    FULL_PITCHED = 1,
    GOOD_LENGTH = 2,
    SHORT_PITCHED = 3,
    BOUNCER = 4,
};
