/*
 * Keeps a short list of rectangles that covers every pixel handed to add(). An incoming rectangle
 * first swallows each kept one it overlaps or nears, growing as it goes, and is then stored. Past
 * kMost, one pair is merged to bring the count back.
 */
#include "platform/sdl/PixelAreas.h"

#include <algorithm>

namespace mvz {

namespace {

long size(const sdlpixels::Area& r) { return long(r.w) * long(r.h); }

// Strict comparisons: with kNear 8, a rectangle ending at x 10 nears one starting at 17 but not
// one at 18.
bool near(const sdlpixels::Area& a, const sdlpixels::Area& b) {
    constexpr int d = PixelAreas::kNear;
    return a.x - d < b.x + b.w && b.x - d < a.x + a.w && a.y - d < b.y + b.h && b.y - d < a.y + a.h;
}

sdlpixels::Area join(const sdlpixels::Area& a, const sdlpixels::Area& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void PixelAreas::add(const sdlpixels::Area& added) {
    if (added.w <= 0 || added.h <= 0) return;
    sdlpixels::Area r = added;
    for (size_t i = 0; i < rects_.size();) {
        if (near(rects_[i], r)) {
            r = join(rects_[i], r);
            rects_[i] = rects_.back();
            rects_.pop_back();
            // The grown rectangle may now near some already passed, so the scan restarts; each
            // join removes one, so it ends.
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(r);
    if (rects_.size() <= kMost) return;
    size_t a = 0, b = 1;
    long least = -1;
    for (size_t i = 0; i < rects_.size(); ++i)
        for (size_t j = i + 1; j < rects_.size(); ++j) {
            const long waste = size(join(rects_[i], rects_[j])) - size(rects_[i]) - size(rects_[j]);
            if (least < 0 || waste < least) least = waste, a = i, b = j;
        }
    rects_[a] = join(rects_[a], rects_[b]);
    // b is greater than a, so erasing it leaves the joined rectangle in place.
    rects_.erase(rects_.begin() + std::ptrdiff_t(b));
}

long PixelAreas::pixels() const {
    long n = 0;
    for (const sdlpixels::Area& r : rects_) n += size(r);
    return n;
}

}  // namespace mvz
