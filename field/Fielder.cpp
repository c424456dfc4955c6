/*
 * Runs a fielder as a state machine: setCurrentStateTo does the entry work, picks the handler and
 * starts the clip, and Update calls that handler while the game is in play. A chase goes from idle
 * to running, to waiting on the ball's line, then to a throw or a catch, and a catch leads to an
 * appeal that settles the wicket. Contact with the ball in OnTriggerEnter can cut this short.
 * Fielders coordinate through flags on the shared ball, above all isBallInFielderHand and
 * isBallThrownAtWeeketKeeper. spawnFielder clears the fielder's own flags for the next ball.
 */
#include "field/Fielder.h"

#include <algorithm>
#include <cmath>

#include "field/CameraManager.h"
#include "field/CatchSound.h"
#include "field/Effects.h"
#include "field/Umpire.h"
#include "field/WicketKeeper.h"
#include "match/InGamecontroller.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipTable.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "play/BallIndicatorScript.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"

using mvz::Vec3;
namespace math = mvz::math;

namespace {

InGamecontroller* match() { return InGamecontroller::SharedInstance(); }
BallScript* theBall() { return BallScript::SharedInstance(); }

bool funMode() {
    GameManager* gm = GameManager::SharedInstance();
    return gm != nullptr && gm->isFunMode;
}

Vec3 ground(Vec3 v) { return Vec3(v.x, 0.0f, v.z); }
float groundDistance(Vec3 a, Vec3 b) { return math::magnitude(ground(a - b)); }

void camera(CAMERA_TYPES type) {
    if (CameraManager* c = CameraManager::SharedInstance()) c->setCurrentCameraTypeTo(type);
}

void effect(EFFECTS e) {
    if (Effects* fx = Effects::SharedInstance()) fx->DisplayEffect(e);
}

// A missing ball or body counts as speed 0, so the chase treats it like a slow ball.
float ballSpeed(BallScript* ball) {
    if (ball == nullptr) return 0.0f;
    mvz::Rigidbody* rb = ball->body();
    return rb != nullptr ? rb->speed() : 0.0f;
}

void stopBall(BallScript* ball) {
    if (ball != nullptr) ball->setBallVelocitToZero();
}

void makeKinematic(BallScript* ball) {
    if (ball == nullptr) return;
    if (mvz::Rigidbody* rb = ball->body()) rb->setKinematic(true);
}

// Without a keeper the distance is 0, which makes the throw choice fall to the near throw.
float keeperDistance(Vec3 from) {
    WicketKeeper* k = WicketKeeper::SharedInstance();
    return k != nullptr ? math::distance(from, k->transform().position()) : 0.0f;
}

// The decision an appeal brings, and the banner shown with it.
struct Verdict {
    UMPIRE_DECISION decision;
    EFFECTS banner;
};

// The order of the tests is the order of precedence: the two umpire powers beat everything else,
// and a free hit or a ball that missed the bat is not out even when it was a no ball. The function
// changes nothing, because it is asked twice per appeal: once for the banner and once for the
// decision.
Verdict appealVerdict() {
    InGamecontroller* m = match();
    BallScript* ball = theBall();
    BallIndicatorScript* ind = BallIndicatorScript::SharedInstance();
    if (m != nullptr && m->use_Power_BatMadUmpire) return {UMPIRE_DECISION::NODDING, EFFECTS::EFFECT_NOT_OUT};
    if (m != nullptr && m->use_Power_BallMadUmpire) return {UMPIRE_DECISION::OUT, EFFECTS::EFFECT_OUT};
    if (ball == nullptr || !ball->isHitToBat || (m != nullptr && m->isFreeHit)) {
        return {UMPIRE_DECISION::NODDING, EFFECTS::EFFECT_NOT_OUT};
    }
    if (ind != nullptr && ind->isNoBall) return {UMPIRE_DECISION::NO_BALL, EFFECTS::EFFECT_FREE_HITS};
    return {UMPIRE_DECISION::OUT, EFFECTS::EFFECT_OUT};
}

// The three throws differ only in these constants.
constexpr float kOverArm[6] = {0.375f, 0.376f, 1.0f, 0.613f, 0.8f, 11.0f};
constexpr float kNear[6] = {0.425f, 0.426f, 0.8f, 0.644f, 1.1999999f, 5.0f};
constexpr float kUnderArm[6] = {0.344f, 0.345f, 1.0f, 0.554f, 0.8f, 15.0f};

}  // namespace

const std::array<std::shared_ptr<const mvz::AnimationClip>, Fielder::kStateCount>& Fielder::defaultClips() {
    using W = mvz::WrapMode;
    using S = FIELDER_STATES;
    // Built on first use and shared by the fielders. The position in the array is the state's
    // value, which is how setCurrentStateTo looks a clip up.
    static const auto clips = mvz::clipTable<kStateCount>(
        "Fielder_", {{S::IDLE, "Idle", 1.0f, W::Loop},
                     {S::MOVE_TOWARDS_BALL, "Run", 0.7f, W::Loop},
                     {S::PICK_AND_THROW_TOWARD_WICKET_KEEPER, "Throw", 1.6f},
                     {S::WALK, "Walk", 1.0f, W::Loop},
                     {S::CATCH_MID, "CatchMid", 1.0f},
                     {S::CATCH_JUMP, "CatchJump", 1.0f},
                     {S::APPEAL, "Appeal", 1.5f},
                     {S::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR, "ThrowNear", 1.4f},
                     {S::CATCH_BOWLER, "Catch", 1.0f},
                     {S::DIVE_LEFT, "DiveLeft", 1.2f},
                     {S::DIVE_RIGHT, "DiveRight", 1.2f},
                     {S::UNDER_ARM_THROW, "UnderArm", 1.3f},
                     {S::WAIT_FOR_BALL_TO_COME_CLOSE, "Wait", 1.0f, W::Loop}});
    return clips;
}

// ---- helpers ----------------------------------------------------------------------------

mvz::Transform* Fielder::ballTransform() {
    // An assigned transform takes precedence over the shared ball.
    if (Ball != nullptr) return Ball;
    BallScript* b = theBall();
    return b != nullptr ? &b->transform() : nullptr;
}

mvz::AnimationState* Fielder::currentClip() const {
    return animaton != nullptr && !clipName.empty() ? animaton->state(clipName) : nullptr;
}

float Fielder::clipTime() const {
    mvz::AnimationState* s = currentClip();
    return s != nullptr ? s->normalizedTime() : 0.0f;
}

// Also false without an Animation or a clip name, so throws, catches and dives that wait for their
// clip to end leave on the next update instead of hanging.
bool Fielder::clipPlaying() const { return animaton != nullptr && !clipName.empty() && animaton->isPlaying(clipName); }

void Fielder::turnTo(Vec3 point) {
    const Vec3 d = ground(point - transform().position());
    // Turns about the vertical only. A point straight above or below him gives no direction, so he
    // keeps his facing.
    if (math::magnitude(d) > math::kEpsilon) transform().setRotation(math::lookRotation(d));
}

void Fielder::lookStraightAt(Vec3 point) {
    if (math::magnitude(point - transform().position()) > math::kEpsilon) transform().lookAt(point);
}

// The ball in his own frame, unscaled: x to his right, y up, z ahead.
void Fielder::refreshRelative() {
    if (mvz::Transform* b = ballTransform()) {
        // The result depends on his facing at this moment. Without a ball the previous value
        // stays.
        relativePosition = transform().inverseTransformDirection(b->position() - transform().position());
    }
}

// Puts the marker on the line from Swipe through the ball, as far beyond the ball as he is from
// it, so he runs to meet the ball instead of following it. With Swipe at the origin, the ball at z
// 50 and him at (30, 0, 90), he is 50 away and the marker goes to z 100.
void Fielder::placeCutOffMarker() {
    mvz::Transform* b = ballTransform();
    if (b == nullptr || NearPointToBall == nullptr) return;
    const Vec3 from = Swipe != nullptr ? Swipe->position() : Vec3(0.0f);
    const Vec3 line = math::normalizeSafe(ground(b->position() - from));
    const Vec3 ballGround = ground(b->position());
    const float ahead = groundDistance(transform().position(), ballGround);
    NearPointToBall->setPosition(ballGround + line * ahead);
}

// Runs in the ground plane, keeping his own height.
void Fielder::moveOnGround(Vec3 toward, float step) {
    const Vec3 p = transform().position();
    // The marker lies at height 0, so running to it unchanged would pull him into the ground.
    const Vec3 to(toward.x, p.y, toward.z);
    transform().setPosition(math::moveTowards(p, to, step));
}

void Fielder::hideTrail() {
    if (funMode()) return;
    if (InGamecontroller* m = match(); m != nullptr && m->Ball_Trail != nullptr) m->Ball_Trail->setActive(false);
}

void Fielder::showHandBall(bool on) {
    if (DummyballPosition == nullptr) return;
    // Only the renderer is switched; the object stays active because its position serves as the
    // hand.
    if (auto* r = DummyballPosition->gameObject().getComponent<mvz::MeshRenderer>()) r->setEnabled(on);
}

void Fielder::ballToHand(BallScript* ball) {
    if (ball == nullptr) return;
    const Vec3 hand = DummyballPosition != nullptr ? DummyballPosition->position() : transform().position();
    // Body and transform are both moved, so physics and drawing agree on where the ball is.
    if (mvz::Rigidbody* rb = ball->body()) rb->setPosition(hand);
    ball->transform().setPosition(hand);
}

void Fielder::playCatchSound() {
    InGamecontroller* m = match();
    GameManager* gm = GameManager::SharedInstance();
    BallIndicatorScript* ind = BallIndicatorScript::SharedInstance();
    const bool ballMad = m != nullptr && m->use_Power_BallMadUmpire;
    const bool commentary = gm != nullptr && gm->commentraryCount == 1;
    const bool batMad = m != nullptr && m->use_Power_BatMadUmpire;
    const bool noBall = ind != nullptr && ind->isNoBall;
    const bool freeHit = m != nullptr && m->isFreeHit;
    // The sound suits a catch that counts: with the ball-side power it plays regardless of
    // commentary, otherwise commentary must be on and nothing known here may make the catch not
    // out.
    if (!(ballMad || (commentary && !batMad && !noBall && !freeHit))) return;
    if (mvz::engine().hasTemplate(CatchSound::kTemplate)) {
        mvz::engine().instantiate(CatchSound::kTemplate, transform().position(), math::identity());
    }
}

// ---- lifecycle ------------------------------------------------------------------------------

void Fielder::StartFielder() {
    ++startCount;
    // The bowler's double starts from wherever the bowler is now, so this overrides any stored
    // place.
    if (Bowler != nullptr) IdlePosition = Bowler->position();
    if (animaton == nullptr) animaton = getComponent<mvz::Animation>();
    // A zero vector means no place is stored yet: the first call records where he stands, and
    // later calls put him back there.
    if (IdlePosition == Vec3(0.0f)) {
        IdlePosition = transform().position();
    } else {
        transform().setPosition(IdlePosition);
    }
    spawnFielder();
    if (BallScript* ball = theBall()) ball->isBallInFielderHand = false;
    setCurrentStateTo(FIELDER_STATES::IDLE);
    ballPick = false;
    activate = false;
    if (_characterController == nullptr) _characterController = getComponent<mvz::CharacterController>();
    if (_characterController != nullptr) _characterController->setEnabled(true);
}

bool Fielder::bowlerFielding() const {
    // The state is read from the bowler this double belongs to, not from the shared bowler
    // instance.
    const BowlerScript* bowler = Bowler != nullptr ? Bowler->gameObject().getComponent<BowlerScript>() : nullptr;
    return bowler != nullptr && bowler->currentState == BOWLER_STATES::FIELDER;
}

void Fielder::spawnFielder() {
    animaton = getComponent<mvz::Animation>();
    transform().setPosition(IdlePosition);
    activate = false;
    ballPick = false;
    fieldingActivated = false;
    MoveBowlerTowardBall = false;
    // An appeal of the last ball must not show its banner on this one.
    cancelInvoke("EffectDelayWait");
    if (NearPointToBall != nullptr) {
        // Detached from its parent, so that his own movement does not carry the marker along while
        // he runs to it.
        NearPointToBall->setParent(nullptr);
        NearPointToBall->setPosition(transform().position());
    }
    // The bowler's double hands back to the bowler, unless the bowler has
    // already become the double on this ball: a reset then (the umpire's idle
    // call at the hit of an over's first ball) would leave no one to chase.
    if (Bowler != nullptr && !bowlerFielding()) BowlerScript::showFieldingDouble(Bowler->gameObject(), &gameObject(), false);
    showHandBall(false);
    if (BatsmanScript* bat = BatsmanScript::SharedInstance()) turnTo(bat->transform().position());
}

void Fielder::setCurrentStateTo(FIELDER_STATES state) {
    // The state is recorded before the entry work. The new handler first runs on a later Update,
    // so whatever it relies on is set up here.
    currentState = state;
    BallScript* ball = theBall();
    switch (state) {
    case FIELDER_STATES::IDLE:
        _currentState = &Fielder::idle;
        animationSpeed = idleAnimationSpeed;
        showHandBall(false);
        break;
    case FIELDER_STATES::MOVE_TOWARDS_BALL:
        if (mvz::Transform* b = ballTransform()) turnTo(b->position());
        _currentState = &Fielder::moveTowardsBall;
        RunSpeeed = 60.0f;
        animationSpeed = 1.8f;
        // He may come here from waiting, so the flag raised there is taken back.
        if (ball != nullptr) ball->isFielderWaitingForBall = false;
        break;
    case FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER:
    case FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR:
    case FIELDER_STATES::UNDER_ARM_THROW: {
        hideTrail();
        animationSpeed = 1.0f;
        _currentState = state == FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER ? &Fielder::PickAndThrowBallTowardsWicketKeeper
                        : state == FIELDER_STATES::UNDER_ARM_THROW                   ? &Fielder::underArmThrow
                                                                                     : &Fielder::PickAndThrowBallTowardsWicketKeeperNear;
        WicketKeeper* keeper = WicketKeeper::SharedInstance();
        if (keeper != nullptr) keeper->fielder = &transform();
        // Ends his chase, so that after the throw idle does not send him running again on the
        // strength of the old choice.
        activate = false;
        startPoint = ball != nullptr && ball->ballShadow != nullptr ? ball->ballShadow->position()
                     : ball != nullptr                              ? ball->transform().position()
                                                                    : transform().position();
        const Vec3 hand = DummyballPosition != nullptr ? DummyballPosition->position() : transform().position();
        // throwStep compares the ball's travel from startPoint with this distance to time the
        // pick-up, so both are fixed here once, while the ball is still on its way.
        dist = math::distance(hand, startPoint);
        // Claims the ball: the others drop their chase as soon as their handlers see this flag.
        if (ball != nullptr) ball->isBallInFielderHand = true;
        MoveBowlerTowardBall = false;
        if (keeper != nullptr) lookStraightAt(keeper->transform().position());
        break;
    }
    case FIELDER_STATES::APPEAL:
        hideTrail();
        _currentState = &Fielder::appeal;
        animationSpeed = 1.0f;
        if (Umpire* u = Umpire::SharedInstance()) lookStraightAt(u->transform().position());
        // Polls every 0.1 s, because the banner depends on how far the appeal clip has got.
        replaceInvokeRepeating("EffectDelayWait", [this] { EffectDelayWait(); }, 0.0f, 0.1f);
        break;
    case FIELDER_STATES::CATCH_BOWLER:
        hideTrail();
        _currentState = &Fielder::catchedBowler;
        animationSpeed = 0.5f;
        showHandBall(true);
        if (BatsmanScript* bat = BatsmanScript::SharedInstance()) lookStraightAt(bat->transform().position());
        activate = false;
        if (InGamecontroller* m = match()) m->AIRunDecision = false;
        if (ball != nullptr) ball->isBallInFielderHand = true;
        // Stays set after the return to idle and keeps him from chasing again until spawnFielder
        // clears it.
        ballPick = true;
        playCatchSound();
        break;
    case FIELDER_STATES::DIVE_LEFT:
    case FIELDER_STATES::DIVE_RIGHT:
        hideTrail();
        _currentState = &Fielder::Dive;
        animationSpeed = 1.0f;
        break;
    case FIELDER_STATES::WAIT_FOR_BALL_TO_COME_CLOSE:
        _currentState = &Fielder::waitForBallToComeclose;
        if (ball != nullptr) ball->isFielderWaitingForBall = true;
        break;
    // These states change only the clip; the handler of the previous state keeps running.
    case FIELDER_STATES::WALK:
    case FIELDER_STATES::CATCH_MID:
    case FIELDER_STATES::CATCH_JUMP:
        break;
    }

    InGamecontroller* m = match();
    // On the toss screen the state and handler are set, but no clip is started.
    if (m != nullptr && m->currentState == INGAME_STATES::TOSS_SCREEN) return;
    if (animaton == nullptr) animaton = getComponent<mvz::Animation>();
    if (animaton == nullptr) return;
    const size_t index = static_cast<size_t>(state);
    std::shared_ptr<const mvz::AnimationClip> clip;
    // The match's own clip is preferred; a short list or an empty entry falls back to the default
    // one.
    if (m != nullptr && index < m->FieldersAnimationClips.size()) clip = m->FieldersAnimationClips[index];
    if (!clip) clip = defaultClips()[index];
    // The previous clip is taken out first, so that clips of earlier states do not pile up on the
    // component. It also means that entering the same state again loads its clip afresh.
    if (!clipName.empty() && animaton->hasClip(clipName)) animaton->removeClip(clipName);
    if (!animaton->hasClip(clip->name)) animaton->addClip(clip, clip->name);
    clipName = clip->name;
    // Stopped before the cross-fade, so a repeated state starts its clip anew. The speed can be
    // set only after the clip has been added, since the animation state comes with it.
    animaton->stop();
    if (mvz::AnimationState* s = animaton->state(clipName)) s->setSpeed(animationSpeed);
    animaton->crossFade(clipName);
}

void Fielder::Update() {
    if (GameStates::currentState == GAME_STATE::INGAME && _currentState != nullptr) (this->*_currentState)();
}

// ---- handlers ---------------------------------------------------------------------------------

void Fielder::idle() {
    mvz::Transform* b = ballTransform();
    BatsmanScript* bat = BatsmanScript::SharedInstance();
    // In this mode idle never starts a run; he only faces the batsman until fielding is activated.
    if (funMode()) {
        if (!fieldingActivated && bat != nullptr) turnTo(bat->transform().position());
        return;
    }
    if (fieldingActivated && b != nullptr) {
        turnTo(b->position());
    } else if (bat != nullptr) {
        turnTo(bat->transform().position());
    }
    refreshRelative();
    // The double is left to the last line of this function, and a ball more than 30 above him is
    // not chased.
    if (fieldingActivated && !ballPick && !isBowlerCopy() && relativePosition.y <= 30.0f) {
        BallScript* ball = theBall();
        // Someone already has the ball or has thrown it, so a chase would be pointless.
        if (ball != nullptr && (ball->isBallInFielderHand || ball->isBallThrownAtWeeketKeeper)) return;
        bool inLine = false;
        if (b != nullptr && Swipe != nullptr) {
            const Vec3 toSwipe = ground(Swipe->position() - b->position());
            // He faces the ball, so a small angle means the ball lies between him and Swipe and is
            // coming his way. With Swipe at 0, the ball at 50 and him at 100 on one line the angle
            // is 0; once the ball has passed him it is 180.
            inLine = math::angle(transform().forward(), toSwipe) < 22.0f;
        }
        if (inLine || activate) {
            // Remembers the choice, so he goes on chasing even when the ball leaves the 22 degree
            // window.
            activate = true;
            setCurrentStateTo(FIELDER_STATES::MOVE_TOWARDS_BALL);
        }
        return;
    }
    if (isBowlerCopy() && MoveBowlerTowardBall) setCurrentStateTo(FIELDER_STATES::MOVE_TOWARDS_BALL);
}

void Fielder::moveTowardsBall() {
    BallScript* ball = theBall();
    mvz::Transform* b = ballTransform();
    const bool inHand = ball != nullptr && ball->isBallInFielderHand;
    // The double and the ordinary fielders need opposite flags, so one set of flags cannot send
    // both after the ball.
    const bool chasing = isBowlerCopy() ? (MoveBowlerTowardBall && !fieldingActivated)
                                        : (!MoveBowlerTowardBall && activate && fieldingActivated);
    if (b == nullptr || inHand || ballPick || !chasing) {
        setCurrentStateTo(FIELDER_STATES::IDLE);
        return;
    }
    // Scaled by frame time: at 60 units per second a 0.02 s frame moves him 1.2 units.
    const float step = RunSpeeed * mvz::time().deltaTime();
    const bool offBody = ball != nullptr && ball->isHitToBody;
    // A slow ball, or one off the body, is not worth intercepting, so he runs straight at it. The
    // double does so at whatever speed and never waits on the line.
    if (isBowlerCopy() || ballSpeed(ball) <= ballMagnitude || offBody) {
        turnTo(b->position());
        moveOnGround(b->position(), step);
        return;
    }
    refreshRelative();
    const float height = relativePosition.y;
    turnTo(b->position());
    placeCutOffMarker();
    const Vec3 marker = NearPointToBall != nullptr ? NearPointToBall->position() : b->position();
    moveOnGround(marker, step);
    const Vec3 p = transform().position();
    // He stops to wait only for a ball low enough to take, at most 9 above him, once he has
    // reached the marker or the ball itself.
    if (height <= 9.0f && (groundDistance(p, marker) <= 0.1f || groundDistance(p, b->position()) <= 0.1f)) {
        setCurrentStateTo(FIELDER_STATES::WAIT_FOR_BALL_TO_COME_CLOSE);
    }
}

void Fielder::waitForBallToComeclose() {
    BallScript* ball = theBall();
    mvz::Transform* b = ballTransform();
    if (b == nullptr) {
        setCurrentStateTo(FIELDER_STATES::IDLE);
        return;
    }
    // The marker is recomputed here too, since the ball may change direction while he stands.
    placeCutOffMarker();
    refreshRelative();
    const Vec3 p = transform().position();
    const Vec3 marker = NearPointToBall != nullptr ? NearPointToBall->position() : b->position();
    const bool offBody = ball != nullptr && ball->isHitToBody;
    // He stops within 0.1 of his goal but sets off again only at 3.5 from the marker. The gap
    // between the two keeps him from flickering between running and waiting.
    if (groundDistance(p, marker) >= 3.5f || ballSpeed(ball) <= ballMagnitude || offBody) {
        setCurrentStateTo(FIELDER_STATES::MOVE_TOWARDS_BALL);
        return;
    }
    const float d = math::distance(p, b->position());
    // A ball on the ground is picked up from 30 units away, since the gather plays while it rolls
    // in. One in the air must come within 10.5, so at 20 he goes on waiting.
    if (ball != nullptr && ball->isBallGrounded && d <= 30.0f) {
        chooseThrow();
    } else if (d <= 10.5f) {
        setCurrentStateTo(FIELDER_STATES::CATCH_BOWLER);
    }
}

void Fielder::chooseThrow() {
    // The ranges include their lower bound: 175 gives the under-arm throw, 160 the over-arm one
    // and 159 the near one.
    const float k = keeperDistance(transform().position());
    if (k >= 170.0f) {
        setCurrentStateTo(FIELDER_STATES::UNDER_ARM_THROW);
    } else if (k >= 160.0f) {
        setCurrentStateTo(FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER);
    } else {
        setCurrentStateTo(FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR);
    }
}

void Fielder::PickAndThrowBallTowardsWicketKeeper() {
    // The numbers go into Throw by position, so their order in the three arrays has to follow the
    // order of its members.
    throwStep({kOverArm[0], kOverArm[1], kOverArm[2], kOverArm[3], kOverArm[4], kOverArm[5]});
}

void Fielder::PickAndThrowBallTowardsWicketKeeperNear() {
    throwStep({kNear[0], kNear[1], kNear[2], kNear[3], kNear[4], kNear[5]});
}

void Fielder::underArmThrow() {
    throwStep({kUnderArm[0], kUnderArm[1], kUnderArm[2], kUnderArm[3], kUnderArm[4], kUnderArm[5]});
}

void Fielder::throwStep(const Throw& t) {
    BallScript* ball = theBall();
    mvz::AnimationState* clip = currentClip();
    float time = clipTime();
    // The gather: the pick-up clip follows the rolling ball.
    if (!ballPick && time <= t.gatherLimit) {
        if (clip != nullptr && dist > 0.0f && ball != nullptr) {
            const Vec3 shadow = ball->ballShadow != nullptr ? ball->ballShadow->position() : ball->transform().position();
            // Ties the clip to the ball: when it has covered half of dist, the clip stands at half
            // of gatherScale. The maximum keeps the clip from running backwards, and the new time
            // also counts for the release test below.
            time = std::max(time, math::distance(shadow, startPoint) / dist * t.gatherScale);
            clip->setNormalizedTime(time);
        }
        refreshRelative();
        const Vec3 p = transform().position();
        // Eases him along world z by the ball's sideways offset, closing 4 percent of it in a 0.02
        // s frame.
        transform().setPosition(math::lerp(p, Vec3(p.x, p.y, p.z - relativePosition.x), 2.0f * mvz::time().deltaTime()));
    } else {
        if (clip != nullptr) clip->setSpeed(t.speedAfterGather);
        // Ends the gather for this throw, so the clip now runs on its own speed.
        ballPick = true;
    }
    // The release.
    const bool thrown = ball != nullptr && ball->isBallThrownAtWeeketKeeper;
    // The thrown flag, set below, makes the release happen once although the clip time stays past
    // the mark.
    if (ball != nullptr && !thrown && time >= t.releaseTime) {
        showHandBall(false);
        // Moved to the hand before it becomes visible, otherwise it would show for a moment where
        // it was stopped.
        ballToHand(ball);
        ball->setRendererON();
        ball->isBallThrownAtWeeketKeeper = true;
        if (WicketKeeper* k = WicketKeeper::SharedInstance()) k->fielder = &transform();
        ball->speed = t.lobSpeed;
        ball->trajectoryHeight = t.lobHeight;
        camera(CAMERA_TYPES::SMOOTH_FOLLOW_BALL);
    } else if (time >= t.gatherScale && time < t.releaseTime) {
        showHandBall(true);
        if (ball != nullptr) {
            // While the hand ball is shown, the real one is held still and hidden, so that two
            // balls are never seen.
            stopBall(ball);
            ball->setRendererOff();
        }
    } else {
        showHandBall(false);
    }
    if (!clipPlaying()) setCurrentStateTo(FIELDER_STATES::IDLE);
}

// Ends the double's chase as well, so the idle state after the appeal does not restart it.
void Fielder::catchedBowler() {
    MoveBowlerTowardBall = false;
    if (mvz::AnimationState* clip = currentClip()) clip->setSpeed(1.1f);
    // Repeated on each update, so the hidden ball follows the hand as the clip moves it.
    if (BallScript* ball = theBall()) {
        ball->setRendererOff();
        stopBall(ball);
        makeKinematic(ball);
        ballToHand(ball);
    }
    if (!clipPlaying()) setCurrentStateTo(FIELDER_STATES::APPEAL);
}

void Fielder::EffectDelayWait() {
    // The poll outlives a change of state, so it has to stop itself when he is no longer
    // appealing.
    if (currentState != FIELDER_STATES::APPEAL) {
        cancelInvoke("EffectDelayWait");
        return;
    }
    // The banner waits for 0.319 of the clip. A clip that has ended or is missing lets it through,
    // so the banner cannot be lost.
    if (clipTime() < 0.319f && clipPlaying()) return;
    effect(appealVerdict().banner);
    cancelInvoke("EffectDelayWait");
}

void Fielder::appeal() {
    if (animaton != nullptr && animaton->isPlaying()) return;
    // The appeal is over, so a poll still pending must not show its banner later.
    cancelInvoke("EffectDelayWait");
    setCurrentStateTo(FIELDER_STATES::IDLE);
    // Read before the wicket is applied, so the decision rests on the state of the appeal itself.
    const Verdict v = appealVerdict();
    // The score is brought up to date before the umpire is given the decision.
    if (v.decision == UMPIRE_DECISION::OUT) applyCatchOut();
    if (Umpire* u = Umpire::SharedInstance()) u->setUmpireDecisionTo(v.decision);
}

void Fielder::applyCatchOut() {
    InGamecontroller* m = match();
    BatsmanScript* bat = BatsmanScript::SharedInstance();
    // Runs taken while the ball was in the air do not count when it is caught, so they come off
    // the batsman, the total and the partnership: with 2 run, a total of 45 goes back to 43.
    const int ran = bat != nullptr ? bat->RunningRuns : 0;
    if (bat != nullptr && bat->BatsmanObject) {
        bat->BatsmanObject->outStatus = "Caught out";
        bat->BatsmanObject->isOut = true;
        bat->BatsmanObject->BatsmanRuns -= ran;
    }
    if (m != nullptr) {
        m->WicketCount += 1;
        m->CurrentMatchRuns -= ran;
        m->MatchPartnerShip -= ran;
    }
    if (BowlerScript* bowler = BowlerScript::SharedInstance(); bowler != nullptr && bowler->BowlerObject) {
        bowler->BowlerObject->Wickets += 1;
    }
    // From here on OnTriggerEnter ignores the ball, so the same delivery cannot bring a second
    // catch.
    if (bat != nullptr) bat->isBatsManOut = true;
    if (m != nullptr) mvz::prefs().setInt(m->batsManOutKey(), 1);
}

void Fielder::Dive() {
    // The dive has no effect on the ball; whatever started it has already dealt with that.
    if (!clipPlaying()) setCurrentStateTo(FIELDER_STATES::IDLE);
}

// ---- the ball reaching him ---------------------------------------------------------------------

void Fielder::OnTriggerEnter(const mvz::ContactInfo& other) {
    // Tested before the ball checks, because the rope must stop him even when no ball is in play.
    if (other.otherTag == "StadiumBoundary") {
        stopAtTheRope();
        return;
    }
    BatsmanScript* bat = BatsmanScript::SharedInstance();
    BallScript* ball = theBall();
    InGamecontroller* m = match();
    if (bat != nullptr && bat->isBatsManOut) return;
    // The throw passes close to fielders on its way, and none of them may take it again.
    if (ball != nullptr && ball->isBallThrownAtWeeketKeeper) return;
    if (m != nullptr && m->use_Power_VampireBatsMan) return;
    if (other.otherTag != "Ball" || ball == nullptr || ball->isHitToBoundaryLine) return;
    // Only a ball in play: not one resting in the bowler's hand before the delivery.
    if (m != nullptr && m->currentState != INGAME_STATES::READY_TO_PLAY) return;

    if (funMode()) {
        if (m != nullptr) m->AIRunDecision = false;
        ball->setRendererOff();
        stopBall(ball);
        // Kinematic, so that gravity and contacts no longer move the ball once it is held.
        makeKinematic(ball);
        camera(CAMERA_TYPES::STEADY);
        ballPick = true;
        ball->isBallInFielderHand = true;
        refreshRelative();
        const Vec3 r = relativePosition;
        // Sideways offset and height at contact choose the outcome. An offset of -3 at height 1 is
        // a dive to the left, 0.5 at height 6 is a catch, and anything between, such as 1.5 at
        // height 3, is a plain stop that shows the runs.
        if (std::fabs(r.x) >= 2.0f && r.y < 2.0f) {
            setCurrentStateTo(r.x > 0.0f ? FIELDER_STATES::DIVE_RIGHT : FIELDER_STATES::DIVE_LEFT);
        } else if (r.y >= 5.0f && std::fabs(r.x) < 1.0f) {
            setCurrentStateTo(FIELDER_STATES::CATCH_BOWLER);
        } else {
            ball->showRunsEffect(ball->runIndex);
            setCurrentStateTo(FIELDER_STATES::IDLE);
        }
        return;
    }

    camera(CAMERA_TYPES::STEADY);
    stopBall(ball);
    if (isBowlerCopy()) {
        // A ball another fielder holds stays his: taking a caught ball from the
        // catcher and throwing it in would run out the batsman he has just caught.
        if (ball->isBallInFielderHand) return;
        ballPick = true;
        if (m != nullptr) m->AIRunDecision = false;
        ball->setRendererOff();
        stopBall(ball);
        makeKinematic(ball);
        refreshRelative();
        // A low ball or one that has bounced cannot be a catch, so it is thrown in. The double
        // picks between two throws only and does not use the under-arm one.
        if (relativePosition.y < 3.0f || ball->isBallGrounded) {
            setCurrentStateTo(keeperDistance(transform().position()) < 170.0f
                                  ? FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR
                                  : FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER);
        } else {
            setCurrentStateTo(FIELDER_STATES::CATCH_BOWLER);
        }
        return;
    }
    // The ball has one holder: a second fielder touching it must not restart the pick-up.
    if (ball->isBallInFielderHand || ball->isBallThrownAtWeeketKeeper) return;
    ball->setRendererOff();
    ball->isFielderWaitingForBall = true;
    if (ball->isBallGrounded) {
        // The throw is chosen only when the ball's centre is within 20 of him, since the contact
        // alone does not tell how far away it is.
        if (math::distance(transform().position(), ball->transform().position()) <= 20.0f) chooseThrow();
    } else {
        // It has not touched the ground, so the contact is a catch, and the appeal will decide
        // whether it counts.
        setCurrentStateTo(FIELDER_STATES::CATCH_BOWLER);
    }
}

void Fielder::OnCollisionEnter(const mvz::ContactInfo& other) {
    // The rope may report as a solid contact or as a trigger, and both lead to the same stop.
    if (other.otherTag == "StadiumBoundary") stopAtTheRope();
}

// A fielder running into the rope stops there. One who has the ball (its
// gather, throw or catch under way) finishes with it: stopped, he would keep
// it in his hands and the delivery would never end.
void Fielder::stopAtTheRope() {
    switch (currentState) {
        case FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER:
        case FIELDER_STATES::PICK_AND_THROW_TOWARD_WICKET_KEEPER_NEAR:
        case FIELDER_STATES::UNDER_ARM_THROW:
        case FIELDER_STATES::CATCH_BOWLER:
        case FIELDER_STATES::APPEAL:
            return;
        default:
            setCurrentStateTo(FIELDER_STATES::IDLE);
            // Forgets that he was chosen to chase, so he sets off again only if the ball comes
            // into his line anew.
            activate = false;
    }
}
