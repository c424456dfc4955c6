#pragma once

#include <cstdint>

// The class of one delivery: a legal ball, a no-ball or a wide.
enum class BALL_TYPE : std::int32_t {
    GOOD_BALL = 0,
    NO_BALL = 1,
    WIDE_BALL = 2,
};
