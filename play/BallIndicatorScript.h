#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"
#include "play/BALL_LENGTH_TYPES.h"

namespace mvz {
class Transform;
struct Rect;
}  // namespace mvz

// The bowling inputs of one delivery: the pitch marker and from it the length,
// the speed gauge (which also decides a front-foot no-ball) and the spin; from
// the player's drag, taps and arrows, or from the computer's draws. It also
// draws the bowling indicator of the HUD: the dial, its needle, the spin strip
// and the speed label.
class BallIndicatorScript : public mvz::Component {
public:
    static inline mvz::SharedInstance<BallIndicatorScript> _instance;
    static BallIndicatorScript* SharedInstance() { return _instance.get(); }

    float indicatorCurrentValue = 0.0f;
    int bowlingMaxSpeed = 140;
    int bowlingMinSpeed = 80;
    float indicatorSpeed = 0.5f;
    int bowlingSpeedConstant = 0;
    int ballSpinDirection = 0;
    std::vector<mvz::Transform*> BallLengthTypes;  // one marker per length
    mvz::Transform* BallCursorTrans = nullptr;
    BALL_LENGTH_TYPES ballLenghtType = BALL_LENGTH_TYPES::GOOD_LENGTH;
    bool isNoBall = false;
    float topSpeed = 100.0f;
    float stopAngle = -285.0f;
    float topSpeedAngle = -430.0f;
    float maxValue = 0.0f;

    int initCount = 0;  // computer choices made, for diagnostics and tests

    // The HUD rectangles whose single-tap release never confirms the marker.
    static const std::vector<mvz::Rect>& hudButtonRects();

    void setBallCursor();
    void setBowlingSpeed();
    void SetSpinDirection();
    void initCursorPos();
    int GetBallLengthType() const;
    int GetBowlingspeed() const;
    int getSpinDirection() const { return ballSpinDirection; }
    void DisplayIndicator();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { _instance.clear(); }

private:
    void drawSpinArrows();
    bool playerBats() const;
};
