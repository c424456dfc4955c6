#pragma once

#include "field/WICKET_KEEPER_STATES.h"
#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// Place-holder for the wicket-keeper until the fielding module lands: only what the match controller and the ball use of him.
class WicketKeeper : public mvz::Component {
public:
    static inline mvz::SharedInstance<WicketKeeper> _instance;
    static WicketKeeper* SharedInstance() { return _instance.get(); }

    WICKET_KEEPER_STATES currentState = WICKET_KEEPER_STATES::IDLE;
    bool isPlayingDive = false;
    bool runFlag = false;
    bool stumpRightSide = false;
    int startCount = 0;

    void StartWicketKeeper() { ++startCount; setCurrentStateTo(WICKET_KEEPER_STATES::IDLE); }
    void setCurrentStateTo(WICKET_KEEPER_STATES state) { currentState = state; }
    void setWicketKeeperState() {}

    void Awake() override { _instance.clear(); }
    void OnDestroy() override { _instance.clear(); }
};
