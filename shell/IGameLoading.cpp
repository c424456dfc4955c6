/*
 * Runs one shared busy overlay that screens switch on and off, stepping its sprite sheet and
 * drawing it in a 1024x768 window.
 */
#include "shell/IGameLoading.h"

#include "platform/core/ResetRegistry.h"

namespace {
const mvz::OnReset kResetOverlay([] {
    IGameLoading::_loadingmanager.reset();
    IGameLoading::PlayAnimation = true;
    IGameLoading::resetValue();
});
}  // namespace

void IGameLoading::Awake() {
    // The first instance to wake takes the shared slot; a later one only hides itself.
    if (!_loadingmanager) _loadingmanager = mvz::Handle<IGameLoading>(this);
    setEnabled(false);
}

void IGameLoading::OnDestroy() {
    // A second instance going away must not empty a slot that another holds.
    if (_loadingmanager.get() == this) _loadingmanager.reset();
}

void IGameLoading::Start() {
    DisplayCordSprite = {478.0f, 350.0f, 100.0f, 100.0f};
    fitTexture(LoadingIGame.get());
}

void IGameLoading::Update() {
    if (PlayAnimation) advance(waitTime, index);
}

void IGameLoading::OnGUI() { drawWindow(LoadingIGame, -100, 1024.0f, 768.0f); }

void IGameLoading::SetLoader(bool b) {
    if (enabled() != b) setEnabled(b);
}

void IGameLoading::SetLoaderForZCT(bool b) { SetLoader(b); }

void IGameLoading::resetValue() {
    waitTime = 0.0f;
    index = 0;
}
