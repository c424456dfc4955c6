/*
 * Reads a pose from a clip's key curve by interpolating between neighbouring keys, and builds
 * curveless clips from plain values.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace mvz {

TransformKey AnimationClip::sample(float seconds) const {
    if (curve.empty()) return {};
    if (seconds <= curve.front().time) return curve.front();
    if (seconds >= curve.back().time) return curve.back();
    // Finds the first key later than the time; the two checks above guarantee that it exists and
    // has a predecessor. With keys at 0, 1 and 3, time 2 lies between 1 and 3 and f is 0.5.
    auto it = std::upper_bound(curve.begin(), curve.end(), seconds,
                               [](float t, const TransformKey& k) { return t < k.time; });
    const TransformKey& b = *it;
    const TransformKey& a = *(it - 1);
    float span = b.time - a.time;
    float f = span > 0.0f ? (seconds - a.time) / span : 1.0f;
    TransformKey k;
    k.time = seconds;
    k.position = a.position + (b.position - a.position) * f;
    k.rotation = glm::slerp(a.rotation, b.rotation, f);
    return k;
}

std::shared_ptr<AnimationClip> makeClip(std::string name, float length, WrapMode wrap,
                                        std::vector<AnimationEvent> events) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length > 0.0f ? length : 0.0f;
    c->wrapMode = wrap;
    c->events = std::move(events);
    return c;
}

}  // namespace mvz
