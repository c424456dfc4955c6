/*
 * Holds one finger on the screen while the player, as bowler, places the ball marker, and checks
 * which touches confirm it. A test first calls toMarker, then hold, and reads confirmed, which
 * looks for the move to SET_BOWLING_SPEED. Length of hold, tap count and the thing under the
 * finger are varied in turn, while the other conditions would allow a confirmation.
 */
#include "play/TapControl.h"
#include "tests/play/delivery/DeliveryFixture.h"

using mvz::Vec3;

namespace {

class TapControlTest : public DeliveryTest {
protected:
    void toMarker() {
        startMatch(false);
        playTap();
        ASSERT_TRUE(runUntil([this] { return match->currentState == INGAME_STATES::SET_BALL_CURSOR; }, 30));
        harness->runFrames(30);  // past the play tap's double-tap interval
    }
    // Design points count y from the top and pointer input from the bottom of a 640-high screen,
    // so (75, 75) is sent as (75, 565).
    static glm::vec2 pixelOf(glm::vec2 design) { return {design.x, 640.0f - design.y}; }
    // Finger down at a design point, held `frames` frames, then lifted.
    void hold(glm::vec2 design, int frames, int finger = 0) {
        mvz::input().pushPointerDown(finger, pixelOf(design));
        harness->runFrames(1);
        harness->runFrames(frames - 1);
        mvz::input().pushPointerUp(finger, pixelOf(design));
        // One more frame lets the lift be handled before the caller reads the state.
        harness->runFrames(1);
    }
    bool confirmed() const { return match->currentState == INGAME_STATES::SET_BOWLING_SPEED; }
    glm::vec2 ground() { return designPointOf(Vec3(-7, 0, -12)); }
};

}  // namespace

TEST_F(TapControlTest, ALiftInsideTheWindowConfirms) {
    toMarker();
    hold(ground(), 15);  // 0.25 s
    EXPECT_TRUE(confirmed());
}

TEST_F(TapControlTest, ALiftAfterTheWindowDoesNot) {
    toMarker();
    hold(ground(), 21);  // 0.35 s
    EXPECT_FALSE(confirmed());
}

TEST_F(TapControlTest, TheSecondTapOfADoubleTapDoesNot) {
    toMarker();
    hold(ground(), 21);
    // This hold is short enough by itself; it fails because it follows the first lift after a
    // single frame.
    hold(ground(), 3);  // tap count 2
    EXPECT_FALSE(confirmed());
}

TEST_F(TapControlTest, ATapOnTheMarkerConfirmsOnlyWithTheTouchPad) {
    toMarker();
    const glm::vec2 marker = designPointOf(cursorPos());
    hold(marker, 3);
    EXPECT_FALSE(confirmed()) << "the ray's first hit is the marker";
    TapControl::SharedInstance()->touchPad = true;
    harness->runFrames(30);
    hold(marker, 3);
    EXPECT_TRUE(confirmed());
}

TEST_F(TapControlTest, NothingOnAHudButton) {
    toMarker();
    hold({75, 75}, 3);  // inside the HUD's (0, 0, 150, 150)
    EXPECT_FALSE(confirmed());
    harness->runFrames(30);
    hold(ground(), 3);
    EXPECT_TRUE(confirmed()) << "the same tap on the ground confirms";
}
