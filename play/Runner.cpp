/*
 * Drives the batsman at the bowler's end as a small state machine. setCurrentStateTo does a
 * state's one-off work (place, facing, scale, clip) and stores a handler in _currentState, which
 * RunnerUpdate then calls on each update. His places come from the match's RunPositons through
 * currentRunIndex, which each RUN swaps for the opposite end. Awake has to run before StartRunner,
 * because it records the scale and height that later placements use.
 */
#include "play/Runner.h"

#include <cmath>
#include <string>

#include "match/InGamecontroller.h"
#include "play/BatsmanScript.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "shell/GameStates.h"

namespace {
using S = BATSMAN_STATES;
InGamecontroller* match() { return InGamecontroller::SharedInstance(); }
bool leftSide() { return match() == nullptr || match()->isLeftSideBowler; }
}  // namespace

void Runner::Awake() {
    _instance.clear();
    baseScale_ = transform().localScale();
    // setproperMesh mirrors the body by negating z, so the stored z must be positive; a scene
    // scale already negative would come out unmirrored.
    baseScale_.z = std::abs(baseScale_.z);
    standingHeight_ = transform().position().y;
}

// An index outside the list or an empty slot leaves him where he is. Only x and z come from the
// marker; the height is the one recorded in Awake.
void Runner::placeAt(int index) {
    InGamecontroller* m = match();
    if (m == nullptr || index < 0 || index >= static_cast<int>(m->RunPositons.size())) return;
    mvz::Transform* t = m->RunPositons[static_cast<size_t>(index)];
    if (t == nullptr) return;
    const mvz::Vec3 p = t->position();
    transform().setPosition(mvz::Vec3(p.x, standingHeight_, p.z));
}

void Runner::StartRunner() {
    if (animation_Parent == nullptr) animation_Parent = gameObject().getComponent<mvz::Animation>();
    if (animation_Child == nullptr) animation_Child = gameObject().getComponentInChildren<mvz::Animation>();
    currentRunIndex = -1;
    // Also sets the index. For an entering batsman the state change below then replaces this place
    // with RunnerEnterPosition, if there is one.
    spawnRunner();
    InGamecontroller* m = match();
    const bool entering = m != nullptr && m->currentState == INGAME_STATES::BATSMAN_ENTERING_GROUND;
    setCurrentStateTo(entering ? S::BATSMAN_ENTER_GROUND_TYPE_2 : S::RUNNER_STAND);
    runMoveSpeed = m != nullptr && m->isPlayerBatting ? 45.0f : 35.0f;
    if (auto* c = gameObject().getComponent<mvz::Collider>()) c->setEnabled(true);
    if (auto* cc = gameObject().getComponent<mvz::CharacterController>()) cc->setEnabled(true);
}

void Runner::spawnRunner() {
    currentRunIndex = leftSide() ? 3 : 2;
    placeAt(currentRunIndex);
    setproperMesh();
}

void Runner::setproperMesh() {
    // A right-side delivery shows the mirrored body.
    if (leftSide()) {
        transform().setLocalScale(baseScale_);
        transform().setEulerAngles(NormalAngle);
    } else {
        transform().setLocalScale(mvz::Vec3(baseScale_.x, baseScale_.y, -baseScale_.z));
        transform().setEulerAngles(FlipAngle);
    }
}

void Runner::setCurrentStateTo(BATSMAN_STATES state) {
    currentState = state;
    InGamecontroller* m = match();
    switch (state) {
        case S::RUNNER_STAND:
            animationShotSpeed = idleAnimationSpeed;
            if (m != nullptr && m->currentState == INGAME_STATES::SHOW_PITCH) placeAt(leftSide() ? 3 : 2);
            if (animation_Child != nullptr) animation_Child->stop();
            _currentState = &Runner::runnerStand;
            break;
        case S::RUNNER_RUNUP:
            animationShotSpeed = 1.09f;
            _currentState = &Runner::runUp;
            break;
        case S::CANCEL_RUN:
            animationShotSpeed = cancelAnimationSpeed;
            _currentState = &Runner::cancelRun;
            break;
        case S::RUN: {
            animationShotSpeed = runAnimationspeed;
            if (currentRunIndex == -1) {
                currentRunIndex = leftSide() ? 3 : 2;
                placeAt(currentRunIndex);
            }
            // Reflects the index to the other end: 3 and 1 swap for a left-side bowler (4 - 3 = 1,
            // 4 - 1 = 3), 2 and 0 for a right-side one. The sum fits only while the side is the
            // one the index was set for.
            currentRunIndex = (leftSide() ? 4 : 2) - currentRunIndex;
            if (m != nullptr && currentRunIndex >= 0 && currentRunIndex < static_cast<int>(m->RunPositons.size()) &&
                m->RunPositons[static_cast<size_t>(currentRunIndex)] != nullptr) {
                const mvz::Vec3 target = m->RunPositons[static_cast<size_t>(currentRunIndex)]->position();
                // Looking at a point of his own height keeps the body upright, whatever the
                // marker's height.
                transform().lookAt(mvz::Vec3(target.x, transform().position().y, target.z));
            }
            transform().setLocalScale(baseScale_);
            _currentState = &Runner::run;
            break;
        }
        // Sets no speed, so the clip plays at the speed the state before it left.
        case S::CREASE_BAT: _currentState = &Runner::creaseBatAction; break;
        case S::BATSMAN_ENTER_GROUND_TYPE_1:
        case S::BATSMAN_ENTER_GROUND_TYPE_2:
            transform().setLocalScale(baseScale_);
            if (m != nullptr && m->RunnerEnterPosition != nullptr) {
                const mvz::Vec3 p = m->RunnerEnterPosition->position();
                transform().setPosition(mvz::Vec3(p.x, standingHeight_, p.z));
                transform().setEulerAngles(m->RunnerEnterPosition->eulerAngles());
            }
            animationShotSpeed = 1.0f;
            _currentState = &Runner::EnterGround;
            break;
        // A state not listed keeps the former handler, but its clip is still looked up below.
        default: break;
    }
    // The state's clip, shared with the striker's clip list.
    if (animation_Child == nullptr) animation_Child = gameObject().getComponentInChildren<mvz::Animation>();
    if (animation_Child == nullptr) return;
    const auto clipOf = [this](S s) { return BatsmanScript::stateClip(*animation_Child, s); };
    if (mvz::AnimationState* clip = clipOf(state)) {
        clip->setSpeed(animationShotSpeed);
        animation_Child->crossFade(clip->name());
    }
    // The two entry clips are chained: the other type's clip follows the one asked for, while
    // state and handler stay unchanged.
    if (state == S::BATSMAN_ENTER_GROUND_TYPE_1 || state == S::BATSMAN_ENTER_GROUND_TYPE_2) {
        const S other = state == S::BATSMAN_ENTER_GROUND_TYPE_1 ? S::BATSMAN_ENTER_GROUND_TYPE_2 : S::BATSMAN_ENTER_GROUND_TYPE_1;
        if (mvz::AnimationState* next = clipOf(other)) {
            next->setSpeed(1.0f);
            animation_Child->crossFadeQueued(next->name(), 0.1f);
        }
    }
}

void Runner::RunnerUpdate() {
    if (_currentState != nullptr) (this->*_currentState)();
}

void Runner::runnerStand() {
    InGamecontroller* m = match();
    // Repeated on each update while the side button shows, so a change of bowling side moves and
    // mirrors him at once.
    if (m != nullptr && m->showSideSelectionBtn) spawnRunner();
}

void Runner::run() {
    BatsmanScript* striker = BatsmanScript::SharedInstance();
    if (striker == nullptr) return;
    const mvz::Vec3 p = transform().position();
    // A striker at z = 12 puts him at z = -12; this needs a pitch centred on z = 0. His x stays on
    // his own line.
    transform().setPosition(mvz::Vec3(p.x, standingHeight_, -striker->transform().position().z));
}

// CANCEL_RUN lasts only until the next update. Setting RUN again reflects the index back: 3 became
// 1 on setting out, and 1 becomes 3 on turning.
void Runner::cancelRun() { setCurrentStateTo(S::RUN); }

void Runner::EnterGround() {
    if (GameStates::currentState == GAME_STATE::BOWLER_SELECT_SCREEN) return;
    transform().translate(transform().forward() * (7.0f * mvz::time().deltaTime()), mvz::Space::World);
}
