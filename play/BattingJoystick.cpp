/*
 * Turns the touches of each frame into a push direction and strength. One finger is captured by
 * its id and followed until it lifts, which puts the stick back to rest.
 */
#include "play/BattingJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

void BattingJoystick::ResetJoystick() {
    direction_ = mvz::Vec2(0.0f);
    force_ = 0.0f;
    finger_ = -1;
}

void BattingJoystick::setStick(mvz::Vec2 dir, float force) {
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // A zero vector stays zero instead of being divided by its length.
    direction_ = len > 0.0f ? dir / len : mvz::Vec2(0.0f);
    force_ = std::clamp(force, 0.0f, 1.0f);
}

void BattingJoystick::Update() {
    mvz::Input& in = mvz::input();
    const int w = std::max(1, in.screenWidth());
    const int h = std::max(1, in.screenHeight());
    for (const mvz::Touch& t : in.touches()) {
        // Screen pixels (y up) to design space (y down).
        const mvz::Vec2 p(t.position.x * 960.0f / static_cast<float>(w),
                          (static_cast<float>(h) - t.position.y) * 640.0f / static_cast<float>(h));
        const mvz::Vec2 d = p - center;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Only a touch that begins inside the circle takes a free stick. Once captured it may
        // slide past the rim, where setStick holds the force at 1.
        if (finger_ < 0 && t.phase == mvz::TouchPhase::Began && len <= radius) finger_ = t.fingerId;
        if (t.fingerId != finger_) continue;
        if (t.isEnding()) {
            ResetJoystick();
            return;
        }
        // Design y runs down; the stick reports y up.
        setStick(mvz::Vec2(d.x, -d.y), len / radius);
    }
}
