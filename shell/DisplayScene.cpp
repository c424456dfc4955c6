#include "shell/DisplayScene.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "shell/ImageDisplay.h"
#include "shell/SwipeScrollableObjects.h"
#include "shell/SwipeScrollableObjects1.h"
#include "shell/SwipeScrollableObjects2.h"

namespace {

constexpr float kItemSize = 16.0f;
// The camera looks along -z at the front place (minXPos, 0, -313) from 20 units off.
constexpr float kCameraZ = -293.0f;

const mvz::Color kItemColours[] = {{0.85f, 0.3f, 0.2f}, {0.2f, 0.55f, 0.85f}, {0.3f, 0.75f, 0.35f},
                                   {0.9f, 0.75f, 0.2f}, {0.6f, 0.35f, 0.8f}};

// The store's items: a bat, the pack of power-ups, the better bat.
const mvz::Vec3 kStoreItemSizes[] = {{1.6f, 9.0f, 1.0f}, {6.0f, 6.0f, 6.0f}, {2.0f, 10.0f, 1.2f}};

template <class Strip>
void buildStrip(const char* rootName, int items, const mvz::Vec3* sizes = nullptr) {
    auto& engine = mvz::engine();
    mvz::GameObject* root = engine.createObject(rootName);
    mvz::GameObject* holder = engine.createObject(std::string(rootName) + "Strip", root);
    auto* strip = holder->addComponent<Strip>();
    for (int i = 0; i < items; ++i) {
        mvz::GameObject* item = engine.createObject("Item" + std::to_string(i), holder);
        item->transform().setLocalScale(sizes ? sizes[i] : mvz::Vec3(kItemSize));
        auto* renderer = item->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Box);
        renderer->setSharedMaterial(std::make_shared<mvz::Material>(kItemColours[i % 5]));
        strip->obj.emplace_back(item);
    }
    mvz::GameObject* eye = engine.createObject("StripCamera", holder);
    eye->transform().setPosition({strip->minXPos, 0.0f, kCameraZ});
    eye->transform().setRotation(mvz::math::euler(0.0f, 180.0f, 0.0f));
    eye->addComponent<mvz::Camera>()->setDepth(1.0f);
    holder->setActive(false);
}

}  // namespace

void buildStoreCarousel() { buildStrip<SwipeScrollableObjects>("InAppSelection", 3, kStoreItemSizes); }

void buildDisplaySceneObjects() {
    ImageDisplay::RegisterTemplate();
    buildStrip<SwipeScrollableObjects>("BatBowlSelection", 3);
    buildStoreCarousel();
    buildStrip<SwipeScrollableObjects1>("QuickChallenges", 5);
    buildStrip<SwipeScrollableObjects2>("SubChallanges1", 15);
    buildStrip<SwipeScrollableObjects2>("SubChallanges2", 15);
}
