/*
 * Queues raw input events and turns them, once per snapshot, into one frame's touches, pointer,
 * keys and text. snapshot clears the previous frame's edges, lets apply consume the queue until an
 * event has to wait, and then derives the touch list from the tracked fingers. Touch edges are
 * also copied to a list that outlives the frame, from which touchesForStep builds the view of a
 * physics step. Edges handed to a step are spent by the next beginPhysicsStep or snapshot,
 * whichever comes first.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/ResetRegistry.h"
#include "platform/input/InputModule.h"

namespace mvz {

namespace {
constexpr std::size_t kMaxPendingEdges = 64;  // edges kept while no physics step runs
// Lets touches() return a reference to an empty list on the development host.
const std::vector<Touch> kNoTouches;

// The module joins the engine at program start, before any frame runs, so
// the engine's module list never changes while a frame walks it.
[[maybe_unused]] const bool kInstalled = (InputModule::install(), true);
}  // namespace

Input& input() {
    static Input instance;
    // The static initializer runs on the first call only, so the reset hook is registered once.
    static const bool hooked = [] {
        ResetRegistry::add([] { instance.reset(); });
        return true;
    }();
    (void)hooked;
    return instance;
}

void Input::push(const InputEvent& event) { queue_.push_back(event); }

namespace {
InputEvent makeEvent(InputEvent::Type type, int finger = 0, glm::vec2 position = {}) {
    InputEvent e;
    e.type = type;
    e.finger = finger;
    e.position = position;
    return e;
}
InputEvent keyEvent(InputEvent::Type type, Key key) {
    InputEvent e = makeEvent(type);
    e.key = key;
    return e;
}
}  // namespace

void Input::pushPointerDown(int finger, glm::vec2 p) { push(makeEvent(InputEvent::Type::PointerDown, finger, p)); }
void Input::pushPointerMove(int finger, glm::vec2 p) { push(makeEvent(InputEvent::Type::PointerMove, finger, p)); }
void Input::pushPointerUp(int finger, glm::vec2 p) { push(makeEvent(InputEvent::Type::PointerUp, finger, p)); }
void Input::pushPointerCancel(int finger) { push(makeEvent(InputEvent::Type::PointerCancel, finger)); }
void Input::pushHover(glm::vec2 p) { push(makeEvent(InputEvent::Type::Hover, 0, p)); }
void Input::pushKeyDown(Key key) { push(keyEvent(InputEvent::Type::KeyDown, key)); }
void Input::pushKeyUp(Key key) { push(keyEvent(InputEvent::Type::KeyUp, key)); }
void Input::pushBackspace() { push(makeEvent(InputEvent::Type::Backspace)); }

void Input::pushText(std::string_view utf8) {
    InputEvent e = makeEvent(InputEvent::Type::Text);
    e.text = std::string(utf8);
    push(e);
}

Input::Finger* Input::findFinger(int id) {
    for (auto& f : fingers_)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

void Input::snapshot(double now) {
    // The first snapshot has no earlier time to compare with, and a clock that steps back is held
    // at 0, so deltaTime is not negative.
    const float dt = haveSnapshot_ ? static_cast<float>(std::max(0.0, now - lastSnapshot_)) : 0.0f;
    lastSnapshot_ = now;
    haveSnapshot_ = true;
    if (stepOpen_) spendStepEdges();  // the last step of the previous frame saw them

    // Fingers reported as lifted last frame are gone now.
    std::erase_if(fingers_, [](const Finger& f) { return f.touch.isEnding(); });
    // Cleared only after the finger has been erased, so primaryFingerId() still names it in the
    // release frame.
    if (primaryFinger_ >= 0 && !findFinger(primaryFinger_)) primaryFinger_ = -1;
    for (auto& f : fingers_) {
        f.lastPosition = f.touch.position;
        f.changedThisFrame = false;
        f.movedThisFrame = false;
    }
    for (auto& k : keys_) k.down = k.up = false;
    text_.clear();
    pointerDown_ = pointerUp_ = pointerCancelled_ = false;

    while (!queue_.empty()) {
        // A refused event stays at the front and holds back everything behind it, which keeps
        // arrival order across frames.
        if (!apply(queue_.front(), now)) break;
        queue_.pop_front();
    }

    touches_.clear();
    for (auto& f : fingers_) {
        Touch& t = f.touch;
        // A fresh press reports no movement, even if moves in the same frame have already changed
        // its position.
        if (t.phase == TouchPhase::Began && f.changedThisFrame) {
            t.deltaPosition = glm::vec2(0.0f);
            t.deltaTime = 0.0f;
        } else {
            // Without an edge this frame, last frame's Began turns into Moved or Stationary here;
            // a finger that ended keeps its phase.
            if (!f.changedThisFrame) t.phase = f.movedThisFrame ? TouchPhase::Moved : TouchPhase::Stationary;
            t.deltaPosition = t.position - f.lastPosition;
            t.deltaTime = dt;
        }
        touches_.push_back(t);
    }

    const Finger* primary = primaryFinger_ >= 0 ? findFinger(primaryFinger_) : nullptr;
    pointerHeld_ = primary && !primary->touch.isEnding();
    if (primary) pointerPos_ = primary->touch.position;

    if (!devHost_) {
        // Edges are copied by value because the finger may be gone before a physics step runs.
        for (const auto& t : touches_) {
            if (t.phase == TouchPhase::Began || t.isEnding()) edges_.push_back(Edge{t, false});
        }
        while (edges_.size() > kMaxPendingEdges) edges_.erase(edges_.begin());
    } else {
        edges_.clear();
    }
    stepListDirty_ = true;
}

// Returning false leaves the state untouched, so the same event can be applied again at the next
// snapshot.
bool Input::apply(const InputEvent& e, double now) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::PointerDown: {
        if (Finger* f = findFinger(e.finger)) {
            // Lifted this frame: the new press is reported next frame.
            return !f->touch.isEnding();
        }
        // If finger 1 lifts and finger 2 presses in the same frame, the press waits; the next
        // snapshot erases finger 1 first, and finger 2 then starts as a new primary.
        if (!multiTouch_ && !fingers_.empty()) {
            bool anyLive = std::any_of(fingers_.begin(), fingers_.end(),
                                       [](const Finger& f) { return !f.touch.isEnding(); });
            return anyLive;  // a second finger is ignored; after a lift it waits a frame
        }
        Finger f;
        f.touch.fingerId = e.finger;
        f.touch.position = e.position;
        f.touch.phase = TouchPhase::Began;
        // After a first tap released at 1.0 s, a press at 1.25 s within 20 px gets count 2, while
        // one at 1.4 s gets 1. The small slack keeps rounding from rejecting a gap of exactly 0.3
        // s.
        const bool repeat = haveLastTap_ && now - lastTapTime_ <= kTapInterval + 1e-9 &&
                            glm::distance(e.position, lastTapPos_) <= kTapDistance;
        f.touch.tapCount = repeat ? lastTapCount_ + 1 : 1;
        f.lastPosition = e.position;
        f.changedThisFrame = true;
        fingers_.push_back(f);
        if (primaryFinger_ < 0) {
            primaryFinger_ = e.finger;
            pointerDown_ = true;
            pointerPos_ = e.position;
        }
        return true;
    }
    case T::PointerMove: {
        Finger* f = findFinger(e.finger);
        if (!f || f->touch.isEnding()) return true;
        f->touch.position = e.position;
        // A move in the frame of the press only updates the position, so the Began phase survives.
        if (!f->changedThisFrame) f->movedThisFrame = true;
        if (e.finger == primaryFinger_) pointerPos_ = e.position;
        return true;
    }
    case T::PointerUp:
    case T::PointerCancel: {
        Finger* f = findFinger(e.finger);
        if (!f || f->touch.isEnding()) return true;
        // The release waits so that the press is seen for one frame; the next snapshot clears
        // changedThisFrame and then accepts it.
        if (f->touch.phase == TouchPhase::Began && f->changedThisFrame) return false;
        const bool cancel = e.type == T::PointerCancel;
        // A cancel keeps the last known position and leaves the tap history alone, so it does not
        // count as a tap.
        if (!cancel) {
            f->touch.position = e.position;
            haveLastTap_ = true;
            lastTapTime_ = now;
            lastTapPos_ = e.position;
            lastTapCount_ = f->touch.tapCount;
        }
        f->touch.phase = cancel ? TouchPhase::Cancelled : TouchPhase::Ended;
        f->changedThisFrame = true;
        if (e.finger == primaryFinger_) {
            pointerUp_ = true;
            pointerCancelled_ = cancel;
            pointerPos_ = f->touch.position;
        }
        return true;
    }
    case T::Hover:
        // While a finger drives the pointer, hover must not move it.
        if (primaryFinger_ < 0) pointerPos_ = e.position;
        return true;
    case T::KeyDown: {
        // Count is the array's size, not a key, and would index past its end.
        if (e.key == Key::Count) return true;
        KeyState& k = keys_[index(e.key)];
        if (k.up) return false;
        // Repeated downs of a held key give no new edge.
        if (!k.held) k.down = k.held = true;
        return true;
    }
    case T::KeyUp: {
        if (e.key == Key::Count) return true;
        KeyState& k = keys_[index(e.key)];
        if (k.down) return false;
        if (k.held) {
            k.held = false;
            k.up = true;
        }
        return true;
    }
    case T::Text:
        text_ += e.text;
        return true;
    case T::Backspace:
        text_ += '\b';
        return true;
    }
    return true;
}

const std::vector<Touch>& Input::touches() const { return devHost_ ? kNoTouches : touches_; }

const Touch* Input::firstTouch() const {
    const auto& list = touches();
    return list.empty() ? nullptr : &list.front();
}

void Input::rebuildStepList() {
    stepTouches_.clear();
    for (auto& e : edges_) e.inStep = false;
    if (devHost_) return;

    std::vector<int> seen;
    auto wasSeen = [&](int id) { return std::find(seen.begin(), seen.end(), id) != seen.end(); };
    // The oldest waiting edge of each finger first, in arrival order.
    for (auto& e : edges_) {
        // One edge per finger and step: if a Began and an Ended of the same finger are both
        // waiting, the first step gets Began and the next gets Ended.
        if (wasSeen(e.touch.fingerId)) continue;
        seen.push_back(e.touch.fingerId);
        e.inStep = true;
        stepTouches_.push_back(e.touch);
    }
    // Then the fingers that are simply down.
    for (const auto& t : touches_) {
        // An ending touch is reported through its edge only, so once that is spent later steps no
        // longer see the finger.
        if (wasSeen(t.fingerId) || t.isEnding()) continue;
        seen.push_back(t.fingerId);
        Touch live = t;
        if (live.phase == TouchPhase::Began) live.phase = TouchPhase::Stationary;  // edge already spent
        stepTouches_.push_back(live);
    }
}

const std::vector<Touch>& Input::touchesForStep() {
    if (stepListDirty_) {
        rebuildStepList();
        stepListDirty_ = false;
    }
    return stepTouches_;
}

void Input::spendStepEdges() {
    // Marks the step's edges even if nobody asked for the list, so a step spends them whether or
    // not it read them.
    if (stepListDirty_) rebuildStepList();
    std::erase_if(edges_, [](const Edge& e) { return e.inStep; });
    stepListDirty_ = true;
    stepOpen_ = false;
}

void Input::beginPhysicsStep() {
    if (stepOpen_) spendStepEdges();
    stepOpen_ = true;
}

float Input::axis(std::string_view name) const {
    // Both keys held cancel out to 0.
    if (name == "Horizontal") return (key(Key::Right) ? 1.0f : 0.0f) - (key(Key::Left) ? 1.0f : 0.0f);
    if (name == "Vertical") return (key(Key::Up) ? 1.0f : 0.0f) - (key(Key::Down) ? 1.0f : 0.0f);
    return 0.0f;
}

void Input::setScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// Assigning a fresh object resets every member to its initializer, so new members need a proper
// default in the class.
void Input::reset() { *this = Input(); }

}  // namespace mvz
