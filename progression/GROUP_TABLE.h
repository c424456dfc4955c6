#pragma once

// The columns of a team's row in the tournament's points table.
enum class GROUP_TABLE : int {
    WIN = 0,
    LOST = 1,
    TIED = 2,
    POINTS = 3,
};
