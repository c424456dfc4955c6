// What the bowling player sees: the pitch marker while it is dragged, and the
// speed gauge's needle turning over its dial.

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gui/DrawList.h"
#include "tests/play/delivery/DeliveryFixture.h"

namespace {

using mvz::Vec3;

const uint8_t* pixel(const std::vector<uint8_t>& p, int x, int y) { return &p[(size_t(y) * 960 + size_t(x)) * 4]; }
bool yellow(const uint8_t* c) { return c[0] > 180 && c[1] > 180 && c[2] < 110; }
float luminance(const uint8_t* c) { return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]; }

class BowlingViewTest : public DeliveryTest {
protected:
    void toMarker() {
        startMatch(false);
        playTap();
        ASSERT_TRUE(runUntil([this] { return match->currentState == INGAME_STATES::SET_BALL_CURSOR; }, 30));
        harness->runFrames(2);
    }
    // The marker's middle as drawn, in design pixels (960x640, y down).
    glm::ivec2 markerOnScreen() {
        const glm::vec2 d = designPointOf(cursorPos() + Vec3(0, 0.06f, 0));
        return {int(std::lround(d.x)), int(std::lround(d.y))};
    }
    const mvz::DrawCommand* drawn(const char* texture) { return harness->findTexture(texture); }
};

// Held and moved for longer than a tap, the marker goes where the finger
// takes it and can be seen there all the way; let go, it stays in sight.
TEST_F(BowlingViewTest, TheMarkerShowsWhileItIsDragged) {
    toMarker();
    const glm::vec2 from = designPointOf(Vec3(6, 0, -6));
    harness->press(from.x, from.y);
    int seen = 0;
    for (int step = 1; step <= 30; ++step) {
        harness->moveTo(from.x + step, from.y - 3.0f * step);
        if (step % 6 != 0) continue;
        const glm::ivec2 m = markerOnScreen();
        const std::vector<uint8_t> shot = harness->renderPixels();
        ASSERT_FALSE(shot.empty());
        SCOPED_TRACE(step);
        ASSERT_TRUE(m.x >= 0 && m.x < 960 && m.y >= 0 && m.y < 640);
        EXPECT_TRUE(yellow(pixel(shot, m.x, m.y))) << "marker at " << m.x << "," << m.y;
        ++seen;
    }
    EXPECT_EQ(seen, 5);
    harness->release(from.x + 30, from.y - 90);
    EXPECT_EQ(match->currentState, INGAME_STATES::SET_BALL_CURSOR) << "a long drag confirms nothing";
    const glm::ivec2 m = markerOnScreen();
    EXPECT_TRUE(yellow(pixel(harness->renderPixels(), m.x, m.y)));
}

// While the gauge swings, the needle turns about its pivot at the dial's left
// edge: from pointing down at gauge 0 through level to pointing up at gauge
// 1, its point always on the dial and on the screen; and it can be seen.
TEST_F(BowlingViewTest, TheSpeedNeedleTurnsOverItsDial) {
    toMarker();
    harness->tap(designPointOf(Vec3(-7, 0, -12)));
    ASSERT_TRUE(runUntil([this] { return match->currentState == INGAME_STATES::SET_BOWLING_SPEED; }, 10));
    const glm::vec2 pivot(-11.16f, 461.0f);
    float lowest = 1.0f, highest = 0.0f;
    float tipYAtLowest = 0.0f, tipYAtHighest = 0.0f;
    for (int frame = 0; frame < 130; ++frame) {  // over two seconds: a whole swing up and down
        harness->runFrames(1);
        SCOPED_TRACE(frame);
        const float gauge = indicator()->indicatorCurrentValue;
        const mvz::DrawCommand* dial = drawn("TEX_BALL_INDICATOR_BG");
        const mvz::DrawCommand* needle = drawn("TEXT_NIDDLE");
        ASSERT_NE(dial, nullptr);
        ASSERT_NE(needle, nullptr);
        const mvz::Rect d = dial->screenRect();
        EXPECT_NEAR(d.x, 0.0f, 0.01f);
        EXPECT_NEAR(d.y, 391.0f, 0.01f);
        const auto onScreen = [&](glm::vec2 p) {
            const glm::vec4 s = needle->matrix * glm::vec4(p, 0.0f, 1.0f);
            return glm::vec2(s.x, s.y);
        };
        const mvz::Rect r = needle->rect;
        const glm::vec2 hub = onScreen(pivot);
        const glm::vec2 tip = onScreen({r.x + r.width, r.y + r.height / 2});
        EXPECT_LT(glm::length(hub - pivot), 0.01f) << "it turns about its pivot";
        // Its point sweeps the dial, inside the screen.
        EXPECT_GE(tip.x, 0.0f);
        EXPECT_LE(tip.x, d.x + d.width);
        EXPECT_GE(tip.y, d.y - 6.0f);
        EXPECT_LE(tip.y, d.y + d.height + 6.0f);
        // Clockwise on the screen from -285 degrees at gauge 0 to -430 at gauge 1.
        const float want = -285.0f - 145.0f * gauge;
        const float turned = std::atan2(tip.y - hub.y, tip.x - hub.x) * 57.29578f;
        EXPECT_NEAR(std::remainder(turned - want, 360.0f), 0.0f, 0.5f) << "gauge " << gauge;
        if (gauge < lowest) lowest = gauge, tipYAtLowest = tip.y;
        if (gauge > highest) highest = gauge, tipYAtHighest = tip.y;
        if (frame == 40) {
            // Two thirds of the way from the pivot to the point, the needle shows
            // light over the dark dial.
            const glm::vec2 along = onScreen(pivot + (glm::vec2(r.x + r.width, pivot.y) - pivot) * 0.66f);
            const std::vector<uint8_t> shot = harness->renderPixels();
            ASSERT_FALSE(shot.empty());
            EXPECT_GT(luminance(pixel(shot, int(along.x), int(along.y))), 150.0f) << along.x << "," << along.y;
            EXPECT_LT(luminance(pixel(shot, 60, 400)), 120.0f) << "the dial behind it is dark";
        }
    }
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.9f);
    EXPECT_GT(tipYAtLowest, tipYAtHighest + 100.0f) << "down at a slow ball, up at a fast one";
}

}  // namespace
