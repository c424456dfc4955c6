/*
 * Checks which control a tap reaches and when a press followed by a release counts as a click. The
 * tests redraw the same controls frame after frame, because a button answers through the return
 * value of its own call and a click needs passes for the press and the release. Pointer events are
 * queued first and take effect in the next frame call, which snapshots input and then runs one GUI
 * pass. The fixture resets input and GUI around each test, since both are shared globals. Points
 * are given with y down, and the fixture flips them for input.
 */
#include "GuiFixture.h"

using namespace mvz;

namespace {

using GuiClick = GuiFixture;

// A tap is taken back through the matrix and then the group offset. (221, 221) halves to (110.5,
// 110.5), less 100 is (10.5, 10.5), just inside the button; (320, 240) gives x = 60, which is
// already past its last column.
TEST_F(GuiClick, ClickThroughGroupAndMatrix) {
    // Scale 2 after a group at (100, 100): the button (10, 10, 50, 20) covers
    // screen (220, 220)..(320, 260).
    struct Case {
        glm::vec2 tap;
        int clicks;
    };
    const Case cases[] = {
        {{221, 221}, 1},
        {{319, 259}, 1},
        {{215, 230}, 0},  // left of it on screen, inside its unscaled rect
        {{150, 140}, 0},
        {{320, 240}, 0},  // right edge is exclusive
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tap.x << "," << c.tap.y);
        // Both are cleared so that no press or control from one case reaches the next.
        gui().reset();
        input().reset();
        const int clicks = tapAndCount(c.tap, [] {
            gui().setMatrix(glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 2.0f, 1.0f)));
            gui().beginGroup({100, 100, 200, 200});
            const bool hit = gui().button({10, 10, 50, 20}, "OK");
            gui().endGroup();
            return hit;
        });
        EXPECT_EQ(clicks, c.clicks);
    }
    const ControlRecord* ok = gui().drawList().findControl("OK");
    ASSERT_NE(ok, nullptr);
    // rect holds the group offset but not the matrix, 100 + 10 = 110; screenRect() applies the
    // scale as well, giving 220.
    EXPECT_EQ(ok->rect, (Rect{110, 110, 50, 20}));
    EXPECT_EQ(ok->screenRect(), (Rect{220, 220, 100, 40}));
}

TEST_F(GuiClick, RotatedMatrixUsesTheInverseForHits) {
    // Rotate 90 degrees about (100, 100): the button (100, 100, 60, 20) now
    // covers x 80..100, y 100..160 on screen.
    auto body = [] {
        // glm multiplies on the right, so the last call acts first on a point: shift the pivot to
        // the origin, rotate, shift back. Another order would turn the button about a different
        // point.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(100, 100, 0));
        m = glm::rotate(m, glm::radians(90.0f), glm::vec3(0, 0, 1));
        m = glm::translate(m, glm::vec3(-100, -100, 0));
        gui().setMatrix(m);
        return gui().button({100, 100, 60, 20}, "R");
    };
    // Turned back, (90, 150) is (150, 110), on the button. (150, 110) lies in the unrotated rect
    // but turns back to (110, 50), above it.
    EXPECT_EQ(tapAndCount({90, 150}, body), 1);
    EXPECT_EQ(tapAndCount({150, 110}, body), 0);
}

// The button spans x 110 to 160, but the group ends at 130, so just the part up to there can be
// hit.
TEST_F(GuiClick, GroupClipStopsHitsOutsideIt) {
    auto body = [] {
        gui().beginGroup({100, 100, 30, 30});
        const bool hit = gui().button({10, 10, 50, 20}, "B");
        gui().endGroup();
        return hit;
    };
    EXPECT_EQ(tapAndCount({140, 115}, body), 0);  // on the button, outside the group
    EXPECT_EQ(tapAndCount({120, 115}, body), 1);
}

// Three buttons share one rect. The lower depth is in front, so "front" at -1 beats "back" at 5
// although "back" is called first; between two at the same depth the earlier call wins.
TEST_F(GuiClick, FrontMostDepthWinsThenCallOrder) {
    int backClicks = 0, frontClicks = 0, laterClicks = 0;
    const Rect r{100, 100, 100, 50};
    std::vector<Drawer> drawers = {
        {&ownerA, 5, [&] { backClicks += gui().button(r, "back") ? 1 : 0; }},
        {&ownerB, 0,
         [&] {
             gui().setDepth(-1);  // the depth last set counts
             frontClicks += gui().button(r, "front") ? 1 : 0;
             laterClicks += gui().button(r, "later") ? 1 : 0;
         }},
    };
    // This pass makes the controls known before the press arrives.
    frame(drawers);
    press({150, 120});
    frame(drawers);
    release({150, 120});
    frame(drawers);
    frame(drawers);
    EXPECT_EQ(backClicks, 0);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(laterClicks, 0);

    // Composited back to front: the depth-5 drawing comes first.
    const DrawList& list = gui().drawList();
    ASSERT_GE(list.commands.size(), 2u);
    EXPECT_EQ(list.commands.front().depth, 5);
    EXPECT_EQ(list.commands.back().depth, -1);
    EXPECT_EQ(list.findText("front")->depth, -1);
}

// Input spreads the two events over two frames, so the click needs more than one pass. The four
// passes also show that it is not reported again.
TEST_F(GuiClick, PressAndReleaseInOneFrameClickOnce) {
    int clicks = 0;
    auto body = [&] { clicks += gui().button({0, 0, 100, 100}, "x") ? 1 : 0; };
    frame(body);
    press({50, 50});
    release({50, 50});
    for (int i = 0; i < 4; ++i) frame(body);
    EXPECT_EQ(clicks, 1);
}

// Two drags that must not click: one leaves its control before the release, the other reaches a
// control with the finger already down. x = 150 falls in the gap between a, which ends at 100, and
// b, which starts at 200.
TEST_F(GuiClick, PressMustBeginAndEndOnTheControl) {
    int a = 0, b = 0;
    auto body = [&] {
        a += gui().button({0, 0, 100, 100}, "a") ? 1 : 0;
        b += gui().button({200, 0, 100, 100}, "b") ? 1 : 0;
    };
    frame(body);
    press({50, 50});  // on a, released on b
    frame(body);
    move({250, 50});
    frame(body);
    release({250, 50});
    frame(body);
    frame(body);
    press({150, 50});  // on nothing, released on a
    frame(body);
    release({50, 50});
    frame(body);
    frame(body);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

// Both buttons share a rect, and the disabled one is called first. It is still drawn, marked as
// disabled, but must not keep the press from the button after it.
TEST_F(GuiClick, DisabledControlsNeitherCaptureNorClick) {
    int behind = 0, disabled = 0;
    bool enableLater = false;
    const Rect r{0, 0, 100, 100};
    auto body = [&] {
        gui().setEnabled(enableLater);
        disabled += gui().button(r, "off") ? 1 : 0;
        gui().setEnabled(true);
        behind += gui().button(r, "behind") ? 1 : 0;
    };
    frame(body);
    const DrawCommand* off = gui().drawList().findText("off");
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(off->disabled);

    press({50, 50});
    frame(body);
    enableLater = true;  // enabled again by the release: still no click
    release({50, 50});
    frame(body);
    frame(body);
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(behind, 1);  // the press fell through to the enabled control
}

// A cancel also raises mouseButtonUp in the input module, so a click must not rest on that edge
// alone.
TEST_F(GuiClick, CancelledTouchDoesNotClick) {
    int clicks = 0;
    auto body = [&] { clicks += gui().button({0, 0, 100, 100}, "x") ? 1 : 0; };
    frame(body);
    press({50, 50});
    frame(body);
    input().pushPointerCancel(0);
    frame(body);
    frame(body);
    EXPECT_EQ(clicks, 0);
}

TEST_F(GuiClick, ControlDisabledBeforeTheReleaseDoesNotClick) {
    bool on = true;
    int clicks = 0;
    auto body = [&] {
        gui().setEnabled(on);
        clicks += gui().button({0, 0, 100, 100}, "x") ? 1 : 0;
    };
    frame(body);
    press({50, 50});
    frame(body);
    // Changed before the pass that sees the release: the press was captured while enabled, yet the
    // state at the release decides.
    on = false;
    release({50, 50});
    frame(body);
    EXPECT_EQ(clicks, 0);
}

// The control first appears in the same pass as the press, so no earlier pass could have known it.
// It still captures the press, since no other control holds it.
TEST_F(GuiClick, AControlNewThisPassTakesAPressNothingElseHeld) {
    bool shown = false;
    int clicks = 0;
    auto body = [&] {
        if (shown) clicks += gui().button({0, 0, 100, 100}, "new") ? 1 : 0;
    };
    frame(body);
    shown = true;
    press({50, 50});
    frame(body);
    release({50, 50});
    frame(body);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiClick, RepeatButtonIsTrueOnEveryPassWhileHeld) {
    int passes = 0;
    auto body = [&] { passes += gui().repeatButton({0, 0, 100, 100}, "hold", gui().skin().button) ? 1 : 0; };
    frame(body);
    press({50, 50});
    // The pass with the press counts too, so five held frames give five.
    for (int i = 0; i < 5; ++i) frame(body);
    move({300, 300});  // slid off: not pressed while outside
    frame(body);
    release({300, 300});
    frame(body);
    frame(body);
    EXPECT_EQ(passes, 5);
}

// A toggle returns the value to store and the caller passes it back on the next pass. The first
// tap at y = 20 must leave the second toggle, at y 100 to 140, unchanged.
TEST_F(GuiClick, TogglesFlipOnClick) {
    bool textValue = false, imageValue = true;
    auto body = [&] {
        textValue = gui().toggle({0, 0, 100, 40}, textValue, "Sound");
        imageValue = gui().imageToggle({0, 100, 100, 40}, imageValue, "TEX_SOUND_ON");
    };
    frame(body);
    press({50, 20});
    frame(body);
    release({50, 20});
    frame(body);
    EXPECT_TRUE(textValue);
    EXPECT_TRUE(imageValue);
    press({50, 120});
    frame(body);
    release({50, 120});
    frame(body);
    EXPECT_FALSE(imageValue);
    // The picture is drawn on the pass that turned the value off, too.
    EXPECT_NE(gui().drawList().findTexture("TEX_SOUND_ON"), nullptr);
}

// Control records are kept apart from draw commands, so an invisible button can be hit and found
// by its text.
TEST_F(GuiClick, NoneStyleDrawsNothingButClicks) {
    const int clicks = tapAndCount({10, 10}, [] { return gui().button({0, 0, 50, 50}, "hidden", GuiStyle::none()); });
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(gui().drawList().commands.empty());
    EXPECT_NE(gui().drawList().findControl("hidden"), nullptr);
}

TEST_F(GuiClick, ImageButtonShowsPressedBackgroundWhileHeld) {
    GuiStyle style = GuiStyle::empty("img");
    style.normalBackground = "BTN_PLAY_NORMAL";
    style.activeBackground = "BTN_PLAY_ACTIVE";
    // style is captured by reference, so the later change to it shows in the next pass. frame()
    // drops the returned click, which is why the last pass wraps body to keep it.
    auto body = [&] { return gui().button({0, 0, 100, 100}, "", style); };
    frame(body);
    EXPECT_NE(gui().drawList().findTexture("BTN_PLAY_NORMAL"), nullptr);
    press({50, 50});
    frame(body);
    EXPECT_EQ(gui().drawList().findTexture("BTN_PLAY_NORMAL"), nullptr);
    EXPECT_NE(gui().drawList().findTexture("BTN_PLAY_ACTIVE"), nullptr);

    style.activeBackground.clear();  // absent pressed picture: nothing drawn, still works
    frame(body);
    EXPECT_TRUE(gui().drawList().commands.empty());
    release({50, 50});
    bool clicked = false;
    frame([&] { clicked = body(); });
    EXPECT_TRUE(clicked);
}

TEST_F(GuiClick, RawTouchIsNotConsumedByTheGui) {
    int seen = 0;
    std::vector<Drawer> drawers = {
        {&ownerA, 0, [&] { gui().button({0, 0, 960, 640}, "all"); }},
        {&ownerB, 0,
         [&] {
             // firstTouch() is null in the first frame, before the press. Afterwards the
             // full-screen button has handled the same touch, yet the second drawer must still see
             // its Ended phase, in one frame.
             const Touch* t = input().firstTouch();
             if (t && t->phase == TouchPhase::Ended) ++seen;
         }},
    };
    frame(drawers);
    press({10, 10});
    frame(drawers);
    release({10, 10});
    frame(drawers);
    EXPECT_EQ(seen, 1);
}

}  // namespace
