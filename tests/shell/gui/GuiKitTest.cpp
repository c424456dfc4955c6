// The GUI kit: design-space scaling, its own tap test, back-key routing,
// labels and toggles, seen through the harness's draw list.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/Audio.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "shell/MySound.h"
#include "shell/ScaleRect.h"
#include "shell/gui.h"
#include "tests/shell/gui/GuiTestSupport.h"

namespace {

using shelltest::addDrawer;

// Each axis has its own factor against the 960 by 640 design space, so a wide screen stretches
// pictures. At 1920 by 1080 the factors are 2 and 1.6875: x 420 becomes 840, y 345 becomes
// 582.1875, height 68 becomes 114.75.
struct ScreenCase {
    int width, height;
    mvz::Rect expected;  // the design rectangle (420, 345, 152, 68) on that screen
};

TEST(GuiKitScale, DesignRectangleStretchesToTheScreen) {
    const ScreenCase cases[] = {
        {960, 640, {420, 345, 152, 68}},
        {1920, 1080, {840, 582.1875f, 304, 114.75f}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        mvz::GameHarness h;
        mvz::input().setScreenSize(c.width, c.height);
        addDrawer(h, [] {
            gui::setGUIScale();
            gui::DrawTexture(420, 345, 152, 68, IMAGE_TYPE::BTN_YES_NORMAL);
        });
        h.runFrames(1);
        // screenRect() is the place on the screen after the GUI scale, while the draw call itself
        // was given design units.
        const mvz::DrawCommand* cmd = h.findTexture("BTN_YES_NORMAL");
        ASSERT_NE(cmd, nullptr);
        const mvz::Rect drawn = cmd->screenRect();
        EXPECT_FLOAT_EQ(drawn.x, c.expected.x);
        EXPECT_FLOAT_EQ(drawn.y, c.expected.y);
        EXPECT_FLOAT_EQ(drawn.width, c.expected.width);
        EXPECT_FLOAT_EQ(drawn.height, c.expected.height);

        // Called after the frame, outside any GUI callback: the hit-test scaling reads the screen
        // size and needs no setGUIScale(). The call also leaves its answer in gui::scalerect,
        // which the next check reads.
        const mvz::Rect hit = gui::ScaleRect({420, 345, 152, 68});
        EXPECT_EQ(hit, c.expected);
        EXPECT_EQ(gui::scalerect, c.expected);
        EXPECT_EQ(ScaleRect::scaledRect(420, 345, 152, 68), c.expected);
        EXPECT_FLOAT_EQ(ScaleRect::scaleWidth(152), c.expected.width);
        EXPECT_FLOAT_EQ(ScaleRect::scaleHeight(68), c.expected.height);
    }
}

// setGUIScale() runs again after the rotation, yet the picture stays 1920 wide, so the drawing
// scale is taken once and kept. gui::ScaleRect works from the current size and answers 1080. After
// a rotation the two no longer agree, and a caller cannot use one to predict the other.
TEST(GuiKitScale, DrawingKeepsTheFirstScreenSizeWhileHitTestsFollowTheNewOne) {
    mvz::GameHarness h;
    mvz::input().setScreenSize(1920, 1080);
    addDrawer(h, [] {
        gui::setGUIScale();
        gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_BG_MENU);
    });
    h.runFrames(1);
    mvz::input().setScreenSize(1080, 1920);  // rotated
    h.runFrames(1);
    EXPECT_FLOAT_EQ(h.findTexture("TEX_BG_MENU")->screenRect().width, 1920);
    EXPECT_FLOAT_EQ(gui::ScaleRect({0, 0, 960, 640}).width, 1080);
}

// A touch-enabled image button at the rectangle of the confirmation's YES,
// drawn disabled so that only the kit's own touch route can fire it.
class TapTest : public ::testing::Test {
protected:
    // Every test gets a new harness, so no tap count or pending touch carries over from the test
    // before.
    mvz::GameHarness h;
    int fired = 0;
    void SetUp() override {
        // The lambda captures the fixture and adds to fired whenever the button answers true, so a
        // button answering in two passes would show as a count above one.
        addDrawer(h, [this] {
            gui::setGUIScale();
            mvz::gui().setEnabled(false);
            // The last argument turns on the kit's touch route. Without it this button could not
            // fire at all, because the engine's click is disabled.
            if (gui::Button(420, 345, 152, 68, IMAGE_TYPE::BTN_PLAY_NORMAL, IMAGE_TYPE::BTN_PLAY_ACTIVE, true))
                ++fired;
        });
        h.runFrames(1);
    }
};

TEST_F(TapTest, SingleTapReleaseInsideFiresOnce) {
    h.press(430, 350);
    EXPECT_EQ(fired, 0) << "a press alone does not fire";
    h.release(430, 350);
    EXPECT_EQ(fired, 1);
    h.runFrames(3);
    EXPECT_EQ(fired, 1) << "one release fires once";
}

// A tap reaches an enabled button by two routes, the engine's click and the kit's touch test, and
// must count once. Adding 10 keeps the sources apart: 20 would mean both routes fired, and 11 that
// the fixture's button, which starts at x 420, had fired too.
TEST_F(TapTest, EnabledButtonFiresOnceForClickAndTouchTogether) {
    addDrawer(h, [this] {
        gui::setGUIScale();
        if (gui::Button(100, 100, 100, 100, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE, true)) fired += 10;
    });
    h.tap(150, 150);
    EXPECT_EQ(fired, 10);
}

TEST_F(TapTest, ReleaseOutsideOrASecondTapDoesNotFire) {
    h.tap(100, 100);
    EXPECT_EQ(fired, 0);
    // The earlier tap at (100, 100) was far away, so this one still counts as a first tap and
    // fires.
    h.tap(430, 350);
    ASSERT_EQ(fired, 1);
    h.tap(430, 350);  // within the double-tap interval: tap count 2
    EXPECT_EQ(fired, 1);
}

// With devHost set the button fires on the press, where the other tests need the release. The
// release that follows must then add nothing. The point tested is left in gui::vect2.
TEST(GuiKitTouch, OnTheDevelopmentHostAMousePressIsTheTap) {
    mvz::GameHarness::Options options;
    options.devHost = true;
    mvz::GameHarness h(options);
    int fired = 0;
    addDrawer(h, [&] {
        gui::setGUIScale();
        mvz::gui().setEnabled(false);  // the kit's own route only
        if (gui::Button(420, 345, 152, 68, IMAGE_TYPE::BTN_PLAY_NORMAL, IMAGE_TYPE::BTN_PLAY_ACTIVE, true)) ++fired;
    });
    h.press(430, 350);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(gui::vect2.x, 430);
    EXPECT_FLOAT_EQ(gui::vect2.y, 350);
    h.release(430, 350);
    EXPECT_EQ(fired, 1);
}

// Touch positions count y from the bottom edge and GUI rectangles from the top, so 400 becomes
// 1080 - 400 = 680. On this screen the rectangle covers y from 582.1875 to 696.9375: 680 is
// inside, and an unflipped 400 would miss. x needs no flip, and 900 lies between 840 and 1144.
TEST(GuiKitTouch, ReleaseTestReadsTheFirstTouchFromTheBottomEdge) {
    mvz::GameHarness h;
    mvz::input().setScreenSize(1920, 1080);
    bool inside = false;
    // The new answer comes first in the expression, so Contains() runs on every pass and a hit,
    // once seen, is kept for the check after the frames.
    addDrawer(h, [&] { inside = gui::Contains(420, 345, 152, 68) || inside; });
    auto& in = mvz::input();
    in.pushPointerDown(0, {900, 400});
    h.runFrames(1);
    in.pushPointerUp(0, {900, 400});
    h.runFrames(1);
    EXPECT_TRUE(inside);
    EXPECT_FLOAT_EQ(gui::vect2.x, 900);
    EXPECT_FLOAT_EQ(gui::vect2.y, 680);
}

TEST(GuiKitTouch, ASecondFingerLiftedIsNotARelease) {
    mvz::GameHarness h;
    auto& in = mvz::input();
    in.setMultiTouchEnabled(true);
    bool released = false;
    // The rectangle covers the whole design space, so a false answer cannot come from the finger's
    // position.
    addDrawer(h, [&] { released = gui::Contains(0, 0, 960, 640) || released; });
    in.pushPointerDown(0, {100, 500});
    h.runFrames(1);
    in.pushPointerDown(1, {300, 500});
    h.runFrames(1);
    in.pushPointerUp(1, {300, 500});
    h.runFrames(1);
    // The lifted finger is still listed in the frame of its release. This makes sure the pass
    // really saw that release and passed it over because the first finger is still down.
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_FALSE(released);
}

TEST(GuiKitTouch, HitTestsIgnoreAnOpenGroup) {
    mvz::GameHarness h;
    bool inside = false;
    // If the group's origin were added, the rectangle would start at (300, 300) and the tap at
    // (20, 20) would miss it.
    addDrawer(h, [&] {
        gui::BeginGroup(300, 300, 400, 300);
        inside = gui::Contains(0, 0, 50, 50) || inside;
        gui::EndGroup();
    });
    h.tap(20, 20);
    EXPECT_TRUE(inside);
}

TEST(GuiKitTouch, ContactTestSeesAFingerThatIsStillDown) {
    mvz::GameHarness h;
    bool contact = false, release = false;
    // Both flags are overwritten on each pass, not accumulated, so the checks see the state of the
    // latest pass.
    addDrawer(h, [&] {
        contact = gui::Contains_POS({0, 0, 200, 200});
        release = gui::Contains(mvz::Rect{0, 0, 200, 200});
    });
    h.press(50, 50);
    EXPECT_TRUE(contact);
    EXPECT_FALSE(release);
    h.moveTo(60, 60);
    EXPECT_TRUE(contact);
    h.release(60, 60);
    EXPECT_TRUE(release);
}

// Neither button is touched. The first back button drawn answers true and clears the flag, so the
// second finds nothing to take. Draw order therefore decides who gets the press.
TEST(GuiKitBackKey, PendingPressIsTakenByTheFirstBackButtonOnly) {
    mvz::GameHarness h;
    bool first = false, second = false;
    addDrawer(h, [&] {
        gui::setGUIScale();
        first = gui::Button(10, 10, 80, 60, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE);
        second = gui::Button(850, 10, 80, 60, IMAGE_TYPE::BTN_BACK_RIGHT_NORMAL, IMAGE_TYPE::BTN_BACK_RIGHT_ACTIVE);
    });
    h.runFrames(1);
    gui::isBackKeyPressed = true;
    h.runFrames(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(gui::isBackKeyPressed);
    h.runFrames(1);
    EXPECT_FALSE(first) << "the press was spent";
}

TEST(GuiKitBackKey, WhileAPressIsPendingOnlyConfirmationClicksCount) {
    mvz::GameHarness h;
    bool yes = false, other = false, touchRoute = false;
    addDrawer(h, [&] {
        // Set again ahead of the buttons on each pass, so the press is still pending even if a
        // button cleared it on the pass before.
        gui::isBackKeyPressed = true;  // pending on every pass
        gui::setGUIScale();
        // The button call must stay left of the "or": the other way round, the button would no
        // longer be drawn once its flag was true.
        yes = gui::Button(420, 345, 152, 68, IMAGE_TYPE::BTN_YES_NORMAL, IMAGE_TYPE::BTN_YES_NORMAL) || yes;
        other = gui::Button(420, 500, 152, 68, IMAGE_TYPE::BTN_PLAY_NORMAL, IMAGE_TYPE::BTN_PLAY_ACTIVE) || other;
        touchRoute =
            gui::Button(100, 500, 152, 68, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE, true) || touchRoute;
        gui::Button(700, 500, 100, 50, "Skip");
    });
    h.runFrames(1);
    EXPECT_EQ(h.findControl("Skip"), nullptr) << "a text button is not even drawn";
    h.tap(480, 530);
    EXPECT_FALSE(other) << "an engine click is ignored while a back press is pending";
    h.tap(480, 370);
    EXPECT_TRUE(yes);
    h.tap(150, 530);
    EXPECT_TRUE(touchRoute) << "the touch route still works";
}

// The order of the labels matters. "plain" names no size and takes the 30 left by "big"; "red"
// passes its own size, colour and anchor, which replace what was set before.
TEST(GuiKitLabel, StyleSettingsCarryOverToTheNextLabel) {
    mvz::GameHarness h;
    addDrawer(h, [] {
        gui::Label(0, 0, 300, 50, "big", 30);
        gui::Label(0, 60, 300, 50, "plain");
        gui::Label(0, 120, 300, 50, "red", 12, glm::vec4(1, 0, 0, 1), mvz::TextAnchor::MiddleCenter);
    });
    h.runFrames(1);
    const mvz::DrawCommand* plain = h.findText("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->fontSize, 30);
    EXPECT_EQ(plain->alignment, mvz::TextAnchor::UpperLeft);
    const mvz::DrawCommand* red = h.findText("red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->fontSize, 12);
    EXPECT_EQ(red->alignment, mvz::TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(red->color.g, 0.0f);
}

TEST(GuiKitToggle, ReleaseInsideSoundsTheClickWhateverTheState) {
    mvz::GameHarness h;
    mvz::GameObject* speaker = nullptr;
    // The sound manager and the speaker exist before the drawer is added, because the toggle
    // dereferences speaker on its first pass.
    h.boot([&] {
        mvz::engine().createObject("Sound")->addComponent<MySound>();
        speaker = mvz::engine().createObject("Speaker");
    });
    bool state = false;
    addDrawer(h, [&] {
        gui::setGUIScale();
        // The caller ignores the answer, so the engine's state never flips.
        gui::ToggleButton(100, 100, 80, 80, IMAGE_TYPE::BTN_SOUND_OFF, IMAGE_TYPE::BTN_SOUND_ON, state,
                          &speaker->transform());
    });
    h.runFrames(1);
    // Drops whatever start-up logged, so the single Play counted below belongs to the tap.
    mvz::audio().clearLog();
    h.tap(120, 120);
    EXPECT_EQ(mvz::audio().countLogged(mvz::AudioEvent::Kind::Play, "SOUNDS/BUTTON_CLICK"), 1);
    // The state passed in is still false, so the first of the two pictures is drawn even after the
    // tap.
    ASSERT_NE(h.findTexture("BTN_SOUND_OFF"), nullptr);
}

}  // namespace
