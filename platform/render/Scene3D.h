#pragma once
// Turns the scene's mesh renderers into screen triangles for one camera:
// flat-shaded primitives, clipped at the near plane, culled by the view
// frustum, large planes and boxes split into tiles, sorted far to near for
// painter's drawing. Window-system free; the SDL backend only draws the result.
// Output pixels have y down from the top edge, as drawing surfaces use.
// Flat shapes (planes, and boxes and cylinders much thinner than wide: the
// ground, pitch, crease lines, shadows) are drawn first, lowest first, so
// that what stands on them never sorts behind a large ground tile.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace mvz {

class Camera;

struct ScreenVertex {
    float x = 0, y = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const ScreenVertex&) const = default;
};

struct ScreenTriangle {
    ScreenVertex v[3];
    float depth = 0;   // view depth of the centroid
    int layer = 1;     // 0: flat ground markings, drawn first, lowest first
    float height = 0;  // world height of a flat renderer
    bool operator==(const ScreenTriangle&) const = default;
};

class Scene3D {
public:
    // Triangles of every enabled renderer seen by `cam`, far to near.
    static void build(const Camera& cam, std::vector<ScreenTriangle>& out);
    // The same triangles built from nothing kept by earlier builds, keeping
    // nothing for later ones.
    static void buildAfresh(const Camera& cam, std::vector<ScreenTriangle>& out);
    // Everything build reads, as bits: two equal lists build the same
    // triangles.
    static void inputs(const Camera& cam, std::vector<std::uint32_t>& out);
    // The order `tris` are drawn in, as indices into it: the flat layer
    // first, lowest first (far first where as high), then the rest far to
    // near; triangles of the same place in the list's order. `guess`, if
    // given, is an order thought near it (indices into `tris`; any repeated
    // or out of range are passed over, any left out come after): the order
    // is the same whatever the guess, found sooner from a close one.
    static void drawOrder(const std::vector<ScreenTriangle>& tris, std::vector<std::uint32_t>& order,
                          const std::vector<std::uint32_t>* guess = nullptr);
    // The world side of a tile when large flat shapes are split.
    static constexpr float kTileSize = 6.0f;
    static constexpr int kMaxTilesPerAxis = 12;
};

}  // namespace mvz
