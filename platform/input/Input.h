#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"

namespace mvz {

// The frame's input state, reached through mvz::input().
//
// Backends push raw events into a queue at any time; once per frame the
// engine's input-snapshot slot calls snapshot(), which turns the queued
// events into the state read during that frame.
//
// Rules the snapshot follows:
// - Events are applied in arrival order. A press and a release of the same
//   finger (or key) never land in one frame: when an event would undo an edge
//   of this frame, it and every later event wait for the next snapshot.
//   Several moves in one frame merge into one.
// - Multi-touch is off from start-up: a finger that goes down while another
//   is already down is ignored until it lifts.
// - The touch list is in the order the fingers went down. The finger that
//   went down while no other was down is the primary pointer (mouse button 0)
//   until it lifts.
// - Tap count: a press within 0.3 s and 20 px of the previous tap's release
//   counts one more than that tap; otherwise it is 1. Times are the snapshot
//   times, so they have frame resolution.
// - Development host: the touch list (and the per-step list) stays empty and
//   the mouse is the pointer only.
// - Per-step latching: touchesForStep() gives each began, ended or cancelled
//   edge to exactly one physics step. An edge of a frame with no step waits
//   for the next step; in a frame with several steps only the first sees it.
//   Fingers still down appear in every step with their live state.
class Input {
public:
    static constexpr double kTapInterval = 0.3;   // seconds from release to next press
    static constexpr float kTapDistance = 20.0f;  // pixels
    static constexpr int kDefaultWidth = 960;
    static constexpr int kDefaultHeight = 640;

    // --- backends -------------------------------------------------------
    void push(const InputEvent& event);
    void pushPointerDown(int finger, glm::vec2 position);
    void pushPointerMove(int finger, glm::vec2 position);
    void pushPointerUp(int finger, glm::vec2 position);
    void pushPointerCancel(int finger);
    void pushHover(glm::vec2 position);
    void pushKeyDown(Key key);
    void pushKeyUp(Key key);
    void pushText(std::string_view utf8);
    void pushBackspace();
    std::size_t pendingEvents() const { return queue_.size(); }

    // --- engine slots -----------------------------------------------------
    // Builds the frame's state from the queued events. `now` is real time in
    // seconds since start-up (it drives delta times and tap counts).
    void snapshot(double now);
    // Called at the start of every physics step. The edges handed to the
    // previous step (of this frame) are spent; the list then stays the same
    // for the whole step, its contact callbacks included.
    void beginPhysicsStep();

    // --- touches ------------------------------------------------------------
    const std::vector<Touch>& touches() const;
    int touchCount() const { return static_cast<int>(touches().size()); }
    // The raw first touch of the frame, or nullptr. Never consumed by the GUI.
    const Touch* firstTouch() const;
    // The touches one physics step sees (see the latching rule above).
    const std::vector<Touch>& touchesForStep();

    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

    // --- primary pointer (button 0 only) ----------------------------------------
    bool mouseButtonDown(int button) const { return button == 0 && pointerDown_; }
    bool mouseButton(int button) const { return button == 0 && pointerHeld_; }
    bool mouseButtonUp(int button) const { return button == 0 && pointerUp_; }
    // The pointer's finger was taken away by the system this frame (no click).
    bool pointerCancelled() const { return pointerCancelled_; }
    glm::vec2 mousePosition() const { return pointerPos_; }
    // Finger id of the touch that drives the pointer (also in its release frame); -1 when none.
    int primaryFingerId() const { return primaryFinger_; }

    // --- keys -------------------------------------------------------------------
    bool keyDown(Key key) const { return keys_[index(key)].down; }
    bool key(Key key) const { return keys_[index(key)].held; }
    bool keyUp(Key key) const { return keys_[index(key)].up; }
    // "Horizontal": -1 with the left key held, +1 with the right key, else 0.
    float axis(std::string_view name) const;

    // Text typed this frame, UTF-8, with '\b' for each backspace.
    const std::string& inputString() const { return text_; }

    // --- screen and host ----------------------------------------------------------
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void setScreenSize(int width, int height);

    bool isDevHost() const { return devHost_; }
    void setDevHost(bool on) { devHost_ = on; }

    // Back to the start-up state: no events, no touches, 960x640, switches off.
    void reset();

private:
    struct Finger {
        Touch touch;
        glm::vec2 lastPosition{0.0f};
        bool changedThisFrame = false;
        bool movedThisFrame = false;
    };
    struct KeyState {
        bool down = false, held = false, up = false;
    };
    struct Edge {
        Touch touch;
        bool inStep = false;  // handed to the current step's list
    };

    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    Finger* findFinger(int id);
    bool apply(const InputEvent& event, double now);  // false: wait for next frame
    void rebuildStepList();
    void spendStepEdges();

    std::deque<InputEvent> queue_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::vector<Edge> edges_;
    std::vector<Touch> stepTouches_;
    bool stepListDirty_ = true;
    bool stepOpen_ = false;  // a step began since the last spend

    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    std::string text_;

    int primaryFinger_ = -1;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false, pointerCancelled_ = false;
    glm::vec2 pointerPos_{0.0f};

    bool haveLastTap_ = false;
    double lastTapTime_ = 0.0;
    glm::vec2 lastTapPos_{0.0f};
    int lastTapCount_ = 0;

    double lastSnapshot_ = 0.0;
    bool haveSnapshot_ = false;
    bool multiTouch_ = false;
    bool devHost_ = false;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

Input& input();

}  // namespace mvz
