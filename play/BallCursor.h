#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SharedInstance.h"

// The draggable pitch marker. The drag is relative: a press anywhere picks
// the marker up where it is; it stays on the ground inside its bounds.
class BallCursor : public mvz::Component {
public:
    static inline mvz::SharedInstance<BallCursor> _instance;
    static BallCursor* SharedInstance() { return _instance.get(); }

    mvz::Vec3 screenPoint{0.0f};
    mvz::Vec3 offset{0.0f};
    mvz::Vec3 Temp{0.0f};
    // -1 released, 0 pressed. Starts released, so the first drag of a match
    // picks the marker up where it is instead of from a zero press point.
    int mousecount = -1;
    float xLimit = 4.0f;
    float yLimit = 30.0f;

    void BallCursorUpdate();
    void OnTouchBegan(float x, float y);
    void OnTouchMoved(float x, float y);

    // The marker's ray collider is solid, so it stands only while the marker
    // is placed (the ball waits in the hand then) and never meets the ball.
    void Update() override;
    void Awake() override;
    void OnDestroy() override { _instance.clear(); }

private:
    bool acting() const;
};
