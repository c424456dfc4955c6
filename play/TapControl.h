#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SharedInstance.h"
#include "platform/physics/RaycastHit.h"

// The short tap on the ground that confirms the pitch marker: one latched
// finger, a 0.3-second window from its touch-down, and a single-tap lift
// inside the window.
class TapControl : public mvz::Component {
public:
    static inline mvz::SharedInstance<TapControl> _instance;
    static TapControl* SharedInstance() { return _instance.get(); }

    static constexpr float kTapWindow = 0.3f;

    mvz::RaycastHit hit;
    bool touchPad = false;
    mvz::Rect touchZone;
    int lastFingerId = -1;
    bool checkTap = false;

    void UpdateTap();
    void HandleTouchEvent();
    void CheckForSingleTap(float sec);
    void SigleTap();
    void OnTouchBegan() { CheckForSingleTap(kTapWindow); }
    void OnTouchReleased() { lastFingerId = -1; }
    void ResetJoystick() { lastFingerId = -1; }
    bool IsFingerDown() const { return lastFingerId != -1; }
    void LatchedFinger(int fingerId) {
        if (fingerId == lastFingerId) lastFingerId = -1;
    }
    void DoubleTap() {}
    void OnTouchMoved() {}
    void OnTouchStationary() {}
    static float ClampAngle(float angle, float min, float max);

    void Awake() override;
    void OnDestroy() override { _instance.clear(); }

private:
    mvz::Task tapWindow(float sec);
};
