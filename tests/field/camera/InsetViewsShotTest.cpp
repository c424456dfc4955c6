// The two small views over the field, as the headless render draws them.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "field/CameraManager.h"
#include "match/InGamecontroller.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "shell/GameManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MatchBoot.h"

namespace {

using Pixels = std::vector<uint8_t>;
constexpr int kW = 960, kH = 640;

// A camera's viewport as it shows on the 960x640 picture: x from the left,
// y from the top, clipped to the screen.
struct Box {
    int x0, y0, x1, y1;
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};
Box shownBox(const mvz::Camera& c) {
    const mvz::Rect r = c.pixelRect();
    return {int(r.x + 0.5f), kH - int(r.y + r.height + 0.5f), int(r.x + r.width + 0.5f), kH - int(r.y + 0.5f)};
}

const uint8_t* at(const Pixels& p, int x, int y) { return &p[(size_t(y) * kW + size_t(x)) * 4]; }
bool differ(const Pixels& a, const Pixels& b, int x, int y) {
    const uint8_t *p = at(a, x, y), *q = at(b, x, y);
    return p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
}
bool grass(const uint8_t* p) { return p[1] > p[0] + 30 && p[1] > p[2] + 30; }
bool pitch(const uint8_t* p) { return p[0] > 140 && p[1] > 120 && p[2] < p[1] - 30 && p[0] > p[2] + 50; }

class InsetViewsTest : public ::testing::Test {
protected:
    mvz::GameHarness h;
    InGamecontroller* match = nullptr;

    void SetUp() override {
        GameManager* gm = matchboot::bootMainMenu(&h);
        ASSERT_NE(gm, nullptr);
        matchboot::markTutorialsSeen();
        // Swipe batting in the front view.
        mvz::prefs().setInt("controlCount", 0);
        mvz::prefs().setInt("cameraCount", 0);
        gm->controlCount = 0;
        gm->cameraCount = 0;
        matchboot::storeQuickMatch(*gm, {matchboot::Kind::BattingOnly, true, 2});
        match = matchboot::startMatch(&h);
        ASSERT_NE(match, nullptr);
        matchboot::confirmLineUps(*match, &h);
        ASSERT_EQ(match->currentState, INGAME_STATES::SHOW_PITCH);
        matchboot::bindChosenPlayers();
        h.runSeconds(1.0);
    }

    static CameraManager* director() { return CameraManager::SharedInstance(); }

    // Where the picture changes when `cam` is switched off for one render:
    // how many pixels inside its box, and outside it.
    struct Split {
        int inside = 0, outside = 0;
    };
    Split changesOf(mvz::Camera& cam, const Pixels& with) {
        cam.setEnabled(false);
        const Pixels without = h.renderPixels();
        cam.setEnabled(true);
        Split s;
        const Box b = shownBox(cam);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (differ(with, without, x, y)) ++(b.contains(x, y) ? s.inside : s.outside);
        return s;
    }

    // The colours of the ground seen inside a box.
    struct Colours {
        int grass = 0, pitch = 0, distinct = 0;
    };
    static Colours coloursIn(const Pixels& p, const Box& b) {
        Colours c;
        std::set<uint32_t> seen;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                const uint8_t* q = at(p, x, y);
                c.grass += grass(q);
                c.pitch += pitch(q);
                seen.insert(uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2]);
            }
        c.distinct = int(seen.size());
        return c;
    }
};

// The pitch view's field view sits at the bottom right, cut by the screen's
// edge, and shows the ground from above: grass and the pitch, not a blank.
TEST_F(InsetViewsTest, TheFieldViewShowsTheGroundInItsCorner) {
    mvz::Camera* field = director()->FieldViewCamera.get();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isActiveAndEnabled());
    const Pixels shot = h.renderPixels();
    ASSERT_EQ(shot.size(), size_t(kW) * kH * 4);
    h.saveBuildScreenshot("inset_field_view");
    const Box b = shownBox(*field);
    EXPECT_EQ(b.x1, kW) << "cut by the right edge";
    const Split changed = changesOf(*field, shot);
    EXPECT_EQ(changed.outside, 0) << "the field view draws only in its corner";
    EXPECT_GT(changed.inside, (b.x1 - b.x0) * (b.y1 - b.y0) / 2);
    const Colours c = coloursIn(shot, b);
    EXPECT_GT(c.grass, (b.x1 - b.x0) * (b.y1 - b.y0) / 5) << "grass in the field view";
    EXPECT_GT(c.pitch, 10) << "the pitch in the field view";
    EXPECT_GT(c.distinct, 3);
}

// Once the batsmen run, their view covers only its small rectangle and
// shows the pitch; the rest of the screen is the main view's.
TEST_F(InsetViewsTest, TheRunningViewCoversOnlyItsRectangle) {
    h.tap(870, 600);  // the play tap
    const int thrown = match->NoOfBallsThrown;
    for (int i = 0; i < 240 && match->NoOfBallsThrown == thrown; ++i) h.runFrames(1);
    ASSERT_EQ(match->NoOfBallsThrown, thrown + 1) << "bowled; state " << static_cast<int>(match->currentState);
    BallScript* ball = BallScript::SharedInstance();
    h.swipe({480, 220}, {480, 420}, 0.05);  // straight down the screen: a drive
    for (int i = 0; i < 120 && !ball->isHitToBat; ++i) h.runFrames(1);
    ASSERT_TRUE(ball->isHitToBat) << "shot " << static_cast<int>(BatsmanScript::SharedInstance()->currentState);
    mvz::Camera* running = director()->BatsManRunningCamera.get();
    ASSERT_NE(running, nullptr);
    bool ran = false;
    for (int i = 0; i < 120 && !ran; ++i) {
        ran = h.clickControl("BTN_TAKE_RUN_NORMAL");
        if (!ran) h.runFrames(1);
    }
    ASSERT_TRUE(ran) << "the run button came up";
    h.runFrames(10);
    ASSERT_TRUE(running->isActiveAndEnabled()) << "the run turns the running view on";
    const Pixels shot = h.renderPixels();
    h.saveBuildScreenshot("inset_running_view");
    const Box b = shownBox(*running);
    EXPECT_LT((b.x1 - b.x0) * (b.y1 - b.y0), kW * kH / 10) << "a small inset";
    const Split changed = changesOf(*running, shot);
    EXPECT_EQ(changed.outside, 0) << "the running view draws only in its rectangle";
    EXPECT_GT(changed.inside, (b.x1 - b.x0) * (b.y1 - b.y0) / 2);
    const Colours c = coloursIn(shot, b);
    EXPECT_GT(c.pitch, 50) << "the pitch seen from above";
    EXPECT_GT(c.grass, 50);
}

}  // namespace
