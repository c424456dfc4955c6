#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The aiming stick of the test mover (not placed in the game's scenes): a
// push beyond 0.3 turns the character to the stick's heading and shows the
// "Fire" object. Creating one switches multi-touch input on.
class RightJoystick : public mvz::Component {
public:
    using Joystick = std::function<mvz::Vec2()>;

    static inline float MAX_ANGLE = 360.0f;
    static inline mvz::Vec3 tempAngle{0.0f};
    static inline bool isRight = false;
    static inline bool MovePlayer = false;

    Joystick rotateJoystick;
    float angleinradian1 = 0.0f;
    float initX = 0.0f;
    float initY = 0.0f;

    float joyStickInput(mvz::Vec2 stick);
    float AngleFromVector(float y, float x) const;

    void Awake() override;
    void Update() override;
};
