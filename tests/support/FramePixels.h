#pragma once
// Counting pixels of one kind in a rectangle of the rendered frame (the last
// GUI pass over the scene, 960x640, as GameHarness::renderPixels gives it).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/GameHarness.h"

namespace framepixels {

// The gold the game's pictures write their captions and draw their frames in.
inline bool gold(const std::uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[2] < 90; }

// Pixels for which `is` holds inside the design rectangle; -1 without a frame.
template <class Is>
int count(mvz::GameHarness& h, int x, int y, int w, int hgt, Is is) {
    const std::vector<std::uint8_t> px = h.renderPixels();
    if (px.size() < 960u * 640u * 4u) return -1;
    int n = 0;
    for (int row = y; row < y + hgt; ++row)
        for (int col = x; col < x + w; ++col)
            if (is(&px[(static_cast<std::size_t>(row) * 960 + static_cast<std::size_t>(col)) * 4])) ++n;
    return n;
}

inline int goldPixels(mvz::GameHarness& h, int x, int y, int w, int hgt) { return count(h, x, y, w, hgt, gold); }

}  // namespace framepixels
