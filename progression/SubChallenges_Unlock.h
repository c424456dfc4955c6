#pragma once

#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"
#include "progression/SUBCHALLENGE_TWO.h"

// Place-holder for the quick-challenge unlock chain until the challenges
// land: no round is unlocked.
class SubChallenges_Unlock : public mvz::Component {
public:
    static mvz::SharedInstance<SubChallenges_Unlock> _instance;
    static SubChallenges_Unlock* SharedInstance();

    void UnLock_Second(SUBCHALLENGE_TWO subchallengesId_TWO);
};
