#pragma once
// Drawing straight into the frame's pixels (an RGBA32 surface), for the
// cases the software renderer is slow at: unscaled pictures, rectangles and
// untextured triangles, blended or copied. Each writes exactly the bytes
// SDL's software renderer writes for the same copy, fill or geometry, so a
// frame looks the same whichever drew it. Before writing, run what the renderer has queued
// (SDL_RenderFlush), so the order of drawing is kept.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Surface;

namespace mvz::sdlpixels {

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

// `a` cut to `b`; false when nothing is left.
inline bool cut(Area& a, const Area& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return false;
    a = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

struct Runs;

// A picture's pixels: RGBA bytes, or ARGB8888 words (SDL_ttf's lines); and,
// for RGBA, perhaps its runs (made by runsOf from these very pixels).
struct Picture {
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    bool argb = false;
    const Runs* runs = nullptr;
};

// The rows of an RGBA picture cut into runs of pixels alike, made once for a
// picture drawn often: blending it skips the clear runs, copies the solid ones
// and blends a run of one translucent colour without reading it pixel by
// pixel; the rest is blended as without runs. Runs shorter than kShortestRun
// count as mixed.
struct Runs {
    enum Kind : uint16_t { Clear, Solid, Colour, Mixed };
    static constexpr int kShortestRun = 16;
    static constexpr int kWidest = 1 << 14;  // wider pictures get none
    // Per row its first run in `runs`, and one past the last row.
    std::vector<uint32_t> rows;
    // Each run, left to right: the x where it ends, times four, plus its kind.
    std::vector<uint16_t> runs;
    bool empty() const { return rows.empty(); }
    size_t bytes() const { return rows.capacity() * sizeof(uint32_t) + runs.capacity() * sizeof(uint16_t); }
};
// The runs of `pic`; none (empty) for ARGB, for a picture wider than kWidest,
// and where there would be more than one run in 32 pixels (plus two a row),
// which would not pay.
Runs runsOf(const Picture& pic);

struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool white() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// The ways the rows of a picture are blended, every one writing the same
// bytes: plain C++, and four or eight pixels at a time where the processor
// can (SSE2, AVX2). picture() uses the fastest there is.
enum class Rows { Plain, Sse2, Avx2 };
// Whether this build on this processor has `rows`.
bool hasRows(Rows rows);
// picture() blends with `rows` from now on (false, changing nothing, where
// they are not there): for tests, which check every way against the plain one.
bool useRows(Rows rows);
Rows rowsUsed();

// Whether `frame` can be written by these functions (RGBA32, unlocked).
bool writable(const SDL_Surface* frame);

// `part` of `pic` with its top-left corner at (x, y), inside `clip` and the
// frame: copied (blend false, the tint white) or blended over the frame,
// modulated by `tint`, as SDL_RenderCopy draws an unscaled copy.
void picture(SDL_Surface* frame, const Area& clip, const Picture& pic, const Area& part, int x, int y,
             bool blend, Tint tint);

// What the renderer drew over clear pixels (0, 0, 0, 0) laid with its
// top-left corner at (x, y) over the frame, inside `clip`: each byte of it
// plus the frame's times 255 less its alpha, in 255ths. That is the bytes
// the renderer's blend writes where it draws the same over the frame itself
// (its colours premultiplied by their alpha, as the clear pixels leave them).
// `spans`, when given, holds each row's first pixel and one past its last
// that are not clear; the rest of the row is left as it is.
void layer(SDL_Surface* frame, const Area& clip, const Picture& layer, int x, int y, const int16_t* spans);

// A rectangle of one colour inside `clip` and the frame: stored (blend
// false) or blended, as SDL_RenderFillRect fills it.
void fill(SDL_Surface* frame, const Area& clip, const Area& rect, Tint colour, bool blend);
// The same for `count` rectangles of one colour, each cut to the frame only.
void fill(SDL_Surface* frame, const Area* rects, size_t count, Tint colour, bool blend);

// A corner of an untextured triangle: where it is on the frame, its colour.
struct Corner {
    float x = 0, y = 0;
    Tint colour;
};

// Triangles of three corners each (`count` corners) inside `clip` and the
// frame, as one SDL_RenderGeometry call fills them (no texture, no indices,
// no scale, drawn at the frame's origin, under SDL_BLENDMODE_BLEND when
// `blend`, else SDL_BLENDMODE_NONE), two halves of an upright rectangle
// filled as a rectangle as it fills them. A call with a corner far off the
// frame (where the renderer's integer arithmetic overflows) is handed whole
// to `renderer` (corners and their count), which must draw it by that call
// before returning.
void triangles(SDL_Surface* frame, const Area& clip, const Corner* corners, size_t count, bool blend,
               const std::function<void(const Corner*, size_t)>& renderer);
// Whether triangles() hands these corners to the renderer.
bool handedOn(const SDL_Surface* frame, const Corner* corners, size_t count);
// Which of the triangles of `corners` triangles() fills two by two as a
// rectangle: firstOfPair[i] is 1 when triangles i and i + 1 are filled as one.
void rectanglePairs(const Corner* corners, size_t count, std::vector<std::uint8_t>& firstOfPair);

}  // namespace mvz::sdlpixels
