/*
 * Completes the scene for a delivery by adding the colliders, markers, animations and scripts that
 * the ball, bowler, pitch marker and stumps work with, and by storing pointers to them in
 * BallScript, BowlerScript and BallIndicatorScript. The main objects are looked up first, and a
 * block whose object is absent is skipped. The pitch marker, ball and keeper found at the start
 * are shared by later blocks, which link them together. Many parts are added only if absent, but
 * the pitch marker's components and the timing list are added unconditionally, so a second call on
 * the same scene would double them.
 */
#include "play/DeliverySceneSetup.h"

#include <memory>
#include <string>

#include "field/WicketKeeper.h"
#include "match/SceneObjects.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "play/BallCursor.h"
#include "play/BallIndicatorScript.h"
#include "play/BallScript.h"
#include "play/Ball_Cursor_Animate.h"
#include "play/SwipeTrail.h"
#include "play/Batsman_Slow_Animation.h"
#include "play/BowlerScript.h"
#include "play/Stumps.h"
#include "play/TapControl.h"

using mvz::GameObject;
using mvz::Vec3;
using sceneobjects::find;
using sceneobjects::object;
using sceneobjects::shape;

void DeliverySceneSetup::dress() {
    GameObject* ballObj = find("Ball");
    // Looked up before the ray child below receives the same tag, so at this point the tag can't
    // lead to that child.
    GameObject* cursor = mvz::engine().findWithTag("Ball_Cursor");
    GameObject* bowlerObj = find("Bowler");
    GameObject* keeper = find("WicketKeeper");
    BallScript* ball = ballObj != nullptr ? ballObj->getComponent<BallScript>() : nullptr;
    BowlerScript* bowler = bowlerObj != nullptr ? bowlerObj->getComponent<BowlerScript>() : nullptr;

    // The ground the ball lands on: the pitch, which the ball's bounce switches
    // off until the next release, and the grass plane under the whole field.
    if (GameObject* pitch = find("Pitch"); pitch != nullptr && pitch->getComponent<mvz::Collider>() == nullptr) {
        // Added only when the pitch has no collider of its own. This is the same object that
        // BallScript receives as PitchCollider further down.
        pitch->addComponent<mvz::BoxCollider>()->setSize(Vec3(1.0f));
    }
    if (find("GroundPlane") == nullptr) {
        GameObject* ground = object("GroundPlane", Vec3(0.0f));
        ground->setTag("Ground");
        ground->addComponent<mvz::PlaneCollider>();
    }

    // The pitch marker: its trigger, its ray collider, the drag and the flip-book.
    if (cursor != nullptr) {
        // A trigger reports overlaps without blocking, so the ball can pass through the marker
        // instead of bouncing off it.
        auto* trigger = cursor->addComponent<mvz::BoxCollider>();
        trigger->setSize(Vec3(1.2f, 0.2f, 1.2f));
        trigger->setTrigger(true);
        // A separate child, because the ray collider needs its own layer while the marker keeps
        // its own. Its box is wider than the trigger, 1.6 against 1.2, which makes the marker
        // easier to hit with a ray.
        GameObject* ray = object("Ball_Cursor_Ray", cursor->transform().position(), cursor);
        ray->setTag("Ball_Cursor");
        ray->setLayer(kBallCursorRayLayer);
        ray->addComponent<mvz::BoxCollider>()->setSize(Vec3(1.6f, 0.1f, 1.6f));
        auto* drag = cursor->addComponent<BallCursor>();
        drag->xLimit = kCursorXLimit;
        drag->yLimit = kCursorYLimit;
        cursor->addComponent<Ball_Cursor_Animate>();
    }

    // The bowling inputs: length markers and the gauge's speeds.
    if (GameObject* indObj = find("BallIndicator")) {
        if (auto* ind = indObj->getComponent<BallIndicatorScript>()) {
            ind->bowlingMaxSpeed = kBowlingMaxSpeed;
            ind->bowlingMinSpeed = kBowlingMinSpeed;
            // The order is the length type, 0 for YORKER to 4 for BOUNCER, and has to match both
            // kLengthZ and the rows of ComputerShotTable.
            static const char* const kNames[5] = {"Length_YORKER", "Length_FULL_PITCHED", "Length_GOOD_LENGTH",
                                                  "Length_SHORT_PITCHED", "Length_BOUNCER"};
            // Emptied first so that an index into the list stays equal to the length type,
            // whatever the list held before.
            ind->BallLengthTypes.clear();
            for (int i = 0; i < 5; ++i) {
                ind->BallLengthTypes.push_back(&object(kNames[i], Vec3(0, 0, kLengthZ[i]), indObj)->transform());
            }
            if (cursor != nullptr) ind->BallCursorTrans = &cursor->transform();
        }
    }
    if (mvz::engine().findObjectOfType<TapControl>(true) == nullptr) object("TapControl", Vec3(0.0f))->addComponent<TapControl>();

    // The ball: body, shadow, accuracy and timing markers, gloves.
    if (ball != nullptr) {
        auto* rb = ballObj->getComponent<mvz::Rigidbody>();
        if (rb == nullptr) rb = ballObj->addComponent<mvz::Rigidbody>();
        // A kinematic body is not moved by gravity or forces, so the ball stays where it is put
        // until this is switched off. These settings also apply to a Rigidbody that was already
        // there.
        rb->setKinematic(true);
        rb->setDrag(0.15f);
        // The radius is set only on a newly added collider; an existing one keeps its size.
        if (ballObj->getComponent<mvz::SphereCollider>() == nullptr) ballObj->addComponent<mvz::SphereCollider>()->setRadius(0.25f);
        // The disc lies at y = 0.05, just above the ground plane at 0.
        // DeliveryMaths::shadowPosition takes only x and z from the ball, so this height is kept.
        ball->ballShadow =
            &shape("BallShadow", mvz::PrimitiveType::Cylinder,
                   Vec3(ballObj->transform().position().x, 0.05f, ballObj->transform().position().z),
                   Vec3(0.5f, 0.01f, 0.5f), mvz::Color(0.1f, 0.1f, 0.1f, 0.6f))
                 ->transform();
        // Starts at the negative end of the range that DeliveryMaths::accuracyPosition allows,
        // -kAccuracyLimit.
        ball->Accuracy_Ball = &object("Accuracy_Ball", Vec3(0, 0, -29.46f))->transform();
        GameObject* timing = object("ShotAccuracyTypes", Vec3(0.0f));
        static const char* const kTiming[7] = {"VERY_EARLY", "EARLY", "GOOD_LEFT", "PERFECT",
                                               "GOOD_RIGHT", "LATE", "VERY_LATE"};
        // Names and kTimingZ are paired by index, with PERFECT in the middle at 3. The entries are
        // appended, so the list has to be empty beforehand for the indices to hold.
        for (int i = 0; i < 7; ++i) ball->shotAccuracyTypes.push_back(&object(kTiming[i], Vec3(0, 0, kTimingZ[i]), timing)->transform());
        ball->PitchCollider = find("Pitch");
        if (cursor != nullptr) {
            ball->BallCursor = cursor;
            ball->target = cursor;
        }
        if (keeper != nullptr) {
            const Vec3 k = keeper->transform().position();
            // Parented to the keeper, so the point moves with him; it starts 2.5 above the ground
            // and 1 unit from him towards negative z.
            ball->WicketKeeperGlovesPosition = &object("WicketKeeperGloves", Vec3(k.x, 2.5f, k.z - 1.0f), keeper)->transform();
        }
        ball->setRendererOff();
    }

    // The bowler: marks, hand, body player, fielding double, the ball.
    if (bowler != nullptr) {
        const Vec3 at = bowlerObj->transform().position();
        // Marks that are already assigned are kept. Otherwise the pace mark is the bowler's
        // present position, and the spin mark differs from it only in z.
        if (bowler->FastBowlerPos == nullptr) bowler->FastBowlerPos = &object("FastBowlerPos", at)->transform();
        if (bowler->SpinBowlerPos == nullptr) {
            bowler->SpinBowlerPos = &object("SpinBowlerPos", Vec3(at.x, at.y, kSpinMarkZ))->transform();
        }
        GameObject* body = object("Bowler_Body", at, bowlerObj);
        // Makes the body the first child, ahead of the hand added below, so that code taking the
        // first child gets the body.
        body->transform().setSiblingIndex(0);
        body->addComponent<mvz::Animation>();
        // The bowler object has an Animation besides the one on its body, which lets a run-up path
        // move the whole figure while the body plays its own clip.
        if (bowlerObj->getComponent<mvz::Animation>() == nullptr) bowlerObj->addComponent<mvz::Animation>();
        bowler->SkinMeshRenderer = bowlerObj;
        // The hand is a child of the bowler, so the release position travels with him through the
        // run-up. It starts 4.3 above his origin, offset 0.6 in x and 0.4 in z.
        GameObject* hand = shape("Bowler_Hand", mvz::PrimitiveType::Sphere, at + Vec3(0.6f, 4.3f, 0.4f), Vec3(0.5f),
                                 mvz::Color(0.8f, 0.05f, 0.05f), bowlerObj);
        bowler->BallReleasePosition = &hand->transform();
        // May be null when the scene has no fielding double.
        bowler->Fielder = find("Bowler_Fielder");
        bowler->ball = ballObj;
        bowler->BallToThrow = ballObj;
        if (bowler->ReturnBackLeftPosition == nullptr) {
            bowler->ReturnBackLeftPosition = &object("ReturnBackLeftPosition", at + Vec3(-3, 0, 0))->transform();
        }
        if (bowler->ReturnBackRightPosition == nullptr) {
            bowler->ReturnBackRightPosition = &object("ReturnBackRightPosition", at + Vec3(3, 0, 0))->transform();
        }
    }

    // The stumps: the collider the ball breaks and the clips.
    for (const char* name : {"Stumps_Batsman", "Stumps_Batsman(Clone)"}) {
        GameObject* s = find(name);
        if (s == nullptr || s->getComponent<Stumps>() == nullptr) continue;
        if (s->getComponent<mvz::Animation>() == nullptr) s->addComponent<mvz::Animation>();
        if (s->getComponent<mvz::BoxCollider>() == nullptr && s->firstChild() != nullptr) {
            // Centred at y = 1.1 with a height of 2.2, the box reaches from the ground to 2.2. Its
            // z comes from the first child, not from the parent, whose origin may lie elsewhere.
            GameObject* box = object("Stumps_Collider", Vec3(0, 1.1f, s->firstChild()->transform().position().z), s);
            box->setTag("Stumps");
            box->addComponent<mvz::BoxCollider>()->setSize(Vec3(1.0f, 2.2f, 0.3f));
        }
    }

    // The streak along a swipe: a small bright ball in front of the main camera.
    mvz::Engine& e = mvz::engine();
    if (!e.hasTemplate(SwipeTrail::kSwipeParticleTemplate)) {
        // The lambda captures nothing local, so it can still build a streak after this function
        // has returned. It is registered before the SwipeTrail that names it is created.
        e.registerTemplate(SwipeTrail::kSwipeParticleTemplate, [] {
            return shape("SwipeParticle", mvz::PrimitiveType::Sphere, Vec3(0.0f), Vec3(kStreakSize),
                         mvz::Color(1.0f, 0.95f, 0.6f));
        });
    }
    if (e.findObjectOfType<SwipeTrail>(true) == nullptr) {
        auto* trail = object("SwipeTrail")->addComponent<SwipeTrail>();
        if (GameObject* cam = find("Main Camera")) trail->TrailCamera = cam->getComponent<mvz::Camera>();
    }

    // The slow-motion replay model, switched off until a lofted shot wins the draw.
    if (mvz::engine().findObjectOfType<Batsman_Slow_Animation>(true) == nullptr) {
        GameObject* replay = shape("Batsman_Slow_Animation", mvz::PrimitiveType::Capsule, Vec3(0.6f, 2.7f, 27.0f),
                                   Vec3(1.8f, 2.7f, 1.8f), mvz::Color(0.95f, 0.95f, 0.95f));
        // Added before the script, so the Animation is already on the object when
        // Batsman_Slow_Animation joins it.
        replay->addComponent<mvz::Animation>();
        replay->addComponent<Batsman_Slow_Animation>();
    }
}
