/*
 * Runs the striker as a state machine: setCurrentStateTo prepares a state and stores a
 * member-function handler, and FixedUpdate calls that handler once a step. For a shot, entry
 * records where the ball is and how far it has to travel to the shot's trigger volume, and
 * SetShotspeed then moves the swing clip in proportion to the distance covered. When the swing
 * ends, shotStep switches the volumes off and starts a return clip. Player records, handedness and
 * position are set beside this, and they share the striker's transform with the shot volumes,
 * which have to be moved along with it. StartBatsMan must have loaded the volumes and the swipe
 * control before shots can be timed and aimed.
 */
#include "play/BatsmanScript.h"

#include <algorithm>
#include <string>

#include "field/Banners.h"
#include "match/InGamecontroller.h"
#include "match/MatchSceneLayout.h"
#include "play/BallIndicatorScript.h"
#include "play/BallScript.h"
#include "play/BatsmanShots.h"
#include "play/BattingJoystick.h"
#include "play/Runner.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"

namespace {
using S = BATSMAN_STATES;

// These look the singletons up on each call, and callers test for null. With no match present
// playerBats is false, so code that branches on it takes the computer's side.
GameManager* gm() { return GameManager::SharedInstance(); }
InGamecontroller* match() { return InGamecontroller::SharedInstance(); }
BallScript* ball() { return BallScript::SharedInstance(); }
bool playerBats() { return match() != nullptr && match()->isPlayerBatting; }
bool funMode() { return gm() != nullptr && gm()->isFunMode; }
INGAME_STATES matchState() { return match() != nullptr ? match()->currentState : INGAME_STATES::NONE; }

// Looks a descendant up by name, switched off or not.
mvz::GameObject* findBelow(mvz::GameObject& root, const std::string& name) {
    // Depth first: a child's whole subtree is searched before its next sibling, and the root
    // itself is not compared.
    for (int i = 0; i < root.childCount(); ++i) {
        mvz::GameObject* c = root.child(i);
        if (c->name() == name) return c;
        if (mvz::GameObject* d = findBelow(*c, name)) return d;
    }
    return nullptr;
}
}  // namespace

// enterShot takes its handler from this map. A shot added to the table but not here would get a
// null handler, and FixedUpdate would then return before ticking either the striker or the runner.
BatsmanScript::Handler BatsmanScript::handlerOf(BATSMAN_STATES state) {
    switch (state) {
        case S::HOOK: return &BatsmanScript::hook;
        case S::LEG_GLANCE: return &BatsmanScript::legGlance;
        case S::BYE_AREA: return &BatsmanScript::byeArea;
        case S::SCOOP: return &BatsmanScript::scoop;
        case S::LATE_CUT: return &BatsmanScript::lateCut;
        case S::SQUARE_CUT: return &BatsmanScript::squareCut;
        case S::FRONTFOOT_COVER_DRIVE: return &BatsmanScript::frontFootCoverDrive;
        case S::COVER_DRIVE: return &BatsmanScript::coverDrive;
        case S::FRONTFOOT_OFF_DRIVE: return &BatsmanScript::frontFootOffDrive;
        case S::OFF_DRIVE: return &BatsmanScript::offDrive;
        case S::STRAIGHT_DRIVE: return &BatsmanScript::straightDrive;
        case S::ON_DRIVE: return &BatsmanScript::onDrive;
        case S::BIG_SHOT: return &BatsmanScript::bigShot;
        case S::PULL: return &BatsmanScript::pull;
        case S::HOOK_BOUNCE: return &BatsmanScript::hookBounce;
        case S::PULL_BOUNCE: return &BatsmanScript::pullBounce;
        case S::LEG_GLANCE_BOUNCE: return &BatsmanScript::legGlanceBounce;
        case S::SQUARE_CUT_BOUNCE: return &BatsmanScript::squareCutBounce;
        case S::LATE_CUT_BOUNCE: return &BatsmanScript::lateCutBounce;
        case S::UPPER_CUT: return &BatsmanScript::upperCut;
        case S::SKIP_SHOT: return &BatsmanScript::skipShot;
        case S::IDLE_TAP:
        case S::IDLE_STAND:
        case S::IDLE_STAND_TO_TAP: return &BatsmanScript::idle;
        case S::RUN: return &BatsmanScript::run;
        case S::CANCEL_RUN: return &BatsmanScript::cancelRun;
        case S::CREASE_BAT: return &BatsmanScript::creaseBatAction;
        case S::RUNNER_STAND: return &BatsmanScript::runnerStand;
        case S::DISSAPOINTMENT: return &BatsmanScript::dissapointMent;
        case S::EXIT_GROUND: return &BatsmanScript::ExitGround;
        case S::BATSMAN_ENTER_GROUND_TYPE_1:
        case S::BATSMAN_ENTER_GROUND_TYPE_2: return &BatsmanScript::EnterGround;
        default: return nullptr;
    }
}

void BatsmanScript::Awake() {
    _instance.clear();
    isStrikeChanged = false;
    insideCrease = true;
    captureBase();
    // The striker's own body meets the crease volumes; a volume of its own so
    // that the ball is not stopped by it.
    if (gameObject().getComponent<mvz::Collider>() == nullptr) {
        auto* body = gameObject().addComponent<mvz::CapsuleCollider>();
        body->setTrigger(true);
    }
}

// Finds the model on first use and keeps it, so a non-null result also means that animation_Child
// is set. playClip relies on this.
mvz::AnimationState* BatsmanScript::clipState(BATSMAN_STATES state) {
    if (animation_Child == nullptr) animation_Child = gameObject().getComponentInChildren<mvz::Animation>();
    return animation_Child != nullptr ? stateClip(*animation_Child, state) : nullptr;
}

// Registers a clip the first time its state is asked for, under the state's name. The match's clip
// at the state's index comes first and a generated one fills the gap. Once the name is registered,
// later changes to the match's list are not picked up.
mvz::AnimationState* BatsmanScript::stateClip(mvz::Animation& model, BATSMAN_STATES state) {
    const std::string name = BATSMAN_STATES_Name(state);
    if (name.empty()) return nullptr;
    if (!model.hasClip(name)) {
        std::shared_ptr<const mvz::AnimationClip> clip;
        InGamecontroller* m = match();
        const auto i = static_cast<size_t>(state);
        if (m != nullptr && i < m->BatsmanAnimationClips.size()) clip = m->BatsmanAnimationClips[i];
        if (!clip) clip = BatsmanShots::makeClip(state);
        model.addClip(clip, name);
    }
    return model.state(name);
}

// Starts the clip at animationShotSpeed, which must be set before the call. For a shot it is 0:
// the clip is playing but stands still until SetShotspeed moves it. With no clip for the state,
// the animation already running is left alone.
void BatsmanScript::playClip() {
    mvz::AnimationState* s = clipState(currentState);
    if (s == nullptr) return;
    animation_Child->stop();
    s->setSpeed(animationShotSpeed);
    animation_Child->crossFade(s->name());
}

// ---- entering a state ---------------------------------------------------------

bool BatsmanScript::enterShot(BATSMAN_STATES shot) {
    const BatsmanShot* entry = BatsmanShots::find(shot);
    if (entry == nullptr) return false;
    _currentState = handlerOf(shot);
    // Marks the entry as a shot. setCurrentStateTo clears the flag before its switch and reads it
    // afterwards to decide on aiming and timing.
    queuesReverseShot = true;
    animationLength = entry->animationLength;
    batOffLength = entry->batOffLength;
    animationShotSpeed = 0.0f;
    if (objSwipe) objSwipe->laftPower = entry->laftPower;
    // Lets SetShotspeed slide the striker towards the ball's line during the swing. enterIdleTap
    // clears it again.
    if (entry->slides) isAdjustPosition = true;
    return true;
}

void BatsmanScript::enterIdleTap() {
    _currentState = &BatsmanScript::idle;
    currentRunIndex = -1;
    animationShotSpeed = idleAnimationSpeed;
    isBatsmanAtCreaseEndLine = true;
    insideCrease = true;
    if (Runner* r = Runner::SharedInstance()) r->setCurrentStateTo(S::RUNNER_STAND);
    isShotButtonVisible = true;
    isAdjustPosition = false;
    disableShotCollidersOnIdle();
}

// The entry point for a state change, in a fixed order: reset flags, pick the short-ball form, run
// the entry action, start the clip, aim, time, and open the trigger volume. Later steps read what
// earlier ones set, such as the handler, animationShotSpeed and queuesReverseShot, so the order
// matters.
void BatsmanScript::setCurrentStateTo(BATSMAN_STATES state) {
    // 1. common first step
    isShotButtonVisible = false;
    currentState = state;
    queuesReverseShot = false;
    if (BallScript* b = ball()) b->isUsedBatPos = true;
    setShotSpeed = false;

    // 2. the player's short-ball forms
    if (playerBats()) {
        BallIndicatorScript* ind = BallIndicatorScript::SharedInstance();
        const int L = ind != nullptr ? ind->GetBallLengthType() : -1;
        // The forms change at different lengths: at L = 3 a LATE_CUT becomes UPPER_CUT, while a
        // HOOK stays a HOOK until 4. A missing indicator gives -1, which changes nothing. From
        // here on currentState, not the state argument, names what is being played.
        if (state == S::HOOK && L >= 4) currentState = S::HOOK_BOUNCE;
        else if (state == S::LEG_GLANCE && L >= 4) currentState = S::LEG_GLANCE_BOUNCE;
        else if (state == S::LATE_CUT && L >= 3) currentState = S::UPPER_CUT;
        else if (state == S::SQUARE_CUT && L >= 3) currentState = S::SQUARE_CUT_BOUNCE;
        else if (state == S::PULL && L >= 3) currentState = S::PULL_BOUNCE;
    }

    // 3. entry actions
    InGamecontroller* m = match();
    switch (currentState) {
        case S::IDLE_TAP:
        case S::IDLE_STAND_TO_TAP: enterIdleTap(); break;
        case S::RUN:
            // A refused run leaves at once, so no clip, direction, timing or volume is touched,
            // but currentState has already been changed above.
            if (!enterRun()) return;
            break;
        case S::IDLE_STAND:
            _currentState = &BatsmanScript::idle;
            animationShotSpeed = idleAnimationSpeed;
            // The pending swap comes before the type is set, because the next line reads the
            // handedness of whoever is now BatsmanObject. A striker who is out is not swapped
            // here.
            if (isStrikeChanged && !isBatsManOut) StrikeChange();
            if (BatsmanObject) setBatsManType(BatsmanObject->batsManType);
            transform().setEulerAngles(mvz::Vec3(0.0f, 270.0f, 0.0f));
            disableShotCollidersOnIdle();
            break;
        case S::SKIP_SHOT:
            _currentState = &BatsmanScript::skipShot;
            animationShotSpeed = 1.0f;
            break;
        case S::RUNNER_STAND: {
            _currentState = &BatsmanScript::runnerStand;
            Runner* r = Runner::SharedInstance();
            animationShotSpeed = r != nullptr ? r->idleAnimationSpeed : idleAnimationSpeed;
            if (r != nullptr) r->setCurrentStateTo(S::RUNNER_STAND);
            if (animation_Child != nullptr) animation_Child->stop();
            break;
        }
        case S::CANCEL_RUN:
            if (!enterCancelRun()) return;
            break;
        case S::CREASE_BAT:
            _currentState = &BatsmanScript::creaseBatAction;
            if (Runner* r = Runner::SharedInstance()) r->setCurrentStateTo(S::CREASE_BAT);
            break;
        case S::DISSAPOINTMENT:
            _currentState = &BatsmanScript::dissapointMent;
            animationShotSpeed = 1.0f;
            if (BatsmanObject) setBatsManType(BatsmanObject->batsManType);
            if (Runner* r = Runner::SharedInstance()) r->StartRunner();
            break;
        case S::EXIT_GROUND:
            _currentState = &BatsmanScript::ExitGround;
            animationShotSpeed = 1.0f;
            // Puts back the unmirrored scale, so a left-hander leaves the ground without the
            // negative z.
            transform().setLocalScale(baseScale_);
            if (m != nullptr && m->ExitPosition != nullptr) {
                transform().setPosition(standing(m->ExitPosition->position()));
                transform().setRotation(m->ExitPosition->rotation());
            }
            if (Runner* r = Runner::SharedInstance()) r->StartRunner();
            if (GameManager* g = gm()) g->selectBatsman = true;
            break;
        case S::BATSMAN_ENTER_GROUND_TYPE_1:
        case S::BATSMAN_ENTER_GROUND_TYPE_2:
            // Must come before the placement below: through setBatsManType it moves the striker to
            // the idle mark and may mirror the scale. The position and scale set afterwards
            // override both for the walk in.
            setBatsManDetailsObject();
            if (m != nullptr && m->BatsManEnterPosition != nullptr) {
                transform().setPosition(standing(m->BatsManEnterPosition->position()));
                transform().setEulerAngles(m->BatsManEnterPosition->eulerAngles());
            }
            _currentState = &BatsmanScript::EnterGround;
            animationShotSpeed = 1.0f;
            transform().setLocalScale(baseScale_);
            if (Shotjoystick != nullptr) Shotjoystick->setEnabled(false);
            break;
        default:
            // A state that is neither listed nor a shot changes the clip but not _currentState, so
            // the previous state's handler goes on ticking.
            if (!BatsmanShots::isShot(currentState)) break;  // clip only
            enterShot(currentState);
            break;
    }

    // 4. the clip
    playClip();
    // 5. the hit direction. Only a shot is aimed afresh (with its random
    // sector and loft); other entries keep the indicator's last direction, so
    // that stances and runs spend no draws of the shared generator.
    if (objSwipe) shotDirection = queuesReverseShot ? objSwipe->getSwipeDirection() : objSwipe->currentDirection();
    // 6. a shot: time it against the ball from here
    BallScript* b = ball();
    if (queuesReverseShot) {
        if (b != nullptr) b->setShotAccuracyType();
        if (!playerBats()) setAIAccuracyMode();
        // Arms the distance timing. startPoint is where the ball is at this moment and dist is the
        // straight line from there to the shot's volume; SetShotspeed measures progress against
        // both. Without a volume, dist is 0 and the clip runs by the clock.
        setShotSpeed = true;
        startPoint = b != nullptr ? b->transform().position() : mvz::Vec3(0.0f);
        isReturnAnimSet = false;
        mvz::Transform* volume = shotColliders[static_cast<size_t>(currentState)];
        dist = volume != nullptr ? mvz::math::distance(volume->position(), startPoint) : 0.0f;
    }
    // 7. the shot's trigger volume
    isPlayWithNormalSpeed = true;
    if (_currentState != &BatsmanScript::idle) {
        // The computer's volume opens when isAIShotColliderEnable is set, the player's when the
        // ball is in the accuracy zone at the moment of the stroke. A player's stroke outside the
        // zone keeps isPlayWithNormalSpeed, so it swings by the clock with its volume left shut.
        if (!playerBats() && isAIShotColliderEnable) {
            enableShotCollider(currentState);
        } else if (playerBats() && b != nullptr && b->isInAccuracyZone) {
            enableShotCollider(currentState);
            isPlayWithNormalSpeed = false;
        }
    }
}

void BatsmanScript::setCurrentStateAfter(BATSMAN_STATES state, float sec) {
    startCoroutine("setCurrentStateAfter", delayedState(state, sec));
}

// The entry runs after the wait, so it judges the ball, the match and the indicator as they are
// then, not as they were when the change was requested.
mvz::Task BatsmanScript::delayedState(BATSMAN_STATES state, float sec) {
    co_await mvz::waitSeconds(sec);
    setCurrentStateTo(state);
}

// ---- shot timing ----------------------------------------------------------------

void BatsmanScript::SetShotspeed() {
    // animationLength is a fraction of the clip, as it is compared with the normalized time below.
    // This replaces the value from the shot table: an animationLength of 0.5 gives 0.4.
    batOffLength = animationLength - 0.1f;
    mvz::AnimationState* clip = clipState(currentState);
    BallScript* b = ball();
    if (clip == nullptr) return;
    const mvz::Vec3 ballPos = b != nullptr ? b->transform().position() : startPoint;
    const float d = mvz::math::distance(ballPos, startPoint);
    const float t = clip->normalizedTime();
    const bool touched = b != nullptr && (b->isHitToBat || b->isHitToBody);
    // A missing volume (distance 0) cannot be timed: the clip plays by the clock.
    if (dist <= 0.0f || d > dist || touched || t >= animationLength || (playerBats() && isPlayWithNormalSpeed)) {
        // The link to the ball is dropped once it has gone further than dist, has touched bat or
        // body, or the clip has reached animationLength. From there the follow-through plays at
        // its own pace; the entry speed of 0 would leave it frozen.
        clip->setSpeed(1.2f);
        return;
    }
    // Clip progress follows ball progress: with dist 20, 5 covered and animationLength 0.4, the
    // clip stands at 5 / 20 * 0.4 = 0.1, and it gets to 0.4 as the ball gets to the volume. The
    // max keeps the swing from running backwards if the measured distance shrinks.
    clip->setNormalizedTime(std::max(t, d / dist * animationLength));
    animation_Child->sample();
    if (isAdjustPosition && b != nullptr) {
        const mvz::Vec3 p = transform().position();
        const mvz::Vec3 target(ballPos.x, p.y, p.z);
        // Moves along x alone, by a share of the remaining gap equal to the step time: a gap of 1
        // and a step of 0.02 s give 0.02. The volumes are then moved too, or the contact point
        // would stay behind the striker.
        transform().setPosition(p + (target - p) * std::clamp(mvz::time().deltaTime(), 0.0f, 1.0f));
        updateContactPoint();
    }
}

void BatsmanScript::shotStep() {
    // The swing is timed while setShotSpeed is armed and the clip is enabled. After that, each
    // step takes the other branch, which may be repeated without harm because the return is
    // started once per shot.
    mvz::AnimationState* clip = clipState(currentState);
    if (setShotSpeed && clip != nullptr && clip->enabled()) SetShotspeed();
    else disableShotColliders();
}

void BatsmanScript::loadShotColliders() {
    shotColliders.fill(nullptr);
    // Each state's volume is found by name, below the striker first and then in the whole scene. A
    // state without one keeps null, which users of the array test for. Volumes start switched off,
    // and both searches reach inactive objects, so a repeated load finds them again.
    for (int i = 0; i < 53; ++i) {
        const std::string name = std::string("Collider - ") + BATSMAN_STATES_Name(static_cast<S>(i));
        mvz::GameObject* o = findBelow(gameObject(), name);
        if (o == nullptr) o = mvz::engine().findIncludingInactive(name);
        if (o == nullptr) continue;
        shotColliders[static_cast<size_t>(i)] = &o->transform();
        o->setActive(false);
    }
}

void BatsmanScript::enableShotCollider(BATSMAN_STATES state) {
    const auto i = static_cast<size_t>(state);
    if (i >= shotColliders.size() || shotColliders[i] == nullptr) return;
    // A stance must not carry an open volume, even when asked for one.
    if (_currentState == &BatsmanScript::idle) return;
    shotColliders[i]->gameObject().setActive(true);
}

void BatsmanScript::disableShotCollidersOnIdle() {
    for (mvz::Transform* t : shotColliders) {
        if (t != nullptr) t->gameObject().setActive(false);
    }
}

void BatsmanScript::disableShotColliders() {
    // isReturnAnimSet is cleared when a shot is entered and set here, so one return is started per
    // shot although this is called on every step after the swing.
    if (!isReturnAnimSet && _currentState != &BatsmanScript::idle) {
        isReturnAnimSet = true;
        startCoroutine("returnStep", returnStep(0.2f));
    }
    disableShotCollidersOnIdle();
}

mvz::Task BatsmanScript::returnStep(float sec) {
    // The return clip is chosen from the shot before the wait, as currentState may have changed by
    // the time the wait is over. Clearing setShotSpeed stops the ball-linked timing.
    const S back = BatsmanShots::returnOf(currentState);
    mvz::AnimationState* clip = back != S::NONE ? clipState(back) : nullptr;
    setShotSpeed = false;
    co_await mvz::waitSeconds(sec);
    if (clip == nullptr || animation_Child == nullptr) co_return;
    clip->setSpeed(1.0f);
    animation_Child->crossFade(clip->name());
    animation_Child->sample();
    GameManager* g = gm();
    BallScript* b = ball();
    const bool untouched = b == nullptr || (!b->isHitToBat && !b->isHitToBody);
    // In fun and button mode, a player who has missed goes back to IDLE_TAP, which shows the shot
    // button again. A return clip of 0.8 s gives a wait of 1 s. In other cases currentState is
    // left as it is here.
    if (g != nullptr && (g->isFunMode || g->isButtonMode) && playerBats() && untouched) {
        co_await mvz::waitSeconds(clip->length() + 0.2f);
        setCurrentStateTo(S::IDLE_TAP);
    }
}

// ---- records and hand -----------------------------------------------------------

void BatsmanScript::setBatsManDetailsObject() {
    isBatsManOut = false;
    GameManager* g = gm();
    if (g == nullptr) return;
    const Player_DetailsList& side = playerBats() ? g->PlayerTeam : g->OpponentTeam;
    const auto at = [&side](int index) {
        return index >= 0 && index < static_cast<int>(side.size()) ? side[static_cast<size_t>(index)] : nullptr;
    };
    // The runner is read from RunnerIndex when no striker was held yet. On later calls the new
    // striker replaces BatsmanObject and the runner at the other end stays. An index outside the
    // side gives a null record.
    const bool first = !BatsmanObject;
    BatsmanObject = at(g->BatsManIndex);
    if (first) RunnerObject = at(g->RunnerIndex);
    setOutStatus();
    if (BatsmanObject) setBatsManType(BatsmanObject->batsManType);
    if (isStrikeChanged) StrikeChange();
}

void BatsmanScript::setOutStatus() {
    GameManager* g = gm();
    if (g == nullptr) return;
    Player_DetailsList& side = playerBats() ? g->PlayerTeam : g->OpponentTeam;
    // Matches by PlayerId in the batting side's list, so the list's own records are marked.
    // Clearing isAvailable also covers the runner, not just the striker.
    for (const auto& who : {BatsmanObject, RunnerObject}) {
        if (!who) continue;
        for (auto& rec : side) {
            if (rec && rec->PlayerId == who->PlayerId) {
                rec->outStatus = "Not out";
                rec->isAvailable = false;
            }
        }
    }
}

// More than a setter: it mirrors the model, moves the striker to the idle mark for that hand,
// shifts the shot volumes and has the match spawn its fielders. Calling it while the striker is
// away from the crease brings him back there.
void BatsmanScript::setBatsManType(BATSMAN_TYPE type) {
    // In fun mode the record's own hand is ignored.
    if (funMode()) type = BATSMAN_TYPE::RH_BATSMAN;
    batsManType = type;
    if (type == BATSMAN_TYPE::RH_BATSMAN) {
        transform().setLocalScale(baseScale_);
        if (mvz::GameObject* o = mvz::engine().findWithTag("RH_BatsMan_idle_Pos")) batsManIdlePos = &o->transform();
    } else if (type == BATSMAN_TYPE::LH_BATSMAN) {
        // A negative z scale mirrors the right-handed model. It is built from baseScale_, not from
        // the current scale, so repeated calls do not flip it back.
        transform().setLocalScale(mvz::Vec3(baseScale_.x, baseScale_.y, -baseScale_.z));
        if (mvz::GameObject* o = mvz::engine().findWithTag("LH_BatsMan_idle_Pos")) batsManIdlePos = &o->transform();
    }
    if (batsManIdlePos != nullptr) transform().setPosition(standing(batsManIdlePos->position()));
    updateContactPoint();
    if (InGamecontroller* m = match()) m->spawnFielders();
}

// Swaps the indices in GameManager along with the records; otherwise the next
// setBatsManDetailsObject would read the wrong striker from BatsManIndex. The cleared flag keeps a
// pending change from being applied twice.
void BatsmanScript::StrikeChange() {
    isStrikeChanged = false;
    std::swap(BatsmanObject, RunnerObject);
    isLastBallRunComplete = false;
    if (GameManager* g = gm()) std::swap(g->BatsManIndex, g->RunnerIndex);
}

// ---- start and the per-step tick -------------------------------------------------

void BatsmanScript::StartBatsMan() {
    captureBase();
    // Comes before any state is entered, because entries switch, place and measure these volumes.
    loadShotColliders();
    if (Shotjoystick == nullptr) Shotjoystick = mvz::engine().findObjectOfType<BattingJoystick>(true);
    // Every ball starts with the stick at rest.
    if (Shotjoystick != nullptr && !funMode()) Shotjoystick->ResetJoystick();
    // Built once and kept between balls. It is handed the joystick, so the search for the stick
    // has to come first.
    if (!objSwipe) {
        objSwipe = std::make_unique<SwipeControl>(false, Shotjoystick);
        objSwipe->owner = this;
    }
    if (animation_Child == nullptr) animation_Child = gameObject().getComponentInChildren<mvz::Animation>();
    if (CreaseLineAtWK == nullptr) CreaseLineAtWK = mvz::engine().find("CreaseLine_WK");
    if (CreaseLineAtUmpire == nullptr) CreaseLineAtUmpire = mvz::engine().find("CreaseLine_Umpire");
    if (Banners* banners = Banners::SharedInstance()) banners->DisplayBanner(BANNERS::NONE);
    // An incoming batsman walks in; otherwise fun mode goes straight to IDLE_TAP and the normal
    // game to IDLE_STAND. Outside fun mode, the end of a match or innings and the batsman
    // selection enter no state, so the earlier handler remains.
    const INGAME_STATES s = matchState();
    if (s == INGAME_STATES::BATSMAN_ENTERING_GROUND) {
        setCurrentStateTo(S::BATSMAN_ENTER_GROUND_TYPE_1);
    } else if (funMode() || (s != INGAME_STATES::MATCH_END && s != INGAME_STATES::INNING_END &&
                             s != INGAME_STATES::START_BATSMAN_SELECT_SCREEN)) {
        setCurrentStateTo(funMode() ? S::IDLE_TAP : S::IDLE_STAND);
    }
    if (BallCursor == nullptr) {
        if (mvz::GameObject* o = mvz::engine().findWithTag("Ball_Cursor")) BallCursor = &o->transform();
    }
    currentRunIndex = -1;
    // The volumes were just reloaded, and not every branch above moves them, so they are placed at
    // the striker's contact point here.
    updateContactPoint();
}

void BatsmanScript::FixedUpdate() {
    // Handlers tick in the INGAME state alone. The runner is updated after the striker's handler,
    // so it sees any state change made in the same step.
    if (_currentState == nullptr || GameStates::currentState != GAME_STATE::INGAME) return;
    (this->*_currentState)();
    if (Runner* r = Runner::SharedInstance()) r->RunnerUpdate();
}

void BatsmanScript::captureBase() {
    // Captured once, since later positions and scales may belong to a mirrored or moved striker.
    // The absolute z gives an unmirrored base even if the first scale was negative.
    if (scaleKnown_) return;
    baseScale_ = transform().localScale();
    baseScale_.z = std::abs(baseScale_.z);
    standingHeight_ = transform().position().y;
    scaleKnown_ = true;
}

// Call this after moving the striker. The volumes do not follow by themselves here, and shot entry
// measures dist to where they stand.
void BatsmanScript::updateContactPoint() {
    // The bat meets the ball a little in front of the striker, at bat height;
    // the shot volumes stand there.
    const mvz::Vec3 p = transform().position();
    pos = mvz::Vec3(p.x, MatchSceneLayout::kBatHeight, p.z - MatchSceneLayout::kBatReach);
    for (mvz::Transform* t : shotColliders) {
        if (t != nullptr) t->setPosition(pos);
    }
}

mvz::Vec3 BatsmanScript::standing(mvz::Vec3 ground) const {
    // Takes x and z from a marker but keeps the height the striker first stood at, so a marker
    // lying at another height does not sink or lift him.
    return mvz::Vec3(ground.x, scaleKnown_ ? standingHeight_ : ground.y, ground.z);
}

// ---- idle, leaving and entering -------------------------------------------------------

void BatsmanScript::idle() {
    InGamecontroller* m = match();
    if (currentState == S::IDLE_TAP) {
        GameManager* g = gm();
        // Not while the game stands still under a pause or a confirmation.
        if (funMode() && !isBatsManOut && matchState() == INGAME_STATES::SHOW_PITCH && m != nullptr &&
            m->isStartPlayingFunMode && g != nullptr && g->moveOut < 0 && mvz::time().timeScale() > 0.0f) {
            // Sets the striker back on his mark before the next ball is started. The SHOW_PITCH
            // check above keeps this from being repeated once the match has moved on.
            setBatsManType(batsManType);
            m->setCurrentInGameStateTo(INGAME_STATES::SET_GAMEPLAY);
        }
        if (m != nullptr) m->AIRunDecision = false;
        RunningRuns = 0;
    }
    if (currentState == S::IDLE_STAND_TO_TAP) {
        mvz::AnimationState* clip = clipState(S::IDLE_STAND_TO_TAP);
        // A missing clip counts as finished, so the stance cannot get stuck between standing and
        // tapping.
        if (clip == nullptr || !clip->enabled()) setCurrentStateTo(S::IDLE_TAP);
    }
    // The swipe poll, in the swipe control mode only.
    GameManager* g = gm();
    // Swipe mode has no flag of its own: it is what is left when button, joystick and fun mode are
    // all off.
    const bool swipeMode = g != nullptr && !g->isButtonMode && !g->isJoyStickMode && !g->isFunMode;
    if (swipeMode && matchState() == INGAME_STATES::READY_TO_PLAY && playerBats() && ball() != nullptr) {
        SwipeHandler();
        // The swipe may have entered a shot, which hides the shot button. Returning here keeps the
        // last line from showing it again.
        if (_currentState != &BatsmanScript::idle) return;
    }
    isShotButtonVisible = true;
}

// Waits for the clip to end, then hands over to the match state that takes the batsman off. With
// no clip the handover comes at once.
void BatsmanScript::dissapointMent() {
    mvz::AnimationState* clip = clipState(S::DISSAPOINTMENT);
    if (clip != nullptr && clip->enabled()) return;
    if (InGamecontroller* m = match()) m->setCurrentInGameStateTo(INGAME_STATES::BATSMAN_EXIT_GROUND);
}

// Walks along the facing taken from ExitPosition at entry, at 8 units a second whatever the step
// length.
void BatsmanScript::ExitGround() { transform().translate(transform().forward() * (8.0f * mvz::time().deltaTime()), mvz::Space::World); }

void BatsmanScript::EnterGround() {
    if (GameStates::currentState != GAME_STATE::BOWLER_SELECT_SCREEN) {
        transform().translate(transform().forward() * (7.0f * mvz::time().deltaTime()), mvz::Space::World);
    }
    mvz::AnimationState* clip = clipState(currentState);
    // The walk lasts as long as its clip. FixedUpdate runs handlers during INGAME alone, so once
    // the game state is BOWLER_SELECT_SCREEN the walk no longer ticks and the handover is not
    // repeated.
    if (clip != nullptr && clip->enabled()) return;
    GameStates::SetCurrent_State_TO(GAME_STATE::BOWLER_SELECT_SCREEN);
    if (InGamecontroller* m = match()) m->setCurrentInGameStateTo(INGAME_STATES::BOWLER_SELECT_SCREEN);
}
