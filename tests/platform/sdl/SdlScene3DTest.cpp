// The 3D view written straight into the frame's pixels shows exactly what
// the software renderer draws of it by its own calls (on a canvas whose
// pixels are not written directly): the demo ground with its players,
// stumps, creases and ball from behind the bowler, the inset view from above
// (its creases are halves of upright rectangles on screen), a translucent
// box, and a box near enough to cover much of the view over what lies behind.
// Under still cameras, a frame drawn again only where it changed shows what
// the same frame drawn whole shows.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PlatformDemo.h"
#include "platform/sdl/SdlScene3D.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/support/PlatformDemoScene.h"

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace mvz {
namespace {

class SdlScene3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(loadPlatformDemo());
        box("Glass", Vec3(1.5f, 1.5f, -12.0f), Vec3(2.0f, 1.2f, 0.5f), Color(0.3f, 0.5f, 1.0f, 0.45f));
        near_ = box("Near", Vec3(-3.0f, 4.0f, -24.0f), Vec3(3.0f, 2.5f, 2.0f), Color(0.7f, 0.2f, 0.3f, 1.0f));
    }
    void TearDown() override { engine().reset(); }

    GameObject* box(const std::string& name, Vec3 at, Vec3 size, Color c) {
        GameObject* o = engine().createObject(name);
        o->transform().setPosition(at);
        o->transform().setLocalScale(size);
        o->addComponent<MeshRenderer>(PrimitiveType::Box)->setSharedMaterial(std::make_shared<Material>(c));
        return o;
    }

    GameObject* near_ = nullptr;
};

// The first pixel where two frames differ, as "x,y", or "".
std::string firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w) {
    if (a.size() != b.size()) return "sizes";
    for (size_t i = 0; i < a.size(); i += 4)
        if (std::memcmp(a.data() + i, b.data() + i, 4) != 0)
            return std::to_string(i / 4 % size_t(w)) + "," + std::to_string(i / 4 / size_t(w));
    return "";
}

TEST_F(SdlScene3DTest, PixelsWrittenDirectlyMatchTheRenderersOwnDrawing) {
    SdlWindow window;
    std::string error;
    ASSERT_TRUE(window.open(true, "Scene3D", error)) << error;
    const int w = SdlWindow::kWidth, h = SdlWindow::kHeight;
    SDL_Surface* own = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(own, nullptr);
    SDL_Renderer* alone = SDL_CreateSoftwareRenderer(own);
    ASSERT_NE(alone, nullptr);
    ASSERT_EQ(SdlWindow::frameOf(alone), nullptr);  // nothing written directly there
    // The ball in flight, then the near box moved across the view.
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        engine().runFrames(6);
        if (step >= 4) near_->transform().setPosition(near_->transform().position() + Vec3(1.1f, -0.3f, 0.0f));
        window.clear(0, 0, 0);
        renderScene3D(window.canvas(), w, h);
        SDL_SetRenderDrawColor(alone, 0, 0, 0, 255);
        SDL_RenderClear(alone);
        renderScene3D(alone, w, h);
        SDL_RenderFlush(alone);
        const std::vector<uint8_t> direct = window.pixels();
        ASSERT_EQ(direct.size(), size_t(w) * size_t(h) * 4);
        long differ = 0, first = -1;
        for (int y = 0; y < h; ++y) {
            const uint8_t* a = direct.data() + size_t(y) * size_t(w) * 4;
            const uint8_t* b = static_cast<const uint8_t*>(own->pixels) + size_t(y) * size_t(own->pitch);
            for (int x = 0; x < w; ++x)
                if (std::memcmp(a + x * 4, b + x * 4, 4) != 0 && differ++ == 0) first = long(y) * w + x;
        }
        EXPECT_EQ(differ, 0) << "first at " << first % w << "," << first / w;
    }
    SDL_DestroyRenderer(alone);
    SDL_FreeSurface(own);
}

TEST_F(SdlScene3DTest, AFrameDrawnAgainWhereItChangedShowsWhatAWholeDrawShows) {
    // Texts are drawn whole: off, so that the view is drawn in places.
    engine().find("Title")->setActive(false);
    engine().find("StrikerLabel")->setActive(false);
    SdlWindow kept, whole;
    std::string error;
    ASSERT_TRUE(kept.open(true, "Scene3D", error)) << error;
    ASSERT_TRUE(whole.open(true, "Scene3D", error)) << error;
    const int w = SdlWindow::kWidth, h = SdlWindow::kHeight;
    std::mt19937 random(20261228);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<int>(0, int(n) - 1)(random)); };
    auto colour = [&] { return Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), pick(3) == 0 ? 0.5f : 1.0f); };
    // Movable things: the demo's players and ball, and what is added.
    std::vector<GameObject*> things;
    for (const char* name : {"Striker", "Bowler", "Keeper", "Umpire", "Ball", "Fielder1"}) things.push_back(engine().find(name));
    things.push_back(near_);
    auto add = [&] {
        const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                       PrimitiveType::Cylinder, PrimitiveType::Plane};
        GameObject* o = engine().createObject("Added");
        o->transform().setPosition(Vec3(uniform(-8, 8), uniform(0, 4), uniform(-30, 25)));
        // Some upright to the inset view from above, some flat, some big.
        const float size = pick(4) == 0 ? uniform(3, 9) : uniform(0.2f, 1.5f);
        o->transform().setLocalScale(Vec3(size, pick(3) == 0 ? 0.004f : size, size * uniform(0.5f, 2)));
        if (pick(2) == 0) o->transform().setRotation(math::euler(uniform(0, 90), uniform(0, 90), 0));
        o->addComponent<MeshRenderer>(kinds[pick(5)])->setSharedMaterial(std::make_shared<Material>(colour()));
        things.push_back(o);
    };
    struct Change {
        const char* what;
        std::function<void(GameObject*)> apply;
    };
    const std::vector<Change> changes = {
        {"moved a little", [&](GameObject* o) {
             o->transform().setPosition(o->transform().position() + Vec3(uniform(-0.3f, 0.3f), 0, uniform(-0.3f, 0.3f)));
         }},
        {"moved far", [&](GameObject* o) { o->transform().setPosition(Vec3(uniform(-8, 8), uniform(0, 3), uniform(-30, 25))); }},
        {"turned", [&](GameObject* o) { o->transform().setRotation(math::euler(0, uniform(0, 360), 0)); }},
        {"recoloured", [&](GameObject* o) {
             o->getComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>(colour()));
         }},
        {"hidden or shown", [&](GameObject* o) { o->setActive(!o->activeSelf()); }},
        {"added", [&](GameObject*) { add(); }},
        {"removed", [&](GameObject* o) {
             if (o == near_ || o->name() != "Added") return;
             things.erase(std::find(things.begin(), things.end(), o));
             engine().destroy(o);
         }},
    };
    for (int i = 0; i < 6; ++i) add();
    int inPlaces = 0;
    long drawn = 0;
    for (int step = 0; step < 160; ++step) {
        // One to three changes, or none; the ball flies on by itself.
        std::string what;
        for (size_t k = pick(4); k-- > 0;) {
            const Change& c = changes[pick(changes.size())];
            c.apply(things[pick(things.size())]);
            what += std::string(c.what) + "; ";
        }
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        engine().runFrame();
        const ScenePreview p = prepareScene3D(kept.canvas(), w, h);
        if (p.partial) {
            ++inPlaces;
            for (const sdlpixels::Area& a : p.changed) drawn += long(a.w) * a.h;
        }
        if (!p.unchanged) renderScene3D(kept.canvas(), w, h, p.partial);
        whole.clear(0, 0, 0);
        renderScene3D(whole.canvas(), w, h);
        ASSERT_EQ(firstDifference(kept.pixels(), whole.pixels(), w), "") << "the first pixel that differs";
    }
    // Most frames were drawn in places, and those places were small.
    EXPECT_GT(inPlaces, 100);
    EXPECT_LT(drawn / std::max(1, inPlaces), long(w) * h / 3);
}

}  // namespace
}  // namespace mvz
