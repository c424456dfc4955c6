/*
 * Checks how queued pointer, key and text events become the state that a frame or a physics step
 * reads. Tests push events and then call frame(), which moves the time on by 1/60 s and takes a
 * snapshot; nothing pushed shows before that. A release queued with its press waits for the next
 * snapshot, so a quick tap is seen as both a press and a release. Physics steps read touches
 * through their own latch, which keeps edges until a step has begun for them. Input is one shared
 * object, reset before and after the fixture's tests.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

using namespace mvz;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { input().reset(); }
    void TearDown() override { input().reset(); }

    // A reference to the shared input, not a copy, so the reset in SetUp() applies to it.
    Input& in = input();
    double now = 0.0;
    // One frame at 60 frames per second.
    void frame() {
        now += 1.0 / 60.0;
        in.snapshot(now);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    std::vector<TouchPhase> phases() const {
        std::vector<TouchPhase> out;
        for (const auto& t : in.touches()) out.push_back(t.phase);
        return out;
    }
};

// Had both events gone into one snapshot, a reader would never see the button held. The mouse
// state follows the same split: down and held in the first frame, up in the second, nothing in the
// third.
TEST_F(InputTest, PressAndReleaseInOneFrameAreReportedOverTwoFrames) {
    in.pushPointerDown(0, {100, 200});
    in.pushPointerUp(0, {100, 200});
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(in.mouseButtonDown(0));
    EXPECT_TRUE(in.mouseButton(0));
    EXPECT_FALSE(in.mouseButtonUp(0));
    EXPECT_EQ(in.mousePosition(), glm::vec2(100, 200));

    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(in.mouseButtonDown(0));
    EXPECT_FALSE(in.mouseButton(0));
    EXPECT_TRUE(in.mouseButtonUp(0));

    frame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.mouseButtonUp(0));
    // The release that was held back has left the queue as well.
    EXPECT_EQ(in.pendingEvents(), 0u);
}

TEST_F(InputTest, PhasesDeltasAndMergedMoves) {
    in.pushPointerDown(3, {10, 10});
    frame();
    EXPECT_EQ(in.touches()[0].fingerId, 3);
    EXPECT_EQ(in.touches()[0].deltaTime, 0.0f);

    in.pushPointerMove(3, {15, 12});
    // The two moves merge into one touch. Its delta runs from the last frame's position, (20, 30)
    // - (10, 10), not from the move in between.
    in.pushPointerMove(3, {20, 30});
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    const Touch& t = in.touches()[0];
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, glm::vec2(20, 30));
    EXPECT_EQ(t.deltaPosition, glm::vec2(10, 20));
    EXPECT_NEAR(t.deltaTime, 1.0 / 60.0, 1e-6);

    frame();
    // Without a new event the finger stays in the list as Stationary and its delta goes back to
    // zero.
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Stationary});
    EXPECT_EQ(in.touches()[0].deltaPosition, glm::vec2(0, 0));

    in.pushPointerCancel(3);
    frame();
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Cancelled});
    // For the mouse a cancel looks like a release, so code that must tell them apart has to read
    // the touch phase.
    EXPECT_TRUE(in.mouseButtonUp(0));
}

// A second press counts as a further tap when it comes within 0.3 s of the release and near the
// first place. 18 frames are 0.3 s and still count, 19 are about 0.317 s and do not; 19 px is near
// enough and 21 px is not.
TEST_F(InputTest, TapCountWindow) {
    struct Case {
        int gapFrames;  // frames between the first release and the second press
        glm::vec2 second;
        int expected;
    };
    const Case cases[] = {
        {6, {100, 100}, 2},    // 0.1 s, same place
        {18, {119, 100}, 2},   // 0.3 s, 19 px
        {19, {100, 100}, 1},   // just over 0.3 s
        {6, {100, 121}, 1},    // 21 px away
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gapFrames);
        // Without the reset the last tap of one case could count towards the first tap of the
        // next.
        in.reset();
        now = 0.0;
        in.pushPointerDown(0, {100, 100});
        frame();
        in.pushPointerUp(0, {100, 100});
        frame();
        EXPECT_EQ(in.touches()[0].tapCount, 1);
        // The frame with the second press is the last of the gap, so one fewer passes here: for 6,
        // five idle frames and then the press.
        frames(c.gapFrames - 1);
        in.pushPointerDown(0, c.second);
        frame();
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.touches()[0].tapCount, c.expected);
        in.pushPointerUp(0, c.second);
        frame();
        EXPECT_EQ(in.touches()[0].tapCount, c.expected);  // the release keeps it
    }
}

TEST_F(InputTest, ThirdQuickTapCountsThree) {
    for (int i = 0; i < 3; ++i) {
        in.pushPointerDown(0, {50, 50});
        in.pushPointerUp(0, {50, 50});
        // Two frames use up one tap. After the third, the touch is still listed as Ended, so its
        // count can be read below.
        frames(2);
    }
    EXPECT_EQ(in.touches()[0].tapCount, 3);
}

// Multi-touch is off after a reset. A finger that came down while another was held is dropped for
// its whole life: its later move and release produce neither a touch nor a mouse edge.
TEST_F(InputTest, MultiTouchOffReportsOnlyTheFirstFinger) {
    in.pushPointerDown(0, {10, 10});
    in.pushPointerDown(1, {500, 300});
    frame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].fingerId, 0);

    // The second finger stays ignored after the first lifts.
    in.pushPointerUp(0, {10, 10});
    frame();
    in.pushPointerMove(1, {510, 300});
    frame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.mouseButton(0));
    in.pushPointerUp(1, {510, 300});
    frame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.mouseButtonUp(0));
}

// Both fingers are listed, but the mouse stays with the first: the second one's move and release
// change neither its position nor its button.
TEST_F(InputTest, MultiTouchOnReportsBothAndThePointerFollowsTheFirst) {
    in.setMultiTouchEnabled(true);
    in.pushPointerDown(0, {10, 10});
    in.pushPointerDown(1, {500, 300});
    frame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touches()[1].fingerId, 1);
    in.pushPointerMove(1, {520, 300});
    frame();
    EXPECT_EQ(in.mousePosition(), glm::vec2(10, 10));
    in.pushPointerUp(1, {520, 300});
    frame();
    EXPECT_FALSE(in.mouseButtonUp(0));
    EXPECT_TRUE(in.mouseButton(0));
}

TEST_F(InputTest, KeysEdgesAndAxis) {
    // Events are taken in order up to the release of a key pressed in the same frame. That release
    // and the Right key behind it wait for the next frame, which keeps the order of input.
    in.pushKeyDown(Key::Escape);
    in.pushKeyUp(Key::Escape);
    in.pushKeyDown(Key::Right);
    frame();
    EXPECT_TRUE(in.keyDown(Key::Escape));
    EXPECT_FALSE(in.keyUp(Key::Escape));
    // The release waits a frame, and so does everything queued after it.
    EXPECT_FALSE(in.key(Key::Right));
    frame();
    EXPECT_FALSE(in.keyDown(Key::Escape));
    EXPECT_TRUE(in.keyUp(Key::Escape));
    EXPECT_TRUE(in.keyDown(Key::Right));
    EXPECT_EQ(in.axis("Horizontal"), 1.0f);
    in.pushKeyDown(Key::Left);
    frame();
    // Opposite keys cancel out, 1 - 1 = 0. Letting go of Right leaves Left alone at -1.
    EXPECT_EQ(in.axis("Horizontal"), 0.0f);
    in.pushKeyUp(Key::Right);
    frame();
    EXPECT_EQ(in.axis("Horizontal"), -1.0f);

    in.pushKeyDown(Key::Return);
    frame();
    EXPECT_FALSE(in.keyUp(Key::Return));
    in.pushKeyUp(Key::Return);
    frame();
    // The release edge lasts for one frame, like the press edge.
    EXPECT_TRUE(in.keyUp(Key::Return));
    frame();
    EXPECT_FALSE(in.keyUp(Key::Return));
}

// The backspace is passed on as a "\b" at its place among the characters and removes nothing here;
// the reader of the string has to apply it. The string is empty again in the next frame.
TEST_F(InputTest, TextInputWithBackspace) {
    in.pushText("h\xC3\xA9");
    in.pushBackspace();
    in.pushText("y");
    frame();
    EXPECT_EQ(in.inputString(), "h\xC3\xA9\by");
    frame();
    EXPECT_EQ(in.inputString(), "");
}

// On a dev host the pointer drives the mouse state alone. Touch readers get an empty list or a
// null first touch, in frames and in steps.
TEST_F(InputTest, DevHostHasNoTouchesButAPointer) {
    in.setDevHost(true);
    in.pushPointerDown(0, {30, 40});
    frame();
    EXPECT_TRUE(in.isDevHost());
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.firstTouch(), nullptr);
    EXPECT_TRUE(in.touchesForStep().empty());
    EXPECT_TRUE(in.mouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), glm::vec2(30, 40));
}

TEST_F(InputTest, HoverMovesThePointerOnlyWhileNoFingerIsDown) {
    // A hover has a position but no finger, so it moves the mouse without creating a touch.
    in.pushHover({5, 6});
    frame();
    EXPECT_EQ(in.mousePosition(), glm::vec2(5, 6));
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputTest, ScreenSizeDefaultsAndIsSettable) {
    EXPECT_EQ(in.screenWidth(), 960);
    EXPECT_EQ(in.screenHeight(), 640);
    in.setScreenSize(1920, 1080);
    EXPECT_EQ(in.screenWidth(), 1920);
    // Sizes below 1 are raised to 1, so a division by the screen size cannot meet zero.
    in.setScreenSize(0, -5);
    EXPECT_EQ(in.screenHeight(), 1);
}

// --- latching for physics steps ------------------------------------------------

// Begins a physics step and answers the phases it sees.
std::vector<TouchPhase> step(Input& in) {
    // Starting the step moves the latch on by one edge per finger; reading the touches afterwards
    // does not.
    in.beginPhysicsStep();
    std::vector<TouchPhase> out;
    for (const auto& t : in.touchesForStep()) out.push_back(t.phase);
    return out;
}

TEST_F(InputTest, AnEdgeOfAFrameWithoutAStepWaitsForTheNextStep) {
    using P = std::vector<TouchPhase>;
    in.pushPointerDown(0, {1, 1});
    frame();  // no step this frame
    in.pushPointerUp(0, {1, 1});
    frame();  // no step either: both edges wait
    frame();
    // For frames the tap is over by now, while both of its edges still wait in the latch.
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(step(in), P{TouchPhase::Began});
    EXPECT_EQ(in.touchesForStep().size(), 1u);  // stable within the step
    // One edge per step: had the step taken both, the press would have been lost behind the
    // release.
    EXPECT_EQ(step(in), P{TouchPhase::Ended});
    EXPECT_EQ(step(in), P{});
}

// Began is spent by the first step. Later steps of the same frame see the finger as Stationary, so
// code that acts on a press does so once.
TEST_F(InputTest, SeveralStepsInOneFrameSeeAnEdgeOnce) {
    using P = std::vector<TouchPhase>;
    in.pushPointerDown(0, {1, 1});
    frame();
    EXPECT_EQ(step(in), P{TouchPhase::Began});
    EXPECT_EQ(step(in), P{TouchPhase::Stationary});  // still down
    EXPECT_EQ(step(in), P{TouchPhase::Stationary});

    in.pushPointerUp(0, {1, 1});
    frame();
    in.beginPhysicsStep();  // a step that never asks still spends the edge
    frame();
    EXPECT_EQ(step(in), P{});
}

// Moved is not an edge but the finger's state in this frame, so both steps read it, with the same
// position.
TEST_F(InputTest, LiveTouchesAppearInEveryStep) {
    using P = std::vector<TouchPhase>;
    in.pushPointerDown(0, {1, 1});
    frame();
    step(in);
    in.pushPointerMove(0, {9, 9});
    frame();
    EXPECT_EQ(step(in), P{TouchPhase::Moved});
    EXPECT_EQ(in.touchesForStep()[0].position, glm::vec2(9, 9));
    EXPECT_EQ(step(in), P{TouchPhase::Moved});
}

TEST_F(InputTest, EdgesOfTwoFingersEachGoToOneStep) {
    using P = std::vector<TouchPhase>;
    in.setMultiTouchEnabled(true);
    in.pushPointerDown(0, {1, 1});
    frame();
    in.pushPointerDown(1, {50, 50});
    in.pushPointerUp(0, {1, 1});
    frame();
    // Finger 0 began and ended without a step: one edge per step, oldest first;
    // finger 1's edge goes with finger 0's first one.
    EXPECT_EQ(step(in), (P{TouchPhase::Began, TouchPhase::Began}));
    // Finger 0 still had its release waiting. Finger 1 has spent its only edge and shows its live
    // state.
    EXPECT_EQ(step(in), (P{TouchPhase::Ended, TouchPhase::Stationary}));
    EXPECT_EQ(step(in), (P{TouchPhase::Stationary}));
}

// The press is queued but never reaches a snapshot, so the reset must empty the queue as well as
// restore the settings.
TEST_F(InputTest, ResetRestoresStartUpState) {
    in.setMultiTouchEnabled(true);
    in.setDevHost(true);
    in.setScreenSize(100, 100);
    in.pushPointerDown(0, {1, 1});
    in.reset();
    EXPECT_FALSE(in.multiTouchEnabled());
    EXPECT_FALSE(in.isDevHost());
    EXPECT_EQ(in.screenWidth(), 960);
    EXPECT_EQ(in.pendingEvents(), 0u);
}

}  // namespace

#include "platform/core/ResetRegistry.h"

namespace {

// Goes through the registry instead of calling reset() on input, which shows that input takes part
// in the reset of the engine's modules. There is no fixture here, and the reset under test also
// leaves input empty.
TEST(InputResetTest, TheEngineResetClearsInput) {
    input().setMultiTouchEnabled(true);
    input().pushPointerDown(0, {1, 1});
    ResetRegistry::resetAll();
    EXPECT_FALSE(input().multiTouchEnabled());
    EXPECT_EQ(input().pendingEvents(), 0u);
}

}  // namespace
