/*
 * Shows hints on a booted Tutorial and checks the texts and pictures that result. ShowHelpFor1
 * picks the hint, HintDrawer draws it in its GUI pass, and the harness looks up what was drawn, so
 * a frame has to run between choosing and checking.
 */
#include <gtest/gtest.h>

#include "match/Tutorial.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/support/GameHarness.h"

namespace {

struct HintDrawer : mvz::Component {
    Tutorial* t = nullptr;
    void OnGUI() override { t->TutorialGUI(); }
};

TEST(TutorialHints, NoneHidesAValuePastTheLastKeepsTheDrawerAndTheFoundInstanceIsCached) {
    mvz::GameHarness h;
    Tutorial* t = nullptr;
    h.boot([&] {
        mvz::GameObject* o = mvz::engine().createObject("Tutorial");
        t = o->addComponent<Tutorial>();
        o->addComponent<HintDrawer>()->t = t;
    });
    EXPECT_EQ(Tutorial::SharedInstance(), t) << "found by type";

    t->ShowHelpFor1(TUTORIAL::BALL_CURSOR);
    h.runFrames(1);
    EXPECT_TRUE(t->showTutorial);
    const mvz::DrawCommand* pointer = h.findTexture("TEX_TUTORIAL");
    ASSERT_NE(pointer, nullptr);
    EXPECT_FLOAT_EQ(pointer->rect.x, 460.0f);
    EXPECT_NE(h.findText("Hold and move this cursor to set pitch marker"), nullptr);

    // A value without a hint leaves the current one in place: the cursor text is still drawn and
    // showTutorial stays true.
    t->ShowHelpFor1(static_cast<TUTORIAL>(12));
    h.runFrames(1);
    EXPECT_TRUE(t->showTutorial);
    EXPECT_NE(h.findText("Hold and move this cursor to set pitch marker"), nullptr) << "the previous hint stays";

    t->ShowHelpFor1(TUTORIAL::TAP_TO_CONTINUE);
    h.runFrames(1);
    EXPECT_NE(h.findText("TAP TO CONTINUE"), nullptr);
    EXPECT_EQ(h.findTexture("TEX_TUTORIAL"), nullptr) << "no picture for this hint";

    // NONE is the case that clears: the flag goes off, the current hint becomes null and the last
    // text is gone from the next frame.
    t->ShowHelpFor1(TUTORIAL::NONE);
    h.runFrames(1);
    EXPECT_FALSE(t->showTutorial);
    EXPECT_EQ(t->_currentTutorial, nullptr);
    EXPECT_EQ(h.findText("TAP TO CONTINUE"), nullptr);
}

}  // namespace
