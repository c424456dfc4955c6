#include "shell/DisplayScene.h"

#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/resources/Resources.h"
#include "progression/EnableStar.h"
#include "shell/ImageDisplay.h"
#include "shell/SwipeScrollableObjects.h"
#include "shell/SwipeScrollableObjects1.h"
#include "shell/SwipeScrollableObjects2.h"

namespace {

constexpr float kItemSize = 16.0f;
// The camera looks along +z at the front place (minXPos, 0, -313) from 20 units
// off, so world +x is the screen's right: a strip's items run left to right in
// their own order, and a drag moves them with the finger.
constexpr float kCameraZ = -333.0f;

const mvz::Color kItemColours[] = {{0.85f, 0.3f, 0.2f}, {0.2f, 0.55f, 0.85f}, {0.3f, 0.75f, 0.35f},
                                   {0.9f, 0.75f, 0.2f}, {0.6f, 0.35f, 0.8f}};

// Texts and icons stand this far in front of their card, towards the camera.
constexpr float kFace = -0.7f;
const mvz::Color kStarColour{1.0f, 1.0f, 0.8f};  // bright against the gold card of an open round

// The achievements' list: thirteen rows far off to the side of the strips,
// seen by a camera of its own 20 units before them.
constexpr int kAchievementRows = 13;
constexpr float kListX = 1000.0f;
constexpr float kListZ = -313.0f;
constexpr float kListTopY = 7.4f;
constexpr float kListRowHeight = 1.25f;


mvz::GameObject* box(const char* name, mvz::GameObject* parent, mvz::Vec3 at, mvz::Vec3 size, mvz::Color colour) {
    mvz::GameObject* obj = mvz::engine().createObject(name, parent);
    obj->transform().setLocalPosition(at);
    obj->transform().setLocalScale(size);
    auto* renderer = obj->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Box);
    renderer->setSharedMaterial(std::make_shared<mvz::Material>(colour));
    return obj;
}

mvz::GameObject* text(const char* name, mvz::GameObject* parent, mvz::Vec3 at, float size) {
    mvz::GameObject* obj = mvz::engine().createObject(name, parent);
    obj->transform().setLocalPosition(at);
    obj->addComponent<mvz::TextMesh>()->setCharacterSize(size);
    return obj;
}

// A gold star of five spokes, `size` across, for a star total to stand by.
void star(const char* name, mvz::GameObject* parent, mvz::Vec3 at, float size) {
    mvz::GameObject* obj = mvz::engine().createObject(name, parent);
    obj->transform().setLocalPosition(at);
    for (int spoke = 0; spoke < 5; ++spoke) {
        mvz::GameObject* arm = mvz::engine().createObject("Spoke" + std::to_string(spoke), obj);
        arm->transform().setLocalEulerAngles({0.0f, 0.0f, 72.0f * static_cast<float>(spoke)});
        box("Arm", arm, {0.0f, size * 0.25f, 0.0f}, {size * 0.22f, size * 0.5f, 0.1f}, {1.0f, 0.82f, 0.2f});
    }
}

// A padlock: its body `name` (size x 0.8 size) and a steel "Shackle" over it,
// whose parts are in the body's own (scaled) units: two posts and a bar.
mvz::GameObject* padlock(const char* name, mvz::GameObject* parent, mvz::Vec3 at, float size, mvz::Color body) {
    mvz::GameObject* lock = box(name, parent, at, {size, size * 0.8f, 0.2f}, body);
    mvz::GameObject* shackle = mvz::engine().createObject("Shackle", lock);
    const mvz::Color steel{0.78f, 0.8f, 0.86f};
    box("Left", shackle, {-0.333f, 0.708f, 0.0f}, {0.117f, 0.5f, 1.0f}, steel);
    box("Right", shackle, {0.333f, 0.708f, 0.0f}, {0.117f, 0.5f, 1.0f}, steel);
    box("Top", shackle, {0.0f, 0.958f, 0.0f}, {0.783f, 0.146f, 1.0f}, steel);
    return lock;
}

// The card of a challenge: its title, its padlock and (the first two) its star
// total by a star. The padlock's body is "Lock", whose picture the menu sets;
// its "Shackle" stands raised on a challenge that is open.
void challengeCard(mvz::GameObject* item, int index) {
    box("Card", item, {}, mvz::Vec3(kItemSize, kItemSize, 1.0f), kItemColours[index % 5]);
    text("title", item, {0.0f, 4.0f, kFace}, 1.3f);
    padlock("Lock", item, {0.0f, -2.4f, kFace}, 3.0f, mvz::Color::white());
    if (index < 2) {
        text("trophyStarValue", item, {0.8f, -5.8f, kFace}, 1.1f);
        star("Star", item, {-2.3f, -5.5f, kFace}, 1.6f);
    }
}

// The card of a round: the plate showing its strip, its number and caption,
// under "Lock" its three stars, hidden until the list shows them, and a
// "Padlock" that the list shows on a round still locked.
void roundCard(mvz::GameObject* item, int) {
    box("Card", item, {}, mvz::Vec3(kItemSize * 0.5f, kItemSize, 1.0f), mvz::Color::white());
    padlock("Padlock", item, {0.0f, -3.6f, kFace}, 2.4f, {0.62f, 0.16f, 0.12f});
    text("textHeading", item, {0.0f, 4.5f, kFace}, 1.6f);
    text("title", item, {0.0f, 2.0f, kFace}, 0.9f);
    mvz::GameObject* lock = mvz::engine().createObject("Lock", item);
    lock->transform().setLocalPosition({0.0f, -3.0f, kFace});
    for (int star = 1; star <= 3; ++star) {
        const std::string name = "titleStar" + std::to_string(star);
        box(name.c_str(), lock, {static_cast<float>(star - 2) * 2.2f, 0.0f, 0.0f}, {1.6f, 1.6f, 0.2f}, kStarColour);
    }
}

// The play-mode models: a card showing what the player does in the match, a
// ball (bowling), a bat (batting) or both, over its caption. The card's frame
// is the first renderer: the screen lights it to mark the chosen option.
constexpr int kBowlOnly = 0, kBatAndBowl = 1, kBatOnly = 2;
const char* const kPlayModeCaptions[] = {"BOWL ONLY", "BAT & BOWL", "BAT ONLY"};
// The scene holds the options as children in this order: the one of option 1
// first, then option 0, then option 2 (the strip's own order is the options').
constexpr int kPlayModeOfChild[] = {kBatAndBowl, kBowlOnly, kBatOnly};

void playModeBat(mvz::GameObject* item, float x) {
    mvz::GameObject* bat = mvz::engine().createObject("Bat", item);
    bat->transform().setLocalPosition({x, 1.0f, kFace});
    bat->transform().setLocalEulerAngles({0.0f, 0.0f, -25.0f});
    box("Blade", bat, {0.0f, -0.8f, 0.0f}, {1.1f, 4.6f, 0.3f}, {0.93f, 0.82f, 0.58f});
    box("Handle", bat, {0.0f, 2.4f, 0.0f}, {0.35f, 1.9f, 0.3f}, {0.15f, 0.15f, 0.2f});
}

void playModeBall(mvz::GameObject* item, float x) {
    mvz::GameObject* ball = mvz::engine().createObject("Ball", item);
    ball->transform().setLocalPosition({x, 0.6f, kFace});
    ball->transform().setLocalScale(mvz::Vec3(2.0f));
    auto* renderer = ball->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Sphere);
    renderer->setSharedMaterial(std::make_shared<mvz::Material>(mvz::Color{0.72f, 0.1f, 0.12f}));
}

void playModeCard(mvz::GameObject* item, int child) {
    const int option = kPlayModeOfChild[child];
    box("Frame", item, {0.0f, 0.3f, 0.3f}, {14.6f, 10.6f, 0.4f}, mvz::Color::white());
    box("Card", item, {0.0f, 0.3f, 0.0f}, {14.0f, 10.0f, 0.5f}, {0.08f, 0.14f, 0.32f});
    if (option == kBowlOnly) playModeBall(item, 0.0f);
    if (option == kBatOnly) playModeBat(item, 0.0f);
    if (option == kBatAndBowl) {
        playModeBat(item, -2.2f);
        playModeBall(item, 2.4f);
    }
    mvz::GameObject* caption = text("Caption", item, {0.0f, -3.4f, kFace}, 1.3f);
    caption->getComponent<mvz::TextMesh>()->setText(kPlayModeCaptions[option]);
}

// The store's items, one card each in option order: the silver bat, the pack
// of ten power-ups, the gold bat. Each card has its frame (the first renderer,
// lit for the chosen item), the item, its name, what it does, and under
// "Price" what it costs, which the store rewrites once a bat is bought; the
// pack's "Held" tells the power-ups the player has, written by the store.
struct StoreItemLook {
    const char* name;
    const char* effect;
    const char* price;
    mvz::Color blade;
    mvz::Color grip;
};
const StoreItemLook kStoreItems[] = {
    {"SILVER BAT", "MATCH COINS x4", "5000 COINS", {0.78f, 0.8f, 0.86f}, {0.25f, 0.5f, 0.9f}},
    {"10 POWER-UPS", "FOR LOFTED SHOTS", "800 COINS", {}, {}},
    {"GOLD BAT", "MATCH COINS x8", "10000 COINS", {0.96f, 0.74f, 0.16f}, {0.45f, 0.08f, 0.08f}},
};
constexpr float kStoreCardY = 1.6f;  // the card stands clear of the title and the buttons

mvz::GameObject* storeText(const char* name, mvz::GameObject* item, float y, float size, const char* words,
                           mvz::Color colour) {
    mvz::GameObject* obj = text(name, item, {0.0f, y, kFace}, size);
    auto* mesh = obj->getComponent<mvz::TextMesh>();
    mesh->setText(words);
    mesh->setColor(colour);
    return obj;
}

void storeCard(mvz::GameObject* item, int option) {
    const StoreItemLook& look = kStoreItems[option];
    box("Frame", item, {0.0f, kStoreCardY, 0.3f}, {14.6f, 11.2f, 0.4f}, mvz::Color::white());
    box("Card", item, {0.0f, kStoreCardY, 0.0f}, {14.0f, 10.6f, 0.5f}, {0.08f, 0.14f, 0.32f});
    if (option == 1) {
        // Ten power-up balls stacked four, three, two, one.
        mvz::GameObject* pack = mvz::engine().createObject("Pack", item);
        pack->transform().setLocalPosition({0.0f, kStoreCardY + 0.3f, kFace});
        int ball = 0;
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < 4 - row; ++k, ++ball) {
                const float x = (static_cast<float>(k) - static_cast<float>(3 - row) * 0.5f) * 1.15f;
                mvz::GameObject* orb = mvz::engine().createObject("PowerUp" + std::to_string(ball), pack);
                orb->transform().setLocalPosition({x, static_cast<float>(row) * 1.0f - 0.4f, 0.0f});
                orb->transform().setLocalScale(mvz::Vec3(1.05f));
                auto* renderer = orb->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Sphere);
                renderer->setSharedMaterial(std::make_shared<mvz::Material>(mvz::Color{1.0f, 0.55f, 0.1f}));
            }
        }
    } else {
        mvz::GameObject* bat = mvz::engine().createObject("Bat", item);
        bat->transform().setLocalPosition({0.0f, kStoreCardY + 1.0f, kFace});
        bat->transform().setLocalEulerAngles({0.0f, 0.0f, -60.0f});
        box("Blade", bat, {0.0f, -0.8f, 0.0f}, {1.2f, 5.0f, 0.3f}, look.blade);
        box("Handle", bat, {0.0f, 2.6f, 0.0f}, {0.4f, 2.0f, 0.3f}, look.grip);
    }
    storeText("Name", item, kStoreCardY + 4.2f, 1.2f, look.name, mvz::Color::white());
    storeText("Effect", item, kStoreCardY - 1.6f, 0.8f, look.effect, {0.75f, 0.85f, 1.0f});
    storeText("Price", item, kStoreCardY - 2.9f, 1.1f, look.price, {1.0f, 0.8f, 0.2f});
    if (option == 1) storeText("Held", item, kStoreCardY - 4.3f, 0.7f, "", mvz::Color::white());
}

using Decorate = void (*)(mvz::GameObject* item, int index);

// A strip under its named root: the first child `holderName` holds the strip,
// its camera and the items, the items inside `itemsName` when given. Plain
// items are boxes; decorated ones are bare objects whose children `decorate`
// makes, named `itemName` + index.
template <class Strip>
void buildStrip(const char* rootName, int items, const mvz::Vec3* sizes = nullptr, const char* holderName = nullptr,
                const char* itemsName = nullptr, Decorate decorate = nullptr, const char* itemName = "Item",
                int firstNumber = 0) {
    auto& engine = mvz::engine();
    mvz::GameObject* root = engine.createObject(rootName);
    mvz::GameObject* holder =
        engine.createObject(holderName != nullptr ? std::string(holderName) : std::string(rootName) + "Strip", root);
    auto* strip = holder->addComponent<Strip>();
    mvz::GameObject* parent = itemsName != nullptr ? engine.createObject(itemsName, holder) : holder;
    for (int i = 0; i < items; ++i) {
        mvz::GameObject* item = engine.createObject(itemName + std::to_string(i + firstNumber), parent);
        if (decorate != nullptr) {
            decorate(item, i);
        } else {
            item->transform().setLocalScale(sizes ? sizes[i] : mvz::Vec3(kItemSize));
            auto* renderer = item->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Box);
            renderer->setSharedMaterial(std::make_shared<mvz::Material>(kItemColours[i % 5]));
        }
        strip->obj.emplace_back(item);
    }
    mvz::GameObject* eye = engine.createObject("StripCamera", holder);
    eye->transform().setPosition({strip->minXPos, 0.0f, kCameraZ});
    eye->addComponent<mvz::Camera>()->setDepth(1.0f);
    holder->setActive(false);
}

}  // namespace

void buildAchievementList() {
    auto& engine = mvz::engine();
    mvz::GameObject* root = engine.createObject("AchievementBatting");
    mvz::GameObject* holder = engine.createObject("AchievementList", root);
    mvz::GameObject* rows = engine.createObject("Rows", holder);
    rows->transform().setPosition({kListX, kListTopY, kListZ});
    for (int k = 0; k < kAchievementRows; ++k) {
        mvz::GameObject* row = engine.createObject("Row" + std::to_string(k), rows);
        row->transform().setLocalPosition({0.0f, -kListRowHeight * static_cast<float>(k), 0.0f});
        // The camera looks along +z at the rows, as the strips' cameras do
        // (the side the scene's light falls on): world +x is the screen's right.
        box("Mark", row, {-9.0f, 0.0f, 0.0f}, {0.9f, 0.9f, 0.1f}, mvz::Color::white());
        text("Title", row, {-4.5f, 0.0f, 0.0f}, 0.42f);
        text("Detail", row, {4.0f, 0.0f, 0.0f}, 0.38f);
    }
    // A navy plate behind the rows, for the white words and the marks to read on.
    const float listMiddleY = kListTopY - kListRowHeight * static_cast<float>(kAchievementRows - 1) * 0.5f;
    box("Plate", holder, {kListX, listMiddleY, kListZ + 0.4f},
        {21.5f, kListRowHeight * static_cast<float>(kAchievementRows) + 0.8f, 0.2f}, {0.08f, 0.14f, 0.32f});
    mvz::GameObject* eye = engine.createObject("AchievementCamera", holder);
    eye->transform().setPosition({kListX, 0.0f, kListZ - 20.0f});
    eye->addComponent<mvz::Camera>()->setDepth(1.0f);
    holder->setActive(false);
}

void buildStoreCarousel() {
    buildStrip<SwipeScrollableObjects>("InAppSelection", 3, nullptr, nullptr, nullptr, storeCard);
}

void buildDisplaySceneObjects() {
    // The challenge and round cards' own pictures.
    auto& res = mvz::resources();
    for (const char* name : {"TEX_QUICKCHALLENGE_LOCK", "TEX_QUICKCHALLENGE_UNLOCK", "TEXT_QUICKCHALLENGE_STAR_STRIP",
                             "TEXT_QUICKCHALLENGE_LOCK_STRIP"}) {
        if (!res.isTextureRegistered("TEXTURES/" + std::string(name))) res.registerTextureName(name);
    }
    ImageDisplay::RegisterTemplate();
    buildStrip<SwipeScrollableObjects>("BatBowlSelection", 3, nullptr, nullptr, nullptr, playModeCard);
    if (mvz::GameObject* modes = mvz::engine().findIncludingInactive("BatBowlSelection")->firstChild()) {
        auto& order = modes->getComponent<SwipeScrollableObjects>()->obj;
        std::swap(order[0], order[1]);  // the strip's items in option order
    }
    buildStoreCarousel();
    buildAchievementList();
    buildStrip<SwipeScrollableObjects1>("QuickChallenges", 5, nullptr, "BackGround", "Objects", challengeCard,
                                        "Challenge", 1);
    buildStrip<SwipeScrollableObjects2>("SubChallanges1", 15, nullptr, "BackGround", "Objects", roundCard, "", 1);
    buildStrip<SwipeScrollableObjects2>("SubChallanges2", 15, nullptr, "BackGround", "Objects", roundCard, "", 1);
    // The second list's round numbers are the scene's own (the first list's
    // are written by its screen).
    if (mvz::GameObject* rounds = mvz::engine().findIncludingInactive("SubChallanges2/BackGround/Objects")) {
        for (int i = 0; i < rounds->childCount(); ++i) {
            mvz::GameObject* heading = rounds->child(i)->findChild("textHeading");
            if (auto* mesh = heading != nullptr ? heading->getComponent<mvz::TextMesh>() : nullptr) {
                mesh->setText(std::to_string(16 + i));
            }
        }
    }
    // The rounds' stars start hidden.
    mvz::engine().createObject("EnableStar")->addComponent<EnableStar>();
}
