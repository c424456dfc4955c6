#include "platform/sdl/SdlPixels.h"

#include <SDL.h>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mvz::sdlpixels {

namespace {

// `a` cut to `b`; false when nothing is left.
bool cut(Area& a, const Area& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return false;
    a = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

inline uint8_t div255(unsigned v) { return static_cast<uint8_t>(v / 255); }

// One source pixel as r, g, b, a.
struct Rgba {
    unsigned r, g, b, a;
};
inline Rgba read(const uint8_t* p, bool argb) {
    return argb ? Rgba{p[2], p[1], p[0], p[3]} : Rgba{p[0], p[1], p[2], p[3]};
}

// The renderer's blend of an unmodulated RGBA32 picture onto RGBA32.
inline void blendRgba(uint8_t* d, Rgba s) {
    if (s.a == 0) return;
    if (s.a == 255) {
        d[0] = static_cast<uint8_t>(s.r), d[1] = static_cast<uint8_t>(s.g), d[2] = static_cast<uint8_t>(s.b), d[3] = 255;
        return;
    }
    const unsigned inv = 255 - s.a;
    d[0] = static_cast<uint8_t>((s.r * s.a >> 8) + (d[0] * inv >> 8));
    d[1] = static_cast<uint8_t>((s.g * s.a >> 8) + (d[1] * inv >> 8));
    d[2] = static_cast<uint8_t>((s.b * s.a >> 8) + (d[2] * inv >> 8));
    d[3] = static_cast<uint8_t>((255 * s.a >> 8) + (d[3] * inv >> 8));
}

// A row of blendRgba, four pixels at a time where SSE2 is there.
void blendRgbaRow(uint8_t* d, const uint8_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        const __m128i alpha = _mm_srli_epi32(src, 24);
        const __m128i none = _mm_cmpeq_epi32(alpha, zero);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        if (_mm_movemask_epi8(none) == 0xffff) continue;  // four clear pixels
        if (_mm_movemask_epi8(opaque) == 0xffff) {         // four solid ones
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), src);
            continue;
        }
        auto half = [&](__m128i s16, __m128i d16) {
            // each pixel's alpha in its four lanes; the source's alpha lane as 255
            __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
            a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
            s16 = _mm_or_si128(s16, alphaLanes);
            const __m128i t1 = _mm_srli_epi16(_mm_mullo_epi16(s16, a), 8);
            const __m128i t2 = _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a)), 8);
            return _mm_add_epi16(t1, t2);
        };
        const __m128i lo = half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        __m128i out = _mm_packus_epi16(lo, hi);
        out = _mm_or_si128(_mm_and_si128(opaque, src), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(none, dst), _mm_andnot_si128(none, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), out);
    }
#endif
    for (; i < n; ++i) blendRgba(d + i * 4, read(s + i * 4, false));
}

// Its blend of an unmodulated ARGB8888 picture onto RGBA32.
inline void blendArgb(uint8_t* d, Rgba s) {
    if (s.a == 0) return;
    if (s.a == 255) {
        d[0] = static_cast<uint8_t>(s.r), d[1] = static_cast<uint8_t>(s.g), d[2] = static_cast<uint8_t>(s.b), d[3] = 255;
        return;
    }
    // dst + floor((src - dst) * a / 256), kept unsigned
    const unsigned a = s.a;
    auto mix = [a](unsigned src, uint8_t dst) { return static_cast<uint8_t>((src * a + dst * (256 - a)) >> 8); };
    d[0] = mix(s.r, d[0]);
    d[1] = mix(s.g, d[1]);
    d[2] = mix(s.b, d[2]);
    d[3] = static_cast<uint8_t>(s.a + (d[3] * (255 - s.a) >> 8));
}

// Its blend of a modulated picture, and of a translucent fill: the colour
// premultiplied by alpha, then over the frame, in 255ths.
inline void blendExact(uint8_t* d, unsigned r, unsigned g, unsigned b, unsigned a) {
    if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    const unsigned inv = 255 - a;
    d[0] = static_cast<uint8_t>(r + div255(inv * d[0]));
    d[1] = static_cast<uint8_t>(g + div255(inv * d[1]));
    d[2] = static_cast<uint8_t>(b + div255(inv * d[2]));
    d[3] = static_cast<uint8_t>(a + div255(inv * d[3]));
}

// `n` pixels of one value, four at a time where SSE2 is there.
void store(Uint32* d, int n, Uint32 px) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(px));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), four);
#endif
    for (; i < n; ++i) d[i] = px;
}

}  // namespace

bool writable(const SDL_Surface* frame) {
    return frame && frame->pixels && frame->format && frame->format->format == SDL_PIXELFORMAT_RGBA32 &&
           !SDL_MUSTLOCK(frame);
}

void picture(SDL_Surface* frame, const Area& clip, const Picture& pic, const Area& part, int x, int y,
             bool blend, Tint tint) {
    Area src = part;
    if (!cut(src, Area{0, 0, pic.width, pic.height})) return;
    x += src.x - part.x;
    y += src.y - part.y;
    Area dst{x, y, src.w, src.h};
    if (!cut(dst, clip) || !cut(dst, Area{0, 0, frame->w, frame->h})) return;
    const int sx = src.x + (dst.x - x), sy = src.y + (dst.y - y);
    auto* base = static_cast<uint8_t*>(frame->pixels);
    for (int row = 0; row < dst.h; ++row) {
        const uint8_t* s = pic.pixels + static_cast<ptrdiff_t>(sy + row) * pic.pitch + sx * 4;
        uint8_t* d = base + static_cast<ptrdiff_t>(dst.y + row) * frame->pitch + dst.x * 4;
        if (!blend && tint.white()) {
            if (!pic.argb) {
                std::copy_n(s, dst.w * 4, d);
                continue;
            }
            for (int i = 0; i < dst.w; ++i, s += 4, d += 4) {
                const Rgba p = read(s, true);
                d[0] = static_cast<uint8_t>(p.r), d[1] = static_cast<uint8_t>(p.g), d[2] = static_cast<uint8_t>(p.b),
                d[3] = static_cast<uint8_t>(p.a);
            }
        } else if (tint.white()) {
            if (pic.argb)
                for (int i = 0; i < dst.w; ++i, s += 4, d += 4) blendArgb(d, read(s, true));
            else
                blendRgbaRow(d, s, dst.w);
        } else {
            for (int i = 0; i < dst.w; ++i, s += 4, d += 4) {
                const Rgba p = read(s, pic.argb);
                const unsigned a = p.a * tint.a / 255;
                if (a == 0) continue;
                blendExact(d, p.r * tint.r / 255, p.g * tint.g / 255, p.b * tint.b / 255, a);
            }
        }
    }
}

namespace {
// `dst`, inside the frame, filled with `c` (`px` its pixel value).
void fillInside(SDL_Surface* frame, const Area& dst, Tint c, Uint32 px, bool blend) {
    auto* base = static_cast<uint8_t*>(frame->pixels);
    if (!blend) {
        for (int row = 0; row < dst.h; ++row)
            store(reinterpret_cast<Uint32*>(base + static_cast<ptrdiff_t>(dst.y + row) * frame->pitch) + dst.x, dst.w, px);
        return;
    }
    for (int row = 0; row < dst.h; ++row) {
        uint8_t* d = base + static_cast<ptrdiff_t>(dst.y + row) * frame->pitch + dst.x * 4;
        for (int i = 0; i < dst.w; ++i, d += 4) blendExact(d, c.r, c.g, c.b, c.a);
    }
}
}  // namespace

void fill(SDL_Surface* frame, const Area& clip, const Area& rect, Tint c, bool blend) {
    Area dst = rect;
    if (!cut(dst, clip) || !cut(dst, Area{0, 0, frame->w, frame->h})) return;
    fillInside(frame, dst, c, blend ? 0 : SDL_MapRGBA(frame->format, c.r, c.g, c.b, c.a), blend);
}

void fill(SDL_Surface* frame, const Area* rects, size_t count, Tint c, bool blend) {
    const Uint32 px = blend ? 0 : SDL_MapRGBA(frame->format, c.r, c.g, c.b, c.a);
    const Area whole{0, 0, frame->w, frame->h};
    for (size_t i = 0; i < count; ++i) {
        Area dst = rects[i];
        if (cut(dst, whole)) fillInside(frame, dst, c, px, blend);
    }
}

}  // namespace mvz::sdlpixels
