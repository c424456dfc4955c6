#include <string>

#include "play/BattingJoystick.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/Gui.h"
#include "tests/play/batting/BattingFixture.h"

namespace {

// Whether the last GUI pass drew the texture `name`.
bool drew(const std::string& name) {
    return mvz::gui().drawList().findTexture(name) != nullptr;
}

// Design point (y down) to screen pixels (y up) on the 960x640 test screen.
mvz::Vec2 pixel(float x, float y) { return {x, 640.0f - y}; }

TEST_F(BattingTest, TheSwipeModeDrawsNoShotButtonsAndNoStick) {
    startMatch(true, 0);
    bowlToRelease();
    runFrames(1);
    EXPECT_FALSE(drew("BTN_RH_MID_NORMAL"));
    BattingJoystick* stick = batsman()->Shotjoystick;
    ASSERT_NE(stick, nullptr);
    EXPECT_FALSE(stick->enabled());
}

TEST_F(BattingTest, TheButtonModeDrawsTheButtonsAndAPressPlaysItsShotAndSector) {
    startMatch(true, 1);
    ASSERT_TRUE(gm->isButtonMode);
    runFrames(12);
    EXPECT_FALSE(drew("BTN_RH_MID_NORMAL"));  // not at the pitch view
    bowlToRelease();
    runFrames(1);
    EXPECT_TRUE(drew("BTN_RH_MID_NORMAL"));
    // The right-hander's middle right button (touch area 650, 252, 120 x 110): the pull, sector 9.
    mvz::input().pushPointerDown(0, pixel(710, 307));
    runFrames(1);
    mvz::input().pushPointerUp(0, pixel(710, 307));
    runFrames(2);
    const BATSMAN_STATES s = batsman()->currentState;
    EXPECT_TRUE(s == BS::PULL || s == BS::PULL_BOUNCE) << static_cast<int>(s);
    EXPECT_EQ(batsman()->CurrenShotDirection, 9);
    // A second press while the shot plays does nothing.
    mvz::input().pushPointerDown(0, pixel(290, 185));
    runFrames(1);
    mvz::input().pushPointerUp(0, pixel(290, 185));
    runFrames(2);
    EXPECT_EQ(batsman()->currentState, s);
}

TEST_F(BattingTest, TheJoystickModeShowsTheStickAndAStrokeBelowTheForceLeavesTheBall) {
    startMatch(true, 2);
    ASSERT_TRUE(gm->isJoyStickMode);
    bowlToRelease();
    match->isDisplayHud = true;
    runFrames(1);
    BattingJoystick* stick = batsman()->Shotjoystick;
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(stick->enabled());
    stick->setStick({0.0f, 1.0f}, batsman()->minForceToHit);  // pushed exactly at the threshold
    batsman()->joystickHandler();
    EXPECT_EQ(batsman()->currentState, BS::SKIP_SHOT);
    batsman()->setCurrentStateTo(BS::IDLE_TAP);
    stick->setStick({0.0f, -1.0f}, 1.0f);  // pulled straight back, hard
    batsman()->joystickHandler();
    const int shot = static_cast<int>(batsman()->currentState);
    EXPECT_TRUE(shot <= 13 || (shot >= 41 && shot <= 51)) << shot;
}

}  // namespace
