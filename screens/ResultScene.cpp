#include "screens/ResultScene.h"

#include <memory>

#include "field/ChallengesEffects.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

// A burst of glowing sparks in the sky above the ground.
mvz::GameObject* makeFireworks() {
    auto& engine = mvz::engine();
    mvz::GameObject* root = engine.createObject("Fireworks - Rocket - Burning Twinkle 7");
    root->transform().setPosition({0.0f, 40.0f, 60.0f});
    const mvz::Color colours[] = {{1.0f, 0.8f, 0.2f}, {1.0f, 0.35f, 0.2f}, {0.4f, 0.8f, 1.0f}};
    for (int i = 0; i < 12; ++i) {
        mvz::GameObject* spark = engine.createObject("Spark", root);
        const float angle = static_cast<float>(i) * 30.0f;
        spark->transform().setLocalPosition(mvz::math::forward(0.0f, angle) * 6.0f + mvz::Vec3(0.0f, (i % 3) * 2.0f, 0.0f));
        spark->transform().setLocalScale(mvz::Vec3(0.8f));
        auto* renderer = spark->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Sphere);
        renderer->setSharedMaterial(std::make_shared<mvz::Material>(colours[i % 3]));
    }
    return root;
}

void resultCamera(const char* name, mvz::Vec3 position, mvz::Vec3 angles) {
    mvz::GameObject* obj = mvz::engine().createObject(name);
    obj->transform().setPosition(position);
    obj->transform().setEulerAngles(angles);
    obj->addComponent<mvz::Camera>()->setEnabled(false);
}

}  // namespace

void registerFireworksTemplate() {
    if (!mvz::engine().hasTemplate(kFireworksTemplate)) mvz::engine().registerTemplate(kFireworksTemplate, makeFireworks);
}

void buildResultSceneObjects() {
    registerFireworksTemplate();
    // The scene's main camera looks up into the empty sky behind the menus;
    // the menu music, the winner's crowd and the coins play on it.
    mvz::GameObject* main = mvz::engine().createObject("Main Camera");
    main->setTag("MainCamera");
    main->transform().setEulerAngles({-90.0f, 0.0f, 0.0f});
    main->addComponent<mvz::Camera>()->setDepth(-1.0f);
    main->addComponent<mvz::AudioSource>();
    resultCamera("YouWin_CheerGirl_Camera", {0.0f, 12.0f, -40.0f}, {-10.0f, 0.0f, 0.0f});
    resultCamera("LoseGround_Camera", {0.0f, 30.0f, -90.0f}, {15.0f, 0.0f, 0.0f});
    resultCamera("TieTexture_Camera", {0.0f, 20.0f, -60.0f}, {5.0f, 0.0f, 0.0f});
    // The quick challenge's verdict plane, in front of the lose camera that a
    // challenge's result switches on; it hides itself until the result shows it.
    mvz::GameObject* effects = mvz::engine().createObject("ChallengesEffects");
    mvz::GameObject* plane = mvz::engine().createObject("AwesomePlane", effects);
    plane->transform().setPosition({0.0f, 2.0f, ChallengesEffects::kPlaneDepth});
    plane->transform().setLocalScale({40.0f, 8.0f, 1.0f});
    plane->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Box)
        ->setSharedMaterial(std::make_shared<mvz::Material>(mvz::Color::white()));
    effects->addComponent<ChallengesEffects>();
}
