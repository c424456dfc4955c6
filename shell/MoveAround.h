#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A test mover (not placed in the game's scenes): a movement stick walks the
// character and turns it to the stick's heading unless the aiming stick
// (RightJoystick) holds it. Creating one switches multi-touch input on.
class MoveAround : public mvz::Component {
public:
    // The on-screen stick: reports its position (x right, y up).
    using Joystick = std::function<mvz::Vec2()>;

    static constexpr float kGroundHeight = -2.170614f;
    static inline float MAX_ANGLE = 360.0f;
    static inline bool rotatevariable = false;
    static inline mvz::Vec3 tempAngle1{0.0f};
    static inline bool isMoveAround = false;

    Joystick moveJoystick;
    float angleinradian1 = 0.0f;
    bool AnimationFlag = false;
    bool runFlag = false;
    mvz::Vec3 directionVector{0.0f};
    float initX = 0.0f;
    float initY = 0.0f;

    // The stick's value along its stronger axis; sets the move direction and,
    // while the first touch moves, the heading.
    float joyStickInput(mvz::Vec2 stick);
    // The heading in degrees in [0, 360) of a stick point about (initX, initY).
    float AngleFromVector(float y, float x) const;
    static float AngleFromVector(float y, float x, float initX, float initY);

    void Awake() override;
    void Update() override;

private:
    void PlayAnimation(const char* name);
};
