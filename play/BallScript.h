#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SharedInstance.h"

// Place-holder for the ball until its own module lands: only what the match controller and the officials use of it.
class BallScript : public mvz::Component {
public:
    static inline mvz::SharedInstance<BallScript> _instance;
    static BallScript* SharedInstance() { return _instance.get(); }

    static inline bool isHittedOnSlow = false;

    int useTranslate = -1;  // -1: the ball waits in the bowler's hand
    mvz::GameObject* BallCursor = nullptr;
    bool isBallAtWicketKeeper = false;
    bool isBallInFielderHand = false;
    bool ishitToStump = false;
    bool isWideBall = false;
    int resetCount = 0;

    void resetBallVariables() {
        ++resetCount;
        isBallAtWicketKeeper = false;
        isBallInFielderHand = false;
        ishitToStump = false;
        isWideBall = false;
        useTranslate = -1;
    }
    void setBallVelocitToZero() {}

    void Awake() override {
        _instance.clear();
        if (BallCursor == nullptr) BallCursor = mvz::engine().findWithTag("Ball_Cursor");
    }
    void OnDestroy() override { _instance.clear(); }
};
