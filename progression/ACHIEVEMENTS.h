#pragma once

// The game's achievements, 0 to 25; NONE (26) is no achievement. The value
// indexes the achievement tables of GameManager.
enum class ACHIEVEMENTS : int {
    SERIAL_HITTER = 0,
    BOUNDARY_BLASTER = 1,
    POWER_HITTER = 2,
    THUNDER_BLADE = 3,
    BALL_BLASTER = 4,
    GOLDEN_OVER_BAT = 5,
    QUICK_HITTER = 6,
    RAISE_TO_BAT = 7,
    RUN_MACHINE = 8,
    BRAXTOR = 9,
    QUILLON = 10,
    BLADE_MASTER = 11,
    OMNIVAR = 12,
    THE_DESOLATOR = 13,
    BATSMEN_DILEMMA = 14,
    BATSMEN_NIGHTMARE = 15,
    THE_WRECKING_BALL = 16,
    MASTER_OF_THE_BALL = 17,
    WICKET_SLAYER = 18,
    WICKET_MASTER = 19,
    THE_GOLDEN_HAND = 20,
    RAISE_TO_BALL = 21,
    THE_BOWL_NATOR = 22,
    DOT_KING = 23,
    GOLDEN_OVER_BALL = 24,
    NUKER = 25,
    NONE = 26,
};
