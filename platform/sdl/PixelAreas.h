#pragma once
// A few rectangles of the frame that together hold every pixel added: where
// a frame must be drawn or copied again. Each rectangle added is joined with
// those it overlaps or nears, and beyond kMost the two that join with the
// least waste are joined, so a frame is gone over in a few cut passes.

#include <cstddef>
#include <vector>

#include "platform/sdl/SdlPixels.h"

namespace mvz {

class PixelAreas {
public:
    static constexpr size_t kMost = 6;
    static constexpr int kNear = 8;  // pixels apart that are joined anyway

    void clear() { rects_.clear(); }
    // Empty rectangles add nothing.
    void add(const sdlpixels::Area& r);
    const std::vector<sdlpixels::Area>& all() const { return rects_; }
    // The pixels of the rectangles (those in two of them counted twice).
    long pixels() const;

private:
    std::vector<sdlpixels::Area> rects_;
};

}  // namespace mvz
