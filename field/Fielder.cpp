#include "field/Fielder.h"

#include "platform/core/Transform.h"
#include "play/BallScript.h"

void Fielder::StartFielder() {
    if (Bowler != nullptr) IdlePosition = Bowler->position();
    if (IdlePosition == mvz::Vec3(0.0f)) {
        IdlePosition = transform().position();
    } else {
        transform().setPosition(IdlePosition);
    }
    if (BallScript* ball = BallScript::SharedInstance()) ball->isBallInFielderHand = false;
    activate = false;
    ++startCount;
}
