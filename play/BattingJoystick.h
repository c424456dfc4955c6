#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The on-screen batting stick: a base circle in design coordinates that a
// finger drags. It reports the push direction (x right, y up, unit length or
// zero) and the push strength (0 at rest .. 1 at the rim) and can be put back
// to rest. Shown only while enabled.
class BattingJoystick : public mvz::Component {
public:
    mvz::Vec2 center{130.0f, 520.0f};  // design space, y down
    float radius = 90.0f;

    mvz::Vec2 direction() const { return direction_; }
    float touchForce() const { return force_; }
    // Back to the rest position, dropping a finger that holds the stick.
    void ResetJoystick();
    // Sets the stick as a finger would (also used by tests and replays).
    void setStick(mvz::Vec2 dir, float force);

    void Update() override;
    void OnDisable() override { ResetJoystick(); }

private:
    mvz::Vec2 direction_{0.0f};
    float force_ = 0.0f;
    int finger_ = -1;
};
