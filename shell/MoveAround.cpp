/*
 * Turns horizontal input, or the on-screen stick when that input is zero, into a walk at fixed
 * height and a heading, once per frame. It shares static flags with RightJoystick: rotatevariable
 * tells that stick a walk is under way, and its MovePlayer stops this class from turning the
 * character. isMoveAround and isRight record which of the two turned the character last, so only
 * that one re-applies its stored angle at rest.
 */
#include "shell/MoveAround.h"

#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "shell/RightJoystick.h"

namespace {
mvz::OnReset resetMover([] {
    MoveAround::rotatevariable = false;
    MoveAround::tempAngle1 = mvz::Vec3(0.0f);
    MoveAround::isMoveAround = false;
});
}  // namespace

float MoveAround::AngleFromVector(float y, float x, float initX, float initY) {
    // The negative divisor converts radians to degrees and flips the sense of rotation: a point
    // straight up gives 90, becomes -90 and wraps to 270.
    float a = std::atan2(y - initY, x - initX) / -0.017453292f;
    if (a < 0) a += MAX_ANGLE;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

float MoveAround::AngleFromVector(float y, float x) const { return AngleFromVector(y, x, initX, initY); }

float MoveAround::joyStickInput(mvz::Vec2 stick) {
    directionVector = {-stick.y, transform().position().y, stick.x};
    // A finger held still keeps the last heading, since only a Moved touch recomputes it.
    const mvz::Touch* first = mvz::input().firstTouch();
    if (first && first->phase == mvz::TouchPhase::Moved) angleinradian1 = AngleFromVector(stick.y, stick.x);
    return std::fabs(stick.x) > std::fabs(stick.y) ? stick.x : stick.y;
}

void MoveAround::Awake() {
    mvz::input().setMultiTouchEnabled(true);
    tempAngle1 = mvz::Vec3(0.0f);
}

void MoveAround::PlayAnimation(const char* name) {
    if (auto* anim = getComponent<mvz::Animation>()) anim->play(name);
}

void MoveAround::Update() {
    // Each flag suppresses its own clip, so true means "do not play"; the flags set below take
    // effect on the next frame.
    if (!AnimationFlag) PlayAnimation("idle rifle");
    if (!runFlag) PlayAnimation("run");

    float value = mvz::input().axis("Horizontal");
    // A nonzero axis skips the stick, leaving directionVector and angleinradian1 at their last
    // values.
    if (value == 0.0f) value = joyStickInput(moveJoystick ? moveJoystick() : mvz::Vec2(0.0f));

    mvz::Transform& t = transform();
    if (std::fabs(value) > 0.1f) {
        AnimationFlag = true;
        runFlag = false;
        const mvz::Vec3 p = t.position();
        t.setPosition({p.x, kGroundHeight, p.z});
        rotatevariable = true;
        // The simple move: a speed in units per second over this frame. The
        // height is pinned above, so gravity has nothing to add.
        const mvz::Vec3 speed = mvz::math::normalizeSafe(directionVector) * mvz::time().deltaTime() * 400.0f;
        const mvz::Vec3 step = speed * mvz::time().deltaTime();
        t.setPosition(t.position() + mvz::Vec3(step.x, 0.0f, step.z));
        if (!RightJoystick::MovePlayer) {
            t.setRotation(mvz::math::euler(0.0f, angleinradian1, 0.0f));
            tempAngle1 = {0.0f, angleinradian1, 0.0f};
            isMoveAround = true;
            RightJoystick::isRight = false;
        }
    } else {
        AnimationFlag = false;
        runFlag = true;
        if (isMoveAround) t.setRotation(mvz::math::euler(tempAngle1));
        rotatevariable = false;
    }
}
