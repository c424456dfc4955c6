#pragma once

#include <vector>

#include "match/Player_Details.h"
#include "play/BATSMAN_STATES.h"
#include "play/LAFT_POWER.h"
#include "platform/core/Math.h"
#include "platform/input/Touch.h"

namespace mvz {
class Transform;
}
class BatsmanScript;
class BattingJoystick;

// Turns the player's finger (or the batting stick) into a shot, and aims the
// direction indicator whose forward vector is the direction of every hit.
// Owned by the striker, who polls it once per physics step.
class SwipeControl {
public:
    SwipeControl();
    SwipeControl(bool multiTouchSupport, BattingJoystick* joystick);

    std::vector<mvz::Touch> touch;
    mvz::Vec2 touchStartPos{0.0f};
    mvz::Vec2 touchEndPos{0.0f};
    float swipeDeadZone = 10.0f;
    mvz::Transform* SwipeIndicator = nullptr;
    BattingJoystick* joystick = nullptr;
    int shotAngleConstant = 25;
    LAFT_POWER laftPower = LAFT_POWER::LOW;
    // The batsman it serves; the shared striker when not set.
    BatsmanScript* owner = nullptr;

    BATSMAN_STATES GetSwipe();
    BATSMAN_STATES GetSwipeType(const mvz::Touch& ended);
    BATSMAN_STATES getJoyStickShot(int angleoffset, float minForceToHit);
    mvz::Vec3 getSwipeDirection();
    // The indicator's forward vector as it stands.
    mvz::Vec3 currentDirection() const;
    void setSwipeDirection();
    void setButtonSwipeDirection();
    void setLaftPower();
    void setLaftAngle(float Min, float Max);
    void joystickRotation(float RotateFactor_Y, float RotateFactor_X, float RotateStrength);
    static float ClampAngle(float angle, float min, float max);
    static bool GetMultiTouchSupport();
    static void SetMultiTouchSupport(bool on);
    const std::vector<mvz::Touch>& GetTouches() const { return touch; }

    // The indicator's rotation (pitch, heading) in degrees; kept here as well
    // so that the direction survives a scene without the indicator object.
    float indicatorPitch() const { return pitch_; }
    float indicatorHeading() const { return heading_; }
    void setIndicator(float pitch, float heading);

    // The mappings, without side effects. A swipe angle in [0, 360] (0 right,
    // 90 up) after the back-view turn; the answer is a shot 0..13, IDLE_TAP
    // for a right-hander's 350..360, or NONE where no shot is named.
    static BATSMAN_STATES shotForSwipeAngle(float a, BATSMAN_TYPE hand);
    // The stick's turned angle c in [0, 360]: a shot 0..13.
    static BATSMAN_STATES shotForJoystickAngle(float c, BATSMAN_TYPE hand);
    // The heading sector of a shot state, used to aim computer and button shots.
    static int sectorOfState(BATSMAN_STATES s);

private:
    BatsmanScript* batsman() const;
    void applyIndicator();
    float pitch_ = 0.0f;
    float heading_ = 0.0f;
};
