#pragma once

// The fielders' states; a value also indexes the fielder clip table.
enum class FIELDER_STATES : int {
    IDLE = 0,
    MOVE_TOWARDS_BALL = 1,
    PICK_AND_THROW_TOWARD_WICKET_KEEPER = 2,
    WALK = 3,
    CATCH_MID = 4,
    CATCH_JUMP = 5,
    APPEAL = 6,
    PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR = 7,
    CATCH_BOWLER = 8,
    DIVE_LEFT = 9,
    DIVE_RIGHT = 10,
    UNDER_ARM_THROW = 11,
    WAIT_FOR_BALL_TO_COME_CLOSE = 12,
};
