// The striker's controls, the computer's shot and running between the wickets.
#include <string>

#include "field/CameraManager.h"
#include "field/Fielder.h"
#include "match/HudRules.h"
#include "match/InGamecontroller.h"
#include "play/BallIndicatorScript.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/BattingButtons.h"
#include "play/BattingJoystick.h"
#include "play/ComputerShotTable.h"
#include "play/Runner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gui/GuiStyle.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "shell/gui.h"

namespace {
using S = BATSMAN_STATES;

GameManager* gm() { return GameManager::SharedInstance(); }
InGamecontroller* match() { return InGamecontroller::SharedInstance(); }
BallScript* ball() { return BallScript::SharedInstance(); }
// Without a match this answers true, so index arithmetic in enterRun falls back to the left-side
// pair of run positions.
bool leftSide() { return match() == nullptr || match()->isLeftSideBowler; }

// Gives null when there is no match or the index lies outside the list, -1 included. Callers test
// the result and then skip the placing or turning, but carry on with the rest of their work.
mvz::Transform* runPosition(int index) {
    InGamecontroller* m = match();
    if (m == nullptr || index < 0 || index >= static_cast<int>(m->RunPositons.size())) return nullptr;
    return m->RunPositons[static_cast<size_t>(index)];
}

// The HUD rectangles over which a swipe is not read.
constexpr mvz::Rect kHudRects[] = {
    {0, 0, 150, 150}, {893, 533, 150, 150}, {10, 228, 83, 66}, {496, 155, 317, 57}, {175, 561, 83, 66},
};
}  // namespace

// ---- the computer's shot --------------------------------------------------------

void BatsmanScript::setopponentState() {
    BallIndicatorScript* ind = BallIndicatorScript::SharedInstance();
    if (ind == nullptr) return;
    // Without a cursor the ball is taken to pitch on the centre line, x = 0.
    const float x = BallCursor != nullptr ? BallCursor->position().x : 0.0f;
    const ComputerShot choice =
        ComputerShotTable::choose(static_cast<int>(ind->ballLenghtType), ind->ballSpinDirection, x, batsManType,
                                  [] { return mvz::rng().range(0, 100); });
    if (choice.shot == S::NONE) return;  // no shot: he stays idle and the ball passes him
    setCurrentStateTo(choice.shot);
    // Comes after the state change, so within this method the flag's last value is false for such
    // a shot.
    if (choice.keepsHitPosition) {
        if (BallScript* b = ball()) b->isUsedBatPos = false;
    }
}

void BatsmanScript::setAIAccuracyMode() {
    // Cleared first, because a stored difficulty other than 0, 1 or 2 returns early and must leave
    // the flag off rather than keep the previous result.
    isAIShotColliderEnable = false;
    const int d = mvz::prefs().getInt("DifficultyIndex", 0);
    // The roll passes when it is at or below the limit. At difficulty 0 a roll of 95 enables the
    // collider and 96 does not; at difficulty 2 no roll up to 100 fails. A missing preference
    // reads as 0.
    int limit = -1;
    if (d == 2) limit = 100;
    else if (d == 1) limit = 98;
    else if (d == 0) limit = 95;
    else return;
    if (mvz::rng().range(0, 100) <= limit) isAIShotColliderEnable = true;
}

// ---- controls ------------------------------------------------------------------

void BatsmanScript::ArcadeModeControls(BATSMAN_STATES state) {
    if (BallScript* b = ball()) b->moveAccuracyBall = false;
    setCurrentStateTo(state);
}

bool BatsmanScript::swipeReleasedOverHud() const {
    for (const mvz::Rect& r : kHudRects) {
        if (gui::ContainsInStep(r)) return true;
    }
    return false;
}

void BatsmanScript::SwipeHandler() {
    if (!objSwipe) return;
    const bool overHud = swipeReleasedOverHud();
    // The swipe is read even when it ended over the HUD; only its result is dropped. The ball and
    // the batsman's state stay untouched in that case.
    const S state = objSwipe->GetSwipe();
    if (state == S::NONE || overHud) return;
    if (BallScript* b = ball()) b->moveAccuracyBall = false;
    setCurrentStateTo(state);
}

// When no shot comes back, neither the ball nor the state changes. The caller marks the stroke as
// played either way, so a press without a direction still uses it up.
void BatsmanScript::joystickHandler() {
    if (!objSwipe) return;
    const S state = objSwipe->getJoyStickShot(90, minForceToHit);
    if (state == S::NONE) return;
    if (BallScript* b = ball()) b->moveAccuracyBall = false;
    setCurrentStateTo(state);
}

void BatsmanScript::BatsManOnGUI() {
    GameManager* g = gm();
    InGamecontroller* m = match();
    if (g == nullptr || m == nullptr) return;
    const bool joystickMode = g->isJoyStickMode && m->isPlayerBatting;
    if (!g->isFunMode && objSwipe && Shotjoystick != nullptr) Shotjoystick->setEnabled(joystickMode);

    // Side steps during the run-up.
    if (isBattingPos) {
        const bool left = gui::RepeatButton(100, 290, 90, 90, IMAGE_TYPE::BTN_INGAME_LEFT_ARROW_NORMAL,
                                            IMAGE_TYPE::BTN_INGAME_LEFT_ARROW_ACTIVE);
        const bool right = gui::RepeatButton(742, 290, 90, 90, IMAGE_TYPE::BTN_INGAME_RIGHT_ARROW_NORMAL,
                                             IMAGE_TYPE::BTN_INGAME_RIGHT_ARROW_ACTIVE);
        mvz::Vec3 p = transform().position();
        // The step is a fixed distance per GUI pass, not scaled by time. The limit is tested
        // before moving, so he can end up to one step past it: from 4.9 a step of 0.3 gives 5.2,
        // and the next press is ignored.
        const float step = sideStepsspeed;
        if (!g->isBackview) {
            if (left && p.x > -5.0f) p.x -= step;
            if (right && p.x < 5.0f) p.x += step;
        } else {
            if (left && p.x < 5.0f) p.x += step;
            if (right && p.x > -5.0f) p.x -= step;
        }
        transform().setPosition(p);
        // The contact point depends on where he stands, so it is recomputed after the side step.
        updateContactPoint();
    }

    if (joystickMode) {
        const bool canStroke = !isJoystickShotPlayed && m->currentState == INGAME_STATES::READY_TO_PLAY;
        // The button call stands before canStroke in the condition, so the button is still
        // processed while a stroke is not allowed, and only its press is ignored.
        if (m->showStrokeButton && gui::Button(862, 552, 82, 84, IMAGE_TYPE::BTN_HUD_PLAY_SHOT_NORMAL,
                                               IMAGE_TYPE::BTN_HUD_PLAY_SHOT_ACTIVE, false) && canStroke) {
            joystickHandler();
            isJoystickShotPlayed = true;
        }
        if (m->showLaftButton && HudRules::canOfferLoft(*g) &&
            gui::Button(790, 552, 82, 84, IMAGE_TYPE::BTN_LOFT_NORMAL, IMAGE_TYPE::BTN_LOFT_ACTIVE, false) && canStroke) {
            // Set before the joystick is read, because joystickHandler changes the state at once
            // and the loft must already be known by then.
            m->isLaftShot = true;
            joystickHandler();
            isJoystickShotPlayed = true;
        }
    }
    // This second setting overrides the one made at the top of the pass, adding the conditions
    // that the HUD is displayed and no umpire decision is pending.
    if (!g->isFunMode && Shotjoystick != nullptr) {
        Shotjoystick->setEnabled(joystickMode && m->currentState != INGAME_STATES::UMPIRE_DECISION && m->isDisplayHud);
    }

    BallScript* b = ball();
    const bool hit = b != nullptr && b->isHitToBat;
    if (!m->isPlayerBatting || !(g->isButtonMode || g->isFunMode) || g->showstartfunmodeinfo ||
        m->currentState == INGAME_STATES::UMPIRE_DECISION || m->currentState == INGAME_STATES::SHOW_PITCH || hit) {
        return;
    }
    BallIndicatorScript* ind = BallIndicatorScript::SharedInstance();
    const bool bouncer = ind != nullptr && ind->ballLenghtType == BALL_LENGTH_TYPES::BOUNCER;
    static const mvz::GuiStyle kNoStyle;
    for (const ShotButton& button : BattingButtons::layout(batsManType, g->isBackview, g->isFunMode, bouncer, tempX)) {
        // Both the touch area and the picture are called before either result is tested, so
        // neither is skipped when the other was pressed.
        const bool area = gui::Button(button.touchArea.x, button.touchArea.y, button.touchArea.width,
                                      button.touchArea.height, std::string(), kNoStyle);
        const bool image = gui::Button(button.visible.x, button.visible.y, button.visible.width, button.visible.height,
                                       button.normal, button.active, true);
        if (!(area || image) || !isShotButtonVisible) continue;
        S shot = button.shot;
        int direction = button.direction;
        // A button with two shots picks by roll: 3 keeps the first, 4 takes the second. The
        // direction must switch together with the shot.
        if (button.secondShot != S::NONE && mvz::rng().range(0, 10) >= 4) {
            shot = button.secondShot;
            direction = button.secondDirection;
        }
        CurrenShotDirection = direction;
        ArcadeModeControls(shot);
        // One press gives one shot, even where touch areas overlap; the earlier button in the
        // layout wins.
        break;
    }
}

// ---- running -------------------------------------------------------------------

bool BatsmanScript::enterRun() {
    if (_currentState == &BatsmanScript::run) return false;
    // The count holds completed runs, so a fourth run can start after three, but a fifth cannot.
    if (RunningRuns > 3) return false;
    isBatsmanAtCreaseEndLine = false;
    transform().setLocalScale(baseScale_);
    _currentState = &BatsmanScript::run;
    Runner* runner = Runner::SharedInstance();
    animationShotSpeed = runner != nullptr ? runner->runAnimationspeed : 1.0f;
    const bool left = leftSide();
    if (currentRunIndex == -1) {
        // Indices 0 and 1 are the keeper's end, 2 and 3 the other. The first run places him at his
        // starting point; the subtraction below then swaps ends. From the left it goes 0, 2, 0;
        // from the right 1, 3, 1. Entering again after a cancel swaps back in the same way, which
        // turns him round.
        currentRunIndex = left ? 0 : 1;
        if (mvz::Transform* t = runPosition(currentRunIndex)) transform().setPosition(standing(t->position()));
    }
    currentRunIndex = (left ? 2 : 4) - currentRunIndex;
    if (mvz::Transform* t = runPosition(currentRunIndex)) {
        const mvz::Vec3 target = t->position();
        // He looks at the target at his own height, so his forward direction stays level and run()
        // does not move him up or down.
        transform().lookAt(mvz::Vec3(target.x, transform().position().y, target.z));
    }
    insideCrease = false;
    const bool keeperEnd = currentRunIndex == 0 || currentRunIndex == 1;
    // Only the line at the end he is heading for is active, so the line he leaves cannot count the
    // run.
    if (CreaseLineAtWK != nullptr) CreaseLineAtWK->setActive(keeperEnd);
    if (CreaseLineAtUmpire != nullptr) CreaseLineAtUmpire->setActive(!keeperEnd);
    isBatsmanAtKeeperEnd = keeperEnd;
    if (runner != nullptr) runner->setCurrentStateTo(S::RUN);
    if (CameraManager* cam = CameraManager::SharedInstance(); cam != nullptr && cam->BatsManRunningCamera != nullptr) {
        cam->BatsManRunningCamera->setEnabled(true);
    }
    if (!Fielder::fieldingActivated && !Fielder::MoveBowlerTowardBall) Fielder::MoveBowlerTowardBall = true;
    // Flips with each entry, so an entry after a cancelled run restores the earlier strike.
    isStrikeChanged = !isStrikeChanged;
    return true;
}

bool BatsmanScript::enterCancelRun() {
    // A run can be cancelled only between the creases; once the crease line is touched the run has
    // already been judged.
    if (_currentState != &BatsmanScript::run || insideCrease) return false;
    _currentState = &BatsmanScript::cancelRun;
    Runner* runner = Runner::SharedInstance();
    animationShotSpeed = runner != nullptr ? runner->cancelAnimationSpeed : 1.0f;
    runCancel = true;
    if (runner != nullptr) runner->setCurrentStateTo(S::CANCEL_RUN);
    return true;
}

// Has no stopping distance of its own: he moves along his forward direction until a trigger in
// OnTriggerEnter changes the state.
void BatsmanScript::run() {
    Runner* runner = Runner::SharedInstance();
    const float speed = runner != nullptr ? runner->runMoveSpeed : 35.0f;
    transform().translate(transform().forward() * (speed * mvz::time().deltaTime()), mvz::Space::World);
}

// He keeps moving while grounding the bat, which carries him on to the CreaseEnd trigger.
void BatsmanScript::creaseBatAction() { run(); }

// Goes back through RUN to head for the other end. enterRun accepts this because the current
// handler is cancelRun, not run, while runCancel stays set so the way back earns nothing.
void BatsmanScript::cancelRun() { setCurrentStateTo(S::RUN); }

void BatsmanScript::RunComplete() {
    RunningRuns += 1;
    if (InGamecontroller* m = match()) {
        m->CurrentMatchRuns += 1;
        // The list receives the running count, not 1 for each run: two completed runs append 1 and
        // then 2.
        m->RunsSequenceList.push_back(RunningRuns);
        m->MatchPartnerShip += 1;
    }
    if (BatsmanObject) BatsmanObject->BatsmanRuns += 1;
    isLastBallRunComplete = true;
}

void BatsmanScript::OnTriggerEnter(const mvz::ContactInfo& other) {
    const std::string& tag = other.otherTag;
    if (tag == "CreasePoint") {
        if (_currentState == &BatsmanScript::run) setCurrentStateTo(S::CREASE_BAT);
    } else if (tag == "CreaseLine_WK" || tag == "CreaseLine_Umpire") {
        BallScript* b = ball();
        const bool boundary = b != nullptr && b->isHitToBoundaryLine;
        // insideCrease keeps a second contact with the line from counting the same run twice. The
        // test must come before the two flags are reset below, or no run would count and a
        // cancelled one could not be told apart.
        if (!runCancel && !insideCrease && !isBatsManOut && !boundary) RunComplete();
        insideCrease = true;
        isBatsmanAtKeeperEnd = tag == "CreaseLine_WK";
        if (InGamecontroller* m = match()) m->toggleRunButton = true;
        runCancel = false;
    } else if (tag == "CreaseEnd") {
        isBatsmanAtCreaseEndLine = true;
        setCurrentStateTo(S::RUNNER_STAND);
    }
}
