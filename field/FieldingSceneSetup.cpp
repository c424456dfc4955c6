/*
 * Completes the match scene with what the fielding side and the camera director need. The entry
 * point at the bottom looks up the ball once and passes it, possibly null, on to the fielder and
 * keeper steps, after the cameras are done. Each step finds the components it serves, makes helper
 * objects for them and stores pointers to those helpers in their fields. The cameras posed here
 * are left switched off and the hand balls hidden. The camera and keeper steps do nothing without
 * their main component.
 */
#include "field/FieldingSceneSetup.h"

#include <memory>
#include <string>
#include <vector>

#include "field/CameraManager.h"
#include "field/Fielder.h"
#include "field/NearPointScript.h"
#include "field/WicketKeeper.h"
#include "match/InGamecontroller.h"
#include "match/MatchSceneLayout.h"
#include "match/SceneObjects.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "play/BallScript.h"
#include "shell/GameManager.h"

namespace L = MatchSceneLayout;
using mvz::GameObject;
using mvz::Vec3;
using sceneobjects::find;
using sceneobjects::object;

namespace {
// A small red ball shown in a hand; hidden until a catch or pick-up shows it.
GameObject* handBall(const std::string& name, Vec3 pos, GameObject* holder) {
    GameObject* o = object(name, pos, holder);
    // Dividing by the holder's world scale keeps the ball 0.5 across however the body is scaled: a
    // holder scaled by 2 gives a local scale of 0.25. No axis of the holder's scale may be zero.
    const Vec3 s = holder->transform().lossyScale();
    o->transform().setLocalScale(Vec3(0.5f / s.x, 0.5f / s.y, 0.5f / s.z));
    auto* r = o->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Sphere);
    r->setSharedMaterial(std::make_shared<mvz::Material>(mvz::Color(0.8f, 0.05f, 0.05f)));
    r->setEnabled(false);
    return o;
}

// A box trigger of world size `size` on `o`, whatever its scale.
void worldTrigger(GameObject* o, Vec3 size) {
    // The object's scale enlarges its collider, so it is divided out first: 6 wide on a body
    // scaled by 2 becomes a box of 3. The scale must be final by now, as a later change would
    // resize the trigger.
    const Vec3 s = o->transform().lossyScale();
    auto* box = o->addComponent<mvz::BoxCollider>();
    box->setSize(Vec3(size.x / s.x, size.y / s.y, size.z / s.z));
    box->setTrigger(true);
}

// Reuses an object or camera component already in the scene and adds only what is missing, so a
// second call moves the same camera. An Animation added here does not start by itself; one already
// present keeps its own settings.
mvz::Camera* camera(const std::string& name, Vec3 pos, Vec3 lookAt, float fov, bool animated) {
    GameObject* o = find(name.c_str());
    if (o == nullptr) o = object(name, pos);
    o->transform().setPosition(pos);
    o->transform().lookAt(lookAt);
    auto* c = o->getComponent<mvz::Camera>();
    if (c == nullptr) c = o->addComponent<mvz::Camera>();
    c->setFieldOfView(fov);
    c->setFarClipPlane(1000.0f);
    c->setEnabled(false);
    if (animated && o->getComponent<mvz::Animation>() == nullptr) o->addComponent<mvz::Animation>()->setPlayAutomatically(false);
    return c;
}

// The rotation comes from the direction between the two points, so they must differ.
mvz::TransformKey key(float t, Vec3 p, Vec3 lookAt) {
    return {t, p, mvz::math::lookRotation(lookAt - p)};
}

// The clip lasts until its last key, so the list must not be empty and the latest key must come
// last. The length is read before the keys are moved into the curve.
std::shared_ptr<mvz::AnimationClip> path(const std::string& name, std::vector<mvz::TransformKey> keys) {
    auto clip = mvz::makeClip(name, keys.back().time);
    clip->curve = std::move(keys);
    return clip;
}

void dressCameras() {
    GameObject* mainCamera = find("Main Camera");
    CameraManager* cm = mainCamera != nullptr ? mainCamera->getComponent<CameraManager>() : nullptr;
    if (cm == nullptr) return;
    const Vec3 pitch(0, 0, 0);
    const Vec3 striker = L::kStrikerPos;
    // These two are only picked up if the scene has them; the ones below are made when missing.
    if (GameObject* fv = find("FieldViewCamera")) cm->FieldViewCamera = fv->getComponent<mvz::Camera>();
    if (GameObject* br = find("BatsManRunningCamera")) cm->BatsManRunningCamera = br->getComponent<mvz::Camera>();

    // The last argument gives a camera its Animation. The moves added further down are skipped for
    // a camera without one, so a camera that gets a move needs true here.
    cm->EntireGroundViewCamera = camera("EntireGroundViewCamera", Vec3(0, 90, -160), pitch, 45, true);
    cm->UmpireDecisionCamera = camera("UmpireDecisionCamera", L::kUmpirePos + Vec3(0, 6, 22), L::kUmpirePos + Vec3(0, 4, 0), 40, false);
    cm->WK_RH_StumpingCamera = camera("WK_RH_StumpingCamera", Vec3(-14, 6, L::kStumpsZ - 4), Vec3(0, 1, L::kStumpsZ), 40, false);
    cm->WK_LH_StumpingCamera = camera("WK_LH_StumpingCamera", Vec3(14, 6, L::kStumpsZ - 4), Vec3(0, 1, L::kStumpsZ), 40, false);
    cm->DissapointCamera = camera("DissapointCamera", striker + Vec3(4, 5, -14), striker + Vec3(0, 4, 0), 35, false);
    cm->ExitCamera = camera("ExitCamera", L::kExitPos + Vec3(0, 8, -20), L::kExitPos, 45, false);
    cm->BatsmanEnteringCamera = camera("BatsmanEnteringCamera", L::kBatsmanEnterPos + Vec3(8, 6, -16), L::kBatsmanEnterPos, 45, true);
    cm->CheerGirlsCamera = camera("CheerGirlsCamera", Vec3(70, 8, 75), Vec3(90, 3, 95), 40, true);
    cm->TossCamera = camera("TossCamera", Vec3(0, 8, -18), Vec3(0, 3, 0), 45, false);
    cm->BowlerReturnBackCamera = camera("BowlerReturnBackCamera", L::kBowlerMarkPos + Vec3(10, 8, -10), L::kBowlerMarkPos, 45, true);
    cm->ShotAccuracyCamera = camera("ShotAccuracyCamera", striker + Vec3(-12, 4, 0), striker, 40, false);

    // The entering batsman's walk-in and the other short moves (the match
    // scene adds the fly-over of each ground).
    const auto playable = [](const CameraManager::CameraRef& c, std::shared_ptr<mvz::AnimationClip> clip) {
        if (mvz::Camera* cam = c.get()) {
            if (auto* a = cam->gameObject().getComponent<mvz::Animation>()) {
                a->addClip(clip);
                a->setClip(clip->name);
            }
        }
    };
    const Vec3 in = L::kBatsmanEnterPos;
    playable(cm->BatsmanEnteringCamera, path("BatsmanEntering", {key(0, in + Vec3(8, 6, -16), in), key(4, in + Vec3(30, 6, -40), in + Vec3(20, 0, -30))}));
    playable(cm->CheerGirlsCamera, path("CheerGirls", {key(0, Vec3(70, 8, 75), Vec3(90, 3, 95)), key(3, Vec3(60, 10, 80), Vec3(90, 3, 95))}));
    const Vec3 b = L::kBowlerMarkPos;
    playable(cm->BowlerReturnBackCamera, path("BowlerReturnBack", {key(0, b + Vec3(10, 8, -10), b), key(2, b + Vec3(6, 7, -14), b)}));

    // The director's own clips: the run-up follows for pace and spin, the back view's settle.
    const Vec3 front = CameraManager::kFrontPitchPosition;
    const Vec3 look(0, 0, L::kStumpsZ - 10);
    // Both follows start at the front view and keep looking at one point. The pace move covers 26
    // units of z in 2 s and the spin move 18 in 1.4 s, so each averages about 13 units a second.
    cm->fasterClip = path("Camera_FollowFast", {key(0, front, look), key(2.0f, front + Vec3(0, -6, 26), look)});
    cm->spinnerClip = path("Camera_FollowSpin", {key(0, front, look), key(1.4f, front + Vec3(0, -4, 18), look)});
    cm->PitchCameraPosition = L::kBackViewCameraPos;
    cm->PitchCameraAngles = L::kBackViewCameraAngles;
    auto back = mvz::makeClip("Camera_BackView", 1.2f);
    // The move starts 6 units higher, 14 further along z and turned 8 degrees about x, and ends on
    // the very pose stored above, so the view does not jump when the clip stops.
    back->curve = {{0.0f, L::kBackViewCameraPos + Vec3(0, 6, 14), mvz::math::euler(L::kBackViewCameraAngles + Vec3(8, 0, 0))},
                   {1.2f, L::kBackViewCameraPos, mvz::math::euler(L::kBackViewCameraAngles)}};
    cm->backViewClip = back;

    // Leaving this volume about the striker after a hit, the ball is watched.
    if (find("cameraDeadZone") == nullptr) {
        // Centred 6 above the striker's position and 12 tall, the box starts at his level and
        // reaches 10 units out on each side along x and z.
        GameObject* zone = object("cameraDeadZone", striker + Vec3(0, 6, 0));
        zone->setTag("cameraDeadZone");
        auto* box = zone->addComponent<mvz::BoxCollider>();
        box->setSize(Vec3(20, 12, 20));
        box->setTrigger(true);
    }
}

void dressFielders(BallScript* ball) {
    // One point on the striker's crease line, shared by all the fielders.
    GameObject* swipe = object("Swipe", Vec3(0, 0, L::kStrikerCreaseZ));
    for (GameObject* body : mvz::engine().findGameObjectsWithTag("Fielder_Body")) {
        Fielder* f = body->getComponent<Fielder>();
        if (f == nullptr) continue;
        f->Swipe = &swipe->transform();
        // The marker is not made under the body, so it stays where it is put while the fielder
        // runs.
        GameObject* marker = object("NearPoint_" + body->name(), body->transform().position());
        marker->addComponent<NearPointScript>();
        f->NearPointToBall = &marker->transform();
        f->DummyballPosition = &handBall("DummyBall", body->transform().position() + Vec3(0.6f, 1.2f, 0.6f), body)->transform();
        if (ball != nullptr) f->Ball = &ball->transform();
        // The trigger reaches 3 units from the fielder on each side, which sets how near the ball
        // must come to touch it.
        worldTrigger(body, Vec3(6.0f, 12.0f, 6.0f));
    }
    if (InGamecontroller* m = mvz::engine().findObjectOfType<InGamecontroller>(true)) {
        // A clip table already supplied is kept; only an empty one is filled.
        if (m->FieldersAnimationClips.empty()) {
            m->FieldersAnimationClips.assign(Fielder::defaultClips().begin(), Fielder::defaultClips().end());
        }
    }
}

void dressKeeper(BallScript* ball) {
    GameObject* body = find("WicketKeeper");
    WicketKeeper* k = body != nullptr ? body->getComponent<WicketKeeper>() : nullptr;
    if (k == nullptr) return;
    const Vec3 at = body->transform().position();  // his stance for a right-hander
    const float y = at.y;
    const auto point = [&](const char* name, Vec3 p, float heading) {
        GameObject* o = object(name, p);
        o->transform().setEulerAngles(Vec3(0, heading, 0));
        return &o->transform();
    };
    // He faces the bowler, down -z.
    k->IdlePosition = point("WK_IdlePosition", at, 180.0f);
    k->RightSidePosition = point("WK_RightSidePosition", at, 180.0f);
    // The other stance is mirrored across x = 0: a keeper standing at x = 2 goes to x = -2 at the
    // same height and depth.
    k->LeftSidePosition = point("WK_LeftSidePosition", Vec3(-at.x, y, at.z), 180.0f);
    k->RH_StumpingPosition = point("WK_RH_StumpingPosition", Vec3(-1.2f, y, L::kStumpsZ + 1.6f), 180.0f);
    k->LH_StumpingPosition = point("WK_LH_StumpingPosition", Vec3(1.2f, y, L::kStumpsZ + 1.6f), 180.0f);
    k->StumpPosition = point("WK_StumpPosition", Vec3(0.0f, 0.0f, L::kStumpsZ + 2.2f), 180.0f);
    body->transform().setEulerAngles(Vec3(0, 180, 0));
    k->BallPosition = &handBall("WK_BallPosition", at + Vec3(0, 0, -1.0f), body)->transform();
    if (k->WicketKeeperGlovesPosition == nullptr) {
        // The gloves are looked for in order: the keeper's own setting, the ball's, a child of his
        // body, and last a new object in front of him.
        mvz::Transform* gloves = ball != nullptr ? ball->WicketKeeperGlovesPosition : nullptr;
        if (gloves == nullptr) gloves = body->transform().findChild("WicketKeeperGloves");
        if (gloves == nullptr) gloves = &object("WicketKeeperGloves", Vec3(at.x, 2.5f, at.z - 1.0f), body)->transform();
        k->WicketKeeperGlovesPosition = gloves;
    }
    // The ball is given the keeper's choice, so both use the same transform.
    if (ball != nullptr) ball->WicketKeeperGlovesPosition = k->WicketKeeperGlovesPosition;
    // The zones his ray reads, a wall just in front of him (names in his own left/right).
    struct Zone {
        const char* name;
        float fromRight, toRight;  // metres to his right (world -x)
    };
    const Zone zones[] = {{"WK_LONG_LEG_SIDE", -14, -6}, {"WK_LEG_SIDE", -6, -1.5f}, {"WK_FRONT_SIDE", -1.5f, 1.5f},
                          {"WK_OFF_SIDE", 1.5f, 6}, {"WK_LONG_OFF_SIDE", 6, 14}};
    for (const Zone& z : zones) {
        // Facing down -z, his right is world -x, hence the minus sign. The span -6 to -1.5 gives a
        // middle of 3.75 and a width of 4.5, so that zone covers x from 1.5 to 6 beside him.
        const float mid = -(z.fromRight + z.toRight) / 2.0f;
        GameObject* o = object(z.name, Vec3(at.x + mid, 6.0f, at.z - 0.5f));
        o->setTag("WK_Zone");
        o->setLayer(WicketKeeper::kZoneLayer);
        auto* box = o->addComponent<mvz::BoxCollider>();
        box->setSize(Vec3(z.toRight - z.fromRight, 12.0f, 0.5f));
        box->setTrigger(true);
    }
}

}  // namespace

void FieldingSceneSetup::dress() {
    GameObject* ballObj = find("Ball");
    BallScript* ball = ballObj != nullptr ? ballObj->getComponent<BallScript>() : nullptr;
    dressCameras();
    dressFielders(ball);
    dressKeeper(ball);
}
