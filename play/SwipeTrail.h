#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SharedInstance.h"

namespace mvz {
class Camera;
class GameObject;
}  // namespace mvz

// The short streak that follows a real swipe across the screen: made from a
// template under the swipe's start, it flies to the point under its end and
// goes 0.3 s after it gets there.
class SwipeTrail : public mvz::Component {
public:
    static inline mvz::SharedInstance<SwipeTrail> _instance;
    static SwipeTrail* SharedInstance() { return _instance.get(); }

    // The streak's template, registered by the match scene.
    static constexpr const char* kSwipeParticleTemplate = "Prefabs/SwipeParticle";

    bool showTrailEffect = false;
    mvz::Vec3 endPos{0.0f};
    mvz::Camera* TrailCamera = nullptr;
    std::string swipeParticle = kSwipeParticleTemplate;
    mvz::Handle<mvz::GameObject> swipeMovingObject;

    // Screen pixels, y up from the bottom edge.
    void setSwipeTrailEffect(float StartPos_x, float StartPos_y, float EndPos_x, float EndPos_y, bool showFlag);

    void Awake() override;
    void OnDestroy() override { _instance.clear(); }
    void Update() override;

private:
    float largestSize_ = 0.0f;  // the streak's size as its template makes it
};
