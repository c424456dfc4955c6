#pragma once

#include <memory>
#include <vector>

#include "field/CAMERA_TYPES.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SharedInstance.h"
#include "shell/CurrentState.h"

namespace mvz {
class Animation;
class Camera;
class GameObject;
class Transform;
struct AnimationClip;
}  // namespace mvz

// The match's camera director. Actors ask for a camera mode; the director runs
// that mode's entry actions (which cameras are on, poses, field of view, clips)
// and then moves its own camera once per frame, after every other update, for
// the modes that watch the ball. It sits on an object that carries its own
// camera (the director camera) and animation (the director animation); field
// of view changes go to the scene's main camera.
class CameraManager : public mvz::Component {
public:
    using Handler = StateHandlerOf<CameraManager>;
    using CameraRef = mvz::Handle<mvz::Camera>;
    using ObjectRef = mvz::Handle<mvz::GameObject>;
    using ClipRef = std::shared_ptr<const mvz::AnimationClip>;

    static inline mvz::SharedInstance<CameraManager> _instance;
    static CameraManager* SharedInstance() { return _instance.get(); }

    // The fixed front pose of the pitch view.
    static constexpr mvz::Vec3 kFrontPitchPosition{-2.357762e-05f, 42.53251f, -126.2274f};
    static constexpr mvz::Vec3 kFrontPitchAngles{18.09499f, 0.0f, 0.0f};
    // The back-view pose of the hit-and-score mode once its clip has played.
    static constexpr mvz::Vec3 kFunBackViewPosition{-0.02f, 14.5f, 51.5f};
    static constexpr mvz::Vec3 kFunBackViewAngles{11.53f, 180.0f, 0.0f};
    // The field view's viewport (normalised x, y, width, height).
    static constexpr mvz::Rect kFieldViewRect{0.79f, 0.1f, 0.3f, 0.3f};

    CAMERA_TYPES cameraType = CAMERA_TYPES::STEADY;
    Handler _currentState = nullptr;
    std::vector<ObjectRef> Cameras;
    std::vector<ObjectRef> SideCameras;
    mvz::Vec3 PitchCameraPosition{0.0f};
    mvz::Vec3 PitchCameraAngles{0.0f};
    mvz::Vec3 ExitCameraPosition{0.0f};
    mvz::Vec3 ExitCameraAngles{0.0f};
    CameraRef EntireGroundViewCamera, UmpireDecisionCamera, WK_RH_StumpingCamera, WK_LH_StumpingCamera,
        DissapointCamera, ExitCamera, BatsmanEnteringCamera, CheerGirlsCamera, TossCamera, FieldViewCamera,
        BatsManRunningCamera, BowlerReturnBackCamera, ShotAccuracyCamera;
    ClipRef fasterClip, spinnerClip, backViewClip;
    bool isBackView_Anim_playOnce = true;
    ObjectRef target;
    float distance = 6.0f;
    float height = 55.0f;
    float distanceDamping = 1.5f;
    float oldDistance = 0.0f;
    float currentDistance = 0.0f;
    mvz::Vec3 nearestTargetPos{0.0f};
    ObjectRef Ball;

    void setCurrentCameraTypeTo(CAMERA_TYPES type);
    void setCurrentCameraTypeAfter(float sec, CAMERA_TYPES type);
    void DisabledAllCameras();
    // The ball's transform, looked up by its tag until found.
    mvz::Transform* getBallTransform();
    // The stadium (side) camera nearest the ball; ties go to the earlier entry.
    mvz::Transform* GetNearestStadiumCamera();
    mvz::Transform* GetSideStadiumCamera();

    // Per-frame moves (the installed handler is one of these).
    void showEntireGroundView();
    void showPitch();
    void smoothLookAtBall();
    void followBowler() {}
    void SmoothFollowBall();
    void justLookAtBall();
    void nearestStadiumCamera();
    void steady() {}
    void stumpingCamera() {}
    void dissappointment() {}
    void exitGroundCamera() {}
    void enterGroundCamera() {}
    void bowlerReturnBack() {}
    void cheerGirls() {}
    void smoothFollowBack();

    mvz::Camera* directorCamera() const;
    mvz::Animation* directorAnimation() const;

    void Awake() override { _instance.clear(); }
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override { _instance.clear(); }

private:
    void setPitchView();
    void setDirectorOn(bool on);
    static void setMainFieldOfView(float fov);
    static float mainFieldOfView();
    mvz::Transform* nearestOf(const std::vector<ObjectRef>& list);
    mvz::Task delayedMode(float sec, CAMERA_TYPES type);
};
