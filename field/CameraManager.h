#pragma once

#include "field/CAMERA_TYPES.h"
#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

namespace mvz {
class Camera;
}

// Place-holder for the in-match camera director until the camera module lands: it records the mode asked for and ends the ground fly-over at once.
class CameraManager : public mvz::Component {
public:
    static inline mvz::SharedInstance<CameraManager> _instance;
    static CameraManager* SharedInstance() { return _instance.get(); }

    CAMERA_TYPES currentCameraType = CAMERA_TYPES::STEADY;
    mvz::Camera* BatsManRunningCamera = nullptr;

    void setCurrentCameraTypeTo(CAMERA_TYPES type);
    // The fly-over's end: on to the toss (two innings) or the target (one innings).
    void showEntireGroundView();

    void Awake() override { _instance.clear(); }
    void OnDestroy() override { _instance.clear(); }
    void Update() override;

private:
    bool flyOver_ = false;
};
