// The input and GUI modules inside real engine frames.
#include <climits>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

using namespace mvz;

namespace {

// Draws one button and counts its clicks. INT_MIN in depthInCallback means that the callback
// leaves the depth alone, so a test can set it on the component or from within OnGUI.
struct ButtonDrawer : Component {
    Rect rect{0, 0, 100, 100};
    std::string text = "b";
    int depthInCallback = INT_MIN;
    int clicks = 0;
    void OnGUI() override {
        if (depthInCallback != INT_MIN) gui().setDepth(depthInCallback);
        if (gui().button(rect, text)) ++clicks;
    }
};

// Records the phases that each physics step sees. A step without touches adds nothing, so seen
// holds no trace of empty steps.
struct StepReader : Component {
    std::vector<TouchPhase> seen;
    void FixedUpdate() override {
        for (const auto& t : input().touchesForStep()) seen.push_back(t.phase);
    }
};

// The engine is shared by the whole program, so it is reset on both sides of a test to keep
// objects and input from leaking into others.
class GuiEngine : public ::testing::Test {
protected:
    void SetUp() override { engine().reset(); }
    void TearDown() override { engine().reset(); }
    static glm::vec2 up(glm::vec2 p) { return {p.x, 640.0f - p.y}; }
};

TEST_F(GuiEngine, FrontMostComponentTakesTheClick) {
    auto* back = engine().createObject("back")->addComponent<ButtonDrawer>();
    back->text = "back";
    // The two depths are set in different ways, one on the component and one during its callback,
    // and must be ordered together.
    back->setGuiDepth(3);
    auto* front = engine().createObject("front")->addComponent<ButtonDrawer>();
    front->text = "front";
    front->depthInCallback = -2;
    engine().runFrames(2);

    input().pushPointerDown(0, up({50, 50}));
    input().pushPointerUp(0, up({50, 50}));
    // The press and the release take a frame each; the third would show a second click.
    engine().runFrames(3);
    EXPECT_EQ(front->clicks, 1);
    EXPECT_EQ(back->clicks, 0);

    const DrawList& list = gui().drawList();
    ASSERT_NE(list.findText("back"), nullptr);
    EXPECT_EQ(list.findText("back")->depth, 3);
    EXPECT_EQ(list.findText("front")->depth, -2);
    EXPECT_EQ(list.commands.front().depth, 3);  // composited back to front
    EXPECT_EQ(list.findText("front")->owner, static_cast<const void*>(front));
}

TEST_F(GuiEngine, LatchedTouchesWaitWhileTimeIsFrozen) {
    auto* reader = engine().createObject("reader")->addComponent<StepReader>();
    engine().runFrame();
    time().setTimeScale(0.0f);
    input().pushPointerDown(0, {10, 10});
    input().pushPointerUp(0, {10, 10});
    // With the scale at 0 no physics step runs, but frames still use up the touch, so its two
    // edges have to be kept for later.
    engine().runFrames(5);
    EXPECT_TRUE(reader->seen.empty());
    EXPECT_EQ(input().touchCount(), 0);  // the frames went on

    time().setTimeScale(1.0f);
    engine().runFrames(10);
    ASSERT_GE(reader->seen.size(), 2u);
    EXPECT_EQ(reader->seen[0], TouchPhase::Began);
    EXPECT_EQ(reader->seen[1], TouchPhase::Ended);
    EXPECT_EQ(std::count(reader->seen.begin(), reader->seen.end(), TouchPhase::Began), 1);
    // Steps after the two edges see no touch, so nothing more is recorded.
    EXPECT_EQ(reader->seen.size(), 2u);
}

}  // namespace
