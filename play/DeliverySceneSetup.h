#pragma once

namespace mvz {
class GameObject;
}

// Completes a freshly built match scene for the delivery: the ball's body,
// shadow, accuracy marker and timing markers; the pitch marker's drag, flip-book,
// trigger and its own ray collider; the length markers and gauge speeds; the
// bowler's marks, hand, body player and fielding double; the keeper's gloves;
// the stumps' collider and clips; the tap control and the slow-motion replay.
// Runs inside the scene's build batch, after the builder made the objects, so
// every reference is set before any Awake.
class DeliverySceneSetup {
public:
    // Layer of the marker's ray collider: only the touch ray looks at it.
    static constexpr int kBallCursorRayLayer = 8;
    static constexpr int kBowlingMaxSpeed = 120;
    static constexpr int kBowlingMinSpeed = 70;
    // Length markers along the pitch, by BALL_LENGTH_TYPES (z of each).
    static constexpr float kLengthZ[5] = {26.0f, 22.0f, 16.0f, 10.0f, 5.0f};
    static constexpr float kCursorXLimit = 4.0f;
    static constexpr float kCursorYLimit = 29.0f;
    static constexpr float kSpinMarkZ = -36.0f;
    // The timing markers, VERY_EARLY to VERY_LATE.
    static constexpr float kTimingZ[7] = {18.0f, 21.0f, 24.0f, 26.0f, 27.5f, 28.7f, 29.46f};
    // The swipe streak's size: a few pixels across at the pitch view's depth.
    static constexpr float kStreakSize = 0.3f;

    static void dress();
};
