/*
 * Takes one delivery through marker, speed and spin, and draws the dial that shows them. The steps
 * hand over through the match state: setBowlingSpeed leads to SET_SPIN_DIR and SetSpinDirection to
 * START_BOWLING. When the player bats, the computer draws the values and moves on by itself;
 * otherwise drags, taps and buttons decide. The gauge value is shared by the speed step and the
 * drawing, and DisplayIndicator sets it back to zero in SHOW_PITCH, which the computer's next
 * speed draw depends on.
 */
#include "play/BallIndicatorScript.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiStyle.h"
#include "platform/input/Input.h"
#include "play/BallCursor.h"
#include "play/BowlerScript.h"
#include "play/DeliveryMaths.h"
#include "play/TapControl.h"
#include "shell/GameManager.h"
#include "shell/MySound.h"
#include "shell/gui.h"

namespace {

void moveMatchTo(INGAME_STATES state) {
    if (InGamecontroller* match = InGamecontroller::SharedInstance()) match->setCurrentInGameStateTo(state);
}

INGAME_STATES matchState() {
    InGamecontroller* match = InGamecontroller::SharedInstance();
    return match != nullptr ? match->currentState : INGAME_STATES::NONE;
}

bool invisibleButton(float x, float y, float w, float h) {
    static const mvz::GuiStyle kEmpty{};
    return gui::Button(x, y, w, h, "", kEmpty);
}

}  // namespace

const std::vector<mvz::Rect>& BallIndicatorScript::hudButtonRects() {
    static const std::vector<mvz::Rect> kRects = {
        {0, 20, 100, 100},   {768, 403, 110, 130}, {785, 550, 350, 100}, {0, 0, 150, 150},  {893, 533, 150, 150},
        {10, 228, 83, 66},   {135, 575, 100, 100}, {0, 562, 181, 79},    {700, 581, 250, 52}, {26, 20, 41, 41},
        {122, 27, 26, 31},   {120, 560, 100, 200}, {0, 560, 100, 200},
    };
    return kRects;
}

void BallIndicatorScript::Awake() { _instance.clear(); }

void BallIndicatorScript::OnEnable() {
    // The span between the slowest and the fastest ball, 140 - 80 = 60 with the defaults. Changing
    // a limit later does not update it by itself.
    bowlingSpeedConstant = bowlingMaxSpeed - bowlingMinSpeed;
    if (mvz::GameObject* cursor = mvz::engine().findWithTag("Ball_Cursor")) BallCursorTrans = &cursor->transform();
    topSpeed = 100.0f;
    stopAngle = -285.0f;
    topSpeedAngle = -430.0f;
}

bool BallIndicatorScript::playerBats() const {
    InGamecontroller* match = InGamecontroller::SharedInstance();
    return match != nullptr && match->isPlayerBatting;
}

int BallIndicatorScript::GetBowlingspeed() const {
    return DeliveryMaths::bowlingSpeed(bowlingMaxSpeed, bowlingSpeedConstant, indicatorCurrentValue);
}

int BallIndicatorScript::GetBallLengthType() const {
    if (BallCursorTrans == nullptr) return -1;
    std::vector<std::optional<mvz::Vec3>> markers;
    markers.reserve(BallLengthTypes.size());
    for (mvz::Transform* t : BallLengthTypes) {
        // An unset marker keeps its slot as an empty value, because the place in the list stands
        // for the length.
        markers.push_back(t != nullptr ? std::optional<mvz::Vec3>(t->position()) : std::nullopt);
    }
    return DeliveryMaths::nearestLength(markers, BallCursorTrans->position());
}

void BallIndicatorScript::initCursorPos() {
    ++initCount;
    GameManager* gm = GameManager::SharedInstance();
    BowlerScript* bowler = BowlerScript::SharedInstance();
    const bool spinner = bowler != nullptr && bowler->bowlerType == BOWLER_TYPE::SPIN_BOWLER;
    // The draw covers lengths 0 to n - 1. Three keeps it to YORKER, FULL_PITCHED and GOOD_LENGTH
    // for spinners and for button or fun mode; otherwise SHORT_PITCHED joins in, and BOUNCER too
    // on 30 of the 100 possible rolls.
    int n = 3;
    if (!((gm != nullptr && (gm->isButtonMode || gm->isFunMode)) || spinner)) {
        n = mvz::rng().rangeInclusive(0, 99) >= 70 ? 5 : 4;
    }
    const int length = mvz::rng().rangeInclusive(0, n - 1);
    ballLenghtType = static_cast<BALL_LENGTH_TYPES>(length);
    const bool yorker = ballLenghtType == BALL_LENGTH_TYPES::YORKER;
    mvz::Transform* marker =
        length < static_cast<int>(BallLengthTypes.size()) ? BallLengthTypes[static_cast<size_t>(length)] : nullptr;
    const mvz::Vec3 base = marker != nullptr ? marker->position() : mvz::Vec3(0.0f);
    // A yorker is scattered less around its marker: up to 2 in x and 1 in z, against 3 and 2.
    // Without a marker the scatter is around the origin.
    const float dx = yorker ? mvz::rng().value(-2.0f, 2.0f) : mvz::rng().value(-3.0f, 3.0f);
    const float dz = yorker ? mvz::rng().value(-1.0f, 1.0f) : mvz::rng().value(-2.0f, 2.0f);
    if (BallCursorTrans != nullptr) BallCursorTrans->setPosition(mvz::Vec3(base.x + dx, 0.0f, base.z + dz));
}

void BallIndicatorScript::setBallCursor() {
    MySound::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &transform(), true);
    ballSpinDirection = 0;
    if (playerBats()) {
        initCursorPos();
        moveMatchTo(INGAME_STATES::SET_BOWLING_SPEED);
        return;
    }
    // The drag runs before the tap test. A pointer on a HUD button blocks the tap alone, not the
    // drag.
    if (BallCursor* cursor = BallCursor::SharedInstance()) cursor->BallCursorUpdate();
    bool onHudButton = false;
    for (const mvz::Rect& r : hudButtonRects()) {
        if (gui::Contains(r)) {
            onHudButton = true;
            break;
        }
    }
    if (!onHudButton && !gui::isBackKeyPressed) {
        if (TapControl* tap = TapControl::SharedInstance()) tap->UpdateTap();
    }
    // The development host's mouse stands in for the tap over the bottom-left corner.
    if (mvz::input().isDevHost() && matchState() == INGAME_STATES::SET_BALL_CURSOR &&
        invisibleButton(0, 433, 153, 205)) {
        if (TapControl* tap = TapControl::SharedInstance()) tap->SigleTap();
    }
}

void BallIndicatorScript::setBowlingSpeed() {
    MySound::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &transform(), true);
    const float now = mvz::time().realtimeSinceStartup();
    if (playerBats()) {
        GameManager* gm = GameManager::SharedInstance();
        const bool fun = gm != nullptr && gm->isFunMode;
        // Zero marks a fill that has not begun, so one target is drawn and then kept while the
        // gauge climbs. Rolls 1 to 94 of 99 cap it at 0.84; 95 to 99 allow up to 0.92 outside fun
        // mode.
        if (indicatorCurrentValue == 0.0f) {
            const int r = mvz::rng().rangeInclusive(1, 99);
            maxValue = (r < 95 || fun) ? mvz::rng().value(0.4f, 0.84f) : mvz::rng().value(0.4f, 0.92f);
        }
        indicatorCurrentValue = DeliveryMaths::computerGauge(indicatorCurrentValue, maxValue, indicatorSpeed, now);
        if (indicatorCurrentValue >= maxValue) moveMatchTo(INGAME_STATES::SET_SPIN_DIR);
    } else {
        indicatorCurrentValue = DeliveryMaths::playerGauge(now);
        if (invisibleButton(0, 120, 960, 520)) moveMatchTo(INGAME_STATES::SET_SPIN_DIR);
    }
    // Judged again on each call, the one that leaves this step included, so the value at which the
    // gauge stops settles the no-ball.
    isNoBall = DeliveryMaths::isNoBallGauge(indicatorCurrentValue);
}

void BallIndicatorScript::SetSpinDirection() {
    MySound::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &transform(), true);
    if (playerBats()) {
        // A yorker gets no spin; the other lengths draw a whole number from -2 to 2, the same
        // range the arrows allow the player.
        ballSpinDirection =
            ballLenghtType == BALL_LENGTH_TYPES::YORKER ? 0 : mvz::rng().rangeInclusive(-2, 2);
        moveMatchTo(INGAME_STATES::START_BOWLING);
        return;
    }
    if (gui::Contains(781, 560, 179, 80)) moveMatchTo(INGAME_STATES::START_BOWLING);
}

void BallIndicatorScript::drawSpinArrows() {
    const bool inSpin = matchState() == INGAME_STATES::SET_SPIN_DIR;
    // Each arrow is its wide invisible button or its picture. Both are drawn on
    // every pass, so the controls keep their places in the pass from the press
    // to the release.
    const bool leftWide = invisibleButton(55, 560, 100, 200);
    const bool leftPicture = gui::Button(55, 583, 31, 27, IMAGE_TYPE::BTN_INGAME_LEFT_ARROW_NORMAL,
                                         IMAGE_TYPE::BTN_INGAME_LEFT_ARROW_ACTIVE, false);
    // Both controls are joined into one test, so a press seen by both still moves the spin by one
    // step. At -2 a further press gives -3 and is held at -2.
    if ((leftWide || leftPicture) && inSpin) ballSpinDirection = std::max(ballSpinDirection - 1, -2);
    const bool rightWide = invisibleButton(175, 560, 100, 200);
    const bool rightPicture = gui::Button(194, 583, 31, 27, IMAGE_TYPE::BTN_INGAME_RIGHT_ARROW_NORMAL,
                                          IMAGE_TYPE::BTN_INGAME_RIGHT_ARROW_ACTIVE, false);
    if ((rightWide || rightPicture) && inSpin) ballSpinDirection = std::min(ballSpinDirection + 1, 2);
}

void BallIndicatorScript::DisplayIndicator() {
    if (matchState() == INGAME_STATES::SHOW_PITCH) indicatorCurrentValue = 0.0f;
    gui::DrawTexture(0, 391, 77, 141, IMAGE_TYPE::TEX_BALL_INDICATOR_BG);
    // The needle turns about the top-left corner of its pivot rectangle, in screen pixels.
    const mvz::Rect pivotRect = gui::ScaleRect(mvz::Rect(-11.16f, 461, 0, 0));
    const float angle = DeliveryMaths::needleAngle(indicatorCurrentValue, stopAngle, topSpeedAngle, topSpeed);
    const glm::mat4 saved = mvz::gui().matrix();
    const glm::vec3 pivot(pivotRect.x, pivotRect.y, 0.0f);
    glm::mat4 turn = glm::translate(glm::mat4(1.0f), pivot);
    turn = glm::rotate(turn, angle * mvz::math::kDeg2Rad, glm::vec3(0, 0, 1));
    turn = glm::translate(turn, -pivot);
    // The turn is multiplied on the left so that it acts after the saved matrix, on points already
    // in screen pixels; the pivot was scaled to pixels for this reason.
    mvz::gui().setMatrix(turn * saved);
    gui::DrawTexture(-60.32f, 445, 128, 32, IMAGE_TYPE::TEXT_NIDDLE);
    // Left in place, the turned matrix would also rotate the strip and the label drawn below.
    mvz::gui().setMatrix(saved);
    // The spin strip.
    GameManager* gm = GameManager::SharedInstance();
    const bool backView = playerBats() && gm != nullptr && gm->isBackview;
    gui::BeginGroup(72, 436, 132, 195);
    gui::BeginGroup(17, 147, 103, 38);
    // The strip is 515 wide and the group shows 103 of it, which makes five windows, as many as
    // there are spins from -2 to 2.
    gui::DrawTexture(DeliveryMaths::spinStripX(ballSpinDirection, backView), 0, 515, 38,
                     IMAGE_TYPE::TEX_BALL_SPIN_ARROWS);
    gui::EndGroup();
    gui::EndGroup();
    // The speed label.
    if (const auto x = DeliveryMaths::speedLabelX(indicatorCurrentValue)) {
        gui::BeginGroup(3, 455, 36, 13);
        gui::DrawTexture(*x, 0, 108, 13, IMAGE_TYPE::TEX_HUD_BALL_SPEED_TEXT);
        gui::EndGroup();
    }
    if (!playerBats()) drawSpinArrows();
}
