#pragma once

// The power-ups of the store: 0 to 2 batting, 3 the tournament jump, 4 to 6 bowling.
enum class STORE : int {
    SPRING_BAT = 0,
    VAMPIRE_BATSMAN = 1,
    BAT_MAD_UMPIRE = 2,
    JUMP_TO_SEMIFINAL = 3,
    FIRE_BALL = 4,
    SPEED_BALL = 5,
    BALL_MAD_UMPIRE = 6,
};
