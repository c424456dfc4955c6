#include "shell/IGameLoading.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ResetRegistry.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

namespace {
const mvz::OnReset kResetOverlay([] {
    IGameLoading::_loadingmanager.reset();
    IGameLoading::PlayAnimation = true;
    IGameLoading::resetValue();
});
}  // namespace

void IGameLoading::Awake() {
    if (!_loadingmanager) _loadingmanager = mvz::Handle<IGameLoading>(this);
    setEnabled(false);
}

void IGameLoading::OnDestroy() {
    if (_loadingmanager.get() == this) _loadingmanager.reset();
}

void IGameLoading::Start() {
    DisplayCordSprite = {478.0f, 350.0f, 100.0f, 100.0f};
    const float sw = LoadingIGame ? static_cast<float>(LoadingIGame->width) : 0.0f;
    const float sh = LoadingIGame ? static_cast<float>(LoadingIGame->height) : 0.0f;
    computeGeometry(sw, sh);
}

void IGameLoading::Update() {
    if (!PlayAnimation) return;
    // A fixed step per frame, not per second.
    waitTime += 0.01f;
    index = cellAt(waitTime);
    showCell(index);
}

void IGameLoading::OnGUI() {
    auto& g = mvz::gui();
    g.setDepth(-100);
    const float sw = static_cast<float>(mvz::input().screenWidth());
    const float sh = static_cast<float>(mvz::input().screenHeight());
    g.setMatrix(glm::scale(glm::mat4(1.0f), glm::vec3(sw / 1024.0f, sh / 768.0f, 1.0f)));
    g.beginGroup(DisplayCordSprite);
    if (LoadingIGame) g.drawTexture({offset.x, offset.y, width, height}, LoadingIGame);
    g.endGroup();
}

void IGameLoading::SetLoader(bool b) {
    if (enabled() != b) setEnabled(b);
}

void IGameLoading::SetLoaderForZCT(bool b) { SetLoader(b); }

void IGameLoading::resetValue() {
    waitTime = 0.0f;
    index = 0;
}
