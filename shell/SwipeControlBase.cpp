/*
 * Turns drags and taps into a page index and an eased position. Update stops early while the game
 * freezes it or the control is off; otherwise the input passes move smoothValue directly during a
 * drag, and a release picks the page in currentValue. In frames without a drag, EaseStep glides
 * smoothValue toward that page. Setup must run after partWidth changes, since dragging uses
 * partFactor. The pointer and the extra fingers share one drag origin and one history.
 */
#include "shell/SwipeControlBase.h"

#include <cmath>
#include <cstdio>
#include <numeric>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "shell/GameManager.h"

namespace {

bool allZero(const mvz::Rect& r) { return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0; }

bool allZero(const mvz::Mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (m[c][r] != 0.0f) return false;
    return true;
}

std::string vecText(mvz::Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return buf;
}

std::string vecText(mvz::Vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", v.x, v.y);
    return buf;
}

}  // namespace

void SwipeControlBase::Setup() {
    // A width of 0 (or one that is not a number) would make every dragged
    // position infinite or NaN; such a controller pages by taps only.
    partFactor = (partWidth != 0.0f && std::isfinite(partWidth)) ? 1.0f / partWidth : 0.0f;
    // The eased position takes the old page before the page changes, so with currentValue 4 and
    // startValue 2 the view glides from 4 to 2.
    smoothValue = static_cast<float>(currentValue);
    currentValue = startValue;
    // An all-zero rectangle counts as unset, so edges given through SetEdgeRects survive. Once
    // filled, they no longer follow a changed mouseRect.
    if (allZero(leftEdgeRectForClickSwitch)) CalculateEdgeRectsFromMouseRect(mouseRect);
    // MapInput inverts this matrix, and an all-zero one has no inverse.
    if (allZero(matrix)) matrix = mvz::Mat4(1.0f);
}

void SwipeControlBase::CalculateEdgeRectsFromMouseRect(const mvz::Rect& rect) {
    leftEdgeRectForClickSwitch = {rect.x, rect.y, rect.width / 2, rect.height};
    rightEdgeRectForClickSwitch = {rect.x + rect.width / 2, rect.y, rect.width / 2, rect.height};
}

void SwipeControlBase::SetEdgeRects(const mvz::Rect& left, const mvz::Rect& right) {
    leftEdgeRectForClickSwitch = left;
    rightEdgeRectForClickSwitch = right;
}

float SwipeControlBase::GetAvgValue(const std::array<float, 5>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

void SwipeControlBase::FillArrayWithValue(std::array<float, 5>& values, float value) { values.fill(value); }

void SwipeControlBase::PageZeroReset() {
    startValue = 0;
    currentValue = 0;
    mouseStartArea = 0;
    smoothValue = 0.0f;
}

void SwipeControlBase::Start() {
    if (clickEdgeToSwitch && !allowInput) {
        mvz::logger().warning(
            "You have enabled clickEdgeToSwitch, but it will not work because allowInput is disabled!");
    }
    startCoroutine("DelayedSetup", DelayedSetup());
}

mvz::Task SwipeControlBase::DelayedSetup() {
    co_await mvz::waitSeconds(0.2f);
    // The flag is read after the wait, so an owner can still set it in that time and call Setup
    // itself.
    if (!skipAutoSetup) Setup();
}

bool SwipeControlBase::FrozenByGame() {
    GameManager* gm = GameManager::SharedInstance();
    if (!gm) return false;
    if (gm->isTouchedorNot) {
        // This case also ends a pointer drag, while the popups below only pause it.
        mouseStartArea = 0;
        return true;
    }
    return gm->store_popup || gm->store_popup_success || gm->store_popup_Not_Succesfull ||
           gm->store_popup_insufficient_coins || (freezesOnTrophy_ && gm->isTrophyWin_Condition);
}

void SwipeControlBase::Update() {
    if (FrozenByGame()) return;
    if (!controlEnabled) return;
    touched = false;
    if (allowInput) {
        PointerPass();
        if (readsTouches_) TouchPass();
    }
    const float now = mvz::time().realtimeSinceStartup();
    // The stamp stands still while Update returns early, so the next easing step covers the whole
    // pause.
    if (!touched) EaseStep(now - realtimeStamp);
    realtimeStamp = now;
}

void SwipeControlBase::MapInput(mvz::Vec2 platformPosition) {
    // Platform y grows upward: at screen height 640, y 600 becomes 40.
    pos = {platformPosition.x, static_cast<float>(mvz::input().screenHeight()) - platformPosition.y, 0.0f};
    const mvz::Vec3 mapped = mvz::math::transformPoint(mvz::math::inverse(matrix), pos);
    tPos = {mapped.x, mapped.y};
}

void SwipeControlBase::Drag() {
    const float upper = static_cast<float>(maxValue) + kDragOvershoot;
    // Dragging left raises the position. With partWidth 200, a drag from page 1 at x 300 starts
    // with smoothStartPos 2.5; at x 200 the position is 1.5.
    smoothValue = mvz::math::clamp(smoothStartPos - tPos.x * partFactor, -kDragOvershoot, upper);
}

void SwipeControlBase::PushHistory() {
    // Runs from the end so that each value is copied before it is overwritten.
    for (std::size_t i = prevSmoothValue.size() - 1; i > 0; --i) prevSmoothValue[i] = prevSmoothValue[i - 1];
    prevSmoothValue[0] = smoothValue;
}

void SwipeControlBase::ReleaseDecision(float historyMean, bool tapTest) {
    if (tapTest) {
        const mvz::Vec2 moved = tPos - mStartPos;
        // The distance is squared, so a move shorter than 5 units is a tap. A tap skips the
        // projection below, even when it switches no page.
        if (moved.x * moved.x + moved.y * moved.y < 25.0f) {
            if (clickEdgeToSwitch) {
                if (leftEdgeRectForClickSwitch.contains(tPos)) {
                    currentValue = std::max(0, currentValue - 1);
                } else if (rightEdgeRectForClickSwitch.contains(tPos)) {
                    currentValue = std::min(maxValue, currentValue + 1);
                }
            }
            return;
        }
    }
    // The lead over the recent mean is added once more: position 1.4 with mean 1.2 projects to
    // 1.6, more than 0.2 away from page 1, so page 2 is chosen. A smaller difference keeps the
    // page and the view eases back.
    const float projected = smoothValue + (smoothValue - historyMean);
    if (std::fabs(static_cast<float>(currentValue) - projected) > smoothDragOffset) {
        currentValue = mvz::math::roundToInt(projected);
        xVelocity = smoothValue - historyMean;
        // The inner max keeps the range valid when maxValue is negative.
        currentValue = mvz::math::clamp(currentValue, 0, std::max(0, maxValue));
    }
}

void SwipeControlBase::PointerPass() {
    const mvz::Input& in = mvz::input();
    const bool released = in.mouseButtonUp(0);
    // The release frame must pass although the button is no longer held, or the drag would never
    // be decided.
    if (!in.mouseButton(0) && !released) return;
    const bool pressed = in.mouseButtonDown(0);
    MapInput(in.mousePosition());
    // Only a press inside the rectangle starts a drag; after that the pointer may leave it.
    if (pressed && mouseRect.contains(tPos)) mouseStartArea = 1;
    if (mouseStartArea != 1) return;
    touched = true;
    if (pressed) {
        mStartPos = tPos;
        // Anchored so that Drag gives back the current smoothValue at the press point, without a
        // jump.
        smoothStartPos = smoothValue + tPos.x * partFactor;
        // Overwrites the values of an earlier drag, which would distort the mean at a quick
        // release.
        FillArrayWithValue(prevSmoothValue, smoothValue);
    }
    Drag();
    // Decided before PushHistory, so the mean holds only positions from before this frame's move.
    if (released) {
        // A finger the system took away is no tap.
        ReleaseDecision(GetAvgValue(prevSmoothValue), !in.pointerCancelled());
        mouseStartArea = 0;
    }
    PushHistory();
}

void SwipeControlBase::TouchPass() {
    const mvz::Input& in = mvz::input();
    // The pointer pass already handled the finger that drives the pointer.
    const int pointerFinger = in.primaryFingerId();
    for (const mvz::Touch& touch : in.touches()) {
        const int id = touch.fingerId;
        if (id < 0 || id >= kFingerSlots) continue;  // only five fingers are tracked
        if (id == pointerFinger) continue;
        const bool began = touch.phase == mvz::TouchPhase::Began;
        MapInput(touch.position);
        if (began && mouseRect.contains(tPos)) fingerStartArea[id] = 1;
        if (fingerStartArea[id] == 1) {
            touched = true;
            if (began) {
                smoothStartPos = smoothValue + tPos.x * partFactor;
                FillArrayWithValue(prevSmoothValue, smoothValue);
            }
            Drag();
            // Extra fingers take no tap test, so they cannot switch pages by the edges. Only Ended
            // picks a page here.
            if (touch.phase == mvz::TouchPhase::Ended) ReleaseDecision(GetAvgValue(prevSmoothValue), false);
            PushHistory();
        }
        if (touch.isEnding()) fingerStartArea[id] = 0;
    }
}

void SwipeControlBase::EaseStep(float elapsed) {
    const float target = static_cast<float>(currentValue);
    const float omega = 2.0f / kSmoothTime;
    const float x = omega * elapsed;
    // Approximates exp(-x). From 0 toward page 1 at rest, 0.3 seconds give x = 2, k about 0.147
    // and a new position of about 0.56.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float limit = maxSpeed * kSmoothTime;
    // Caps the distance that drives the spring, at the default speed to 20 * 0.3 = 6 pages.
    const float d = mvz::math::clamp(smoothValue - target, -limit, limit);
    const float t = (xVelocity + omega * d) * elapsed;
    xVelocity = (xVelocity - omega * t) * k;
    float next = (smoothValue - d) + (d + t) * k;
    // Never past the page, as seen from where the step began.
    if ((target - smoothValue > 0.0f) == (next > target)) {
        next = target;
        xVelocity = 0.0f;
    }
    smoothValue = next;
}

void SwipeControlBase::OnGUI() {
    if (!debug) return;
    mvz::Gui& g = mvz::gui();
    const mvz::Input& in = mvz::input();
    if (const mvz::Touch* first = in.firstTouch()) {
        const float h = static_cast<float>(in.screenHeight());
        g.label({first->position.x + 15, h - first->position.y - 60, 200, 100},
                "pos : " + vecText(pos) + "\ntPos: " + vecText(tPos));
    }
    // Set after the label, which is placed in plain screen pixels; the box needs the matrix to
    // appear where MapInput tests it.
    g.setMatrix(matrix);
    g.box(mouseRect, "");
}
