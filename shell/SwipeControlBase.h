#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/Touch.h"

// The paging controller shared by the three swipe controls: horizontal drags
// and taps inside a screen rectangle become a page index `currentValue` and an
// eased position `smoothValue` (in pages) that displays read on every pass.
// Positions are screen pixels with y down; input is mapped into the
// controller's space through the inverse of `matrix`. The easing runs on real
// time, so a carousel keeps gliding while the game's time scale is 0.
class SwipeControlBase : public mvz::Component {
public:
    static constexpr int kFingerSlots = 5;
    static constexpr float kSmoothTime = 0.3f;
    static constexpr float kDragOvershoot = 0.12f;

    bool controlEnabled = true;
    bool skipAutoSetup = false;
    bool allowInput = true;
    bool clickEdgeToSwitch = true;
    float partWidth = 0.0f;
    float partFactor = 1.0f;
    int startValue = 0;
    int currentValue = 0;
    int maxValue = 0;
    mvz::Rect mouseRect;
    mvz::Rect leftEdgeRectForClickSwitch;
    mvz::Rect rightEdgeRectForClickSwitch;
    mvz::Mat4 matrix{1.0f};
    bool touched = false;
    std::array<int, kFingerSlots> fingerStartArea{};
    int mouseStartArea = 0;
    float smoothValue = 0.0f;
    float smoothStartPos = 0.0f;
    float smoothDragOffset = 0.2f;
    std::array<float, 5> prevSmoothValue{};
    float realtimeStamp = 0.0f;
    float xVelocity = 0.0f;
    float maxSpeed = 20.0f;
    mvz::Vec2 mStartPos{0.0f};
    mvz::Vec3 pos{0.0f};
    mvz::Vec2 tPos{0.0f};
    bool debug = false;

    void Setup();
    void SetMouseRect(const mvz::Rect& rect) { mouseRect = rect; }
    void CalculateEdgeRectsFromMouseRect(const mvz::Rect& rect);
    void CalculateEdgeRectsFromMouseRect() { CalculateEdgeRectsFromMouseRect(mouseRect); }
    void SetEdgeRects(const mvz::Rect& left, const mvz::Rect& right);
    static float GetAvgValue(const std::array<float, 5>& values);
    static void FillArrayWithValue(std::array<float, 5>& values, float value);

    // One step of the critically damped spring toward `currentValue` over
    // `elapsed` seconds (exposed for tests).
    void EaseStep(float elapsed);

    void Start() override;
    void Update() override;
    void OnGUI() override;

protected:
    // Whether this class also reads the touch list after the pointer, and
    // whether the sub-challenge win notice freezes it.
    SwipeControlBase(bool readsTouches, bool freezesOnTrophy)
        : readsTouches_(readsTouches), freezesOnTrophy_(freezesOnTrophy) {}
    SwipeControlBase(const SwipeControlBase&) = default;

    // startValue, currentValue, mouseStartArea and smoothValue back to 0.
    void PageZeroReset();

private:
    mvz::Task DelayedSetup();
    bool FrozenByGame();
    void MapInput(mvz::Vec2 platformPosition);
    void Drag();
    void ReleaseDecision(float historyMean, bool tapTest);
    void PushHistory();
    void PointerPass();
    void TouchPass();

    bool readsTouches_;
    bool freezesOnTrophy_;
};
