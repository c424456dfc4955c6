/*
 * Start takes the material's own colour as the target, with alpha raised to 25, and Update closes
 * part of the gap per frame until alpha reaches kStopAlpha.
 */
#include "field/FadeIN.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

void FadeIN::Start() {
    if (auto* r = getComponent<mvz::MeshRenderer>()) {
        color = r->material().color();
        color.a = 25.0f;
    }
}

void FadeIN::Update() {
    auto* r = getComponent<mvz::MeshRenderer>();
    if (r == nullptr) return;
    mvz::Material& m = r->material();
    mvz::Color c = m.color();
    if (c.a >= kStopAlpha) return;
    // Clamped so that a long frame cannot overshoot the target: 32.5 * 0.04 s would be 1.3.
    const float t = std::clamp(fadeSpeed * mvz::time().deltaTime(), 0.0f, 1.0f);
    c.r += (color.r - c.r) * t;
    c.g += (color.g - c.g) * t;
    c.b += (color.b - c.b) * t;
    c.a += (color.a - c.a) * t;
    m.setColor(c);
}
