#pragma once
// The 3D view's large and flat triangles filled as rows of pixels: the rows
// of one triangle, and the rows of a run of one colour joined where they
// meet.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/Scene3D.h"
#include "platform/sdl/SdlPixels.h"

namespace mvz::sdlrows {

using sdlpixels::Area;

// int(std::ceil(v)) for every float, as this machine converts it (a value
// beyond an int, or not a number, gives INT_MIN), without a call: the
// baseline instruction set has no rounding instruction.
inline int ceilInt(float v) {
    const int i = int(v);
    return i + int(i != INT_MIN && float(i) < v);
}

// Rows of the pixels whose centres lie inside the triangle, clipped to
// `clip`, onto `out`, top to bottom. Each edge is evaluated from its upper
// end, so triangles sharing an edge meet without gaps or double pixels.
void spans(const ScreenTriangle& t, const Area& clip, std::vector<Area>& out);
// The same rows worked out one at a time (spans works out four at a time
// where it can, each as this does).
void spansByRow(const ScreenTriangle& t, const Area& clip, std::vector<Area>& out);

// The rows of a run of triangles of one colour, as few as cover what the
// triangles' own rows cover: a triangle's row that meets a row of the run at
// its height (ending where it starts, or starting where it ends) lengthens
// that one, and two it joins become one. Each pixel is covered as often as
// by the triangles' own rows; the rows of a run come in no set order.
class Joiner {
public:
    // A new run, its rows inside `clip`, pushed after those already in the
    // list `add` is given.
    void start(const Area& clip);
    // The triangle's rows onto `out`, joined with those of the run there.
    void add(const ScreenTriangle& t, std::vector<Area>& out);

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);
    void remove(std::vector<Area>& out, std::uint32_t at);
    // The link to `at` in the list of its height.
    std::uint32_t& linkTo(const std::vector<Area>& out, std::uint32_t at);

    Area clip_{};
    std::uint32_t run_ = 0;
    std::vector<Area> rows_;
    // By height in the clip: the run (by number) the list there is of, and
    // its first row; by row in the list: the next row of its height.
    std::vector<std::uint32_t> runOf_, first_, next_;
};

}  // namespace mvz::sdlrows
