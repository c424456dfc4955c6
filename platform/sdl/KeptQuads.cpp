#include "platform/sdl/KeptQuads.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mvz {

namespace {

bool sameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

bool same(const KeptQuads::Quad& a, const KeptQuads::Quad& b) {
    if (a.picture != b.picture || a.turned != b.turned || a.blend != b.blend) return false;
    if (!sameBits(&a.colour, &b.colour, sizeof a.colour)) return false;
    if (a.turned) return sameBits(a.corners, b.corners, sizeof a.corners);
    return sameBits(&a.src, &b.src, sizeof a.src) && sameBits(&a.dst, &b.dst, sizeof a.dst);
}

// The pixels the quad may touch, two to spare for the renderer's rounding;
// false when a corner is not a finite number.
bool boxOf(const KeptQuads::Quad& q, sdlpixels::Area& out) {
    float x0, y0, x1, y1;
    if (q.turned) {
        x0 = x1 = q.corners[0].position.x, y0 = y1 = q.corners[0].position.y;
        for (const SDL_Vertex& v : q.corners) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
    } else {
        x0 = q.dst.x, y0 = q.dst.y, x1 = q.dst.x + q.dst.w, y1 = q.dst.y + q.dst.h;
    }
    constexpr float kReach = 1 << 14;
    for (float v : {x0, y0, x1, y1})
        if (!(std::fabs(v) < kReach)) return false;
    const int l = int(std::floor(x0)) - 2, t = int(std::floor(y0)) - 2;
    out = {l, t, int(std::ceil(x1)) + 2 - l, int(std::ceil(y1)) + 2 - t};
    return true;
}


bool sameArea(const sdlpixels::Area& a, const sdlpixels::Area& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

bool KeptQuads::draw(const Quad& q, const sdlpixels::Picture& pic, Kept& out) {
    const sdlpixels::Area& box = out.box;
    const SDL_Rect shown{out.shown.x - box.x, out.shown.y - box.y, out.shown.w, out.shown.h};
    out.pixels.assign(size_t(box.w) * size_t(box.h) * 4, 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(out.pixels.data(), box.w, box.h, 32, box.w * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* tex =
        r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pic.width, pic.height) : nullptr;
    bool ok = tex && SDL_UpdateTexture(tex, nullptr, pic.pixels, pic.pitch) == 0 &&
              SDL_RenderSetClipRect(r, &shown) == 0;
    if (ok) {
        // As the frame's renderer is asked, moved by the layer's corner (a
        // whole number of pixels, and none at all across the frame's edge:
        // the renderer cuts a corner to a whole pixel toward zero).
        const float dx = float(box.x), dy = float(box.y);
        if (q.turned) {
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i) {
                v[i] = q.corners[i];
                v[i].position.x -= dx;
                v[i].position.y -= dy;
            }
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            ok = SDL_RenderGeometry(r, tex, v, 4, idx, 6) == 0;
        } else {
            const SDL_FRect to{q.dst.x - dx, q.dst.y - dy, q.dst.w, q.dst.h};
            SDL_SetTextureColorMod(tex, q.colour.r, q.colour.g, q.colour.b);
            SDL_SetTextureAlphaMod(tex, q.colour.a);
            SDL_SetTextureBlendMode(tex, q.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            ok = SDL_RenderCopyF(r, tex, &q.src, &to) == 0;
        }
        ok = ok && SDL_RenderFlush(r) == 0;
    }
    if (tex) SDL_DestroyTexture(tex);
    if (r) SDL_DestroyRenderer(r);
    if (surface) SDL_FreeSurface(surface);
    if (!ok) return false;
    ++draws_;
    out.spans.assign(size_t(box.h) * 2, 0);
    for (int y = 0; y < box.h; ++y) {
        const std::uint8_t* row = out.pixels.data() + size_t(y) * size_t(box.w) * 4;
        int from = 0, to = box.w;
        while (from < to && row[from * 4 + 3] == 0) ++from;
        while (to > from && row[(to - 1) * 4 + 3] == 0) --to;
        out.spans[2 * size_t(y)] = std::int16_t(from);
        out.spans[2 * size_t(y) + 1] = std::int16_t(to);
    }
    return true;
}

bool KeptQuads::lay(SDL_Surface* frame, const sdlpixels::Area& clip, const Quad& q, const sdlpixels::Picture& pic) {
    sdlpixels::Area box, shown;
    // A large picture would be copied whole into the renderer for each new
    // place or tint: it goes to the renderer, which keeps its copy.
    if (!frame || !pic.pixels || pic.argb || size_t(pic.width) * size_t(pic.height) * 4 > kWidestBytes ||
        !boxOf(q, box))
        return false;
    shown = box;
    if (!sdlpixels::cut(shown, clip) || !sdlpixels::cut(shown, {0, 0, frame->w, frame->h})) return false;
    // A copy cut by the clip or the frame is scaled otherwise by the renderer;
    // a turned one is cut pixel by pixel, on a layer as on the frame.
    if (!q.turned && !sameArea(shown, box)) return false;
    const int x = box.x >= 0 ? box.x : 0, y = box.y >= 0 ? box.y : 0;
    const sdlpixels::Area area{x, y, shown.x + shown.w - x, shown.y + shown.h - y};
    if (size_t(area.w) * size_t(area.h) * 4 > kWidestBytes) return false;
    Kept* k = nullptr;
    for (Kept& c : kept_)
        if (same(c.quad, q) && sameArea(c.shown, shown)) k = &c;
    if (!k) {
        Kept made;
        made.quad = q;
        made.box = area;
        made.shown = shown;
        if (!draw(q, pic, made)) return false;
        // Room for it: the quads laid longest ago go.
        size_t bytes = made.pixels.size();
        for (const Kept& c : kept_) bytes += c.pixels.size();
        while (!kept_.empty() && (kept_.size() >= kMostQuads || bytes > kMostBytes)) {
            auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                           [](const Kept& a, const Kept& b) { return a.used < b.used; });
            bytes -= oldest->pixels.size();
            kept_.erase(oldest);
        }
        kept_.push_back(std::move(made));
        k = &kept_.back();
    }
    k->used = ++clock_;
    const sdlpixels::Picture layer{k->pixels.data(), k->box.w, k->box.h, k->box.w * 4, false, nullptr};
    sdlpixels::layer(frame, clip, layer, k->box.x, k->box.y, k->spans.data());
    return true;
}

}  // namespace mvz
