#pragma once

#include "play/BATSMAN_STATES.h"
#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// Place-holder for the non-striker until his own module lands: only what the match controller uses of him.
class Runner : public mvz::Component {
public:
    static inline mvz::SharedInstance<Runner> _instance;
    static Runner* SharedInstance() { return _instance.get(); }

    BATSMAN_STATES currentState = BATSMAN_STATES::RUNNER_STAND;
    int startCount = 0;
    int spawnCount = 0;

    void StartRunner() { ++startCount; currentState = BATSMAN_STATES::RUNNER_STAND; }
    void spawnRunner() { ++spawnCount; }
    void setCurrentStateTo(BATSMAN_STATES state) { currentState = state; }

    void Awake() override { _instance.clear(); }
    void OnDestroy() override { _instance.clear(); }
};
