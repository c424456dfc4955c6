/*
 * Answers questions about a recorded GUI pass: where a command or control lies on the screen,
 * which one carries a given name or text, and which control is under a point. Rectangles are
 * mapped forward through the matrix for bounds, while hit tests take the point back through its
 * inverse. The returned pointers lead into the list's vectors and hold only until those change.
 */
#include "platform/gui/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

namespace mvz {

namespace {

Rect boundsUnder(const glm::mat4& m, const Rect& r) {
    // All four corners are mapped, since under a rotation any of them can be the extreme one: a 10
    // by 20 rectangle turned by 90 degrees gets a 20 by 10 box.
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (auto c : corners) {
        glm::vec4 p = m * glm::vec4(c, 0.0f, 1.0f);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool sameTexture(const std::string& drawn, std::string_view name) {
    if (drawn == name) return true;
    // The character before the match must be a slash, so "LOGO" finds "A/LOGO" but not
    // "A/BIGLOGO".
    return drawn.size() > name.size() && drawn.compare(drawn.size() - name.size(), name.size(), name) == 0 &&
           drawn[drawn.size() - name.size() - 1] == '/';
}

}  // namespace

Rect DrawCommand::screenRect() const { return boundsUnder(matrix, rect); }
Rect DrawCommand::screenClip() const { return boundsUnder(matrix, clip); }

Rect ControlRecord::screenRect() const { return boundsUnder(matrix, rect); }

bool ControlRecord::hit(glm::vec2 screenPoint) const {
    const float det = glm::determinant(matrix);
    // A matrix that flattens the control has no usable inverse, so nothing can hit it.
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
    const glm::vec4 local = glm::inverse(matrix) * glm::vec4(screenPoint, 0.0f, 1.0f);
    const glm::vec2 p{local.x, local.y};
    // The clip is in the same GUI coordinates as the rectangle, so both are tested with the
    // mapped-back point.
    if (hasClip && !clip.contains(p)) return false;
    return rect.contains(p);
}

const DrawCommand* DrawList::findTexture(std::string_view name) const {
    for (const auto& c : commands)
        if (c.kind == DrawCommand::Kind::Texture && sameTexture(c.texture, name)) return &c;
    return nullptr;
}

const DrawCommand* DrawList::findText(std::string_view text) const {
    for (const auto& c : commands)
        if (c.kind == DrawCommand::Kind::Text && c.text == text) return &c;
    return nullptr;
}

const DrawCommand* DrawList::findTextContaining(std::string_view part) const {
    for (const auto& c : commands)
        if (c.kind == DrawCommand::Kind::Text && c.text.find(part) != std::string::npos) return &c;
    return nullptr;
}

std::vector<const DrawCommand*> DrawList::texturesNamed(std::string_view name) const {
    std::vector<const DrawCommand*> out;
    for (const auto& c : commands)
        if (c.kind == DrawCommand::Kind::Texture && sameTexture(c.texture, name)) out.push_back(&c);
    return out;
}

const ControlRecord* DrawList::findControl(std::string_view textOrTexture) const {
    for (const auto& c : controls)
        if (c.text == textOrTexture || (!c.texture.empty() && sameTexture(c.texture, textOrTexture))) return &c;
    return nullptr;
}

const ControlRecord* DrawList::controlAt(glm::vec2 screenPoint) const {
    const ControlRecord* best = nullptr;
    for (const auto& c : controls) {
        if (!c.enabled || !c.hit(screenPoint)) continue;
        // Lower depth wins, then the earlier call. With depths 5, 1, 1 in call order the second
        // control is chosen. Disabled controls were skipped above, so they do not block one behind
        // them.
        if (!best || c.depth < best->depth || (c.depth == best->depth && c.order < best->order)) best = &c;
    }
    return best;
}

}  // namespace mvz
