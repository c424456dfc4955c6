#include "shell/ShellScene.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "shell/IGameLoading.h"
#include "shell/Images.h"
#include "shell/MySound.h"

namespace {

// The overlay's sprite sheet: one row of eight cells.
constexpr const char* kLoadingSheet = "TEXTURES/LoadingSheet";
constexpr const char* kSplashTemplate = "Prefabs/SplashSound";

// The splash sound: an object whose source plays the clip as it is made.
mvz::GameObject* makeSplashSound() {
    mvz::GameObject* obj = mvz::engine().createObject("SplashSound");
    auto* src = obj->addComponent<mvz::AudioSource>();
    src->setClip(mvz::resources().audioClip(soundResourcePath(SOUND_CLIP::SPLASH_SOUND)));
    src->setPlayOnAwake(true);
    return obj;
}

}  // namespace

void buildShellSceneObjects() {
    // The art catalogues, before anything of the scene asks for a picture or a clip.
    if (!mvz::resources().isTextureRegistered(imageResourcePath(IMAGE_TYPE::BTN_PLAY_ACTIVE)))
        Images::RegisterTextureCatalogue();
    MySound::RegisterClipCatalogue();
    auto& engine = mvz::engine();
    if (!engine.hasTemplate(kSplashTemplate)) engine.registerTemplate(kSplashTemplate, makeSplashSound);
    engine.createObject("SoundManager")->addComponent<MySound>();

    auto& res = mvz::resources();
    if (!res.isTextureRegistered(kLoadingSheet)) res.registerTexturePath(kLoadingSheet, 800, 100);
    auto* overlay = engine.createObject("IGameLoading")->addComponent<IGameLoading>();
    overlay->LoadingIGame = res.texture(kLoadingSheet);
    overlay->rowCount = 1;
    overlay->colCount = 8;
}
