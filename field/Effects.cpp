#include "field/Effects.h"

#include "field/EffectHandler.h"
#include "match/InGamecontroller.h"

void Effects::DisplayEffect(EFFECTS effect) {
    currentEffect = effect;
    showEffect = effect != EFFECTS::NONE;
    if (effect != EFFECTS::NONE) return;
    if (EffectHandler* handler = EffectHandler::SharedInstance()) handler->ResetEffect();
    if (InGamecontroller* match = InGamecontroller::SharedInstance()) match->stopCrowdSounds();
    cancelInvoke("DisplayEffectAfter");
}

void Effects::DisplayEffectAfter(EFFECTS effect, float sec) {
    invoke("DisplayEffectAfter", [this, effect] { DisplayEffect(effect); }, sec);
}
