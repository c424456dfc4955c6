#pragma once

// The wicket-keeper's states; a value also indexes his clip table.
enum class WICKET_KEEPER_STATES : int {
    IDLE = 0,
    CATCH_RIGHT = 1,
    CATCH_LEFT = 2,
    DIVE_RIGHT = 3,
    DIVE_LEFT = 4,
    STUMP_RIGHT = 5,
    STUMP_LEFT = 6,
    PICK_THROWBALL = 7,
    GET_READY = 8,
    APPEAL = 9,
    SIT_TO_STAND = 10,
    RUN_TOWARDS_STUMP = 11,
    CATCH_JUMP = 12,
};
