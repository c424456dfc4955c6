#pragma once
// The small map of the field in the corner of the pitch view: a round field
// with its pitch and boundary, a dot for each player on it and one for the
// ball, laid just under the field-view camera wherever the director puts it,
// and shown only while that camera is on. The camera sees the map alone (its
// far plane stops short of the ground below).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace mvz {
class Camera;
class GameObject;
}  // namespace mvz

class FieldMap : public mvz::Component {
public:
    // The map lies this far under the camera; the camera sees no further.
    static constexpr float kDepth = 10.0f;
    static constexpr float kFarPlane = kDepth + 5.0f;
    // The map's field radius, in world units at kDepth.
    static constexpr float kRadius = 9.0f;

    mvz::Handle<mvz::Camera> view;

    // Builds the map's pictures under its own object, for a ground of this
    // boundary radius, hidden until the camera is on.
    void build(float boundaryRadius);
    // A dot of `colour` following `who` over the map while he is in play.
    void track(mvz::GameObject* who, mvz::Color colour, float size = 0.7f);

    // Where a point of the ground lies on the map (world position).
    mvz::Vec3 onMap(mvz::Vec3 ground) const;
    // The map's middle (world position): under the camera, in the part of
    // its picture left of the screen's edge.
    mvz::Vec3 centre() const;

    void LateUpdate() override;

private:
    struct Dot {
        mvz::Handle<mvz::GameObject> who;
        mvz::Handle<mvz::GameObject> dot;
    };
    mvz::Handle<mvz::GameObject> pictures_;
    std::vector<Dot> dots_;
    float scale_ = 0.0f;  // map units per ground unit
};
