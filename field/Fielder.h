#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mvz {
class Transform;
}

// Place-holder for a fielder until the fielding module lands: only what the match controller and the ball use of him.
class Fielder : public mvz::Component {
public:
    static inline bool fieldingActivated = false;
    static inline bool MoveBowlerTowardBall = false;

    mvz::Transform* Bowler = nullptr;  // set only on the bowler's fielding double
    bool activate = false;
    mvz::Vec3 IdlePosition{0.0f};
    int startCount = 0;

    // Back to his place for the next ball.
    void StartFielder();
};
