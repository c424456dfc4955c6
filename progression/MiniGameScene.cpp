/*
 * Builds the mini game's scene in code. The registration at the end hands the engine a builder,
 * which names the pictures, lays down the shell's objects and then adds the camera, the backdrop,
 * the face, the reel, the fireworks and the music. The manager comes last because it is given
 * pointers to the firework and music objects, so both must exist by then. Textures are registered
 * before the first quad refers to one by path.
 */
#include "progression/MiniGameScene.h"

#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "progression/FireWorkDestroy.h"
#include "progression/GachaManager.h"
#include "progression/GachaSoundManager.h"
#include "screens/ResultScene.h"
#include "shell/GachaSpinAnimation.h"
#include "shell/MySound.h"
#include "shell/ShellScene.h"

namespace {

// The pictures the mini game loads by name: the face's eyes and mouths, the
// end popup's pictures, its OK button, the backdrop and the scene's own art.
constexpr const char* kPictures[] = {
    "TEX_BLACK",        "TEX_YOU_WIN",       "TEX_COIN",          "TEX_YOU_LOSE",      "TEX_WICKET",
    "TEX_0RUN",         "TEX_1RUN",          "TEX_2RUNS",         "TEX_3RUNS",         "TEX_4RUNS",
    "TEX_6RUNS",        "TEX_NO_BALL",       "TEX_EXTRA_SPIN",    "TEX_NO_BALL_1_RUN", "TEX_NO_BALL_2_RUN",
    "TEX_NO_BALL_3_RUN", "TEX_GACHA_WIN",    "TEX_GACHA_LOSE",    "TEX_TRY_AGAIN",     "BTN_OK",
    "BTN_OK_D",         "TEX_GACHA_BG",      "TEX_GACHA_REEL",    "BTN_SPIN",          "BTN_SPIN_D",
    "BTN_GACHA_BACK",   "BTN_GACHA_BACK_D",
};

// The reel's sheet: four cells in a row.
constexpr int kReelCells = 4;

// Makes a thin box with a material of its own, so a picture changed on one quad leaves the others
// alone. `texture` is the bare name; the folder is added here.
mvz::GameObject* quad(const char* name, mvz::Vec3 position, mvz::Vec3 size, const std::string& texture) {
    mvz::GameObject* o = mvz::engine().createObject(name);
    o->transform().setPosition(position);
    o->transform().setLocalScale(size);
    auto* r = o->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Box);
    auto material = std::make_shared<mvz::Material>(mvz::Color::white());
    material->setMainTexture("TEXTURES/" + texture);
    r->setSharedMaterial(material);
    return o;
}

mvz::GuiStyle buttonStyle(const char* name, const char* normal, const char* pressed) {
    mvz::GuiStyle s = mvz::GuiStyle::empty(name);
    s.normalBackground = std::string("TEXTURES/") + normal;
    s.activeBackground = std::string("TEXTURES/") + pressed;
    return s;
}

}  // namespace

void registerMiniGameTextures() {
    auto& res = mvz::resources();
    // Names already registered are skipped, so the scene can be built again. The test uses the
    // full path, while the registration is passed the bare name.
    for (const char* name : kPictures)
        if (!res.isTextureRegistered("TEXTURES/" + std::string(name))) res.registerTextureName(name);
}

void buildMiniGameSceneObjects() {
    registerMiniGameTextures();
    buildShellSceneObjects();
    auto& engine = mvz::engine();

    // The camera looks along +z at the quads, the background filling its view.
    mvz::GameObject* eye = engine.createObject("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0.0f, 0.0f, -7.2f});
    auto* cam = eye->addComponent<mvz::Camera>();
    cam->setFieldOfView(60.0f);
    eye->addComponent<mvz::AudioSource>();

    // The background: a slab whose x scale follows the screen width.
    mvz::GameObject* bg = quad("TEX_BG", {0.0f, 0.0f, 0.5f}, {14.5f, 1.0f, 9.051362f}, "TEX_GACHA_BG");
    // The turn about x stands the slab up: its z scale of 9.05 becomes the height and its y scale
    // of 1 the depth.
    bg->transform().setEulerAngles({-90.0f, 0.0f, 0.0f});
    quad("left_Eye", {-1.6f, 1.2f, -0.2f}, {2.0f, 1.4f, 0.1f}, "TEX_YOU_WIN");
    quad("right_Eye", {1.6f, 1.2f, -0.2f}, {2.0f, 1.4f, 0.1f}, "TEX_YOU_WIN");
    quad("Mouth", {0.0f, -0.9f, -0.2f}, {4.2f, 1.2f, 0.1f}, "TEX_0RUN");
    // At z -0.3 the reel lies nearer the camera than the face at -0.2. It spans y -1.4 to 1.8
    // against the face's -1.5 to 1.9, so it hides nearly all of it while shown.
    mvz::GameObject* reel = quad("SPRITE_REEL", {0.0f, 0.2f, -0.3f}, {5.4f, 3.2f, 0.1f}, "TEX_GACHA_REEL");
    auto* spin = reel->addComponent<GachaSpinAnimation>();
    spin->numberOfFrames = kReelCells;
    // The frame count must equal columns times rows, here 4 x 1. At 12 frames a second one pass
    // takes a third of a second.
    spin->numberOfColumns = static_cast<float>(kReelCells);
    spin->numberOfRows = 1.0f;
    spin->framesPerSecond = 12.0f;

    // The fireworks a four, a six and an extra spin set off: kept hidden, copied.
    registerFireworksTemplate();
    // The copy is made by template name, so the template has to be registered first.
    mvz::GameObject* fireWork = engine.instantiate(kFireworksTemplate, {0.0f, 2.5f, -1.0f}, mvz::Quat(1, 0, 0, 0));
    fireWork->transform().setLocalScale(mvz::Vec3(0.25f));
    fireWork->addComponent<FireWorkDestroy>();
    fireWork->setActive(false);

    mvz::GameObject* music = engine.createObject("BGSound");
    auto* source = music->addComponent<mvz::AudioSource>();
    source->setClip(mvz::resources().audioClip(soundResourcePath(SOUND_CLIP::GACHA_BGMUSIC)));
    source->setLoop(true);
    music->addComponent<GachaSoundManager>();

    mvz::GameObject* managerObject = engine.createObject("GachaManager");
    managerObject->addComponent<mvz::AudioSource>();
    auto* manager = managerObject->addComponent<GachaManager>();
    // These fields are filled only after addComponent has returned, so nothing that runs during
    // that call can rely on them.
    manager->Fire_Work = fireWork;
    manager->BGSound = music;
    manager->SpinBtn = buttonStyle("SpinBtn", "BTN_SPIN", "BTN_SPIN_D");
    manager->BTN_BACK = buttonStyle("BTN_BACK", "BTN_GACHA_BACK", "BTN_GACHA_BACK_D");
    manager->myFont = mvz::GuiStyle::empty("myFont");
    manager->myFont.fontSize = 40;
    manager->myFont.alignment = mvz::TextAnchor::MiddleCenter;
}

void registerMiniGameScene() {
    mvz::engine().registerScene(kMiniGameScene, kMiniGameSceneIndex, [] { buildMiniGameSceneObjects(); });
}
