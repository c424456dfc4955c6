/*
 * Drives the wicket-keeper as a state machine: setCurrentStateTo picks a per-frame handler, does
 * the entry work of the state and starts its clip, and Update runs that handler while the game is
 * INGAME. setWicketKeeperState chooses the reaction to a ball from its flags, a ray along its
 * heading and its offset from him. The catch, dive and stumping handlers then watch the time of
 * the current clip and finish by calling the umpire or by moving the ball to its next in-game
 * state. Values set on entry, such as startPoint, dist and showStumpAnimation, carry over to the
 * handlers, so states should be changed through setCurrentStateTo.
 */
#include "field/WicketKeeper.h"

#include <algorithm>

#include "field/CameraManager.h"
#include "field/Effects.h"
#include "field/Fielder.h"
#include "field/Umpire.h"
#include "match/InGamecontroller.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipTable.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "play/BallIndicatorScript.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/Stumps.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MySound.h"

using mvz::Vec3;
namespace math = mvz::math;

namespace {

// These three look the object up on every call and can give null, so test the result before using
// it.
InGamecontroller* match() { return InGamecontroller::SharedInstance(); }
BallScript* theBall() { return BallScript::SharedInstance(); }
BatsmanScript* striker() { return BatsmanScript::SharedInstance(); }

bool funMode() {
    GameManager* gm = GameManager::SharedInstance();
    return gm != nullptr && gm->isFunMode;
}

// With no batsman he counts as in his crease, so a missing striker never leads to a stumping.
bool strikerInCrease() {
    BatsmanScript* b = striker();
    return b == nullptr || b->insideCrease;
}

bool batMad() {
    InGamecontroller* m = match();
    return m != nullptr && m->use_Power_BatMadUmpire;
}

bool ballMad() {
    InGamecontroller* m = match();
    return m != nullptr && m->use_Power_BallMadUmpire;
}

bool noBallPending() {
    BallIndicatorScript* ind = BallIndicatorScript::SharedInstance();
    return ind != nullptr && ind->isNoBall;
}

void camera(CAMERA_TYPES type) {
    if (CameraManager* c = CameraManager::SharedInstance()) c->setCurrentCameraTypeTo(type);
}

void effect(EFFECTS e) {
    if (Effects* fx = Effects::SharedInstance()) fx->DisplayEffect(e);
}

void umpire(UMPIRE_DECISION d) {
    if (Umpire* u = Umpire::SharedInstance()) u->setUmpireDecisionTo(d);
}

// The velocity is cleared before the body turns kinematic; from then on physics no longer moves
// the ball. Catching calls this every frame, so it has to stay harmless when repeated.
void stopAndHold(BallScript* ball) {
    if (ball == nullptr) return;
    ball->setBallVelocitToZero();
    if (mvz::Rigidbody* rb = ball->body()) rb->setKinematic(true);
}

// Marks the wicket both on the live batsman and in the stored preferences. One stumping calls it
// twice, when the stumps break and again when the wicket is scored; both calls write the same
// values.
void markStrikerOut() {
    if (BatsmanScript* b = striker()) b->isBatsManOut = true;
    if (InGamecontroller* m = match()) mvz::prefs().setInt(m->batsManOutKey(), 1);
}

// Drops the height, so that lengths and directions are measured in the ground plane alone.
Vec3 ground(Vec3 v) { return Vec3(v.x, 0.0f, v.z); }

}  // namespace

const std::array<std::shared_ptr<const mvz::AnimationClip>, WicketKeeper::kStateCount>& WicketKeeper::defaultClips() {
    using W = mvz::WrapMode;
    using S = WICKET_KEEPER_STATES;
    // Built once, on the first call, and shared from then on. The idle, ready and running clips
    // loop because game conditions end those states; the states that wait for the end of their
    // clip need one that stops.
    static const auto clips = mvz::clipTable<kStateCount>(
        "Keeper_", {{S::IDLE, "Idle", 1.0f, W::Loop},
                    {S::CATCH_RIGHT, "CatchRight", 1.0f},
                    {S::CATCH_LEFT, "CatchLeft", 1.0f},
                    {S::DIVE_RIGHT, "DiveRight", 1.2f},
                    {S::DIVE_LEFT, "DiveLeft", 1.2f},
                    {S::STUMP_RIGHT, "StumpRight", 1.0f},
                    {S::STUMP_LEFT, "StumpLeft", 1.0f},
                    {S::PICK_THROWBALL, "PickThrow", 1.0f},
                    {S::GET_READY, "GetReady", 1.0f, W::Loop},
                    {S::APPEAL, "Appeal", 1.2f},
                    {S::SIT_TO_STAND, "SitToStand", 1.0f},
                    {S::RUN_TOWARDS_STUMP, "Run", 0.6f, W::Loop},
                    {S::CATCH_JUMP, "CatchJump", 1.0f}});
    return clips;
}

// ---- helpers -----------------------------------------------------------------------------

mvz::AnimationState* WicketKeeper::currentClip() const {
    // clipName is empty until the first state change has started a clip, so there is no state to
    // return before then.
    return animaton != nullptr && !clipName.empty() ? animaton->state(clipName) : nullptr;
}

float WicketKeeper::clipTime() const {
    mvz::AnimationState* s = currentClip();
    return s != nullptr ? s->normalizedTime() : 0.0f;
}

bool WicketKeeper::clipPlaying() const {
    // Without an animation component this is false, which the waiting handlers read as a finished
    // clip. A keeper who cannot animate therefore still completes his catches and dives.
    return animaton != nullptr && !clipName.empty() && animaton->isPlaying(clipName);
}

// The ball in his own frame, unscaled: x to his right, y up, z ahead.
void WicketKeeper::refreshRelative() {
    if (BallScript* b = theBall()) {
        relativePosition = transform().inverseTransformDirection(b->transform().position() - transform().position());
    }
}

void WicketKeeper::turnTo(Vec3 point) {
    const Vec3 d = ground(point - transform().position());
    // The direction is flattened so that he stays upright. When the point is right above, below or
    // on him there is no direction to face, and he keeps his rotation.
    if (math::magnitude(d) > math::kEpsilon) transform().setRotation(math::lookRotation(d));
}

// The stump position in the ground plane, at his own height.
Vec3 WicketKeeper::stumpGround() const {
    const Vec3 p = transform().position();
    // With no stump point his own position is returned, so a move to the stumps leaves him where
    // he is and a run there ends on its first frame.
    return StumpPosition != nullptr ? Vec3(StumpPosition->position().x, p.y, StumpPosition->position().z) : p;
}

void WicketKeeper::easeSideways(float factor) {
    const Vec3 p = transform().localPosition();
    // Moves a share of the last measured offset, against its sign on the local x axis. With a
    // factor of 3.8, a frame of 0.02 s and the ball 5 to his right, the share is 0.076 and local x
    // falls by 0.38. The offset is not measured here: catchStep refreshes it first, while
    // catchJump keeps the one taken when the jump was chosen.
    const float x = math::lerp(p.x, p.x - relativePosition.x, factor * mvz::time().deltaTime());
    transform().setLocalPosition(Vec3(x, p.y, p.z));
}

// ---- lifecycle -----------------------------------------------------------------------------

void WicketKeeper::Awake() {
    _instance.clear();
    // The gloves point is his; the ball flies its throw-ins to it.
    if (WicketKeeperGlovesPosition == nullptr) {
        if (mvz::Transform* g = transform().findChild("WicketKeeperGloves")) WicketKeeperGlovesPosition = g;
    }
    if (BallScript* b = theBall(); b != nullptr && WicketKeeperGlovesPosition != nullptr) {
        b->WicketKeeperGlovesPosition = WicketKeeperGlovesPosition;
    }
}

void WicketKeeper::StartWicketKeeper() {
    ++startCount;
    if (animaton == nullptr) animaton = getComponent<mvz::Animation>();
    setCurrentStateTo(WICKET_KEEPER_STATES::IDLE);
    spawnKeeper();
}

void WicketKeeper::spawnKeeper() {
    BatsmanScript* b = striker();
    // A missing batsman is treated as right-handed.
    const bool left = b != nullptr && b->batsManType == BATSMAN_TYPE::LH_BATSMAN;
    if (mvz::Transform* side = left ? LeftSidePosition : RightSidePosition) transform().setPosition(side->position());
    if (IdlePosition != nullptr) transform().setEulerAngles(IdlePosition->eulerAngles());
    // Cleared so that idle does not send him running to the stumps straight from his starting
    // place.
    runFlag = false;
}

// The handler is swapped at once, but the new one first runs on a later Update; a handler that
// calls this goes on with its own remaining lines. Each case must set animationSpeed before the
// clip is started at the bottom, because it is applied there.
void WicketKeeper::setCurrentStateTo(WICKET_KEEPER_STATES state) {
    using S = WICKET_KEEPER_STATES;
    currentState = state;
    BallScript* ball = theBall();
    const bool thrown = ball != nullptr && ball->isBallThrownAtWeeketKeeper;
    // He is moved before he turns, since turnTo takes the direction from where he stands.
    const auto faceThrowerAtStumps = [&] {
        transform().setPosition(stumpGround());
        if (fielder != nullptr) turnTo(fielder->position());
    };
    // Records where the ball was at the start of the take and how far it has to come; catchStep
    // turns the two into clip time.
    const auto takeStart = [&] {
        startPoint = ball != nullptr ? ball->transform().position() : transform().position();
        dist = math::distance(transform().localPosition(), startPoint);
    };
    switch (state) {
    case S::IDLE:
        _currentState = &WicketKeeper::idle;
        animationSpeed = idleAnimationSpeed;
        if (BallPosition != nullptr) {
            if (auto* r = BallPosition->gameObject().getComponent<mvz::MeshRenderer>()) r->setEnabled(false);
        }
        // Allows dive to give a decision again; it gives one per dive and waits for this reset.
        isUmpireDecisionSet = false;
        isPlayingDive = false;
        break;
    case S::CATCH_RIGHT:
        _currentState = &WicketKeeper::catchRight;
        animationSpeed = 1.0f;
        if (thrown) faceThrowerAtStumps();
        camera(CAMERA_TYPES::STEADY);
        takeStart();
        break;
    case S::CATCH_LEFT:
        _currentState = &WicketKeeper::catchLeft;
        animationSpeed = 1.0f;
        camera(CAMERA_TYPES::STEADY);
        if (thrown) {
            faceThrowerAtStumps();
            takeStart();
        }
        break;
    case S::DIVE_RIGHT:
        _currentState = &WicketKeeper::diveRight;
        animationSpeed = catchAnimationSpeed;
        isPlayingDive = true;
        break;
    case S::DIVE_LEFT:
        _currentState = &WicketKeeper::diveLeft;
        animationSpeed = catchAnimationSpeed;
        isPlayingDive = true;
        break;
    case S::STUMP_RIGHT:
    case S::STUMP_LEFT: {
        _currentState = &WicketKeeper::stumping;
        animationSpeed = stumpingAnimationSpeed;
        mvz::Transform* at = state == S::STUMP_RIGHT ? RH_StumpingPosition : LH_StumpingPosition;
        if (at != nullptr) transform().setPositionAndRotation(at->position(), at->rotation());
        camera(CAMERA_TYPES::WK_STUMPING_CAMERA);
        // Arms a single breaking of the stumps, which stumping carries out partway through the
        // clip.
        showStumpAnimation = true;
        break;
    }
    case S::GET_READY:
        _currentState = &WicketKeeper::getReady;
        animationSpeed = idleAnimationSpeed;
        break;
    case S::APPEAL:
        _currentState = &WicketKeeper::appeal;
        animationSpeed = idleAnimationSpeed;
        if (Umpire* u = Umpire::SharedInstance()) transform().lookAt(u->transform().position());
        break;
    case S::RUN_TOWARDS_STUMP:
        _currentState = &WicketKeeper::RunTowardsStump;
        animationSpeed = RunAnimationSpeed;
        break;
    case S::CATCH_JUMP:
        _currentState = &WicketKeeper::catchJump;
        animationSpeed = idleAnimationSpeed;
        break;
    case S::PICK_THROWBALL:
        // No handler runs in this state, so he stays in it until a caller sets another.
        _currentState = nullptr;
        break;
    // Only the clip changes here: the previous handler and animation speed stay in force.
    case S::SIT_TO_STAND:
        break;
    }

    if (animaton == nullptr) animaton = getComponent<mvz::Animation>();
    // The state and its handler are already set at this point, so only the clip is skipped.
    if (animaton == nullptr) return;
    const size_t index = static_cast<size_t>(state);
    // The fallback works clip by clip, so a scene may supply some clips and leave the others
    // empty.
    std::shared_ptr<const mvz::AnimationClip> clip = animationClip[index] ? animationClip[index] : defaultClips()[index];
    if (!animaton->hasClip(clip->name)) animaton->addClip(clip, clip->name);
    // Stopped before the fade so that no earlier clip plays on. The appeal and stumping handlers
    // ask whether anything is playing at all, and a looping idle clip would keep them waiting.
    animaton->stop();
    if (mvz::AnimationState* s = animaton->state(clip->name)) s->setSpeed(animationSpeed);
    animaton->crossFade(clip->name);
    clipName = clip->name;
}

void WicketKeeper::Update() {
    if (GameStates::currentState == GAME_STATE::INGAME && _currentState != nullptr) (this->*_currentState)();
}

// ---- taking the ball ------------------------------------------------------------------------

void WicketKeeper::setWicketKeeperState() {
    using S = WICKET_KEEPER_STATES;
    // An appeal is not interrupted; its own handler returns him to IDLE once the clip has ended.
    if (currentState == S::APPEAL) return;
    BallScript* ball = theBall();
    if (ball == nullptr) return;
    refreshRelative();
    if (ball->isBallThrownAtWeeketKeeper) {
        // A throw-in skips the ray and the offset bands: he gathers the ball if the striker is
        // home and goes for the stumps if not.
        if (strikerInCrease()) {
            setCurrentStateTo(S::CATCH_RIGHT);
        } else {
            setCurrentStateTo(stumpRightSide ? S::STUMP_RIGHT : S::STUMP_LEFT);
        }
        return;
    }
    mvz::Transform& bt = ball->transform();
    // Pitch and roll are removed from the ball itself and its heading is kept, so the ray below
    // runs level.
    bt.setEulerAngles(Vec3(0.0f, bt.eulerAngles().y, 0.0f));
    hit = mvz::RaycastHit{};
    const bool zoneHit =
        mvz::physics().raycast(bt.position(), bt.forward(), hit, 400.0f, static_cast<std::uint32_t>(layerMask), true);
    // Height goes before the zones: an untouched ball 13 or more above him is jumped for, whatever
    // the ray has hit.
    if (relativePosition.y >= 13.0f && !ball->ishitToStump && !ball->isHitToBat && !ball->isHitToBody) {
        setCurrentStateTo(S::CATCH_JUMP);
        return;
    }
    const bool wide = ball->isWideBall;
    const float x = relativePosition.x;
    // The name of the zone decides. A hit on something with another name leaves his state alone,
    // because the return below also skips the offset bands.
    if (zoneHit) {
        const std::string& zone = hit.name;
        if (zone == "WK_OFF_SIDE" || zone == "OFF_SIDE") {
            setCurrentStateTo(S::CATCH_RIGHT);
        } else if (zone == "WK_FRONT_SIDE" || zone == "FRONT_SIDE") {
            if (x > 0.0f) setCurrentStateTo(S::CATCH_RIGHT);
            else setCurrentStateTo(wide ? S::DIVE_RIGHT : S::CATCH_LEFT);
        } else if (zone == "WK_LEG_SIDE" || zone == "LEG_SIDE") {
            setCurrentStateTo(wide ? S::DIVE_LEFT : S::CATCH_LEFT);
        } else if (zone == "WK_LONG_OFF_SIDE") {
            setCurrentStateTo(S::DIVE_RIGHT);
        } else if (zone == "WK_LONG_LEG_SIDE") {
            setCurrentStateTo(S::DIVE_LEFT);
        }
        return;
    }
    // Used when the ray hits nothing. An offset of 15 dives right, and 5 catches right or, for a
    // wide, dives right; 0 and -5 do the same on the left, and -12 dives left. The edges differ:
    // exactly 12 is still a catch, exactly -12 is already a dive.
    if (x > 12.0f) setCurrentStateTo(S::DIVE_RIGHT);
    else if (x > 0.0f) setCurrentStateTo(wide ? S::DIVE_RIGHT : S::CATCH_RIGHT);
    else if (x <= -12.0f) setCurrentStateTo(S::DIVE_LEFT);
    else if (x <= 0.0f) setCurrentStateTo(wide ? S::DIVE_LEFT : S::CATCH_LEFT);
    // A NaN offset matches no band and leaves him as he is.
}

// ---- handlers -------------------------------------------------------------------------------

void WicketKeeper::idle() {
    if (funMode()) return;
    BallScript* ball = theBall();
    // He leaves for the stumps only when runFlag is set, the ball has not hit them, and either the
    // striker is out of his crease or the fielding side is on the move.
    const bool stay = !runFlag || (ball != nullptr && ball->ishitToStump) ||
                      (strikerInCrease() && !Fielder::fieldingActivated && !Fielder::MoveBowlerTowardBall);
    if (stay) {
        if (ball != nullptr && ball->isBallThrownAtWeeketKeeper) {
            if (fielder != nullptr) turnTo(fielder->position());
            transform().setPosition(stumpGround());
        } else if (Fielder::fieldingActivated && ball != nullptr && !ball->isBallAtWicketKeeper) {
            turnTo(ball->transform().position());
        }
    } else {
        // Used up before the run starts, so that coming back to IDLE at the stumps does not begin
        // another run.
        runFlag = false;
        setCurrentStateTo(WICKET_KEEPER_STATES::RUN_TOWARDS_STUMP);
    }
    // Also checked in the frame that has just started a run, so a ball already with him takes
    // precedence over running.
    if (_currentState != nullptr && ball != nullptr && ball->isBallAtWicketKeeper && _currentState != &WicketKeeper::stumping) {
        if (!strikerInCrease()) {
            setCurrentStateTo(stumpRightSide ? WICKET_KEEPER_STATES::STUMP_RIGHT : WICKET_KEEPER_STATES::STUMP_LEFT);
        } else {
            mvz::Rigidbody* rb = ball->body();
            // A kinematic ball is one he already holds, and catching it again would restart the
            // clip. A ball without a body counts as loose.
            if ((rb == nullptr || !rb->isKinematic()) && ball->isBallThrownAtWeeketKeeper) {
                setCurrentStateTo(WICKET_KEEPER_STATES::CATCH_RIGHT);
            }
        }
    }
}

void WicketKeeper::RunTowardsStump() {
    const Vec3 target = stumpGround();
    // moveTowards does not overshoot, so he lands exactly on the target and the distance test
    // below can be tight.
    transform().setPosition(math::moveTowards(transform().position(), target, RunSpeeed * mvz::time().deltaTime()));
    // Compared in the ground plane, so a stump point above the ground still ends the run.
    if (math::magnitude(ground(transform().position() - target)) <= 1e-4f) setCurrentStateTo(WICKET_KEEPER_STATES::IDLE);
}

void WicketKeeper::getReady() {
    BallScript* ball = theBall();
    const bool played = ball != nullptr && (ball->isHitToBat || ball->isHitToBody);
    if (played || Fielder::fieldingActivated || Fielder::MoveBowlerTowardBall) setCurrentStateTo(WICKET_KEEPER_STATES::IDLE);
}

void WicketKeeper::appeal() {
    if (animaton == nullptr || !animaton->isPlaying()) setCurrentStateTo(WICKET_KEEPER_STATES::IDLE);
}

void WicketKeeper::catchRight() { catchStep(true); }

void WicketKeeper::catchLeft() { catchStep(false); }

void WicketKeeper::catchStep(bool right) {
    BallScript* ball = theBall();
    mvz::AnimationState* clip = currentClip();
    float time = clipTime();
    const bool thrown = ball != nullptr && ball->isBallThrownAtWeeketKeeper;
    const bool atKeeper = ball != nullptr && ball->isBallAtWicketKeeper;
    // While this holds, the flight of the ball drives the clip; afterwards the clip runs by itself
    // and the ball is held. The right-hand catch follows only a ball that was not thrown and is
    // not yet with him, so a throw-in goes straight to the hold. Testing dist also keeps the
    // division below from dividing by zero.
    const bool slave = time <= 0.461f && dist != 0.0f && (!right || (!thrown && !atKeeper));
    if (slave) {
        if (clip != nullptr && ball != nullptr) {
            // Clip time follows the share of the distance covered. With dist at 20, a ball that
            // has travelled 10 gives 0.2355; at 19.6 it gives 0.4616, past the 0.461 limit, so the
            // next frame takes the hold branch. The max keeps the clip from running backwards.
            time = std::max(time, math::distance(ball->transform().position(), startPoint) / dist * 0.471f);
            clip->setNormalizedTime(time);
        }
        if (!thrown) {
            refreshRelative();
            easeSideways(3.8f);
        }
    } else {
        if (clip != nullptr) clip->setNormalizedSpeed(1.0f);
        stopAndHold(ball);
    }
    // The catch also ends when its clip does, wherever its time stood.
    const bool done = time > 0.8f || !clipPlaying();
    if (!done) return;
    // With the ball in hand and the striker out of his crease, the catch leads on to a stumping.
    // The delivery is then ended through the umpire, so the return skips the BOWLER_RETURN_BACK
    // step below.
    if (_currentState != nullptr && atKeeper && !strikerInCrease() && _currentState != &WicketKeeper::stumping) {
        setCurrentStateTo(stumpRightSide ? WICKET_KEEPER_STATES::STUMP_RIGHT : WICKET_KEEPER_STATES::STUMP_LEFT);
        return;
    }
    setCurrentStateTo(WICKET_KEEPER_STATES::IDLE);
    if (ball != nullptr) ball->setInGameState(0.4f, INGAME_STATES::BOWLER_RETURN_BACK);
}

void WicketKeeper::catchJump() {
    easeSideways(1.4f);
    InGamecontroller* m = match();
    const bool held = m != nullptr && (m->use_Power_BallMadUmpire || m->use_Power_SpeedBall);
    // Under either power he stays in this state, still easing sideways, even after the clip has
    // ended.
    if (clipPlaying() || held) return;
    setCurrentStateTo(WICKET_KEEPER_STATES::IDLE);
    effect(EFFECTS::EFFECT_NO_BALL);
    // Set before the umpire is called, so that the flag is in place when he handles the decision.
    // A no-ball that was already pending leaves it untouched.
    if (!noBallPending()) {
        if (Umpire* u = Umpire::SharedInstance()) u->ShoulderNoBall = true;
    }
    umpire(UMPIRE_DECISION::NO_BALL);
}

void WicketKeeper::dive() {
    BallScript* ball = theBall();
    // Tested every frame until the ball is with him and the dive has ended. The state is not left
    // here, so isUmpireDecisionSet is what prevents a second decision.
    if (ball == nullptr || !ball->isBallAtWicketKeeper || clipPlaying() || isUmpireDecisionSet) return;
    isUmpireDecisionSet = true;
    if (noBallPending()) {
        effect(EFFECTS::EFFECT_FREE_HITS);
        // A pending no-ball outranks a wide. After it, batMad gives a wide for any ball, even with
        // ballMad on, while ballMad alone turns a real wide into an ordinary delivery.
        umpire(UMPIRE_DECISION::NO_BALL);
    } else if ((ball->isWideBall && !ballMad()) || batMad()) {
        umpire(UMPIRE_DECISION::WIDE);
    } else {
        ball->setInGameState(0.4f, INGAME_STATES::BOWLER_RETURN_BACK);
    }
}

void WicketKeeper::breakStumps() {
    // Cleared first, so the stumps break once per stumping.
    showStumpAnimation = false;
    const int r = mvz::rng().range(0, 100);
    // Picks one of three animations: a roll up to 40 takes the first, 41 to 70 the second,
    // anything higher the third. A roll of 55 plays first + 1, so the three values of each side
    // must stay consecutive in STUMPS_ANIMATION.
    const int band = r <= 40 ? 0 : r <= 70 ? 1 : 2;
    const int first = stumpRightSide ? static_cast<int>(STUMPS_ANIMATION::STUMPING_LEFT_1)
                                     : static_cast<int>(STUMPS_ANIMATION::STUMPING_RIGHT_1);
    if (Stumps* s = Stumps::SharedInstance()) s->play(static_cast<STUMPS_ANIMATION>(first + band));
    // ballMad gives him out even from inside the crease and wins when both powers are on; batMad
    // alone gives him not out. With neither, the crease decides.
    const bool out = (!batMad() && !strikerInCrease()) || ballMad();
    // Kept for stumping, which scores the wicket only after the clip has ended.
    isOut = out;
    if (out) {
        markStrikerOut();
        effect(EFFECTS::EFFECT_OUT);
    } else {
        effect(EFFECTS::EFFECT_NOT_OUT);
    }
}

void WicketKeeper::stumping() {
    // The end of the clip counts too, so a clip that stops before 0.74 or skips past it still
    // breaks the stumps and settles isOut before the scoring below.
    if (showStumpAnimation && (clipTime() >= 0.74f || !clipPlaying())) breakStumps();
    if (animaton != nullptr && animaton->isPlaying()) return;
    if (isOut) {
        InGamecontroller* m = match();
        BatsmanScript* bat = striker();
        // From three running runs upward, one is taken back from the match, the partnership and
        // the batsman: a total of 50 becomes 49. With two or fewer nothing is deducted.
        if (bat != nullptr && bat->RunningRuns > 2) {
            if (m != nullptr) {
                m->CurrentMatchRuns -= 1;
                m->MatchPartnerShip -= 1;
            }
            if (bat->BatsmanObject) bat->BatsmanObject->BatsmanRuns -= 1;
        }
        // Any change of strike comes after the run is taken back and before the dismissal is
        // recorded; BatsmanObject is read again after it, so keep this order.
        if (bat != nullptr && !bat->isBatsmanAtKeeperEnd) bat->StrikeChange();
        if (bat != nullptr && bat->BatsmanObject) bat->BatsmanObject->outStatus = "Run out";
        markStrikerOut();
        if (bat != nullptr && bat->BatsmanObject) bat->BatsmanObject->isOut = true;
        if (m != nullptr) m->WicketCount += 1;
        MySound::playCommentary(SOUND_CLIP::COMMENTARY_UMPIRE_OUT, &transform(), false);
        umpire(UMPIRE_DECISION::OUT);
    } else {
        umpire(UMPIRE_DECISION::NODDING);
    }
    isOut = false;
    // Without a handler Update does nothing more until the next state change, so the wicket is
    // counted and the umpire called once.
    _currentState = nullptr;
}
