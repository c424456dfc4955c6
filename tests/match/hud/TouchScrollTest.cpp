// The touch-scrolled list: twenty boxes in a view of screen pixels, moved by
// the first finger's drag and held inside its content.
#include <gtest/gtest.h>

#include <string>

#include "match/TouchScroll.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/support/GameHarness.h"

TEST(TouchScroll, ADragScrollsTheBoxesWithinTheirContent) {
    mvz::GameHarness h;
    TouchScroll* list = nullptr;
    h.boot([&] { list = mvz::engine().createObject("TouchScroll")->addComponent<TouchScroll>(); });
    h.runFrames(1);
    // The view shows the first boxes; the rest wait below its edge.
    EXPECT_NE(h.findText("xxxx_0"), nullptr);
    EXPECT_EQ(h.findText("xxxx_19"), nullptr);
    // A finger moving up the screen by 60 pixels scrolls the list on by 60.
    h.drag({150, 170}, {150, 110}, 0.25);
    EXPECT_NEAR(list->scrollPosition.y, 60.0f, 0.5f);
    // Down again by more than it went: the view stops at the top of its content.
    h.drag({150, 100}, {150, 300}, 0.25);
    h.runFrames(1);
    EXPECT_FLOAT_EQ(list->scrollPosition.y, 0.0f);
    // Far up: it stops at the content's end, 560 - 150 below the top.
    h.drag({150, 600}, {150, 0}, 0.25);
    h.runFrames(1);
    EXPECT_FLOAT_EQ(list->scrollPosition.y, 410.0f);
    EXPECT_NE(h.findText("xxxx_19"), nullptr);
    EXPECT_EQ(h.findText("xxxx_0"), nullptr);
}
