/*
 * Shows one streak at a time: setSwipeTrailEffect creates it and fixes its end point, then Update
 * moves it there and has it destroyed.
 */
#include "play/SwipeTrail.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

void SwipeTrail::Awake() { _instance.set(this); }

void SwipeTrail::setSwipeTrailEffect(float StartPos_x, float StartPos_y, float EndPos_x, float EndPos_y, bool showFlag) {
    // While a streak still exists, a new swipe neither replaces it nor changes its end point; only
    // the flag is set.
    if (!swipeMovingObject && TrailCamera != nullptr) {
        if (mvz::GameObject* streak = mvz::engine().instantiate(swipeParticle)) {
            // The depth of the world point named by the start's pixel numbers.
            const float z = TrailCamera->worldToScreenPoint(mvz::Vec3(StartPos_x, StartPos_y, 0.0f)).z;
            streak->transform().setPosition(TrailCamera->screenToWorldPoint(mvz::Vec3(StartPos_x, StartPos_y, z)));
            endPos = TrailCamera->screenToWorldPoint(mvz::Vec3(EndPos_x, EndPos_y, z));
            largestSize_ = streak->transform().localScale().x;
            swipeMovingObject = streak;
        }
    }
    showTrailEffect = showFlag;
}

void SwipeTrail::Update() {
    mvz::GameObject* streak = swipeMovingObject.get();
    if (!showTrailEffect || streak == nullptr) return;
    const float dt = mvz::time().deltaTime();
    mvz::Transform& t = streak->transform();
    // Covers a share of what is left, 10% at a step of 0.02 s, so it slows near the end; hence
    // arrival is a distance below 1.2.
    t.setPosition(mvz::math::lerp(t.position(), endPos, dt * 5.0f));
    // Starts from the full size each time, so the shrinking does not add up: 0.3 shows as 0.288 at
    // 0.02 s.
    t.setLocalScale(mvz::Vec3(mvz::math::lerp(largestSize_, 0.0f, 2.0f * dt)));
    if (mvz::math::distance(t.position(), endPos) < 1.2f) {
        showTrailEffect = false;
        mvz::engine().destroy(streak, 0.3f);
    }
}
