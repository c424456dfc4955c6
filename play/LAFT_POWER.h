#pragma once

#include <cstdint>

// The loft class of a shot: how far above the ground the hit direction is tilted.
enum class LAFT_POWER : std::int32_t {
    LOW = 0,
    MEDIUM = 1,
    HIGH = 2,
};
