// Place-holders for the front-end screens still to come: each handler draws
// nothing until its own file lands.
#include <string>

#include "match/InGamecontroller.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"

void GameManager::setTimeScale(float value) {
    InGamecontroller* match = InGamecontroller::SharedInstance();
    if (match == nullptr || match->isLaftShot) return;
    mvz::time().setTimeScale(value);
    TimeScale = value;
}

