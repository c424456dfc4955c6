#pragma once

#include <functional>

#include "match/Player_Details.h"
#include "play/BATSMAN_STATES.h"

// The computer batsman's shot for a delivery's length type, spin direction and
// pitch-marker x. A left-hander meets the table mirrored (spin and x negated).
struct ComputerShot {
    BATSMAN_STATES shot = BATSMAN_STATES::NONE;  // NONE: no shot, the batsman stays idle
    bool keepsHitPosition = false;  // the hit ball is not carried to the bat's contact point
    bool drew = false;              // the cell named two outcomes and a number was drawn
};

namespace ComputerShotTable {
// `draw` gives r in 0..99; it is called only in the cells that name two outcomes.
ComputerShot choose(int lengthType, int spin, float x, BATSMAN_TYPE hand, const std::function<int()>& draw);
}
