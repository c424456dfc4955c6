// The camera director: which cameras each mode turns on, its poses and fields
// of view, and its per-frame moves against a ball standing in the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "field/CameraManager.h"
#include "match/InGamecontroller.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "tests/support/GameHarness.h"

using mvz::Vec3;

namespace {

// These strings serve twice, as the scene objects' names and as the keys of `cams`. SetUp looks
// its cameras up by the same strings, so a name dropped here would make `cams[...]` insert a null
// pointer, which `allOn` and `enabled` would then dereference.
const char* const kNamed[] = {"EntireGroundViewCamera", "UmpireDecisionCamera", "WK_RH_StumpingCamera",
                              "WK_LH_StumpingCamera", "DissapointCamera", "ExitCamera", "BatsmanEnteringCamera",
                              "CheerGirlsCamera", "TossCamera", "FieldViewCamera", "BatsManRunningCamera",
                              "BowlerReturnBackCamera", "ShotAccuracyCamera"};

// Compares component by component with an absolute tolerance. Used on Euler angles it knows
// nothing of wrapping: 359.9995 and 0 would count as far apart.
void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    // Builds the whole scene by hand inside the boot callback, wires the manager's camera fields
    // to it, then runs one frame, so a test body starts with components that have already been
    // through a frame.
    void SetUp() override {
        h.boot([this] {
            mvz::Engine& e = mvz::engine();
            gm = e.createObject("GameManager")->addComponent<GameManager>();
            mvz::GameObject* d = e.createObject("Main Camera");
            d->setTag("MainCamera");
            // The main camera and the CameraManager sit on one object and so share a transform:
            // tests pose the camera through `cm->transform()` and read its field of view from
            // `director`.
            director = d->addComponent<mvz::Camera>();
            // Nothing may play by itself, or the `isPlaying` checks could not tell a clip the
            // manager started from one that was already running.
            d->addComponent<mvz::Animation>()->setPlayAutomatically(false);
            cm = d->addComponent<CameraManager>();
            cams["Director"] = director;
            for (const char* name : kNamed) {
                mvz::GameObject* o = e.createObject(name);
                o->addComponent<mvz::Animation>()->setPlayAutomatically(false);
                cams[name] = o->addComponent<mvz::Camera>();
            }
            cm->EntireGroundViewCamera = cams["EntireGroundViewCamera"];
            cm->UmpireDecisionCamera = cams["UmpireDecisionCamera"];
            cm->WK_RH_StumpingCamera = cams["WK_RH_StumpingCamera"];
            cm->WK_LH_StumpingCamera = cams["WK_LH_StumpingCamera"];
            cm->DissapointCamera = cams["DissapointCamera"];
            cm->ExitCamera = cams["ExitCamera"];
            cm->BatsmanEnteringCamera = cams["BatsmanEnteringCamera"];
            cm->CheerGirlsCamera = cams["CheerGirlsCamera"];
            cm->TossCamera = cams["TossCamera"];
            cm->FieldViewCamera = cams["FieldViewCamera"];
            cm->BatsManRunningCamera = cams["BatsManRunningCamera"];
            cm->BowlerReturnBackCamera = cams["BowlerReturnBackCamera"];
            cm->ShotAccuracyCamera = cams["ShotAccuracyCamera"];
            // The height of 200 comes back in the field view poses expected later, and the whole
            // position is what the computer-batting test expects to find untouched.
            cams["FieldViewCamera"]->transform().setLocalPosition(Vec3(0, 200, 0));
            cams["ExitCamera"]->transform().setPosition(Vec3(-62, 8, 70));
            // The clips last two seconds, and tests count on it: half a second in they still play,
            // and after 2.5 seconds they have ended.
            cm->fasterClip = mvz::makeClip("FastFollow", 2.0f);
            cm->spinnerClip = mvz::makeClip("SpinFollow", 2.0f);
            cm->backViewClip = mvz::makeClip("BackView", 2.0f);
            cm->PitchCameraPosition = Vec3(0, 9, 52);
            cm->PitchCameraAngles = Vec3(8, 180, 0);
            ball = e.createObject("Ball");
            ball->setTag("Ball");
            // At x = 5 the ball is 105 along x from both stadium cameras (-100 and 110), which
            // share their height and z, so the two are exactly equally near.
            ball->transform().setPosition(Vec3(5, 3, 40));
            stadiumA = e.createObject("StadiumA");
            stadiumA->setTag("StadiumCamera");
            stadiumA->transform().setPosition(Vec3(-100, 25, 40));
            stadiumB = e.createObject("StadiumB");
            stadiumB->setTag("StadiumCamera");
            stadiumB->transform().setPosition(Vec3(110, 25, 40));
            mvz::GameObject* side = e.createObject("Side");
            side->setTag("sideCamera");
            side->transform().setPosition(Vec3(60, 12, 26));
        });
        h.runFrames(1);
    }

    // The baseline for the mode table: all cameras on and a field of view that no row's mode sets
    // itself, so that a camera turned off or a changed field of view shows up.
    void allOn() {
        for (auto& [name, c] : cams) c->setEnabled(true);
        director->setFieldOfView(33.0f);
    }

    // Gives the full set of cameras that are on, so that comparing it catches one wrongly left on
    // as well as one missing.
    std::set<std::string> enabled() const {
        std::set<std::string> out;
        for (const auto& [name, c] : cams) {
            if (c->enabled()) out.insert(name);
        }
        return out;
    }

    std::set<std::string> all() const {
        std::set<std::string> out;
        for (const auto& [name, c] : cams) out.insert(name);
        return out;
    }

    mvz::GameHarness h;
    GameManager* gm = nullptr;
    CameraManager* cm = nullptr;
    mvz::Camera* director = nullptr;
    // Keyed by the names in `kNamed`, plus "Director" for the main camera. The pointers do not own
    // their cameras.
    std::map<std::string, mvz::Camera*> cams;
    mvz::GameObject* ball = nullptr;
    mvz::GameObject* stadiumA = nullptr;
    mvz::GameObject* stadiumB = nullptr;
};

// Works on its own copy of the set. A name that is not in it is skipped silently, so a misspelt
// one leaves its camera in the expected set and the comparison fails.
std::set<std::string> minus(std::set<std::string> s, std::initializer_list<const char*> out) {
    for (const char* n : out) s.erase(n);
    return s;
}

TEST_F(CameraTest, EachModeEntryTurnsOnItsCamerasAndSetsItsFieldOfView) {
    const std::set<std::string> everything = all();
    struct Row {
        CAMERA_TYPES mode;
        std::set<std::string> on;
        float fov;  // the main camera's field of view after entry (33 = untouched)
    };
    // Rows start with all cameras on, so `everything` means that the mode turned none off; it does
    // not show that the mode turns any on.
    const Row rows[] = {
        {CAMERA_TYPES::SHOW_ENTIRE_GROUND_VIEW, {"EntireGroundViewCamera", "FieldViewCamera"}, 33},
        {CAMERA_TYPES::SHOW_PITCH, {"Director", "FieldViewCamera"}, 18},
        {CAMERA_TYPES::SMOOTH_LOOK_AT_BALL, everything, 40},
        {CAMERA_TYPES::FOLLOW_BOWLER, everything, 33},
        {CAMERA_TYPES::SMOOTH_FOLLOW_BALL, everything, 40},
        {CAMERA_TYPES::JUST_LOOK_AT_BALL, everything, 33},
        {CAMERA_TYPES::SWITCH_TO_NEAREST_STADIUM_CAMERA, everything, 60},
        {CAMERA_TYPES::SHOW_UMPIRE_DECISION, minus(everything, {"Director", "FieldViewCamera", "BatsManRunningCamera"}), 33},
        {CAMERA_TYPES::STEADY, everything, 33},
        {CAMERA_TYPES::WK_STUMPING_CAMERA, {"WK_LH_StumpingCamera", "FieldViewCamera", "BatsManRunningCamera"}, 33},
        {CAMERA_TYPES::DISSAPOINTMENT_Camera, minus(everything, {"Director", "FieldViewCamera", "BatsManRunningCamera"}), 33},
        {CAMERA_TYPES::EXIT_GROUND_CAMERA, {"ExitCamera"}, 33},
        {CAMERA_TYPES::BATSMAN_ENTRING_GROUND_CAMERA, {"BatsmanEnteringCamera", "FieldViewCamera", "BatsManRunningCamera"}, 33},
        {CAMERA_TYPES::TOSS_CAMERA, {"TossCamera", "FieldViewCamera", "BatsManRunningCamera"}, 33},
        {CAMERA_TYPES::BOWLER_RETURN_BACK, {"BowlerReturnBackCamera", "FieldViewCamera", "BatsManRunningCamera"}, 33},
        {CAMERA_TYPES::SHOW_CHEERS_GIRLS, {"CheerGirlsCamera", "FieldViewCamera", "BatsManRunningCamera"}, 33},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.mode));
        cm->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_PITCH);  // never STEADY before the row
        // Has to follow the reset: SHOW_PITCH itself turns cameras off and sets the field of view
        // to 18, which would be mistaken for the row's own effect.
        allOn();
        // No frame runs between the switch and the checks, so they see the entry values. A frame
        // of SMOOTH_FOLLOW_BALL, for example, would already have moved its 40 towards 55.
        cm->setCurrentCameraTypeTo(r.mode);
        EXPECT_EQ(cm->cameraType, r.mode);
        EXPECT_EQ(enabled(), r.on);
        EXPECT_FLOAT_EQ(director->fieldOfView(), r.fov);
    }
}

TEST_F(CameraTest, HandlersInstalledByModeAndNoneForDecisionAndToss) {
    using CM = CameraManager;
    // The handler is the member function run per frame, null when the mode has no per-frame work.
    // SHOW_UMPIRE_DECISION follows STEADY here, so its null proves that a switch clears the
    // previous handler and does not just leave it in place.
    const std::pair<CAMERA_TYPES, CM::Handler> rows[] = {
        {CAMERA_TYPES::SHOW_ENTIRE_GROUND_VIEW, &CM::showEntireGroundView},
        {CAMERA_TYPES::SHOW_PITCH, &CM::showPitch},
        {CAMERA_TYPES::SMOOTH_LOOK_AT_BALL, &CM::smoothLookAtBall},
        {CAMERA_TYPES::SMOOTH_FOLLOW_BALL, &CM::SmoothFollowBall},
        {CAMERA_TYPES::STEADY, &CM::steady},
        {CAMERA_TYPES::SHOW_UMPIRE_DECISION, nullptr},
        {CAMERA_TYPES::TOSS_CAMERA, nullptr},
        {CAMERA_TYPES::WK_STUMPING_CAMERA, &CM::stumpingCamera},
    };
    for (const auto& [mode, handler] : rows) {
        cm->setCurrentCameraTypeTo(mode);
        EXPECT_TRUE(cm->_currentState == handler) << static_cast<int>(mode);
    }
}

TEST_F(CameraTest, FrontPitchViewPoseAndFieldView) {
    gm->isBackview = false;
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_PITCH);
    expectNear(cm->transform().position(), CameraManager::kFrontPitchPosition);
    expectNear(cm->transform().eulerAngles(), CameraManager::kFrontPitchAngles);
    mvz::Transform& fv = cams["FieldViewCamera"]->transform();
    expectNear(fv.localPosition(), Vec3(256.4f, 200.0f, -95.7f));
    // Compared as rotations, not as Euler angles: at a pitch of 90 yaw and roll turn about the
    // same axis, so many angle triples describe this one pose.
    EXPECT_LT(mvz::math::angle(fv.rotation(), mvz::math::euler(90, 0, 0)), 0.01f);
    EXPECT_EQ(cams["FieldViewCamera"]->rect(), CameraManager::kFieldViewRect);
    // The per-frame move keeps the viewport.
    cams["FieldViewCamera"]->setRect(mvz::Rect(0, 0, 1, 1));
    // The viewport was just overwritten with another one, so the value set on entry cannot pass
    // for the frame's work.
    h.runFrames(1);
    EXPECT_EQ(cams["FieldViewCamera"]->rect(), CameraManager::kFieldViewRect);
}

class BackViewTest : public CameraTest {
protected:
    // Adds a match controller in a second boot on top of the camera scene, whose `gm` and `cm`
    // stay in use. The two flags are set after the frame, so nothing in the components' first
    // frame can overwrite them.
    void SetUp() override {
        CameraTest::SetUp();
        // The pitch view asks the match controller who bats.
        h.boot([this] { match = mvz::engine().createObject("InGamecontroller")->addComponent<InGamecontroller>(); });
        h.runFrames(1);
        gm->isBackview = true;
        match->isPlayerBatting = true;
    }
    // The tests never add this clip to the animation themselves; they just hand it to the manager
    // as `backViewClip`. The state therefore exists only if the manager has registered it.
    mvz::AnimationState* backClip() { return cm->directorAnimation()->state("BackView"); }
    InGamecontroller* match = nullptr;
};

TEST_F(BackViewTest, BattingPlayerGetsTheBackPoseAndTheTurnedFieldView) {
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_PITCH);
    expectNear(cm->transform().position(), cm->PitchCameraPosition);
    EXPECT_FLOAT_EQ(director->fieldOfView(), 65.0f);
    // For a yaw of 180 and a pitch of 90, the quaternion's y is sin 90 * cos 45 = 0.7071, the
    // number checked below.
    mvz::Transform& fv = cams["FieldViewCamera"]->transform();
    // (90, 180, 0) is not exactly sqrt(1/2) in single precision; the field view still moves.
    EXPECT_NEAR(fv.localRotation().y, 0.7071068f, 1e-5f);
    // The field view moves to the other side of the ground from the front view: x is -258.9 here
    // against 256.4 there, with the height of 200 kept.
    expectNear(fv.localPosition(), Vec3(-258.9f, 200.0f, 95.3f));
    EXPECT_TRUE(cams["FieldViewCamera"]->enabled());
    EXPECT_FALSE(cams["BatsManRunningCamera"]->enabled());
    ASSERT_NE(backClip(), nullptr);
    EXPECT_TRUE(cm->directorAnimation()->isPlaying("BackView"));
}

// Asking again for the mode that is already current is not ignored: it rewinds the running clip.
TEST_F(BackViewTest, BackViewClipReplaysOnEveryRequest) {
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_PITCH);
    h.runSeconds(0.5);
    // Makes sure that the clip has really advanced; otherwise the zero checked after the second
    // request would prove nothing.
    EXPECT_GT(backClip()->time(), 0.3f);
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_PITCH);
    EXPECT_TRUE(cm->directorAnimation()->isPlaying("BackView"));
    EXPECT_FLOAT_EQ(backClip()->time(), 0.0f);
}

// The first request plays the clip and leaves `isBackView_Anim_playOnce` false; a later request
// finds it so, plays nothing and sets the fixed pose directly.
TEST_F(BackViewTest, HitAndScorePlaysTheClipOnceThenJumpsToTheFixedPose) {
    gm->isFunMode = true;
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_PITCH);
    EXPECT_TRUE(cm->directorAnimation()->isPlaying("BackView"));
    EXPECT_FALSE(cm->isBackView_Anim_playOnce);
    // Unlike in the ordinary back view, the field view camera is off in this mode.
    EXPECT_FALSE(cams["FieldViewCamera"]->enabled());
    h.runSeconds(2.5);  // the clip has ended
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_PITCH);
    EXPECT_FALSE(cm->directorAnimation()->isPlaying("BackView"));
    expectNear(cm->transform().position(), CameraManager::kFunBackViewPosition);
    expectNear(cm->transform().eulerAngles(), CameraManager::kFunBackViewAngles, 1e-2f);
}

// `isBackview` stays true from SetUp, so this shows that the back pose also needs the player to be
// batting.
TEST_F(BackViewTest, ComputerBattingKeepsTheFrontPose) {
    match->isPlayerBatting = false;
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_PITCH);
    expectNear(cm->transform().position(), CameraManager::kFrontPitchPosition);
    EXPECT_FLOAT_EQ(director->fieldOfView(), 18.0f);
    // The field view is left where SetUp put it, unlike the plain front view (`isBackview` false),
    // which moves it to x = 256.4.
    expectNear(cams["FieldViewCamera"]->transform().localPosition(), Vec3(0, 200, 0));
    EXPECT_FALSE(cm->directorAnimation()->isPlaying("BackView"));
}

TEST_F(CameraTest, SmoothFollowBallStepsBehindTheBallAtItsHeight) {
    cm->transform().setPosition(Vec3(10, 20, -50));
    cm->transform().setEulerAngles(Vec3(0, 30, 0));
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SMOOTH_FOLLOW_BALL);
    EXPECT_FLOAT_EQ(director->fieldOfView(), 40.0f);
    for (int frame = 0; frame < 3; ++frame) {
        // Yaw and field of view are read before the frame, because the step is computed from the
        // values the camera had when the frame began.
        const float yaw = cm->transform().eulerAngles().y;
        const float fov = director->fieldOfView();
        ball->transform().setPosition(Vec3(5 + 10.0f * frame, 3, 40 - 5.0f * frame));
        h.runFrames(1);
        const float dt = mvz::time().deltaTime();
        const Vec3 b = ball->transform().position();
        // The offset is 6 units along the old heading, flattened to the ground. With a yaw of 30
        // it is (3, 0, 5.196), so a ball at (5, 3, 40) puts the camera at (2, 55, 34.804); the
        // height is 55 whatever the ball's own.
        const Vec3 back = mvz::math::rotate(mvz::math::euler(0, yaw, 0), Vec3(0, 0, 1)) * 6.0f;
        expectNear(cm->transform().position(), Vec3(b.x - back.x, 55.0f, b.z - back.z));
        // Eases towards 55 by half the remaining gap per second: from 40, a frame of 1/60 s gives
        // 40 + 15 * 0.5 / 60 = 40.125.
        EXPECT_NEAR(director->fieldOfView(), fov + (55.0f - fov) * 0.5f * dt, 1e-4f);
        // The aim is taken from the camera's new position and is reached at once, without
        // smoothing.
        const Vec3 look = mvz::math::normalizeSafe(b - cm->transform().position());
        expectNear(cm->transform().forward(), look, 1e-4f);
    }
    EXPECT_FLOAT_EQ(cm->distance, 6.0f);
}

TEST_F(CameraTest, SmoothLookAtBallTurnsByFourTimesTheFrameTime) {
    cm->transform().setPosition(Vec3(0, 40, -120));
    cm->transform().setEulerAngles(Vec3(18, 0, 0));
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SMOOTH_LOOK_AT_BALL);
    // Entering the mode must have found the ball as its target; without one the turn below would
    // have nothing to aim at.
    ASSERT_EQ(cm->target.get(), ball);
    const mvz::Quat start = cm->transform().rotation();
    h.runFrames(1);
    const float dt = mvz::time().deltaTime();
    // One frame covers the fraction 4 * dt of the turn, about 0.067 at 1/60 s, starting from the
    // rotation before the frame.
    const mvz::Quat want =
        mvz::math::slerp(start, mvz::math::lookRotation(ball->transform().position() - Vec3(0, 40, -120)), 4.0f * dt);
    EXPECT_LT(mvz::math::angle(cm->transform().rotation(), want), 0.01f);
    expectNear(cm->transform().position(), Vec3(0, 40, -120));
    // At 60 frames a second, 180 frames leave (1 - 0.067)^180 of the angle, a few millionths, well
    // inside the half degree allowed.
    h.runSeconds(3);
    const Vec3 look = mvz::math::normalizeSafe(ball->transform().position() - cm->transform().position());
    EXPECT_LT(mvz::math::angle(cm->transform().forward(), look), 0.5f);
}

TEST_F(CameraTest, NearestStadiumCameraTiesGoToTheEarlierAndSteadyIgnoresTheSwitch) {
    ball->transform().setPosition(Vec3(5, 0, 40));  // 105 from both
    EXPECT_EQ(cm->GetNearestStadiumCamera(), &stadiumA->transform());
    // One unit further and the tie is broken: 106 along x to the first camera, 104 to the second.
    ball->transform().setPosition(Vec3(6, 0, 40));
    EXPECT_EQ(cm->GetNearestStadiumCamera(), &stadiumB->transform());

    cm->setCurrentCameraTypeTo(CAMERA_TYPES::STEADY);
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SWITCH_TO_NEAREST_STADIUM_CAMERA);
    EXPECT_EQ(cm->cameraType, CAMERA_TYPES::STEADY);
    EXPECT_TRUE(cm->_currentState == &CameraManager::steady);

    // STEADY holds out against the stadium switch but gives way to this mode, after which the same
    // stadium switch is accepted.
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SMOOTH_LOOK_AT_BALL);
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SWITCH_TO_NEAREST_STADIUM_CAMERA);
    EXPECT_EQ(cm->cameraType, CAMERA_TYPES::SWITCH_TO_NEAREST_STADIUM_CAMERA);
    expectNear(cm->nearestTargetPos, stadiumB->transform().position());
    // The camera was chosen on entry; the frame moves the main camera to its x and z, but at a
    // height of 55 instead of the stadium camera's 25.
    h.runFrames(1);
    expectNear(cm->transform().position(), Vec3(110, 55, 40));
}

TEST_F(CameraTest, DestroyedStadiumCamerasAreSkipped) {
    // Ten units along x from the first stadium camera and 200 from the second, so the first would
    // win if it still counted. No frame runs after the destroy, so it must be skipped at once.
    ball->transform().setPosition(Vec3(-90, 0, 40));
    mvz::engine().destroy(stadiumA);
    EXPECT_EQ(cm->GetNearestStadiumCamera(), &stadiumB->transform());
}

TEST_F(CameraTest, GroundViewPlaysTheGroundsClipAndEndsWithIt) {
    auto* anim = cams["EntireGroundViewCamera"]->gameObject().getComponent<mvz::Animation>();
    anim->addClip(mvz::makeClip("SWALEC_GroundView", 0.5f));
    anim->addClip(mvz::makeClip("BRIT OVAL_GroundView", 0.5f));
    // Set before the switch, because the clip is picked on entry. Both grounds' clips are loaded,
    // so playing the right one shows that the index chose it.
    mvz::prefs().setInt("GroundIndex", 2);
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_ENTIRE_GROUND_VIEW);
    EXPECT_TRUE(anim->isPlaying("SWALEC_GroundView"));
    h.runFrames(5);
    EXPECT_TRUE(cm->_currentState == &CameraManager::showEntireGroundView);
    // The first five frames took about 0.08 of the clip's 0.5 seconds; this runs past its end,
    // when the handler removes itself.
    h.runSeconds(0.6);
    EXPECT_TRUE(cm->_currentState == nullptr);
}

TEST_F(CameraTest, UnknownGroundIndexPlaysNoFlyOver) {
    auto* anim = cams["EntireGroundViewCamera"]->gameObject().getComponent<mvz::Animation>();
    // A clip that could play is present, so falling back to it for a bad index would be noticed.
    anim->addClip(mvz::makeClip("BRIT OVAL_GroundView", 0.5f));
    for (int bad : {3, -1, 1000}) {
        mvz::prefs().setInt("GroundIndex", bad);
        cm->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_ENTIRE_GROUND_VIEW);
        EXPECT_FALSE(anim->isPlaying()) << bad;
        // With no clip playing, the ground view handler counts as finished and clears itself on
        // its first frame.
        h.runFrames(1);
        EXPECT_TRUE(cm->_currentState == nullptr) << bad;
    }
}

// The decision mode adds its own camera without turning off the stumping one, so both are on
// together.
TEST_F(CameraTest, UmpireDecisionLeavesTheStumpingCameraOn) {
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::WK_STUMPING_CAMERA);
    ASSERT_TRUE(cams["WK_LH_StumpingCamera"]->enabled());
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_UMPIRE_DECISION);
    EXPECT_TRUE(cams["WK_LH_StumpingCamera"]->enabled());
    EXPECT_TRUE(cams["UmpireDecisionCamera"]->enabled());
}

TEST_F(CameraTest, FollowBowlerPlaysTheClipOfTheBowlersKind) {
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::FOLLOW_BOWLER);  // no bowler: pace
    EXPECT_TRUE(cm->directorAnimation()->isPlaying("FastFollow"));
    // Moves the two-second clip on by a quarter, so that a time of zero after the second request
    // can only come from a restart.
    h.runSeconds(0.5);
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::FOLLOW_BOWLER);
    EXPECT_FLOAT_EQ(cm->directorAnimation()->state("FastFollow")->time(), 0.0f);
}

TEST_F(CameraTest, DelayedModeArrivesAfterItsWait) {
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_PITCH);
    cm->setCurrentCameraTypeAfter(0.5f, CAMERA_TYPES::STEADY);
    // The checks fall at about 0.3 and 0.6 seconds, on either side of the half-second wait with
    // room for frame rounding.
    h.runSeconds(0.3);
    EXPECT_EQ(cm->cameraType, CAMERA_TYPES::SHOW_PITCH);
    h.runSeconds(0.3);
    EXPECT_EQ(cm->cameraType, CAMERA_TYPES::STEADY);
}

TEST_F(CameraTest, FollowWithoutABallDoesNothing) {
    mvz::engine().destroy(ball);
    // The manager's own pointer is cleared as well as the object destroyed, so the mode can find a
    // ball neither there nor in the scene.
    cm->Ball = nullptr;
    cm->transform().setPosition(Vec3(1, 2, 3));
    cm->setCurrentCameraTypeTo(CAMERA_TYPES::SMOOTH_FOLLOW_BALL);
    EXPECT_EQ(cm->target.get(), nullptr);
    // A follow step would lift the camera to a height of 55, so an unchanged position shows that
    // the step was skipped.
    h.runFrames(2);
    expectNear(cm->transform().position(), Vec3(1, 2, 3));
}

}  // namespace
