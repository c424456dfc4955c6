// The 3D view written straight into the frame's pixels shows exactly what
// the software renderer draws of it by its own calls (on a canvas whose
// pixels are not written directly): the demo ground with its players,
// stumps, creases and ball from behind the bowler, the inset view from above
// (its creases are halves of upright rectangles on screen), a translucent
// box, and a box near enough to cover much of the view over what lies behind.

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
#include <memory>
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

}  // namespace
}  // namespace mvz
