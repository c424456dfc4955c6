#include "progression/SubChallenges_Unlock.h"

mvz::SharedInstance<SubChallenges_Unlock> SubChallenges_Unlock::_instance;

SubChallenges_Unlock* SubChallenges_Unlock::SharedInstance() { return _instance.get(); }

// Place-holder until the challenges land: it does nothing.
void SubChallenges_Unlock::UnLock_Second(SUBCHALLENGE_TWO) {}
