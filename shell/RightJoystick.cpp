/*
 * Reads the aiming input each frame and, past a threshold, takes the character's heading away from
 * MoveAround by setting MovePlayer. It gives the heading back only once its own input is exactly
 * zero and MoveAround reports a walk through rotatevariable.
 */
#include "shell/RightJoystick.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "shell/MoveAround.h"

namespace {
mvz::OnReset resetStick([] {
    RightJoystick::tempAngle = mvz::Vec3(0.0f);
    RightJoystick::isRight = false;
    RightJoystick::MovePlayer = false;
});
}  // namespace

float RightJoystick::AngleFromVector(float y, float x) const { return MoveAround::AngleFromVector(y, x, initX, initY); }

float RightJoystick::joyStickInput(mvz::Vec2 stick) {
    // Recomputed on every read, without waiting for a moving touch as MoveAround does.
    angleinradian1 = AngleFromVector(stick.y, stick.x);
    return std::fabs(stick.x) > std::fabs(stick.y) ? stick.x : stick.y;
}

void RightJoystick::Awake() {
    mvz::input().setMultiTouchEnabled(true);
    tempAngle = mvz::Vec3(0.0f);
}

void RightJoystick::Update() {
    float value = mvz::input().axis("Horizontal");
    if (value == 0.0f) value = joyStickInput(rotateJoystick ? rotateJoystick() : mvz::Vec2(0.0f));
    mvz::Transform& t = transform();
    // Small pushes change nothing: at 0.2 the current owner keeps the heading.
    if (value != 0.0f && std::fabs(value) <= 0.3f) return;
    if (std::fabs(value) > 0.3f) {
        MovePlayer = true;
        const mvz::Vec3 p = t.position();
        t.setPosition({p.x, MoveAround::kGroundHeight, p.z});
        if (mvz::GameObject* fire = mvz::engine().find("Fire")) {
            if (auto* r = fire->getComponent<mvz::MeshRenderer>()) r->setEnabled(true);
        }
        MoveAround::isMoveAround = false;
        isRight = true;
        t.setRotation(mvz::math::euler(0.0f, angleinradian1, 0.0f));
        // Kept apart from angleinradian1, which a centred stick overwrites on the next read.
        tempAngle = {0.0f, angleinradian1, 0.0f};
        return;
    }
    if (MoveAround::rotatevariable) {
        MovePlayer = false;
    } else if (isRight) {
        // With no walk under way, the last aimed heading is held.
        t.setRotation(mvz::math::euler(tempAngle));
    }
}
