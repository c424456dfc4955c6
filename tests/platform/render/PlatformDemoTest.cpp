/*
 * Runs the demo scene through the real engine, once to follow the physics of a bouncing ball and
 * once to draw a frame, save it as a PNG and read the pixels back. The picture test compares what
 * was drawn with what the cameras project, so it covers simulation, projection, drawing and the
 * PNG round trip together. Both depend on the layout of the demo scene loaded in SetUp.
 */
#include <gtest/gtest.h>

#include "tests/support/PlatformDemoScene.h"

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/PlatformDemo.h"
#include "platform/sdl/SdlPng.h"
#include "platform/sdl/SdlScene3D.h"
#include "platform/sdl/SdlWindow.h"

using namespace mvz;

namespace {

class PlatformDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the framework skip the test body, so the tests never run on a
        // half-loaded scene.
        ASSERT_TRUE(loadPlatformDemo());
    }
    void TearDown() override { engine().reset(); }
};

}  // namespace

TEST_F(PlatformDemoTest, BallBouncesOnThePitchThenRollsToRest) {
    GameObject* ball = engine().find("Ball");
    ASSERT_NE(ball, nullptr);
    auto* rb = ball->getComponent<Rigidbody>();
    // The start values lie beyond the expected range, so the first real samples replace them.
    float lowest = 10.0f, highestAfterBounce = 0.0f;
    bool bounced = false;
    for (int i = 0; i < 60; ++i) {
        engine().runFrame();
        float y = ball->transform().position().y;
        lowest = std::min(lowest, y);
        if (rb->velocity().y > 0.5f) bounced = true;
        // Heights count only after the ball has moved upwards, or its starting height would pass
        // for a bounce.
        if (bounced) highestAfterBounce = std::max(highestAfterBounce, y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(highestAfterBounce, 0.4f);
    EXPECT_GT(lowest, 0.2f) << "never sinks into the pitch";
    engine().runSeconds(20.0);
    EXPECT_LT(rb->speed(), 0.05f);
    // The ball rests with its centre near 0.25, so the floor of 0.2 above lets it dip about 0.05
    // on impact.
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.03f);
}

TEST_F(PlatformDemoTest, ScreenshotShowsTheBallWhereTheCameraProjectsIt) {
    engine().runFrames(12);  // in flight, before the bounce
    SdlWindow window;
    std::string error;
    ASSERT_TRUE(window.open(true, "PlatformDemo", error)) << error;
    window.clear(0, 0, 0);
    renderScene3D(window.canvas(), SdlWindow::kWidth, SdlWindow::kHeight);
    const std::string path = std::string(MVZ_BINARY_DIR) + "/platform_demo.png";
    ASSERT_TRUE(window.saveScreenshot(path));

    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(readPng(path, w, h, px));
    ASSERT_EQ(w, 960);
    ASSERT_EQ(h, 640);
    // Pixels are stored row by row with four bytes each: (20, 5) starts at byte (5 * 960 + 20) * 4
    // = 19280.
    auto at = [&](int x, int y) { return &px[(std::size_t(y) * w + x) * 4]; };

    Vec3 ballPos = engine().find("Ball")->transform().position();
    // No frame runs between drawing and this projection, so the ball is still where the picture
    // shows it.
    Vec3 s = Camera::main()->worldToScreenPoint(ballPos);
    // Image rows count down from the top and screen y counts up, so screen y 0 becomes row 639.
    int bx = int(s.x), by = h - 1 - int(s.y);
    ASSERT_TRUE(bx >= 0 && bx < w && by >= 0 && by < h);
    const uint8_t* c = at(bx, by);
    EXPECT_GT(c[0], 110) << "ball red at " << bx << "," << by;
    EXPECT_LT(c[1], 40);
    EXPECT_LT(c[2], 40);

    // The sky at the top of the main view, the grass below the pitch.
    EXPECT_GT(at(20, 5)[2], 200);
    const uint8_t* grass = at(40, 620);
    EXPECT_GT(grass[1], grass[0]);
    EXPECT_GT(grass[1], grass[2]);
    // The inset view is drawn over the main view, cut at the right edge: the
    // centre of its whole viewport (still on screen) looks straight down on
    // the pitch.
    Rect inset = Camera::allCameras().back()->pixelRect();
    EXPECT_NEAR(inset.width, 960 - 0.79f * 960, 1.0f);
    Rect view = Camera::allCameras().back()->viewPixelRect();
    int ix = int(view.x + view.width / 2), iy = h - 1 - int(view.y + view.height / 2);
    const uint8_t* top = at(ix, iy);
    EXPECT_GT(top[0], 150) << "pitch colour in the inset";

    // The title is screen text: white pixels in the top-left corner of the sky.
    int white = 0;
    for (int y = 10; y < 55; ++y)
        for (int x = 10; x < 250; ++x) {
            const uint8_t* p = at(x, y);
            // Each comparison adds 0 or 1; the box holds 240 * 45 = 10800 pixels, of which the
            // letters need fill only a small part.
            white += p[0] > 240 && p[1] > 240 && p[2] > 240;
        }
    EXPECT_GT(white, 100);
}
