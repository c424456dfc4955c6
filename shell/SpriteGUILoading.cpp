#include "shell/SpriteGUILoading.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ResetRegistry.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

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
    const float sw = spriteTexture ? static_cast<float>(spriteTexture->width) : 0.0f;
    const float sh = spriteTexture ? static_cast<float>(spriteTexture->height) : 0.0f;
    computeGeometry(sw, sh);
}

void SpriteGUILoading::Update() {
    if (!PlayAnimation) return;
    waitTime += 0.01f;
    index = cellAt(waitTime);
    showCell(index);
}

void SpriteGUILoading::OnGUI() {
    auto& g = mvz::gui();
    g.setDepth(-50);
    const float sw = static_cast<float>(mvz::input().screenWidth());
    const float sh = static_cast<float>(mvz::input().screenHeight());
    g.setMatrix(glm::scale(glm::mat4(1.0f), glm::vec3(sw / 960.0f, sh / 640.0f, 1.0f)));
    g.beginGroup(DisplayCordSprite);
    if (spriteTexture) g.drawTexture({offset.x, offset.y, width, height}, spriteTexture);
    g.endGroup();
}
