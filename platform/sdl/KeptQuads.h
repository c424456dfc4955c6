#pragma once
// Pictures the software renderer must draw itself (turned, or scaled), each
// drawn once by it over clear pixels and kept: the same quad again is laid
// over the frame from what was kept, which writes the bytes the renderer
// would write there at a fraction of its cost. The HUD's turning needle
// stands still most of the time, the arrow buttons are always scaled.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/SdlPixels.h"

namespace mvz {

class KeptQuads {
public:
    // One textured quad as the renderer is asked to draw it: copied from
    // `src` to `dst` with the colour as the texture's modulation (blended, or
    // not), or, when `turned`, as geometry of two triangles (0 1 2, 0 2 3)
    // of the four corners, blended.
    struct Quad {
        std::uint64_t picture = 0;  // the picture's serial
        bool turned = false;
        SDL_Vertex corners[4]{};
        SDL_Rect src{};
        SDL_FRect dst{};
        SDL_Color colour{255, 255, 255, 255};
        bool blend = true;
    };

    // Lays `q` of the picture `pic` (RGBA bytes) over `frame` inside `clip`,
    // drawing it first when it is not kept. False, with nothing drawn, for a
    // quad with nothing inside, for a copy that does not lie wholly inside
    // `clip` and the frame, two pixels to spare (the renderer scales one cut
    // by the edge of what it draws on otherwise), for a picture or a layer of
    // more than kWidestBytes, or for one the renderer cannot draw off the
    // frame: it goes to the renderer.
    bool lay(SDL_Surface* frame, const sdlpixels::Area& clip, const Quad& q, const sdlpixels::Picture& pic);

    size_t size() const { return kept_.size(); }
    size_t draws() const { return draws_; }  // quads drawn by the renderer so far
    void clear() { kept_.clear(); }

    // At most this many quads, and this many bytes of them, are kept; the
    // one laid longest ago goes first.
    static constexpr size_t kMostQuads = 16;
    static constexpr size_t kMostBytes = size_t(1) << 20;
    static constexpr size_t kWidestBytes = size_t(1) << 18;

private:
    struct Kept {
        Quad quad;
        sdlpixels::Area box;               // the layer on the frame
        sdlpixels::Area shown;             // what of the quad's box is inside the clip and the frame
        std::vector<std::uint8_t> pixels;  // box.w x box.h, RGBA
        std::vector<std::int16_t> spans;    // per row: first and one past the last pixel not clear
        std::uint64_t used = 0;
    };
    bool draw(const Quad& q, const sdlpixels::Picture& pic, Kept& out);

    std::vector<Kept> kept_;
    std::uint64_t clock_ = 0;
    size_t draws_ = 0;
};

}  // namespace mvz
