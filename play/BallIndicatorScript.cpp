#include "play/BallIndicatorScript.h"

#include "match/InGamecontroller.h"

namespace {
void moveMatchTo(INGAME_STATES state) {
    if (InGamecontroller* match = InGamecontroller::SharedInstance()) match->setCurrentInGameStateTo(state);
}
}  // namespace

void BallIndicatorScript::setBallCursor() { moveMatchTo(INGAME_STATES::SET_BOWLING_SPEED); }
void BallIndicatorScript::setBowlingSpeed() { moveMatchTo(INGAME_STATES::SET_SPIN_DIR); }
void BallIndicatorScript::SetSpinDirection() { moveMatchTo(INGAME_STATES::START_BOWLING); }
