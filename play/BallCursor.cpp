/*
 * Lets the pointer drag the pitch marker and switches the marker's ray colliders on for that
 * phase. BallIndicatorScript calls BallCursorUpdate while the player places the ball; a press
 * stores the depth and grip offset that the following moves reuse, so OnTouchBegan has to come
 * before OnTouchMoved. Whether the button is held is remembered in mousecount between calls.
 */
#include "play/BallCursor.h"

#include "match/InGamecontroller.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "play/DeliverySceneSetup.h"
#include "platform/render/Camera.h"
#include "play/DeliveryMaths.h"

void BallCursor::Awake() {
    _instance.clear();
    if (mvz::Rigidbody* rb = getComponent<mvz::Rigidbody>()) rb->setFreezeRotation(true);
}

void BallCursor::Update() {
    InGamecontroller* match = InGamecontroller::SharedInstance();
    const bool placing = match != nullptr && match->currentState == INGAME_STATES::SET_BALL_CURSOR;
    for (int i = 0; i < gameObject().childCount(); ++i) {
        mvz::GameObject* child = gameObject().child(i);
        if (child->layer() != DeliverySceneSetup::kBallCursorRayLayer) continue;
        if (auto* c = child->getComponent<mvz::Collider>(); c != nullptr && c->enabled() != placing) c->setEnabled(placing);
    }
}

bool BallCursor::acting() const {
    InGamecontroller* match = InGamecontroller::SharedInstance();
    return match != nullptr && !match->isPlayerBatting && match->currentState == INGAME_STATES::SET_BALL_CURSOR;
}

void BallCursor::BallCursorUpdate() {
    mvz::Camera* cam = mvz::Camera::main();
    if (cam == nullptr || !cam->isActiveAndEnabled()) return;
    const mvz::Input& in = mvz::input();
    const mvz::Vec2 p = in.mousePosition();
    if (mousecount == -1) {
        if (in.mouseButtonDown(0)) {
            mousecount = 0;
            if (acting()) OnTouchBegan(p.x, p.y);
        }
    } else if (mousecount == 0) {
        if (in.mouseButton(0) && acting()) OnTouchMoved(p.x, p.y);
        if (in.mouseButtonUp(0)) mousecount = -1;  // the release: the marker stays
    }
}

void BallCursor::OnTouchBegan(float x, float y) {
    mvz::Camera* cam = mvz::Camera::main();
    if (cam == nullptr) return;
    Temp = transform().position();
    screenPoint = cam->worldToScreenPoint(Temp);
    // The depth found at the press is kept for the whole drag, so both conversions use the same
    // distance from the camera. With the marker at x 1.0 and the pointer over x 0.4, the offset is
    // 0.6; moving the pointer to 0.9 asks for x 1.5 before the limits.
    offset = Temp - cam->screenToWorldPoint(mvz::Vec3(x, y, screenPoint.z));
}

void BallCursor::OnTouchMoved(float x, float y) {
    mvz::Camera* cam = mvz::Camera::main();
    if (cam == nullptr) return;
    const mvz::Vec3 p = cam->screenToWorldPoint(mvz::Vec3(x, y, screenPoint.z)) + offset;
    transform().setPosition(DeliveryMaths::dragTarget(p, Temp.z, xLimit, yLimit));
}
