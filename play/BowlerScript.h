#pragma once

#include <memory>

#include "match/Player_Details.h"
#include "play/BOWLER_STATES.h"
#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// Place-holder for the bowler until his own module lands: only what the match controller uses of him.
class BowlerScript : public mvz::Component {
public:
    static inline mvz::SharedInstance<BowlerScript> _instance;
    static BowlerScript* SharedInstance() { return _instance.get(); }

    BOWLER_STATES currentState = BOWLER_STATES::IDLE;
    bool releaseBall = false;
    std::shared_ptr<Player_Details> BowlerObject;
    int bowlerRunsAtStartOfOver = 0;

    void StartBowler() { setCurrentStateTo(BOWLER_STATES::IDLE); }
    void setCurrentStateTo(BOWLER_STATES state) { currentState = state; }
    // Binds the record at GameManager::BowlerIndex of the bowling side.
    void SetBowlerDetailsObject();

    void Awake() override { _instance.clear(); }
    void OnDestroy() override { _instance.clear(); }
};
