/*
 * Turns a quick tap into the confirmation of the ball cursor while the match is in
 * SET_BALL_CURSOR. UpdateTap screens out the calls in which no tap may count, HandleTouchEvent
 * follows the latched finger, and SigleTap records the ball length and moves the match on to
 * SET_BOWLING_SPEED. lastFingerId and checkTap carry the gesture from one call to the next.
 */
#include "play/TapControl.h"

#include "match/InGamecontroller.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "play/BallIndicatorScript.h"
#include "play/DeliveryMaths.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"

void TapControl::Awake() {
    _instance.clear();
    touchZone = mvz::Rect(0, 0, static_cast<float>(mvz::input().screenWidth()),
                          static_cast<float>(mvz::input().screenHeight()));
}

float TapControl::ClampAngle(float angle, float min, float max) { return DeliveryMaths::clampAngle(angle, min, max); }

void TapControl::UpdateTap() {
    mvz::Camera* cam = mvz::Camera::main();
    if (cam == nullptr || !cam->isActiveAndEnabled()) return;
    InGamecontroller* match = InGamecontroller::SharedInstance();
    if (match == nullptr || match->currentState != INGAME_STATES::SET_BALL_CURSOR) return;
    if (GameStates::currentState == GAME_STATE::PAUSE_MENU) return;
    GameManager* gm = GameManager::SharedInstance();
    if (gm != nullptr && gm->moveOut != -1) return;
    HandleTouchEvent();
}

void TapControl::HandleTouchEvent() {
    const auto& touches = mvz::input().touches();
    if (touches.empty()) {
        lastFingerId = -1;
        return;
    }
    for (const mvz::Touch& touch : touches) {
        hit = mvz::RaycastHit{};
        const bool hitSomething = mvz::physics().raycastFromScreen(touch.position, hit);
        const std::string tag = hitSomething ? hit.tag : std::string();
        // The ground latches a finger in either mode; the cursor and touchZone count only while
        // touchPad is set.
        bool latch = tag == "Ground";
        if (touchPad && !latch) latch = tag == "Ball_Cursor" || touchZone.contains(touch.position);
        // Touches are tested in turn, so a later one that qualifies takes the latch from an
        // earlier one. A latched finger is still followed after it slides off the ground.
        if (latch) lastFingerId = touch.fingerId;
        if (touch.fingerId != lastFingerId) continue;
        switch (touch.phase) {
            case mvz::TouchPhase::Began:
                CheckForSingleTap(kTapWindow);
                break;
            case mvz::TouchPhase::Ended:
                if (touch.tapCount == 1 && checkTap) {
                    checkTap = false;
                    SigleTap();
                }
                lastFingerId = -1;
                break;
            case mvz::TouchPhase::Cancelled:
                lastFingerId = -1;
                break;
            default:
                break;
        }
    }
}

void TapControl::CheckForSingleTap(float sec) { startCoroutine("CheckForSingleTap", tapWindow(sec)); }

mvz::Task TapControl::tapWindow(float sec) {
    // The flag closes by itself: with a window of 0.3, a lift after 0.2 seconds finds it open and
    // one after 0.5 finds it shut.
    checkTap = true;
    co_await mvz::waitSeconds(sec);
    checkTap = false;
}

void TapControl::SigleTap() {
    InGamecontroller* match = InGamecontroller::SharedInstance();
    if (match == nullptr || match->currentState != INGAME_STATES::SET_BALL_CURSOR) return;
    if (BallIndicatorScript* ind = BallIndicatorScript::SharedInstance()) {
        const int length = ind->GetBallLengthType();
        // A negative length leaves the indicator's type as it was, and the match still moves on.
        if (length >= 0) ind->ballLenghtType = static_cast<BALL_LENGTH_TYPES>(length);
    }
    match->setCurrentInGameStateTo(INGAME_STATES::SET_BOWLING_SPEED);
}
