/*
 * An object without an animation has its camera switched off on the first update.
 */
#include "field/CameraturnOff.h"

#include "platform/anim/Animation.h"
#include "platform/render/Camera.h"

void CameraturnOff::Update() {
    auto* anim = getComponent<mvz::Animation>();
    if (anim != nullptr && anim->isPlaying()) return;
    if (auto* cam = getComponent<mvz::Camera>()) cam->setEnabled(false);
}
