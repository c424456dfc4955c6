#pragma once

#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"
#include "progression/SUBCHALLENGE_ONE.h"
#include "progression/SUBCHALLENGE_TWO.h"

// The unlock chain of the quick challenges' rounds: writes the round keys
// ("01" .. "15" of the first challenge, "16" .. "30" of the second).
class SubChallenges_Unlock : public mvz::Component {
public:
    static mvz::SharedInstance<SubChallenges_Unlock> _instance;
    static SubChallenges_Unlock* SharedInstance();

    void UnLock(SUBCHALLENGE_ONE subchallengesId);
    void UnLock_Second(SUBCHALLENGE_TWO subchallengesId_TWO);
    bool isUnLock(SUBCHALLENGE_ONE subchallengesId) const;

    void Awake() override;
    void OnDestroy() override;
};
