/*
 * Switches the match between its cameras and steers the director camera after the ball.
 * setCurrentCameraTypeTo records the mode, installs a per-frame handler in _currentState and runs
 * the mode's entry actions once; LateUpdate then calls that handler until another mode replaces
 * it. Entry actions leave data for the handlers in target, nearestTargetPos and the distance
 * fields, so a handler relies on its mode having been entered first. The ground view's handler
 * also drives the match, moving it to the toss or target screen when its clip ends.
 */
#include "field/CameraManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "field/WicketKeeper.h"
#include "match/InGamecontroller.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"

namespace {

using mvz::Vec3;

// A camera reference that reads empty is skipped, so a mode may name cameras that the scene does
// not have.
void setOn(const CameraManager::CameraRef& cam, bool on) {
    if (mvz::Camera* c = cam.get()) c->setEnabled(on);
}

mvz::Animation* animationOf(const CameraManager::CameraRef& cam) {
    mvz::Camera* c = cam.get();
    return c != nullptr ? c->gameObject().getComponent<mvz::Animation>() : nullptr;
}

void stopAnimation(const CameraManager::CameraRef& cam) {
    if (mvz::Animation* a = animationOf(cam)) a->stop();
}

// Restarts the camera's own default clip.
void replayAnimation(const CameraManager::CameraRef& cam) {
    if (mvz::Animation* a = animationOf(cam)) {
        a->stop();
        a->play();
    }
}

void setEuler(const CameraManager::CameraRef& cam, Vec3 angles) {
    if (mvz::Camera* c = cam.get()) c->transform().setEulerAngles(angles);
}

// This and the next three queries answer false when their shared object is missing, so the camera
// code falls back to the normal front view with the ball still in play.
bool funMode() {
    GameManager* gm = GameManager::SharedInstance();
    return gm != nullptr && gm->isFunMode;
}

bool backView() {
    GameManager* gm = GameManager::SharedInstance();
    return gm != nullptr && gm->isBackview;
}

bool playerBatting() {
    InGamecontroller* m = InGamecontroller::SharedInstance();
    return m != nullptr && m->isPlayerBatting;
}

bool ballInFielderHand() {
    BallScript* b = BallScript::SharedInstance();
    return b != nullptr && b->isBallInFielderHand;
}

// Eases x toward y at rate r for this frame.
float ease(float x, float y, float r) { return mvz::math::lerp(x, y, r * mvz::time().deltaTime()); }

}  // namespace

mvz::Camera* CameraManager::directorCamera() const { return gameObject().getComponent<mvz::Camera>(); }

mvz::Animation* CameraManager::directorAnimation() const { return gameObject().getComponent<mvz::Animation>(); }

void CameraManager::setDirectorOn(bool on) {
    if (mvz::Camera* c = directorCamera()) c->setEnabled(on);
}

void CameraManager::setMainFieldOfView(float fov) {
    if (mvz::Camera* c = mvz::Camera::main()) c->setFieldOfView(fov);
}

// Reports 60 when there is no main camera, so the eases still have a number to start from;
// setMainFieldOfView then drops the result.
float CameraManager::mainFieldOfView() {
    mvz::Camera* c = mvz::Camera::main();
    return c != nullptr ? c->fieldOfView() : 60.0f;
}

void CameraManager::Start() {
    Cameras.clear();
    for (mvz::GameObject* o : mvz::engine().findGameObjectsWithTag("StadiumCamera")) Cameras.emplace_back(o);
    SideCameras.clear();
    // In fun mode the side list stays empty, so JUST_LOOK_AT_BALL finds no side camera and turns
    // the director from wherever it stands.
    if (!funMode()) {
        for (mvz::GameObject* o : mvz::engine().findGameObjectsWithTag("sideCamera")) SideCameras.emplace_back(o);
    }
    // The exit camera's pose is saved before any mode moves it, because EXIT_GROUND_CAMERA parents
    // it to the striker and needs this pose to start from the same place again.
    if (mvz::Camera* exit = ExitCamera.get()) {
        ExitCameraPosition = exit->transform().position();
        ExitCameraAngles = exit->transform().eulerAngles();
    }
}

void CameraManager::LateUpdate() {
    // A null handler means the mode needs no per-frame work, as with the umpire and toss cameras.
    if (_currentState != nullptr) (this->*_currentState)();
}

mvz::Transform* CameraManager::getBallTransform() {
    if (mvz::GameObject* b = Ball.get()) return &b->transform();
    mvz::GameObject* found = mvz::engine().findWithTag("Ball");
    // A failed search stores an empty handle, so the next call searches again; a found ball is
    // reused until its handle reads empty.
    Ball = found;
    return found != nullptr ? &found->transform() : nullptr;
}

// Returns null when there is no ball or no live entry in the list, so callers must check the
// result. Distance is measured in all three axes, height included.
mvz::Transform* CameraManager::nearestOf(const std::vector<ObjectRef>& list) {
    mvz::Transform* ball = getBallTransform();
    if (ball == nullptr) return nullptr;
    const Vec3 at = ball->position();
    mvz::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const ObjectRef& ref : list) {
        mvz::GameObject* o = ref.get();
        if (o == nullptr) continue;
        const float d = mvz::math::distance(o->transform().position(), at);
        if (d < bestDistance) {
            bestDistance = d;
            best = &o->transform();
        }
    }
    return best;
}

mvz::Transform* CameraManager::GetNearestStadiumCamera() { return nearestOf(Cameras); }

mvz::Transform* CameraManager::GetSideStadiumCamera() { return nearestOf(SideCameras); }

// FieldViewCamera and BatsManRunningCamera are not touched here, so a mode that must hide or show
// them does so itself. The director goes off as well, so a mode that uses it has to switch it on
// after this call.
void CameraManager::DisabledAllCameras() {
    setDirectorOn(false);
    setOn(EntireGroundViewCamera, false);
    stopAnimation(EntireGroundViewCamera);
    setOn(UmpireDecisionCamera, false);
    setOn(WK_RH_StumpingCamera, false);
    setOn(WK_LH_StumpingCamera, false);
    setOn(DissapointCamera, false);
    setOn(ExitCamera, false);
    setOn(BatsmanEnteringCamera, false);
    setOn(TossCamera, false);
    setOn(BowlerReturnBackCamera, false);
    stopAnimation(BowlerReturnBackCamera);
    setOn(CheerGirlsCamera, false);
    stopAnimation(CheerGirlsCamera);
    setOn(ShotAccuracyCamera, false);
}

// The mode is applied when the wait ends, whatever mode is active by then, and passes through the
// same checks as a direct request.
void CameraManager::setCurrentCameraTypeAfter(float sec, CAMERA_TYPES type) {
    startCoroutine("setCurrentCameraTypeAfter", delayedMode(sec, type));
}

mvz::Task CameraManager::delayedMode(float sec, CAMERA_TYPES type) {
    co_await mvz::waitSeconds(sec);
    setCurrentCameraTypeTo(type);
}

void CameraManager::setCurrentCameraTypeTo(CAMERA_TYPES type) {
    // While the steady handler is installed, a request for the nearest stadium camera is dropped
    // before cameraType changes. Another mode has to be entered first to release the hold.
    if (type == CAMERA_TYPES::SWITCH_TO_NEAREST_STADIUM_CAMERA && _currentState == &CameraManager::steady) return;
    cameraType = type;
    switch (type) {
    case CAMERA_TYPES::SHOW_ENTIRE_GROUND_VIEW: {
        _currentState = &CameraManager::showEntireGroundView;
        DisabledAllCameras();
        setOn(EntireGroundViewCamera, true);
        std::string clip;
        GameManager* gm = GameManager::SharedInstance();
        InGamecontroller* m = InGamecontroller::SharedInstance();
        if (gm != nullptr) {
            const std::string prefix = m != nullptr ? m->DataPrefix : std::string();
            const int index = mvz::prefs().getInt(prefix + "GroundIndex");
            // The stored index is checked before use: with 5 grounds, 0 to 4 give a clip name,
            // while 5 or -1 leave it empty.
            if (index >= 0 && index < static_cast<int>(gm->GROUND.size())) {
                clip = gm->GROUND[static_cast<size_t>(index)] + "_GroundView";
            } else {
                mvz::logWarning("Camera: ground index " + std::to_string(index) + " is not a known ground; no fly-over");
            }
        }
        if (mvz::Animation* a = animationOf(EntireGroundViewCamera)) {
            a->stop();
            // With no clip name the animation stays stopped, so the next LateUpdate sees the
            // fly-over as finished and moves the match on at once.
            if (!clip.empty()) a->play(clip);
        }
        setOn(BatsManRunningCamera, false);
        break;
    }
    case CAMERA_TYPES::SHOW_PITCH:
        _currentState = &CameraManager::showPitch;
        setPitchView();
        break;
    case CAMERA_TYPES::SMOOTH_LOOK_AT_BALL: {
        _currentState = &CameraManager::smoothLookAtBall;
        setDirectorOn(true);
        setMainFieldOfView(40.0f);
        mvz::Transform* b = getBallTransform();
        // A missing ball leaves target empty, and the ball-watching handlers then return without
        // moving the camera.
        target = b != nullptr ? &b->gameObject() : nullptr;
        break;
    }
    case CAMERA_TYPES::FOLLOW_BOWLER: {
        _currentState = &CameraManager::followBowler;
        setDirectorOn(true);
        BowlerScript* bowler = BowlerScript::SharedInstance();
        const bool spinner = bowler != nullptr && bowler->bowlerType == BOWLER_TYPE::SPIN_BOWLER;
        const ClipRef& clip = spinner ? spinnerClip : fasterClip;
        if (mvz::Animation* a = directorAnimation(); a != nullptr && clip) {
            // The clip is added under its own name before it is made the default, because play()
            // without a name starts the default clip.
            a->addClip(clip, clip->name);
            a->setClip(clip->name);
            a->stop();
            a->play();
        }
        break;
    }
    case CAMERA_TYPES::SMOOTH_FOLLOW_BALL: {
        _currentState = &CameraManager::SmoothFollowBall;
        mvz::Transform* b = getBallTransform();
        target = b != nullptr ? &b->gameObject() : nullptr;
        // Both ends of the distance ease start at the current distance, so SmoothFollowBall keeps
        // that distance for as long as the two stay equal.
        currentDistance = oldDistance = distance;
        setDirectorOn(true);
        setMainFieldOfView(40.0f);
        break;
    }
    case CAMERA_TYPES::JUST_LOOK_AT_BALL: {
        _currentState = &CameraManager::justLookAtBall;
        mvz::Transform* b = getBallTransform();
        target = b != nullptr ? &b->gameObject() : nullptr;
        setDirectorOn(true);
        // The position is taken once on entry; the handler afterwards only turns the camera and
        // changes its field of view.
        if (mvz::Transform* side = GetSideStadiumCamera()) transform().setPosition(side->position());
        break;
    }
    case CAMERA_TYPES::SWITCH_TO_NEAREST_STADIUM_CAMERA: {
        _currentState = &CameraManager::nearestStadiumCamera;
        mvz::Transform* b = getBallTransform();
        target = b != nullptr ? &b->gameObject() : nullptr;
        setDirectorOn(true);
        setMainFieldOfView(60.0f);
        // The spot is chosen once, so the view does not jump from stand to stand as the ball
        // travels. If no stadium camera is found, the previous spot stays in use.
        if (mvz::Transform* nearest = GetNearestStadiumCamera()) nearestTargetPos = nearest->position();
        break;
    }
    case CAMERA_TYPES::SHOW_UMPIRE_DECISION:
        _currentState = nullptr;
        setDirectorOn(false);
        setOn(UmpireDecisionCamera, true);
        setOn(FieldViewCamera, false);
        setOn(BatsManRunningCamera, false);
        break;
    case CAMERA_TYPES::STEADY:
        _currentState = &CameraManager::steady;
        // No camera is switched, so the picture stays as the last mode left it while per-frame
        // movement stops.
        break;
    case CAMERA_TYPES::WK_STUMPING_CAMERA: {
        _currentState = &CameraManager::stumpingCamera;
        DisabledAllCameras();
        WicketKeeper* keeper = WicketKeeper::SharedInstance();
        // Without a keeper the left-hand camera is used.
        const bool right = keeper != nullptr && keeper->stumpRightSide;
        setOn(right ? WK_RH_StumpingCamera : WK_LH_StumpingCamera, true);
        break;
    }
    case CAMERA_TYPES::DISSAPOINTMENT_Camera:
        _currentState = &CameraManager::dissappointment;
        setDirectorOn(false);
        setOn(DissapointCamera, true);
        setOn(FieldViewCamera, false);
        setOn(BatsManRunningCamera, false);
        break;
    case CAMERA_TYPES::EXIT_GROUND_CAMERA: {
        _currentState = &CameraManager::exitGroundCamera;
        DisabledAllCameras();
        setDirectorOn(false);
        if (mvz::Camera* exit = ExitCamera.get()) {
            mvz::Transform& t = exit->transform();
            // The camera is detached first because an earlier exit may have left it under the
            // striker. The saved pose is then restored, and only afterwards is the camera attached
            // to the current striker so that it travels with him.
            t.setParent(nullptr);
            t.setPosition(ExitCameraPosition);
            t.setEulerAngles(ExitCameraAngles);
            if (BatsmanScript* striker = BatsmanScript::SharedInstance()) t.setParent(&striker->transform());
            exit->setEnabled(true);
        }
        setOn(FieldViewCamera, false);
        setOn(BatsManRunningCamera, false);
        break;
    }
    case CAMERA_TYPES::BATSMAN_ENTRING_GROUND_CAMERA: {
        _currentState = &CameraManager::enterGroundCamera;
        BatsmanScript* striker = BatsmanScript::SharedInstance();
        target = striker != nullptr ? &striker->gameObject() : nullptr;
        DisabledAllCameras();
        setOn(BatsmanEnteringCamera, true);
        replayAnimation(BatsmanEnteringCamera);
        break;
    }
    case CAMERA_TYPES::TOSS_CAMERA:
        _currentState = nullptr;
        DisabledAllCameras();
        setDirectorOn(false);
        setOn(TossCamera, true);
        break;
    case CAMERA_TYPES::BOWLER_RETURN_BACK:
        _currentState = &CameraManager::bowlerReturnBack;
        DisabledAllCameras();
        setOn(BowlerReturnBackCamera, true);
        // The clip is restarted after DisabledAllCameras, which stops this camera's animation; the
        // other order would cancel the replay.
        replayAnimation(BowlerReturnBackCamera);
        break;
    case CAMERA_TYPES::SHOW_CHEERS_GIRLS:
        _currentState = &CameraManager::cheerGirls;
        DisabledAllCameras();
        setOn(CheerGirlsCamera, true);
        replayAnimation(CheerGirlsCamera);
        break;
    }
}

// Sets the director and the small field view for the delivery. The front pose serves the normal
// view and also the back view while the player is bowling; only a batting player in back view gets
// the turned pose and its clip.
void CameraManager::setPitchView() {
    mvz::Transform& self = transform();
    if (!backView()) {
        // The director's clip is stopped before the pose is set, since a clip still playing could
        // overwrite it.
        if (mvz::Animation* a = directorAnimation()) a->stop();
        self.setPosition(kFrontPitchPosition);
        self.setEulerAngles(kFrontPitchAngles);
        setEuler(BatsManRunningCamera, Vec3(90.0f, 0.0f, 0.0f));
        setEuler(FieldViewCamera, Vec3(90.0f, 0.0f, 0.0f));
        if (mvz::Camera* f = FieldViewCamera.get()) {
            // Only x and z are replaced; the field view keeps its own height.
            const Vec3 p = f->transform().localPosition();
            f->transform().setLocalPosition(Vec3(256.4f, p.y, -95.7f));
        }
        DisabledAllCameras();
        setDirectorOn(true);
        setMainFieldOfView(18.0f);
        setOn(FieldViewCamera, true);
        setOn(BatsManRunningCamera, false);
    } else {
        const bool batting = playerBatting();
        if (batting) {
            self.setPosition(PitchCameraPosition);
            self.setEulerAngles(PitchCameraAngles);
        } else {
            self.setPosition(kFrontPitchPosition);
            self.setEulerAngles(kFrontPitchAngles);
        }
        DisabledAllCameras();
        setDirectorOn(true);
        // The wide 65 degrees belongs to the batting pose, while 18 matches the distant front pose
        // used when bowling.
        setMainFieldOfView(batting ? 65.0f : 18.0f);
        // This turn has to come before the rotation test below, which reads it to decide whether
        // the field view moves to the opposite side. For (90, 0, 0) the y component is 0, so the
        // position is left alone.
        setEuler(FieldViewCamera, batting ? Vec3(90.0f, 180.0f, 0.0f) : Vec3(90.0f, 0.0f, 0.0f));
        setEuler(BatsManRunningCamera, Vec3(90.0f, 180.0f, 0.0f));
        if (mvz::Camera* f = FieldViewCamera.get()) {
            // Turned for the batting player: the rotation (90, 180, 0) has a y
            // component of sqrt(1/2), to within single precision.
            if (std::fabs(f->transform().localRotation().y - 0.7071068f) < 1e-5f) {
                const Vec3 p = f->transform().localPosition();
                f->transform().setLocalPosition(Vec3(-258.9f, p.y, 95.3f));
            }
        }
        setOn(FieldViewCamera, !funMode());
        setOn(BatsManRunningCamera, false);
        if (batting) {
            mvz::Animation* a = directorAnimation();
            // The clip is made the default on each batting entry, even when fun mode does not play
            // it, so that a later plain play() starts it.
            if (a != nullptr && backViewClip) {
                a->addClip(backViewClip, backViewClip->name);
                a->setClip(backViewClip->name);
            }
            // Outside fun mode the clip runs on each entry to this view. In fun mode it runs on
            // the first entry only, and later entries go straight to the fixed pose.
            if (!funMode()) {
                if (a != nullptr && backViewClip) {
                    a->stop();
                    a->play();
                }
            } else if (isBackView_Anim_playOnce) {
                isBackView_Anim_playOnce = false;
                if (a != nullptr && backViewClip) {
                    a->stop();
                    a->play();
                }
            } else {
                self.setPosition(kFunBackViewPosition);
                self.setEulerAngles(kFunBackViewAngles);
            }
        }
    }
    if (mvz::Camera* f = FieldViewCamera.get()) f->setRect(kFieldViewRect);
}

void CameraManager::showEntireGroundView() {
    mvz::Animation* a = animationOf(EntireGroundViewCamera);
    // The match waits here while the fly-over plays. A missing animation counts as finished.
    if (a != nullptr && a->isPlaying()) return;
    if (a != nullptr) a->stop();
    if (InGamecontroller* match = InGamecontroller::SharedInstance()) {
        // Each screen is requested only if the match is not already in that state, so its entry
        // actions are not run a second time.
        if (match->isBattingBowling) {
            if (match->currentState != INGAME_STATES::TOSS_SCREEN) match->setCurrentInGameStateTo(INGAME_STATES::TOSS_SCREEN);
        } else if (match->currentState != INGAME_STATES::TARGET_SCREEN) {
            match->setCurrentInGameStateTo(INGAME_STATES::TARGET_SCREEN);
        }
    }
    // Cleared only when no new mode was asked for on the way.
    if (_currentState == &CameraManager::showEntireGroundView) _currentState = nullptr;
}

void CameraManager::showPitch() {
    // The viewport is set again on each frame of this mode, so a change made elsewhere does not
    // last.
    if (mvz::Camera* f = FieldViewCamera.get()) f->setRect(kFieldViewRect);
}

void CameraManager::smoothLookAtBall() {
    mvz::GameObject* t = target.get();
    if (t == nullptr) return;
    mvz::Transform& self = transform();
    const Vec3 to = t->transform().position() - self.position();
    // A camera that sits on the target has no direction to look in, so the turn is skipped for
    // that frame.
    if (mvz::math::magnitude(to) < mvz::math::kEpsilon) return;
    // The share of the turn made per frame is capped at 1: a 0.02 s frame turns 8% of the way,
    // while a 0.3 s frame would give 1.2 and is cut to a full turn.
    const float f = mvz::math::clamp01(4.0f * mvz::time().deltaTime());
    self.setRotation(mvz::math::slerp(self.rotation(), mvz::math::lookRotation(to), f));
}

void CameraManager::justLookAtBall() {
    mvz::GameObject* t = target.get();
    // Once a fielder holds the ball the camera freezes, keeping its last angle and zoom.
    if (t == nullptr || ballInFielderHand()) return;
    transform().lookAt(t->transform());
    setMainFieldOfView(ease(mainFieldOfView(), 60.0f, 0.2f));
}

void CameraManager::SmoothFollowBall() {
    mvz::GameObject* t = target.get();
    if (t == nullptr) return;
    distance = ease(oldDistance, currentDistance, distanceDamping);
    // The zoom closes a share of the remaining gap each frame: from 40 toward 55 with a 0.02 s
    // frame, the share is 0.01 and the result 40.15.
    setMainFieldOfView(ease(mainFieldOfView(), 55.0f, 0.5f));
    mvz::Transform& self = transform();
    const float yaw = self.eulerAngles().y;
    // Only the yaw is used, so the camera's downward tilt does not shorten the horizontal distance
    // behind the ball.
    const Vec3 back = mvz::math::rotate(mvz::math::euler(0.0f, yaw, 0.0f), Vec3(0.0f, 0.0f, 1.0f)) * distance;
    Vec3 p = t->transform().position() - back;
    // The fixed height replaces the ball's own, so a high shot does not lift the camera. The
    // look-at comes last because it depends on the final position.
    p.y = height;
    self.setPosition(p);
    self.lookAt(t->transform());
}

void CameraManager::nearestStadiumCamera() {
    mvz::GameObject* t = target.get();
    if (t == nullptr || ballInFielderHand()) return;
    mvz::Transform& self = transform();
    // Only x and z come from the stadium camera; y is the shared height field, which
    // SmoothFollowBall uses too.
    self.setPosition(Vec3(nearestTargetPos.x, height, nearestTargetPos.z));
    setMainFieldOfView(ease(mainFieldOfView(), 30.0f, 0.5f));
    self.lookAt(t->transform());
}

void CameraManager::smoothFollowBack() {
    mvz::GameObject* t = target.get();
    if (t == nullptr) return;
    mvz::Transform& self = transform();
    const float dt = mvz::time().deltaTime();
    // Yaw is blended as an angle because it wraps at 360. With a 0.02 s frame it closes 6% of the
    // gap to the target's heading, and the height below closes 4%.
    const float yaw = mvz::math::lerpAngle(self.eulerAngles().y, t->transform().eulerAngles().y, 3.0f * dt);
    const float y = ease(self.position().y, t->transform().position().y + 5.0f, 2.0f);
    // The camera stands 40 units behind the target along the blended yaw; y is then replaced by
    // the eased height, which tends to 5 above the target.
    Vec3 p = t->transform().position() - mvz::math::rotate(mvz::math::euler(0.0f, yaw, 0.0f), Vec3(0, 0, 1)) * 40.0f;
    p.y = y;
    self.setPosition(p);
    self.lookAt(t->transform());
}
