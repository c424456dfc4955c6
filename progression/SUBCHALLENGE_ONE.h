#pragma once

// The fifteen rounds of the first quick challenge; NONE (15) is no round.
enum class SUBCHALLENGE_ONE : int {
    ROUND_01 = 0,
    ROUND_02 = 1,
    ROUND_03 = 2,
    ROUND_04 = 3,
    ROUND_05 = 4,
    ROUND_06 = 5,
    ROUND_07 = 6,
    ROUND_08 = 7,
    ROUND_09 = 8,
    ROUND_10 = 9,
    ROUND_11 = 10,
    ROUND_12 = 11,
    ROUND_13 = 12,
    ROUND_14 = 13,
    ROUND_15 = 14,
    NONE = 15,
};
