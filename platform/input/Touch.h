#pragma once

#include <glm/vec2.hpp>

namespace mvz {

// Phase of one finger in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger as reported for a frame. Positions are logical screen pixels
// with y measured up from the bottom edge.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
    float deltaTime = 0.0f;         // seconds since the previous report (0 when it began)
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;

    bool isEnding() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

}  // namespace mvz
