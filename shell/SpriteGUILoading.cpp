/*
 * Plays a looping sprite-sheet animation whose clock and cell index are static, so all instances
 * share them and any Start rewinds them.
 */
#include "shell/SpriteGUILoading.h"

#include "platform/core/ResetRegistry.h"

namespace {
const mvz::OnReset kResetSprite([] {
    SpriteGUILoading::PlayAnimation = true;
    SpriteGUILoading::resetValue();
});
}  // namespace

SpriteGUILoading::SpriteGUILoading() {
    DisplayCordSprite = {465.0f, 500.0f, 180.0f, 180.0f};
    rowCount = 3;
    colCount = 3;
    framePerSeconds = 50;
}

void SpriteGUILoading::resetValue() {
    waitTime = 0.0f;
    index = 0;
}

void SpriteGUILoading::Start() {
    resetValue();
    DisplayCordSprite = {360.0f, 350.0f, 255.0f, 189.0f};
    // Comes after the window change, because the scale is computed from DisplayCordSprite.
    fitTexture(spriteTexture.get());
}

void SpriteGUILoading::Update() {
    if (PlayAnimation) advance(waitTime, index);
}

void SpriteGUILoading::OnGUI() { drawWindow(spriteTexture, -50, 960.0f, 640.0f); }
