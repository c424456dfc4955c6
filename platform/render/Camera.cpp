/*
 * Converts between world space and screen pixels for cameras that share one screen size, and
 * selects the cameras in use. Awake enters a camera in the registry and destruction takes it out;
 * main() and allCameras() filter that registry. Projection in both directions uses the unclipped
 * viewport, so scale and aspect hold even when part of it lies off screen.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Transform.h"
#include "platform/render/Registry.h"

namespace mvz {
namespace {

int gWidth = 960;
int gHeight = 640;

}  // namespace

Camera::~Camera() { OnDestroy(); }

void Camera::Awake() { Registry<Camera>::add(this); }

void Camera::OnDestroy() { Registry<Camera>::remove(this); }

void Camera::setScreenSize(int width, int height) {
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}
int Camera::screenWidth() { return gWidth; }
int Camera::screenHeight() { return gHeight; }

Camera* Camera::main() {
    for (Camera* c : Registry<Camera>::all())
        if (!c->isDestroyed() && c->isActiveAndEnabled() && c->compareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry<Camera>::all())
        if (!c->isDestroyed() && c->isActiveAndEnabled()) out.push_back(c);
    // The sort is stable so that cameras of equal depth keep their registry order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return out;
}

// Clamps the edges, not the size: on a 960 by 640 screen, rect (0.5, 0, 1, 1) gives x 480 and
// width 480, while viewPixelRect keeps width 960.
Rect Camera::pixelRect() const {
    float W = float(gWidth), H = float(gHeight);
    float x0 = std::clamp(rect_.x * W, 0.0f, W);
    float y0 = std::clamp(rect_.y * H, 0.0f, H);
    float x1 = std::clamp((rect_.x + rect_.width) * W, 0.0f, W);
    float y1 = std::clamp((rect_.y + rect_.height) * H, 0.0f, H);
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

Rect Camera::viewPixelRect() const {
    float W = float(gWidth), H = float(gHeight);
    return Rect(rect_.x * W, rect_.y * H, rect_.width * W, rect_.height * H);
}

float Camera::aspect() const {
    Rect r = viewPixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vec3 Camera::worldToView(Vec3 world) const {
    // The conjugate undoes the rotation only while the quaternion has unit length; the object's
    // scale plays no part.
    return glm::conjugate(transform().rotation()) * (world - transform().position());
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToView(world);
    Rect r = viewPixelRect();
    float t = std::tan(fieldOfView_ * 0.5f * math::kDeg2Rad);
    // Keeps the divisions below finite near the camera's own plane. A point behind the camera
    // keeps its negative z, which mirrors x and y, so callers must check the returned depth.
    float z = std::fabs(v.z) > 1.0e-6f ? v.z : 1.0e-6f;
    float nx = v.x / (z * t * aspect());
    float ny = v.y / (z * t);
    return {r.x + (nx + 1.0f) * 0.5f * r.width, r.y + (ny + 1.0f) * 0.5f * r.height, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    Rect r = viewPixelRect();
    float t = std::tan(fieldOfView_ * 0.5f * math::kDeg2Rad);
    float nx = r.width > 0.0f ? (s.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    float ny = r.height > 0.0f ? (s.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    Vec3 v(nx * t * aspect() * s.z, ny * t * s.z, s.z);
    return transform().position() + transform().rotation() * v;
}

Ray Camera::screenPointToRay(Vec2 pixel) const {
    Vec3 nearPoint = screenToWorldPoint(Vec3(pixel, near_));
    // A second point one unit deeper on the same pixel gives the direction; the ray itself starts
    // on the near plane, not at the camera.
    Vec3 farPoint = screenToWorldPoint(Vec3(pixel, near_ + 1.0f));
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

static OnReset gResetScreen([] { Camera::setScreenSize(960, 640); });

}  // namespace mvz
