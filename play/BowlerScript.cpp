/*
 * Drives a bowler through a delivery as a state machine. setCurrentStateTo does the entry work of
 * a state, plays its body clip and may install a handler that Update calls each frame during play.
 * The root animation carries the player along the run-up path while the child animation moves the
 * body. The path's stride event starts the throw, a timer raises a flag, and the throw handler
 * then releases the ball through CreateBall, which also records the delivery. After the body has
 * settled, a fielding double takes the bowler's place until StartBowler brings him back.
 */
#include "play/BowlerScript.h"

#include <algorithm>
#include <string>

#include "field/Banners.h"
#include "field/CameraManager.h"
#include "field/Umpire.h"
#include "match/InGamecontroller.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "play/BallIndicatorScript.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/Runner.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MySound.h"

using mvz::Vec3;

namespace {

constexpr int kSlotCount = 18;

InGamecontroller* match() { return InGamecontroller::SharedInstance(); }

// Without a match the answer is false, so callers need no null check of their own.
bool playerBats() {
    InGamecontroller* m = match();
    return m != nullptr && m->isPlayerBatting;
}

bool funMode() {
    GameManager* gm = GameManager::SharedInstance();
    return gm != nullptr && gm->isFunMode;
}

// Only renderers are switched, so the object stays active and its transform usable: CreateBall
// hides the release position and then still reads it.
void setVisible(mvz::GameObject* obj, bool on) {
    if (obj == nullptr) return;
    for (mvz::MeshRenderer* r : obj->getComponents<mvz::MeshRenderer>()) r->setEnabled(on);
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------

void BowlerScript::Awake() {
    _instance.clear();
    // The absolute value drops a mirror already present in the scene. A scale of (1, 1, -1) gives
    // a base of (1, 1, 1), from which setBowlerHandType builds either hand.
    baseScale_ = glm::abs(transform().localScale());
    if (animation_Parent == nullptr) animation_Parent = getComponent<mvz::Animation>();
    if (animation_Child == nullptr && gameObject().firstChild() != nullptr) {
        animation_Child = gameObject().firstChild()->getComponent<mvz::Animation>();
    }
    // The flag keeps a repeated Awake from adding the listener twice, which would deliver each
    // clip event twice.
    if (animation_Parent != nullptr && !subscribed_) {
        animation_Parent->clipEvent.add([this](const std::string& name) { onClipEvent(name); }, this);
        subscribed_ = true;
    }
}

void BowlerScript::Start() { fillDefaultClips(); }

void BowlerScript::OnDestroy() {
    _instance.clear();
    // The listener captures this, so it must be gone before the bowler is.
    if (animation_Parent != nullptr) animation_Parent->clipEvent.removeOwner(this);
}

void BowlerScript::Update() {
    // A null handler means that the state waits for something other than a frame to end it, as
    // RUNCYCLE waits for the stride event.
    if (GameStates::currentState != GAME_STATE::INGAME || _currentState == nullptr) return;
    (this->*_currentState)();
}

// ---- clips ----------------------------------------------------------------------------

std::shared_ptr<mvz::AnimationClip> BowlerScript::makeRunUpClip(const std::string& name, Vec3 from, Vec3 to,
                                                                float length) {
    // The event sits at the same moment as key b, when the player reaches the stride. Key c
    // repeats that position at the end of the clip, so the root stands still during the rest of it
    // while still counting as playing for rootStopped.
    auto clip = mvz::makeClip(name, length, mvz::WrapMode::Once,
                              {mvz::AnimationEvent{kStrideNormalizedTime, kDeliveryStrideEvent, {}}});
    mvz::TransformKey a;
    a.time = 0.0f;
    a.position = from;
    mvz::TransformKey b;
    b.time = length * kStrideNormalizedTime;
    b.position = to;
    mvz::TransformKey c = b;
    c.time = length;
    clip->curve = {a, b, c};
    return clip;
}

// The table is static, so it is built once and shared by all bowlers. Pace body clips start at
// slot 0 and spin ones at slot 5, the offset that clipSlot adds.
void BowlerScript::fillDefaultClips() {
    using W = mvz::WrapMode;
    // The body's clips; slots 11 to 14 are the run-up's paths, below.
    static const auto body = mvz::clipTable<kSlotCount>(
        "Bowler_", {{0, "Pace_Idle", 1.0f, W::Loop},
                    {1, "Pace_IdleToRun", 0.3f},
                    {2, "Pace_RunCycle", 0.6f, W::Loop},
                    {3, "Pace_Throw", 1.2f},
                    {4, "Pace_Settle", 0.8f},
                    {5, "Pace_Walk", 1.0f, W::Loop},
                    {6, "Spin_IdleToRun", 0.3f},
                    {7, "Spin_RunCycle", 0.6f, W::Loop},
                    {8, "Spin_Throw", 1.1f},
                    {9, "Spin_Settle", 0.8f},
                    {10, "Spin_Walk", 1.0f, W::Loop},
                    {15, "ReturnBack", 1.0f, W::Loop},
                    {16, "Spin_FastRun", 0.6f, W::Loop},
                    {17, "Spin_SpinRun", 0.6f, W::Loop}});
    mvz::fillEmptySlots(animationClip, body);
    // Slot 5 of a spinner is his idle, slot 11/12 double as the run bodies of a pace bowler:
    // the run-up path clips below take 11 to 14 on the root player.
    const Vec3 pace = FastBowlerPos != nullptr ? FastBowlerPos->position() : transform().position();
    // Without a mark in the scene the run-up starts where the bowler stands when the clips are
    // filled.
    const Vec3 spin = SpinBowlerPos != nullptr ? SpinBowlerPos->position() : transform().position();
    struct Path { int slot; const char* name; Vec3 mark; float side; float length; };
    const Path kPaths[] = {
        {11, "Bowler_RunUp_Pace_Left", pace, -kSideOffset, kPaceRunUpLength},
        {12, "Bowler_RunUp_Spin_Left", spin, -kSideOffset, kSpinRunUpLength},
        {13, "Bowler_RunUp_Pace_Right", pace, kSideOffset, kPaceRunUpLength},
        {14, "Bowler_RunUp_Spin_Right", spin, kSideOffset, kSpinRunUpLength},
    };
    for (const Path& p : kPaths) {
        // A path already assigned to the slot wins over the generated one.
        if (animationClip[static_cast<size_t>(p.slot)]) continue;
        const Vec3 from = p.mark + Vec3(p.side, 0.0f, 0.0f);
        // Only z changes on the way in. The max keeps the player from running backwards: a mark
        // already beyond kDeliveryStrideZ gives an end equal to the start, and he stays on the
        // spot.
        const Vec3 to(from.x, from.y, std::max(kDeliveryStrideZ, from.z));
        animationClip[static_cast<size_t>(p.slot)] = makeRunUpClip(p.name, from, to, p.length);
    }
}

// Value 3 gives slot 3, Pace_Throw, for a pace bowler and slot 8, Spin_Throw, for a spinner. The
// return clip is shared by both types, so its value is not shifted.
int BowlerScript::clipSlot(BOWLER_STATES state) const {
    const int v = static_cast<int>(state);
    if (state == BOWLER_STATES::BOWLER_RETURN_BACK) return v;
    return bowlerType == BOWLER_TYPE::SPIN_BOWLER ? v + 5 : v;
}

bool BowlerScript::runsInFromLeft() const {
    // With no match the left side is assumed, which gives run-up slots 11 and 12.
    InGamecontroller* m = match();
    return m == nullptr || m->isLeftSideBowler;
}

void BowlerScript::playBodyClip(BOWLER_STATES state) {
    if (animation_Child == nullptr) return;
    const int slot = clipSlot(state);
    // A slot that is out of range or empty leaves the current body clip running.
    if (slot < 0 || slot >= static_cast<int>(animationClip.size()) || !animationClip[static_cast<size_t>(slot)]) return;
    const auto& clip = animationClip[static_cast<size_t>(slot)];
    if (!animation_Child->hasClip(clip->name)) animation_Child->addClip(clip, clip->name);
    animation_Child->stop();
    // Uses the speed last set by setCurrentStateTo. A state that sets none inherits it:
    // BODY_SETTLEMENT_1 entered from the throw still runs at BallThrowAnimationSpeed.
    if (mvz::AnimationState* s = animation_Child->state(clip->name)) s->setSpeed(animationSpeed);
    animation_Child->setClip(clip->name);
    animation_Child->crossFade(clip->name);
}

// For both of these checks a missing animation counts as stopped, so the states that wait for a
// clip to end still move on.
bool BowlerScript::bodyStopped() const { return animation_Child == nullptr || !animation_Child->isPlaying(); }
bool BowlerScript::rootStopped() const { return animation_Parent == nullptr || !animation_Parent->isPlaying(); }

// ---- the state switch -------------------------------------------------------------------

bool BowlerScript::isIn(BOWLER_STATES state) const { return currentState == state; }

void BowlerScript::StartBowler() {
    // Repeats the look-ups of Awake for an animation that is still null.
    if (animation_Parent == nullptr) animation_Parent = getComponent<mvz::Animation>();
    if (animation_Child == nullptr && gameObject().firstChild() != nullptr) {
        animation_Child = gameObject().firstChild()->getComponent<mvz::Animation>();
    }
    // The bowler plays again; his fielding double waits for the next follow-through.
    showFieldingDouble(gameObject(), Fielder, false);
    setCurrentStateTo(BOWLER_STATES::IDLE);
}

// Without a double only the bowler himself is switched, so he disappears while fielding is on.
void BowlerScript::showFieldingDouble(mvz::GameObject& bowler, mvz::GameObject* fieldingDouble, bool fielding) {
    // The one coming on first, then the one going off.
    if (fielding) {
        if (fieldingDouble != nullptr) fieldingDouble->setActive(true);
        bowler.setActive(false);
    } else {
        bowler.setActive(true);
        if (fieldingDouble != nullptr) fieldingDouble->setActive(false);
    }
}

// Each case does its entry work first and the body clip follows after the switch. A handler
// installed here runs from the next Update on, even when the change was made from inside the
// previous handler.
void BowlerScript::setCurrentStateTo(BOWLER_STATES state) {
    currentState = state;
    InGamecontroller* m = match();
    BatsmanScript* bat = BatsmanScript::SharedInstance();
    switch (state) {
        case BOWLER_STATES::IDLE:
            // Passing the stored type again puts the bowler back on his mark, and in fun mode
            // makes him a spinner before his clip is chosen.
            SetBowlerType(bowlerType);
            animationSpeed = IdleAnimSpeed;
            if (Fielder != nullptr) Fielder->setActive(false);
            _currentState = nullptr;
            break;
        case BOWLER_STATES::IDLE_TO_RUN_POSE: {
            animationSpeed = idleToRunPoseAnimSpeed;
            // Slots 11 and 12 are pace and spin from the left, 13 and 14 the same from the right.
            // A spinner from the right gives 11 + 1 + 2 = 14.
            const int slot = 11 + (bowlerType == BOWLER_TYPE::SPIN_BOWLER ? 1 : 0) + (runsInFromLeft() ? 0 : 2);
            if (animation_Parent != nullptr && slot < static_cast<int>(animationClip.size()) &&
                animationClip[static_cast<size_t>(slot)]) {
                const auto& path = animationClip[static_cast<size_t>(slot)];
                if (!animation_Parent->hasClip(path->name)) animation_Parent->addClip(path, path->name);
                animation_Parent->stop();
                animation_Parent->play(path->name);
            }
            // Shows again what fielderHandler and CreateBall hide: the body and the object at the
            // release position.
            setVisible(SkinMeshRenderer, true);
            if (BallReleasePosition != nullptr) setVisible(&BallReleasePosition->gameObject(), true);
            if (BallScript* b = BallScript::SharedInstance()) b->setRendererOff();
            if (m != nullptr) m->isSelectPowerUp = true;
            if (playerBats() && bat != nullptr) bat->isBattingPos = true;
            // The handler goes on to RUNCYCLE at once, so this state lasts until the next Update
            // while the path clip keeps running on the root.
            _currentState = &BowlerScript::idleToRunPose;
            break;
        }
        case BOWLER_STATES::RUNCYCLE: {
            animationSpeed = RunCycleAnimationSpeed;
            GameManager* gm = GameManager::SharedInstance();
            const bool backView = gm != nullptr && gm->isBackview;
            // The camera follows the bowler unless the player is batting in the back view.
            if (!(playerBats() && backView)) {
                if (CameraManager* c = CameraManager::SharedInstance()) c->setCurrentCameraTypeTo(CAMERA_TYPES::FOLLOW_BOWLER);
            }
            if (gm == nullptr || (!gm->isPlayingWeekly_Tournament && !gm->isPlayingZCT)) {
                // The range 0 to 99 includes both ends, so r <= 70 covers 71 of 100 values: 71
                // percent for the bowler-to-batsman banner and 29 percent for the other.
                const int r = mvz::rng().rangeInclusive(0, 99);
                if (Banners* banners = Banners::SharedInstance()) {
                    banners->DisplayBanner(r <= 70 ? BANNERS::BANNER_BOWLER_TO_BATSMAN_DETAILS
                                                   : BANNERS::BANNER_BATSMAN_DETAILS);
                }
            }
            if (m != nullptr) {
                m->showLaftButton = true;
                // Only marks the free hit for a later reset; isFreeHit itself stays set for this
                // delivery.
                if (m->isFreeHit) m->isResetFreeHitFlag = true;
            }
            MySound::playSound(SOUND_CLIP::CROWD_MEDIUM, &transform(), false);
            // No handler is needed, as onClipEvent ends this state when the root clip reaches the
            // stride.
            _currentState = nullptr;
            break;
        }
        case BOWLER_STATES::THROWBALL: {
            animationSpeed = BallThrowAnimationSpeed;
            if (m != nullptr) m->setCurrentInGameStateTo(INGAME_STATES::READY_TO_PLAY);
            if (Runner* runner = Runner::SharedInstance()) runner->setCurrentStateTo(BATSMAN_STATES::RUNNER_RUNUP);
            GameManager* gm = GameManager::SharedInstance();
            // From here on the button stays only in joystick mode.
            if (m != nullptr) m->showLaftButton = gm != nullptr && gm->isJoyStickMode;
            // Armed before the timer starts. The handler releases the ball only when both this
            // flag and ThrowBall are set, then clears both, so one throw gives one ball.
            releaseBall = true;
            if (bat != nullptr) bat->isJoystickShotPlayed = false;
            waitToThrowBall(bowlerType == BOWLER_TYPE::SPIN_BOWLER ? kSpinReleaseDelay : kPaceReleaseDelay);
            // Either power cancels a no-ball. This has to happen before the release, because
            // CreateBall reads isNoBall to decide how the delivery is recorded.
            if (m != nullptr && (m->use_Power_SpeedBall || m->use_Power_BallMadUmpire)) {
                if (BallIndicatorScript* ind = BallIndicatorScript::SharedInstance()) ind->isNoBall = false;
            }
            if (m != nullptr) m->isSelectPowerUp = false;
            if (bat != nullptr) bat->isBattingPos = false;
            _currentState = &BowlerScript::throwBallHandler;
            break;
        }
        case BOWLER_STATES::BODY_SETTLEMENT_1:
            _currentState = &BowlerScript::bodySettlement;
            break;
        case BOWLER_STATES::WALKCYCLE: {
            animationSpeed = 1.2f;
            mvz::Transform* spot = runsInFromLeft() ? ReturnBackLeftPosition : ReturnBackRightPosition;
            // walkCycle moves along the bowler's own z axis, so this rotation sets the direction
            // of the walk.
            if (spot != nullptr) transform().setLocalRotation(spot->localRotation());
            _currentState = &BowlerScript::walkCycle;
            break;
        }
        case BOWLER_STATES::FIELDER:
            if (Fielder != nullptr) {
                // The double takes over position and rotation first, because SetBowlerType below
                // moves the bowler back to his mark.
                Fielder->transform().setPositionAndRotation(transform().position(), transform().rotation());
            }
            SetBowlerType(bowlerType);
            _currentState = &BowlerScript::fielderHandler;
            showFieldingDouble(gameObject(), Fielder, true);
            // The bowler has just been switched off, so the clip call after the switch is skipped.
            return;  // no clip
        case BOWLER_STATES::BOWLER_RETURN_BACK: {
            setVisible(SkinMeshRenderer, true);
            animationSpeed = 1.8f;
            mvz::Transform* spot = runsInFromLeft() ? ReturnBackLeftPosition : ReturnBackRightPosition;
            // Starts the return from the spot on the side he bowled from.
            if (spot != nullptr) transform().setPosition(spot->position());
            _currentState = nullptr;
            break;
        }
        default:  // 7 to 14 keep the installed handler
            break;
    }
    // Comes last because clipSlot reads the bowler type and playBodyClip the speed, and the cases
    // above may change both.
    playBodyClip(state);
}

// ---- per-frame handlers ---------------------------------------------------------------------

void BowlerScript::idleToRunPose() { setCurrentStateTo(BOWLER_STATES::RUNCYCLE); }

void BowlerScript::onClipEvent(const std::string& name) {
    // The delivery stride of the run-up: the throw starts here.
    if (name == kDeliveryStrideEvent && currentState == BOWLER_STATES::RUNCYCLE) {
        setCurrentStateTo(BOWLER_STATES::THROWBALL);
    }
}

void BowlerScript::throwBallHandler() {
    // The timer has run out and this throw has not yet released its ball.
    if (releaseBall && ThrowBall) {
        CreateBall();
        releaseBall = false;
        ThrowBall = false;
    }
    // Both conditions are needed: if the body clip ends before the timer does, the state holds
    // until the ball has left the hand.
    if (bodyStopped() && !releaseBall) setCurrentStateTo(BOWLER_STATES::BODY_SETTLEMENT_1);
}

void BowlerScript::bodySettlement() {
    // Waits for the root clip, which outlasts the stride, before handing over to the double. In
    // fun mode the bowler stays in this state until another one is set from outside.
    if (rootStopped() && !funMode()) setCurrentStateTo(BOWLER_STATES::FIELDER);
}

void BowlerScript::walkCycle() {
    // Scaling by the frame time gives 9 units per second at any frame rate, for example 0.15 units
    // in a frame of 1/60 second.
    transform().translate(Vec3(0.0f, 0.0f, 9.0f * mvz::time().deltaTime()), mvz::Space::Self);
}

void BowlerScript::fielderHandler() { setVisible(SkinMeshRenderer, false); }

void BowlerScript::waitToThrowBall(float sec) { startCoroutine("waitToThrowBall", releaseTimer(sec)); }

mvz::Task BowlerScript::releaseTimer(float sec) {
    // The timer only raises the flag. The ball itself leaves in throwBallHandler, which Update
    // calls only while the game state is INGAME.
    co_await mvz::waitSeconds(sec);
    ThrowBall = true;
}

// ---- the release -------------------------------------------------------------------------------

void BowlerScript::CreateBall() {
    GameManager* gm = GameManager::SharedInstance();
    InGamecontroller* m = match();
    BatsmanScript* bat = BatsmanScript::SharedInstance();
    // Swipe input opens with the release, and not at all in the fun and button modes.
    if (gm != nullptr && !gm->isFunMode && !gm->isButtonMode && bat != nullptr) bat->isEnableSwipeHandler = true;
    if (BallReleasePosition != nullptr) setVisible(&BallReleasePosition->gameObject(), false);
    const Vec3 hand = BallReleasePosition != nullptr ? BallReleasePosition->position() : transform().position();
    // The ball is looked up once and then reused for later deliveries. One already in the scene is
    // preferred, and the prefab is instantiated only if there is none.
    if (ball == nullptr) {
        if (BallScript* existing = BallScript::SharedInstance()) ball = &existing->gameObject();
        else if (BallToThrow != nullptr) ball = mvz::engine().instantiate(BallToThrow, hand, mvz::math::identity());
    }
    BallScript* script = ball != nullptr ? ball->getComponent<BallScript>() : nullptr;
    if (script != nullptr) {
        if (script->PitchCollider != nullptr) {
            if (auto* c = script->PitchCollider->getComponent<mvz::Collider>()) c->setEnabled(true);
        }
        // The collider and this flag are set before the launch, so they already hold when the ball
        // starts to move.
        script->isInAccuracyZone = true;
        script->launchFrom(hand);
    }
    // Without a match the ball still flies, but nothing is recorded.
    if (m == nullptr) return;
    // Counts no-balls as well as good ones.
    m->NoOfBallsThrown += 1;
    BallIndicatorScript* ind = BallIndicatorScript::SharedInstance();
    Umpire* u = Umpire::SharedInstance();
    const bool noBall = ind != nullptr && ind->isNoBall;
    // A shoulder no-ball is entered as a good ball here and adds no extra at the release. Any
    // other no-ball is charged at once: a score of 50 becomes 51, and the bowler's extras, the
    // game extras and the partnership each grow by one.
    if (!noBall || (u != nullptr && u->ShoulderNoBall)) {
        m->BallsTypeList.push_back(BALL_TYPE::GOOD_BALL);
    } else {
        m->BallsTypeList.push_back(BALL_TYPE::NO_BALL);
        if (BowlerObject) BowlerObject->BowlerExtras += 1;
        m->TotalGameExtras += 1;
        m->CurrentMatchRuns += 1;
        m->MatchPartnerShip += 1;
        m->SaveIngameMatchPrefs();
    }
    if (funMode()) m->no_FunBallsPlayed += 1;
}

// ---- type, arm and record ------------------------------------------------------------------------

void BowlerScript::SetBowlerType(BOWLER_TYPE Type) {
    // Fun mode overrides the requested type. The stored value decides more than the mark: body
    // clips, run-up path and release delay follow from it too.
    if (funMode()) Type = BOWLER_TYPE::SPIN_BOWLER;
    bowlerType = Type;
    // A type whose mark is missing is still stored, but the bowler stays where he is.
    if ((Type == BOWLER_TYPE::FAST_BOWLER || Type == BOWLER_TYPE::MEDIUM_FAST_BOWLER) && FastBowlerPos != nullptr) {
        transform().setPosition(FastBowlerPos->position());
    } else if (Type == BOWLER_TYPE::SPIN_BOWLER && SpinBowlerPos != nullptr) {
        transform().setPosition(SpinBowlerPos->position());
    }
}

void BowlerScript::setBowlerHandType(BOWLER_HAND_TYPE type) {
    // The mirror is taken relative to the model's own size as the scene made it.
    if (type == BOWLER_HAND_TYPE::RH_BOWLER) {
        // Both hands start from baseScale_ and not from the current scale, so repeated calls never
        // flip the model back.
        transform().setLocalScale(baseScale_ * Vec3(1, 1, 1));
        transform().setLocalEulerAngles(Vec3(0, 0, 0));
    } else if (type == BOWLER_HAND_TYPE::LH_BOWLER) {
        // The negative z scale and the half turn together mirror the model left to right while it
        // still faces forward. A point (1, 0, 2) is scaled to (1, 0, -2) and then turned to (-1,
        // 0, 2).
        transform().setLocalScale(baseScale_ * Vec3(1, 1, -1));
        transform().setLocalEulerAngles(Vec3(0, 180, 0));
    }
}

void BowlerScript::SetBowlerDetailsObject() {
    GameManager* gm = GameManager::SharedInstance();
    InGamecontroller* m = match();
    if (gm == nullptr || m == nullptr) return;
    // The bowler comes from the side that is not batting.
    const Player_DetailsList& side = m->isPlayerBatting ? gm->OpponentTeam : gm->PlayerTeam;
    // An index outside the team leaves the previous bowler and all counters as they were.
    if (gm->BowlerIndex < 0 || gm->BowlerIndex >= static_cast<int>(side.size())) return;
    BowlerObject = side[static_cast<size_t>(gm->BowlerIndex)];
    if (!BowlerObject) return;
    SetBowlerType(BowlerObject->BowlerBowlingType);
    m->RunsAtStartOfOver = m->CurrentMatchRuns;
    // Starts the per-over counters afresh, but only for the role the player has now: batting ones
    // here, bowling ones in the other branch. Totals are copied as the over's starting values.
    if (m->isPlayerBatting) {
        m->fourHitCount_serialHitter = 0;
        m->fourHitCount_BoundaryBlaster = 0;
        m->sixHitCount_POWER_HITTER = 0;
        m->sixHitCount_ThunderBlade = 0;
        m->Achievement_RunsAtStartOfOver_20 = m->CurrentMatchRuns;
        m->Achievement_RunsAtStartOfOver_30 = m->CurrentMatchRuns;
        m->InitialMatchRuns = m->CurrentMatchRuns;
        m->WicketsAtStartOfOver = m->WicketCount;
        m->Check_BALL_BLASTER = true;
        m->Check_GOLDEN_OVER_BAT = true;
    } else {
        m->THE_DESOLATOR_overWicketCount = 0;
        m->THE_WRECKING_BALL_overWicketCount = 0;
        m->Check_BATSMEN_DILEMMA = true;
        m->Check_BATSMEN_NIGHTMARE = true;
    }
    // Keeps the bowler's own total from before the over, next to the team total taken above.
    bowlerRunsAtStartOfOver = BowlerObject->BowlerRuns;
    if (m->isPlayerBatting) {
        // Picks one of ten field settings, 0 to 9, and always 0 in fun mode, before the fielders
        // are spawned. When the player bowls, the setting is left alone.
        m->FieldingIndex = gm->isFunMode ? 0 : mvz::rng().rangeInclusive(0, 9);
        m->spawnFielders();
    }
    BowlerObject->goodBallsThrown = 0;
    gm->OverChange = false;
    // Changes only scale and rotation, so the position that SetBowlerType set above is kept.
    setBowlerHandType(BowlerObject->BowlerHandType);
}
