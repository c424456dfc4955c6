#pragma once

#include "match/INGAME_STATES.h"
#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// Place-holder for the match controller until the match itself lands: it
// keeps the in-match state and offers the calls the front end makes.
class InGamecontroller : public mvz::Component {
public:
    static mvz::SharedInstance<InGamecontroller> _instance;
    // The match controller of the loaded scene; null outside a match.
    static InGamecontroller* SharedInstance();

    INGAME_STATES currentState = INGAME_STATES::NONE;
    bool showPlayerSelectScreenAtStart = false;
    bool isLaftShot = false;
    int CurrentCoinsEarned = 0;

    void setCurrentInGameStateTo(INGAME_STATES state);
    void UpdateState();
    void SetInningEndVariables();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
