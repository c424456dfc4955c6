#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "shell/GameManager.h"
#include "shell/SwipeControl1.h"
#include "shell/SwipeControl2.h"
#include "shell/SwipeControl3.h"
#include "tests/support/GameHarness.h"

namespace {

// Input y for the platform: up from the bottom of the 640-pixel screen.
glm::vec2 platformPoint(float x, float y) { return {x, 640.0f - y}; }

template <class T>
T* addControl(const char* name) {
    return mvz::engine().createObject(name)->addComponent<T>();
}

// Five pages over the whole 960x640 screen, one page per 256 pixels (a power
// of two, so dragged positions are exact), auto set-up off.
void configure(SwipeControlBase& c) {
    c.skipAutoSetup = true;
    c.partWidth = 256;
    c.maxValue = 4;
    c.SetMouseRect({0, 0, 960, 640});
    c.Setup();
}

class Carousel : public ::testing::Test {
protected:
    void SetUp() override {
        h.boot([&] { c = addControl<SwipeControl1>("Carousel"); });
        configure(*c);
        h.runFrames(1);
    }

    // Glides to a page, then pins the position exactly on it (the spring
    // only approaches it).
    void settleOn(int page) {
        c->currentValue = page;
        h.runSeconds(3);
        ASSERT_NEAR(c->smoothValue, static_cast<float>(page), 1e-3);
        c->smoothValue = static_cast<float>(page);
        c->xVelocity = 0;
    }

    // Holds still for five frames (so the history equals the position), then
    // releases `dx` pixels further left in one frame: P = s + dx / 128.
    void holdThenFlick(float dx) {
        h.press(500, 300);
        for (int i = 0; i < 5; ++i) h.moveTo(500, 300);
        h.release(500 - dx, 300);
    }

    mvz::GameHarness h;
    SwipeControl1* c = nullptr;
};

TEST_F(Carousel, DragFollowsTheFingerAndStopsJustPastEitherEnd) {
    h.press(600, 300);
    h.moveTo(472, 300);  // 128 px left: half a page toward higher pages
    EXPECT_FLOAT_EQ(c->smoothValue, 0.5f);
    EXPECT_TRUE(c->touched);
    EXPECT_EQ(c->currentValue, 0);
    h.moveTo(900, 300);  // far right: before the first page
    EXPECT_FLOAT_EQ(c->smoothValue, -0.12f);
    h.release(900, 300);
    EXPECT_EQ(c->currentValue, 0);
    settleOn(4);
    h.press(300, 300);
    h.moveTo(100, 300);  // past the last page
    EXPECT_FLOAT_EQ(c->smoothValue, 4.12f);
    h.release(100, 300);
    EXPECT_EQ(c->currentValue, 4);
}

TEST_F(Carousel, ReleaseDecisionFollowsTheProjectedPosition) {
    struct Case {
        float dx;
        float projected;
        int page;
    };
    // From page 2: small projections glide back; halves round to even pages.
    const Case cases[] = {{16, 2.125f, 2}, {180, 3.40625f, 3}, {64, 2.5f, 2}, {192, 3.5f, 4}, {-320, -0.5f, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.projected);
        settleOn(2);
        holdThenFlick(k.dx);
        EXPECT_EQ(c->currentValue, k.page);
        if (k.projected == 2.125f) {  // kept: the velocity stays
            EXPECT_FLOAT_EQ(c->xVelocity, 0.0f);
        }
    }
}

TEST_F(Carousel, FlickBeyondTheLastPageSelectsIt) {
    settleOn(3);
    h.press(800, 300);
    h.moveTo(600, 300);
    h.release(300, 300);
    EXPECT_EQ(c->currentValue, 4);
}

TEST_F(Carousel, FlickGlidesToThePageWithoutOvershoot) {
    h.press(500, 300);
    h.moveTo(436, 300);  // s 0.25
    h.moveTo(372, 300);  // s 0.5
    h.release(308, 300); // s 0.75; mean 0.15; P 1.35
    EXPECT_EQ(c->currentValue, 1);
    EXPECT_FLOAT_EQ(c->xVelocity, 0.6f);
    float last = c->smoothValue;
    for (int i = 0; i < 120; ++i) {
        h.runFrames(1);
        EXPECT_GE(c->smoothValue, last);
        EXPECT_LE(c->smoothValue, 1.0f);
        last = c->smoothValue;
    }
    EXPECT_NEAR(c->smoothValue, 1.0f, 1e-4);
}

// The first touch is also the primary pointer: a tap must page once, not
// forward and straight back.
TEST_F(Carousel, EdgeTapPagesExactlyOnceWithTheTouchMirroredAsPointer) {
    settleOn(1);
    h.tap(800, 300);
    EXPECT_EQ(c->currentValue, 2);
    h.tap(100, 300);
    h.tap(100, 300);
    EXPECT_EQ(c->currentValue, 0);
    h.tap(100, 300);  // already the first page
    EXPECT_EQ(c->currentValue, 0);
    settleOn(4);
    h.tap(800, 300);  // already the last page
    EXPECT_EQ(c->currentValue, 4);
}

TEST(SwipeControlDevHost, EdgeTapWithTheMouseOnlyPagesOnce) {
    mvz::GameHarness::Options o;
    o.devHost = true;  // no touch list, the mouse is the pointer
    mvz::GameHarness h(o);
    SwipeControl1* c = nullptr;
    h.boot([&] { c = addControl<SwipeControl1>("C"); });
    configure(*c);
    h.tap(800, 300);
    EXPECT_EQ(c->currentValue, 1);
}

TEST_F(Carousel, TapsNeverPageWhenEdgeSwitchingIsOff) {
    c->clickEdgeToSwitch = false;
    settleOn(2);
    h.tap(800, 300);
    h.tap(100, 300);
    EXPECT_EQ(c->currentValue, 2);
}

TEST_F(Carousel, PressBeginningOutsideTheAreaIsIgnoredUntilReleased) {
    c->SetMouseRect({0, 0, 960, 320});
    c->CalculateEdgeRectsFromMouseRect();
    h.press(600, 500);
    h.moveTo(600, 100);
    h.moveTo(100, 100);
    EXPECT_FALSE(c->touched);
    EXPECT_FLOAT_EQ(c->smoothValue, 0.0f);
    h.release(100, 100);
    EXPECT_EQ(c->currentValue, 0);
}

TEST(SwipeControlEasing, SpringStepMatchesTheFormulaAndSnapsAtTheTarget) {
    mvz::GameHarness h;
    SwipeControl1* c = nullptr;
    h.boot([&] { c = addControl<SwipeControl1>("C"); });
    c->currentValue = 1;
    c->smoothValue = 0;
    c->xVelocity = 0;
    c->EaseStep(0.1f);
    const float w = 2.0f / 0.3f, x = w * 0.1f;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float t = (0.0f + w * -1.0f) * 0.1f;
    EXPECT_NEAR(c->smoothValue, 1.0f + (-1.0f + t) * k, 1e-6);
    EXPECT_NEAR(c->xVelocity, (0.0f - w * t) * k, 1e-5);
    // The distance the spring sees is capped at maxSpeed x 0.3 pages.
    c->maxSpeed = 1;
    c->currentValue = 10;
    c->smoothValue = 0;
    c->xVelocity = 0;
    c->EaseStep(0.01f);
    EXPECT_LT(c->smoothValue, 0.1f);
    c->EaseStep(100.0f);
    EXPECT_NEAR(c->smoothValue, 0.3f, 0.01f);
    // A step that would carry past the page stops on it, at rest.
    c->maxSpeed = 20;
    c->smoothValue = 9.9f;
    c->xVelocity = 5;
    c->EaseStep(0.1f);
    EXPECT_FLOAT_EQ(c->smoothValue, 10.0f);
    EXPECT_FLOAT_EQ(c->xVelocity, 0.0f);
}

TEST_F(Carousel, GlidesOnRealTimeWhileTheTimeScaleIsZero) {
    mvz::time().setTimeScale(0.0f);
    c->currentValue = 3;
    h.runFrames(10);
    EXPECT_GT(c->smoothValue, 0.5f);
    EXPECT_LT(c->smoothValue, 3.0f);
    h.runSeconds(3);
    EXPECT_NEAR(c->smoothValue, 3.0f, 1e-3);
}

TEST(SwipeControlSetup, DelayedSetupWaitsForGameTimeAndGlidesFromTheOldPage) {
    mvz::GameHarness h;
    SwipeControl1* c = nullptr;
    h.boot([&] { c = addControl<SwipeControl1>("C"); });
    c->partWidth = 100;
    c->maxValue = 5;
    c->currentValue = 4;
    c->smoothValue = 4;
    mvz::time().setTimeScale(0.0f);
    h.runSeconds(1);
    EXPECT_EQ(c->currentValue, 4);  // the 0.2 s wait does not elapse at scale 0
    mvz::time().setTimeScale(1.0f);
    h.runSeconds(0.25);
    EXPECT_EQ(c->currentValue, 0);  // startValue
    EXPECT_GT(c->smoothValue, 3.0f);
    EXPECT_FLOAT_EQ(c->partFactor, 0.01f);
}

TEST(SwipeControlSetup, WarnsWhenEdgeTapsCannotWork) {
    mvz::GameHarness h;
    h.boot([&] {
        auto* c = mvz::engine().createObject("C")->addComponent<SwipeControl1>();
        c->allowInput = false;
    });
    h.runFrames(1);
    EXPECT_TRUE(mvz::logger().hasCaptured(
        "You have enabled clickEdgeToSwitch, but it will not work because allowInput is disabled!"));
}

TEST_F(Carousel, ZeroPagingWidthGivesNoNaN) {
    c->partWidth = 0;
    c->Setup();
    h.press(600, 300);
    h.moveTo(300, 300);
    h.release(100, 300);
    h.runFrames(30);
    EXPECT_TRUE(std::isfinite(c->smoothValue));
    EXPECT_TRUE(std::isfinite(c->xVelocity));
    EXPECT_EQ(c->currentValue, 0);
}

TEST_F(Carousel, SecondFingerPagesByFlickButFingerIdsFromFiveAreIgnored) {
    mvz::Input& in = mvz::input();
    in.setMultiTouchEnabled(true);
    // Finger 0 holds the pointer, outside the area.
    c->SetMouseRect({0, 0, 960, 600});
    in.pushPointerDown(0, platformPoint(10, 630));
    h.runFrames(1);
    // A high finger id is ignored and written nowhere.
    in.pushPointerDown(7, platformPoint(600, 300));
    h.runFrames(1);
    in.pushPointerMove(7, platformPoint(100, 300));
    h.runFrames(1);
    EXPECT_FALSE(c->touched);
    in.pushPointerUp(7, platformPoint(100, 300));
    h.runFrames(1);
    for (int slot : c->fingerStartArea) EXPECT_EQ(slot, 0);
    EXPECT_EQ(c->currentValue, 0);
    // Finger 3 is not the pointer, so the touch pass runs it.
    in.pushPointerDown(3, platformPoint(600, 300));
    h.runFrames(1);
    EXPECT_EQ(c->fingerStartArea[3], 1);
    in.pushPointerMove(3, platformPoint(400, 300));
    h.runFrames(1);
    in.pushPointerUp(3, platformPoint(200, 300));
    h.runFrames(1);
    EXPECT_EQ(c->fingerStartArea[3], 0);
    EXPECT_EQ(c->currentValue, 3);  // s 1.5625, mean 0.15625, P 2.97
    in.pushPointerUp(0, platformPoint(10, 630));
    h.runFrames(1);
}

TEST_F(Carousel, ControlDisabledHoldsThePositionBetweenPages) {
    h.press(600, 300);
    h.moveTo(472, 300);
    c->controlEnabled = false;
    h.release(472, 300);
    h.runSeconds(1);
    EXPECT_FLOAT_EQ(c->smoothValue, 0.5f);
}

TEST_F(Carousel, DebugOverlayShowsTheInputAndTheArea) {
    h.runFrames(1);
    EXPECT_TRUE(h.drawList().commands.empty());  // nothing without debug
    c->debug = true;
    h.press(100, 200);
    h.runFrames(1);
    const auto* label = h.findText("pos : (100.0, 200.0, 0.0)\ntPos: (100.0, 200.0)");
    ASSERT_NE(label, nullptr) << ::testing::PrintToString(h.texts());
    EXPECT_EQ(label->rect, mvz::Rect(115, 140, 200, 100));
    bool area = false;
    for (const auto& cmd : h.drawList().commands) area = area || cmd.rect == c->mouseRect;
    EXPECT_TRUE(area);
    h.release(100, 200);
}

// The store's popups freeze the carousels; the purchase-confirmation flag also
// drops a press under way, so the tap that answers the popup moves nothing.
TEST(SwipeControlFreeze, PopupFlagsFreezeInputAndEasingThenLandAtOnce) {
    mvz::GameHarness h;
    GameManager* gm = nullptr;
    SwipeControl1* one = nullptr;
    SwipeControl3* three = nullptr;
    h.boot([&] {
        gm = addControl<GameManager>("GameManager");
        one = addControl<SwipeControl1>("A");
        three = addControl<SwipeControl3>("B");
    });
    configure(*one);
    configure(*three);
    h.runFrames(1);

    using Flag = bool GameManager::*;
    const Flag flags[] = {&GameManager::store_popup, &GameManager::store_popup_success,
                          &GameManager::store_popup_Not_Succesfull, &GameManager::store_popup_insufficient_coins,
                          &GameManager::isTouchedorNot};
    for (Flag flag : flags) {
        gm->*flag = true;
        one->currentValue = 3;
        h.press(600, 300);
        h.moveTo(300, 300);
        h.release(300, 300);
        h.runSeconds(1);
        EXPECT_NEAR(one->smoothValue, 0.0f, 1e-3);
        EXPECT_EQ(one->currentValue, 3);
        EXPECT_EQ(one->mouseStartArea, 0);
        gm->*flag = false;
        h.runFrames(1);  // the first step covers the whole second of freeze
        EXPECT_GT(one->smoothValue, 2.7f);
        one->currentValue = 0;
        h.runSeconds(3);
    }

    // A press already under way is dropped by the confirmation flag.
    h.press(600, 300);
    EXPECT_EQ(one->mouseStartArea, 1);
    gm->isTouchedorNot = true;
    h.runFrames(1);
    gm->isTouchedorNot = false;
    h.moveTo(100, 300);
    h.release(100, 300);
    EXPECT_EQ(one->currentValue, 0);

    // Only the sub-challenge control freezes on the win-condition notice.
    gm->isTrophyWin_Condition = true;
    one->currentValue = 2;
    three->currentValue = 2;
    h.runSeconds(2);
    EXPECT_NEAR(one->smoothValue, 2.0f, 1e-3);
    EXPECT_FLOAT_EQ(three->smoothValue, 0.0f);
}

TEST(SwipeControlActivation, HidingAndShowingFollowEachClassesRule) {
    mvz::GameHarness h;
    SwipeControl1* one = nullptr;
    SwipeControl2* two = nullptr;
    SwipeControl3* three = nullptr;
    h.boot([&] {
        one = addControl<SwipeControl1>("A");
        two = addControl<SwipeControl2>("B");
        three = addControl<SwipeControl3>("C");
    });
    EXPECT_EQ(SwipeControl2::SharedInstance(), two);
    for (SwipeControlBase* c : {static_cast<SwipeControlBase*>(one), static_cast<SwipeControlBase*>(two),
                                static_cast<SwipeControlBase*>(three)}) {
        c->startValue = 1;
        c->currentValue = 3;
        c->smoothValue = 3;
        c->gameObject().setActive(false);
    }
    EXPECT_EQ(one->currentValue, 3);
    EXPECT_FALSE(two->controlEnabled);
    EXPECT_FALSE(three->controlEnabled);
    EXPECT_EQ(two->currentValue, 0);
    EXPECT_EQ(three->smoothValue, 0.0f);
    EXPECT_EQ(SwipeControl2::SharedInstance(), nullptr);

    one->gameObject().setActive(true);
    EXPECT_EQ(one->currentValue, 1);  // Setup: startValue, gliding from 3
    EXPECT_FLOAT_EQ(one->smoothValue, 3.0f);
    two->startValue = 2;
    two->gameObject().setActive(true);
    EXPECT_TRUE(two->controlEnabled);
    EXPECT_EQ(two->currentValue, 0);
    three->gameObject().setActive(true);
    EXPECT_TRUE(three->controlEnabled);
    EXPECT_EQ(SwipeControl3::SharedInstance(), three);

    two->currentValue = 3;
    two->ResetValues();
    EXPECT_EQ(two->currentValue, 0);
    EXPECT_EQ(two->smoothValue, 0.0f);
}

}  // namespace
