#pragma once
// A camera: vertical field of view in degrees, near and far planes, a depth
// order and a normalised viewport rectangle. Several enabled cameras render at
// once, lowest depth first. The picture is projected onto the whole viewport
// rectangle; the part of it beyond the screen's edges is cut off (drawn
// nowhere), not squeezed into what remains.
//
// Screen coordinates are pixels with y up from the bottom edge (as touches
// are reported); the viewport rectangle uses the same orientation, so
// (0, 0, 1, 1) is the whole screen. Depth is the distance along the camera's
// forward axis. The main camera is the first enabled, active camera tagged
// "MainCamera".

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Ray.h"

namespace mvz {

class Camera : public Component {
public:
    Camera() = default;
    ~Camera() override;

    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float deg) { fieldOfView_ = glm::clamp(deg, 1.0f, 179.0f); }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float n) { near_ = n > 1.0e-4f ? n : 1.0e-4f; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float f) { far_ = f; }
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    // Normalised viewport (x, y from the bottom-left, width, height).
    Rect rect() const { return rect_; }
    void setRect(Rect r) { rect_ = r; }
    // The viewport in pixels, clipped to the screen: where the camera draws.
    Rect pixelRect() const;
    // The whole viewport in pixels, also beyond the screen: what the picture
    // is projected onto.
    Rect viewPixelRect() const;
    float aspect() const;  // of the whole viewport

    Vec3 worldToScreenPoint(Vec3 world) const;        // (x, y, depth)
    Vec3 screenToWorldPoint(Vec3 screenAndDepth) const;
    Ray screenPointToRay(Vec2 pixel) const;
    // World to view space (x right, y up, z forward).
    Vec3 worldToView(Vec3 world) const;

    static Camera* main();
    // Enabled, active cameras in depth order (ties in creation order).
    static std::vector<Camera*> allCameras();

    // The screen the cameras render to; set by the window or the test.
    static void setScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Component> clone() const override { return std::make_unique<Camera>(*this); }
    Camera(const Camera& o)
        : Component(o), fieldOfView_(o.fieldOfView_), near_(o.near_), far_(o.far_),
          depth_(o.depth_), rect_(o.rect_) {}

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace mvz
