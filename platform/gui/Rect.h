#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace mvz {

// A GUI rectangle: x, y of the top-left corner (y grows downwards), width, height.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool empty() const { return width <= 0.0f || height <= 0.0f; }

    // Left and top edges inclusive, right and bottom edges exclusive.
    bool contains(glm::vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }

    Rect translated(glm::vec2 d) const { return {x + d.x, y + d.y, width, height}; }

    Rect intersect(const Rect& o) const {
        const float nx = std::max(x, o.x), ny = std::max(y, o.y);
        const float w = std::min(xMax(), o.xMax()) - nx, h = std::min(yMax(), o.yMax()) - ny;
        return {nx, ny, std::max(0.0f, w), std::max(0.0f, h)};
    }

    bool overlaps(const Rect& o) const {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace mvz
