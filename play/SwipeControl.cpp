/*
 * Converts between screen angles, shots and the aim of a hit. For a swipe or the stick, an angle
 * is turned into both an indicator heading and a shot, in sectors of 25 degrees. Computer and
 * button shots go the other way: the shot is known, and getSwipeDirection draws a random heading
 * inside its sector. Both ways meet in pitch_ and heading_, from which the hit direction is
 * computed. Setting a heading usually resets the pitch to 0, so loft has to be added afterwards.
 */
#include "play/SwipeControl.h"

#include <cmath>
#include <string>

#include "match/InGamecontroller.h"
#include "play/BatsmanScript.h"
#include "play/BattingJoystick.h"
#include "play/SwipeTrail.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"

namespace {
constexpr float kRad2Deg = 57.29578f;

GameManager* gm() { return GameManager::SharedInstance(); }
InGamecontroller* match() { return InGamecontroller::SharedInstance(); }
bool playerBats() {
    InGamecontroller* m = match();
    return m != nullptr && m->isPlayerBatting;
}
bool backView() { return gm() != nullptr && gm()->isBackview; }
// The vampire power overrules every reason to loft, the spring bat included.
bool loftWanted(bool scoop) {
    InGamecontroller* m = match();
    if (m == nullptr) return false;
    return (m->isLaftShot || scoop || m->use_Power_SpringBat) && !m->use_Power_VampireBatsMan;
}
}  // namespace

SwipeControl::SwipeControl() : SwipeControl(true, nullptr) {}

SwipeControl::SwipeControl(bool multiTouchSupport, BattingJoystick* stick) {
    // This switch belongs to the engine's input, so building a SwipeControl changes it for the
    // whole game.
    SetMultiTouchSupport(multiTouchSupport);
    if (mvz::GameObject* o = mvz::engine().find("Swipe_Direction_Indicator")) SwipeIndicator = &o->transform();
    const bool funMode = gm() != nullptr && gm()->isFunMode;
    // In fun mode the stick is dropped, and getJoyStickShot then answers NONE.
    if (!funMode) joystick = stick;
}

BatsmanScript* SwipeControl::batsman() const { return owner != nullptr ? owner : BatsmanScript::SharedInstance(); }

bool SwipeControl::GetMultiTouchSupport() { return mvz::input().multiTouchEnabled(); }
void SwipeControl::SetMultiTouchSupport(bool on) { mvz::input().setMultiTouchEnabled(on); }

// Wraps by one turn at most, then limits: -30 becomes 330, and 360 stays 360. Angles more than a
// turn outside the range are not brought back fully.
float SwipeControl::ClampAngle(float angle, float min, float max) {
    if (angle < 0.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::fmin(std::fmax(angle, min), max);
}

void SwipeControl::setIndicator(float pitch, float heading) {
    pitch_ = pitch;
    heading_ = heading;
    applyIndicator();
}

void SwipeControl::applyIndicator() {
    if (SwipeIndicator != nullptr) SwipeIndicator->setEulerAngles(mvz::Vec3(pitch_, heading_, 0.0f));
}

// Right-hander: 90 / 25 = 3.6 gives shot 3. Left-hander: 90 turns to b = 270, and 14 - 10.8 - 1 =
// 2.2 gives shot 2.
BATSMAN_STATES SwipeControl::shotForSwipeAngle(float a, BATSMAN_TYPE hand) {
    int shot = 0;
    if (hand == BATSMAN_TYPE::LH_BATSMAN) {
        const float b = ClampAngle(a + 180.0f, 0.0f, 360.0f);
        // Truncated toward zero; b in [350, 360] gives -1, which names no shot.
        shot = static_cast<int>(14.0f - b / 25.0f - 1.0f);
    } else {
        shot = static_cast<int>(a / 25.0f);
    }
    if (shot < 0 || shot > 14) return BATSMAN_STATES::NONE;
    return static_cast<BATSMAN_STATES>(shot);
}

// Unlike a swipe, the stick always names a shot, as the ends are clamped: a right-hander's 355 /
// 25 = 14.2 becomes 13, and a left-hander's b = 355 gives -0.2, so 0.
BATSMAN_STATES SwipeControl::shotForJoystickAngle(float c, BATSMAN_TYPE hand) {
    float s = hand == BATSMAN_TYPE::LH_BATSMAN ? 14.0f - ClampAngle(c + 180.0f, 0.0f, 360.0f) / 25.0f : c / 25.0f;
    int shot = static_cast<int>(s);  // toward zero
    if (shot > 13) shot = 13;
    if (shot < 0) shot = 0;
    return static_cast<BATSMAN_STATES>(shot);
}

BATSMAN_STATES SwipeControl::GetSwipe() {
    touch = mvz::input().touchesForStep();
    // A second finger on the screen suspends the reading, so lifting one while two are reported
    // gives no shot.
    if (touch.size() != 1) return BATSMAN_STATES::NONE;
    const mvz::Touch& t = touch.front();
    if (t.phase == mvz::TouchPhase::Began) {
        touchStartPos = t.position;
        mvz::logger().debug("Swipe start " + std::to_string(t.position.x) + ", " + std::to_string(t.position.y));
    }
    if (!t.isEnding()) return BATSMAN_STATES::NONE;
    return GetSwipeType(t);
}

BATSMAN_STATES SwipeControl::GetSwipeType(const mvz::Touch& ended) {
    touchEndPos = ended.position;
    mvz::Vec2 v = touchEndPos - touchStartPos;
    const float d = std::sqrt(v.x * v.x + v.y * v.y);
    mvz::logger().debug("Touch swipe Length .............................................." + std::to_string(d));
    GameManager* g = gm();
    if (playerBats() && d <= swipeDeadZone) {
        const mvz::Input& in = mvz::input();
        // A tap has no direction of its own, so it is read as a swipe from the screen's centre: on
        // a 1920 by 1080 screen a tap at (960, 900) gives (0, 360), which is 90 degrees. Button
        // and fun modes keep the tiny movement instead.
        touchStartPos = mvz::Vec2(static_cast<float>(in.screenWidth() / 2), static_cast<float>(in.screenHeight() / 2));
        const bool buttons = g != nullptr && (g->isButtonMode || g->isFunMode);
        if (!buttons) v = touchEndPos - touchStartPos;
    } else if (SwipeTrail* trail = SwipeTrail::SharedInstance()) {
        trail->setSwipeTrailEffect(touchStartPos.x, touchStartPos.y, touchEndPos.x, touchEndPos.y, true);
    }
    float a = ClampAngle(std::atan2(v.y, v.x) * kRad2Deg, 0.0f, 360.0f);
    // Uses the angle before the back-view turn below, because 270 already allows for that view. An
    // upward swipe, 90, gives heading -20 in front view and 180 in back view.
    setIndicator(0.0f, backView() ? 270.0f - a : 70.0f - a);
    if (loftWanted(false)) setLaftPower();
    if (backView()) a = ClampAngle(a + 180.0f, 0.0f, 360.0f);
    BatsmanScript* b = batsman();
    const BATSMAN_TYPE hand = b != nullptr ? b->batsManType : BATSMAN_TYPE::RH_BATSMAN;
    return shotForSwipeAngle(a, hand);
}

void SwipeControl::joystickRotation(float RotateFactor_Y, float RotateFactor_X, float /*RotateStrength*/) {
    if (RotateFactor_X == 0.0f && RotateFactor_Y == 0.0f) return;  // no direction to look along
    // The stick's x goes first, so the angle is a heading: stick up is 0, stick right is 90.
    const float h = std::atan2(RotateFactor_X, RotateFactor_Y) * kRad2Deg;
    setIndicator(0.0f, h < 0.0f ? h + 360.0f : h);
}

BATSMAN_STATES SwipeControl::getJoyStickShot(int /*angleoffset*/, float minForceToHit) {
    if (joystick == nullptr) return BATSMAN_STATES::NONE;
    const mvz::Vec2 dir = joystick->direction();
    joystickRotation(dir.y, dir.x, 0.0f);
    // Taken before the back view turns the heading, since c gets its own half turn further down.
    // Stick up gives 80 and shot 3 for a right-hander; in back view it gives 260 and shot 10.
    float c = ClampAngle(80.0f - heading_, 0.0f, 360.0f);
    if (backView()) setIndicator(pitch_, heading_ + 180.0f);
    BatsmanScript* b = batsman();
    const bool scoop = b != nullptr && b->currentState == BATSMAN_STATES::SCOOP;
    if (loftWanted(scoop)) setLaftPower();
    if (backView()) c = ClampAngle(c - 180.0f, 0.0f, 360.0f);
    const BATSMAN_TYPE hand = b != nullptr ? b->batsManType : BATSMAN_TYPE::RH_BATSMAN;
    const BATSMAN_STATES s = shotForJoystickAngle(c, hand);
    // Checked last, so a push too weak for a shot still moves the indicator.
    if (joystick->touchForce() <= minForceToHit) return BATSMAN_STATES::SKIP_SHOT;
    return s;
}

void SwipeControl::setLaftAngle(float Min, float Max) { setIndicator(mvz::rng().value(Min, Max), heading_); }

// Pitches just under 360 tilt upward by the difference: LOW is 5 to 10 degrees, MEDIUM 10 to 22,
// HIGH 15 to 30, or 40 to 50 for a scoop.
void SwipeControl::setLaftPower() {
    BatsmanScript* b = batsman();
    switch (laftPower) {
        case LAFT_POWER::LOW: setLaftAngle(350.0f, 355.0f); break;
        case LAFT_POWER::MEDIUM: setLaftAngle(338.0f, 350.0f); break;
        case LAFT_POWER::HIGH:
            if (b != nullptr && b->currentState == BATSMAN_STATES::SCOOP) setLaftAngle(310.0f, 320.0f);
            else setLaftAngle(330.0f, 345.0f);
            break;
    }
}

// Bounce variants borrow the sector of a numbered shot; other states use their own value as the
// sector.
int SwipeControl::sectorOfState(BATSMAN_STATES s) {
    switch (s) {
        case BATSMAN_STATES::HOOK_BOUNCE: return 0;
        case BATSMAN_STATES::LEG_GLANCE_BOUNCE: return 1;
        case BATSMAN_STATES::LATE_CUT_BOUNCE: return 4;
        case BATSMAN_STATES::UPPER_CUT: return 4;
        case BATSMAN_STATES::SQUARE_CUT_BOUNCE: return 5;
        case BATSMAN_STATES::PULL_BOUNCE: return 13;
        case BATSMAN_STATES::BYE_AREA: return 1;
        default: return static_cast<int>(s);
    }
}

void SwipeControl::setSwipeDirection() {
    BatsmanScript* b = batsman();
    if (b == nullptr) return;
    const int k = sectorOfState(b->currentState);
    // Sector 3 draws r from 75 to 100, which aims a right-hander between -5 and -30, around the
    // -20 of an upward swipe.
    float r = mvz::rng().value(25.0f * k, 25.0f * k + 25.0f);
    if (r < 0.0f) r += 360.0f;
    setIndicator(0.0f, b->batsManType == BATSMAN_TYPE::LH_BATSMAN ? r + 270.0f : 70.0f - r);
}

void SwipeControl::setButtonSwipeDirection() {
    BatsmanScript* b = batsman();
    if (b == nullptr) return;
    const int k = b->CurrenShotDirection;
    float r = mvz::rng().value(25.0f * k, 25.0f * k + 25.0f);
    if (r < 0.0f) r += 360.0f;
    const bool funMode = gm() != nullptr && gm()->isFunMode;
    // Fun mode keeps the ball within 40 degrees of heading 180: r = 100 gives 170, while r = 20
    // gives 250, cut to 220.
    setIndicator(0.0f, funMode ? ClampAngle(270.0f - r, 140.0f, 220.0f) : 90.0f - r);
}

// Computer, fun and button shots are aimed anew here, so a second call can give another direction;
// currentDirection reads the aim without a draw. A swiped or stick shot keeps the heading set when
// it was read.
mvz::Vec3 SwipeControl::getSwipeDirection() {
    GameManager* g = gm();
    InGamecontroller* m = match();
    if (!playerBats()) {
        setSwipeDirection();
        const int r = mvz::rng().range(0, 100);
        const int d = mvz::prefs().getInt("DifficultyIndex", 0);
        // The higher the difficulty index, the more often the computer lofts; an index outside 0
        // to 2 adds no loft.
        if ((d == 2 && r <= 60) || (d == 1 && r <= 40) || (d == 0 && r <= 30)) setLaftPower();
    } else if (g != nullptr && g->isFunMode) {
        setButtonSwipeDirection();
        const int r = mvz::rng().range(0, 100);
        if (r < 20) setLaftAngle(335.0f, 345.0f);
        else setLaftAngle(355.0f, 380.0f);
    } else if (g != nullptr && g->isButtonMode) {
        setSwipeDirection();
        if (m != nullptr && m->isLaftShot) setLaftPower();
    }
    // On a development host a player's lofted or scooped shot is tilted here as well.
    if (playerBats() && !(g != nullptr && g->isFunMode) && mvz::input().isDevHost()) {
        BatsmanScript* b = batsman();
        const bool scoop = b != nullptr && b->currentState == BATSMAN_STATES::SCOOP;
        if ((m != nullptr && m->isLaftShot) || scoop) setLaftPower();
    }
    return mvz::math::forward(pitch_, heading_);
}

mvz::Vec3 SwipeControl::currentDirection() const { return mvz::math::forward(pitch_, heading_); }
