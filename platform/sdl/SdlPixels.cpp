#include "platform/sdl/SdlPixels.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace mvz::sdlpixels {

namespace {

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

// Rows of blendRgba. Each way below writes the bytes of the plain one; the
// wide ones test a group of pixels all clear (left as they are) or all solid
// (copied) before blending it.
void blendRgbaRowPlain(uint8_t* d, const uint8_t* s, int n) {
    for (int i = 0; i < n; ++i) blendRgba(d + i * 4, read(s + i * 4, false));
}

#if defined(__SSE2__)
// Rows of pixels four at a time: four clear ones are left as they are, four
// solid ones copied, and any other four blended by `half` (two pixels of the
// picture and two of the frame, in 16-bit lanes), of which the clear and solid
// ones are then kept or copied; `plain` does the last few.
template <class Half, class Plain>
inline void blendRowSse2(uint8_t* d, const uint8_t* s, int n, Half half, Plain plain) {
    int i = 0;
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
        const __m128i alpha = _mm_srli_epi32(src, 24);
        const __m128i none = _mm_cmpeq_epi32(alpha, zero);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        if (_mm_movemask_epi8(none) == 0xffff) continue;  // four clear pixels
        if (_mm_movemask_epi8(opaque) == 0xffff) {         // four solid ones
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        const __m128i lo = half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        __m128i out = _mm_packus_epi16(lo, hi);
        out = _mm_or_si128(_mm_and_si128(opaque, src), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(none, dst), _mm_andnot_si128(none, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), out);
    }
    plain(d + i * 4, s + i * 4, n - i);
}

// Each pixel's alpha (lane 3 of four) in its four lanes.
inline __m128i alphaOfSse2(__m128i v16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

void blendRgbaRowSse2(uint8_t* d, const uint8_t* s, int n) {
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    blendRowSse2(
        d, s, n,
        [&](__m128i s16, __m128i d16) {
            // the source's alpha lane as 255
            const __m128i a = alphaOfSse2(s16);
            s16 = _mm_or_si128(s16, alphaLanes);
            const __m128i t1 = _mm_srli_epi16(_mm_mullo_epi16(s16, a), 8);
            const __m128i t2 = _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a)), 8);
            return _mm_add_epi16(t1, t2);
        },
        blendRgbaRowPlain);
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define MVZ_PIXELS_AVX2 1
// Four pixels of blendRgba, widened to 16-bit lanes, in each half.
__attribute__((target("avx2"), always_inline)) inline __m256i blendHalfAvx2(__m256i s16, __m256i d16) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alphaLanes = _mm256_set1_epi64x(static_cast<long long>(0x00ff000000000000ull));
    __m256i a = _mm256_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    s16 = _mm256_or_si256(s16, alphaLanes);
    const __m256i t1 = _mm256_srli_epi16(_mm256_mullo_epi16(s16, a), 8);
    const __m256i t2 = _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(full, a)), 8);
    return _mm256_add_epi16(t1, t2);
}

// The first `n` (below 8) of eight pixels' lanes, for the last few pixels
// of a row: read and written through it, the pixels past the row are not
// touched.
__attribute__((target("avx2"), always_inline)) inline __m256i firstLanesAvx2(int n) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The last `n` (below 8) pixels of a picture's row at `s` blended onto `d`
// through firstLanesAvx2: `blend(src, dst)` gives eight pixels.
template <class Blend>
__attribute__((target("avx2"), always_inline)) inline void blendTailAvx2(uint8_t* d, const uint8_t* s, int n,
                                                                        Blend blend) {
    const __m256i lanes = firstLanesAvx2(n);
    auto* at = reinterpret_cast<int*>(d);
    const __m256i src = _mm256_maskload_epi32(reinterpret_cast<const int*>(s), lanes);
    _mm256_maskstore_epi32(at, lanes, blend(src, _mm256_maskload_epi32(at, lanes)));
}

// Eight pixels of blendRgba.
__attribute__((target("avx2"), always_inline)) inline __m256i blendRgbaAvx2(__m256i src, __m256i dst) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_srli_epi32(src, 24);
    // unpacking and packing both work within each 128-bit half, so the
    // pixels come back in their order
    const __m256i lo = blendHalfAvx2(_mm256_unpacklo_epi8(src, zero), _mm256_unpacklo_epi8(dst, zero));
    const __m256i hi = blendHalfAvx2(_mm256_unpackhi_epi8(src, zero), _mm256_unpackhi_epi8(dst, zero));
    __m256i out = _mm256_packus_epi16(lo, hi);
    out = _mm256_blendv_epi8(out, src, _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255)));
    return _mm256_blendv_epi8(out, dst, _mm256_cmpeq_epi32(alpha, zero));
}

// Eight pixels at a time, testing each eight for all clear or all solid;
// the last few at once.
__attribute__((target("avx2"))) void blendRgbaRowAvx2(uint8_t* d, const uint8_t* s, int n) {
    int i = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i solid = _mm256_set1_epi32(255);
    for (; i + 8 <= n; i += 8) {
        const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i * 4));
        const __m256i alpha = _mm256_srli_epi32(src, 24);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;  // eight clear pixels
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, solid)) == -1) {         // eight solid ones
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i * 4), src);
            continue;
        }
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i * 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i * 4), blendRgbaAvx2(src, dst));
    }
    if (i < n) blendTailAvx2(d + i * 4, s + i * 4, n - i, blendRgbaAvx2);
}
#endif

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

// Rows of a modulated picture: blendExact of each pixel times the tint.
void blendTintedRowPlain(uint8_t* d, const uint8_t* s, int n, bool argb, Tint tint) {
    for (int i = 0; i < n; ++i, s += 4, d += 4) {
        const Rgba p = read(s, argb);
        const unsigned a = p.a * tint.a / 255;
        if (a == 0) continue;
        blendExact(d, p.r * tint.r / 255, p.g * tint.g / 255, p.b * tint.b / 255, a);
    }
}

// The same in 16-bit lanes, where no pixel needs a test: for an alpha of 0
// the colour comes to 0 and the frame is kept whole (255 * v / 255), and
// for 255 premultiplying keeps the colour. x / 255 is (x * 0x8081) >> 23 for
// every x below 65536, and no product here reaches that.
#if defined(__SSE2__)
inline __m128i div255Sse2(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7); }

// Two pixels (s16 in RGBA order, d16 the frame's) blended with the tint.
inline __m128i blendTintedSse2(__m128i s16, __m128i d16, __m128i tint) {
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i m = div255Sse2(_mm_mullo_epi16(s16, tint));  // r g b a times the tint
    __m128i a = _mm_shufflelo_epi16(m, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i by = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), alphaLanes);  // alpha itself stays
    const __m128i pre = div255Sse2(_mm_mullo_epi16(m, by));
    return _mm_add_epi16(pre, div255Sse2(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a))));
}

// Four pixels at a time.
void blendTintedRowSse2(uint8_t* d, const uint8_t* s, int n, bool argb, Tint tint) {
    int i = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i t = _mm_set_epi16(tint.a, tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r);
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        __m128i sl = _mm_unpacklo_epi8(src, zero), sh = _mm_unpackhi_epi8(src, zero);
        if (argb) {  // b g r a -> r g b a
            sl = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sl, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
            sh = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sh, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        }
        const __m128i lo = blendTintedSse2(sl, _mm_unpacklo_epi8(dst, zero), t);
        const __m128i hi = blendTintedSse2(sh, _mm_unpackhi_epi8(dst, zero), t);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
    }
    blendTintedRowPlain(d + i * 4, s + i * 4, n - i, argb, tint);
}
#endif

#if defined(MVZ_PIXELS_AVX2)
__attribute__((target("avx2"), always_inline)) inline __m256i div255Avx2(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(short(0x8081))), 7);
}

__attribute__((target("avx2"), always_inline)) inline __m256i blendTintedAvx2(__m256i s16, __m256i d16, __m256i tint) {
    const __m256i alphaLanes = _mm256_set1_epi64x(static_cast<long long>(0x00ff000000000000ull));
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i m = div255Avx2(_mm256_mullo_epi16(s16, tint));
    __m256i a = _mm256_shufflelo_epi16(m, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i by = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, a), alphaLanes);
    const __m256i pre = div255Avx2(_mm256_mullo_epi16(m, by));
    return _mm256_add_epi16(pre, div255Avx2(_mm256_mullo_epi16(d16, _mm256_sub_epi16(full, a))));
}

// b g r a -> r g b a, in 16-bit lanes.
__attribute__((target("avx2"), always_inline)) inline __m256i swapRedBlueAvx2(__m256i v) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
}

// Eight pixels at a time, the last few at once.
__attribute__((target("avx2"))) void blendTintedRowAvx2(uint8_t* d, const uint8_t* s, int n, bool argb, Tint tint) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i t = _mm256_set1_epi64x(static_cast<long long>(uint64_t(tint.a) << 48 | uint64_t(tint.b) << 32 |
                                                                uint64_t(tint.g) << 16 | uint64_t(tint.r)));
    auto blend = [&](__m256i src, __m256i dst) __attribute__((target("avx2"))) {
        __m256i sl = _mm256_unpacklo_epi8(src, zero), sh = _mm256_unpackhi_epi8(src, zero);
        if (argb) sl = swapRedBlueAvx2(sl), sh = swapRedBlueAvx2(sh);
        const __m256i lo = blendTintedAvx2(sl, _mm256_unpacklo_epi8(dst, zero), t);
        const __m256i hi = blendTintedAvx2(sh, _mm256_unpackhi_epi8(dst, zero), t);
        return _mm256_packus_epi16(lo, hi);
    };
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(d + i * 4);
        _mm256_storeu_si256(at, blend(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i * 4)), _mm256_loadu_si256(at)));
    }
    if (i < n) blendTailAvx2(d + i * 4, s + i * 4, n - i, blend);
}
#endif

void blendColourRow(uint8_t* d, Rgba s, int n);

// Rows of blendRgba with one colour.
void blendColourRowPlain(uint8_t* d, Rgba s, int n) {
    for (int i = 0; i < n; ++i) blendRgba(d + i * 4, s);
}

#if defined(MVZ_PIXELS_AVX2)
// Eight pixels at a time, the last few at once; a clear or a solid colour as
// blendColourRow blends it.
__attribute__((target("avx2"))) void blendColourRowAvx2(uint8_t* d, Rgba s, int n) {
    if (s.a == 0 || s.a == 255) {
        blendColourRow(d, s, n);
        return;
    }
    const auto term = [&](unsigned v) { return static_cast<short>(v * s.a >> 8); };
    const __m256i src = _mm256_broadcastsi128_si256(
        _mm_set_epi16(term(255), term(s.b), term(s.g), term(s.r), term(255), term(s.b), term(s.g), term(s.r)));
    const __m256i inv = _mm256_set1_epi16(static_cast<short>(255 - s.a));
    const __m256i zero = _mm256_setzero_si256();
    auto blend = [&](__m256i dst) __attribute__((target("avx2"))) {
        const __m256i lo =
            _mm256_add_epi16(src, _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), inv), 8));
        const __m256i hi =
            _mm256_add_epi16(src, _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), inv), 8));
        return _mm256_packus_epi16(lo, hi);
    };
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(d + i * 4);
        _mm256_storeu_si256(at, blend(_mm256_loadu_si256(at)));
    }
    if (i == n) return;
    const __m256i lanes = firstLanesAvx2(n - i);
    auto* at = reinterpret_cast<int*>(d + i * 4);
    _mm256_maskstore_epi32(at, lanes, blend(_mm256_maskload_epi32(at, lanes)));
}
#endif

// The rows picture() blends with: a picture's, and one colour's.
struct RowWay {
    void (*blendRgba)(uint8_t*, const uint8_t*, int);
    void (*blendColour)(uint8_t*, Rgba, int);
    void (*blendTinted)(uint8_t*, const uint8_t*, int, bool, Tint);
};

RowWay rowWay(Rows rows) {
    switch (rows) {
#if defined(__SSE2__)
        case Rows::Sse2: return {blendRgbaRowSse2, blendColourRow, blendTintedRowSse2};
#endif
#if defined(MVZ_PIXELS_AVX2)
        case Rows::Avx2: return {blendRgbaRowAvx2, blendColourRowAvx2, blendTintedRowAvx2};
#endif
        default: return {blendRgbaRowPlain, blendColourRowPlain, blendTintedRowPlain};
    }
}

// Pixels [x0, x1) of a row of an RGBA picture (`s` its first pixel) blended
// at `d`, run by run (`run`..`end` the row's runs).
void blendRuns(uint8_t* d, const uint8_t* s, const uint16_t* run, const uint16_t* end, int x0, int x1,
               const RowWay& way) {
    for (int x = 0; run != end && x < x1; ++run) {
        const int e = static_cast<int>(*run >> 2);
        const int from = std::max(x, x0), to = std::min(e, x1);
        if (from < to) {
            uint8_t* out = d + (from - x0) * 4;
            switch (*run & 3) {
                case Runs::Clear: break;
                case Runs::Solid: std::memcpy(out, s + from * 4, static_cast<size_t>(to - from) * 4); break;
                case Runs::Colour: way.blendColour(out, read(s + x * 4, false), to - from); break;
                default: way.blendRgba(out, s + from * 4, to - from); break;
            }
        }
        x = e;
    }
}

Rows fastestRows() {
    for (Rows r : {Rows::Avx2, Rows::Sse2})
        if (hasRows(r)) return r;
    return Rows::Plain;
}

struct RowsInUse {
    Rows rows = fastestRows();
    RowWay way = rowWay(rows);
};
RowsInUse& rowsInUse() {
    static RowsInUse use;
    return use;
}

// `n` pixels of one value, some written twice. A few (most runs of a small
// triangle are) without a branch on how many; more four at a time where
// SSE2 is there: the first and last four unaligned, those between on 16-byte
// boundaries (a store across two cache lines costs two).
void store(Uint32* d, int n, Uint32 px) {
    if (n <= 0) return;
    if (n < 4) {
        d[0] = px, d[n >> 1] = px, d[n - 1] = px;
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(px));
    if (n <= 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 4), four);
        return;
    }
    if ((reinterpret_cast<std::uintptr_t>(d) & 3) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), four);
        i = static_cast<int>((16 - (reinterpret_cast<std::uintptr_t>(d) & 15)) & 15) / 4;
        for (; i + 8 <= n; i += 8) {
            _mm_store_si128(reinterpret_cast<__m128i*>(d + i), four);
            _mm_store_si128(reinterpret_cast<__m128i*>(d + i + 4), four);
        }
        if (i + 4 <= n) _mm_store_si128(reinterpret_cast<__m128i*>(d + i), four), i += 4;
        if (i < n) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 4), four);
        return;
    }
#endif
    for (; i < n; ++i) d[i] = px;
}

}  // namespace

bool hasRows(Rows rows) {
    switch (rows) {
        case Rows::Plain: return true;
        case Rows::Sse2:
#if defined(__SSE2__)
            return true;
#else
            return false;
#endif
        case Rows::Avx2:
#if defined(MVZ_PIXELS_AVX2)
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx2");
#else
            return false;
#endif
    }
    return false;
}

bool useRows(Rows rows) {
    if (!hasRows(rows)) return false;
    rowsInUse() = {rows, rowWay(rows)};
    return true;
}

Rows rowsUsed() { return rowsInUse().rows; }

Runs runsOf(const Picture& pic) {
    Runs out;
    if (pic.argb || !pic.pixels || pic.width <= 0 || pic.height <= 0 || pic.width >= Runs::kWidest) return out;
    const size_t most = static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height) / 32 +
                        static_cast<size_t>(pic.height) * 2;
    out.rows.reserve(static_cast<size_t>(pic.height) + 1);
    for (int y = 0; y < pic.height; ++y) {
        out.rows.push_back(static_cast<uint32_t>(out.runs.size()));
        const uint8_t* p = pic.pixels + static_cast<ptrdiff_t>(y) * pic.pitch;
        const size_t first = out.runs.size();
        for (int x = 0, e = 0; x < pic.width; x = e) {
            const uint8_t a = p[x * 4 + 3];
            unsigned kind = a == 0 ? Runs::Clear : a == 255 ? Runs::Solid : Runs::Colour;
            for (e = x + 1; e < pic.width; ++e) {
                const uint8_t* q = p + e * 4;
                if (kind == Runs::Colour ? std::memcmp(q, p + x * 4, 4) != 0 : q[3] != a) break;
            }
            if (e - x < Runs::kShortestRun) kind = Runs::Mixed;
            if (kind == Runs::Mixed && out.runs.size() > first && (out.runs.back() & 3) == Runs::Mixed)
                out.runs.back() = static_cast<uint16_t>(e << 2 | Runs::Mixed);
            else
                out.runs.push_back(static_cast<uint16_t>(e << 2 | static_cast<int>(kind)));
        }
        if (out.runs.size() > most) return {};
    }
    out.rows.push_back(static_cast<uint32_t>(out.runs.size()));
    out.runs.shrink_to_fit();
    return out;
}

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
    const Runs* runs =
        pic.runs && !pic.argb && pic.runs->rows.size() == static_cast<size_t>(pic.height) + 1 ? pic.runs : nullptr;
    const RowWay& way = rowsInUse().way;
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
            if (pic.argb) {
                for (int i = 0; i < dst.w; ++i, s += 4, d += 4) blendArgb(d, read(s, true));
            } else if (runs) {
                const uint16_t* first = runs->runs.data();
                blendRuns(d, s - sx * 4, first + runs->rows[sy + row], first + runs->rows[sy + row + 1], sx, sx + dst.w,
                          way);
            } else {
                way.blendRgba(d, s, dst.w);
            }
        } else {
            way.blendTinted(d, s, dst.w, pic.argb, tint);
        }
    }
}

namespace {
// `n` pixels of a layer drawn over clear pixels, over the frame's.
void layRowPlain(uint8_t* d, const uint8_t* s, int n) {
    for (int i = 0; i < n * 4; i += 4) {
        const unsigned inv = 255 - s[i + 3];
        for (int c = 0; c < 4; ++c) d[i + c] = static_cast<uint8_t>(s[i + c] + div255(inv * d[i + c]));
    }
}

void layRow(uint8_t* d, const uint8_t* s, int n) {
#if defined(__SSE2__)
    const __m128i full = _mm_set1_epi16(255);
    blendRowSse2(
        d, s, n,
        [&](__m128i s16, __m128i d16) {
            return _mm_add_epi16(s16, div255Sse2(_mm_mullo_epi16(d16, _mm_sub_epi16(full, alphaOfSse2(s16)))));
        },
        layRowPlain);
#else
    layRowPlain(d, s, n);
#endif
}
}  // namespace

void layer(SDL_Surface* frame, const Area& clip, const Picture& layer, int x, int y, const int16_t* spans) {
    Area dst{x, y, layer.width, layer.height};
    if (layer.argb || !cut(dst, clip) || !cut(dst, Area{0, 0, frame->w, frame->h})) return;
    auto* base = static_cast<uint8_t*>(frame->pixels);
    for (int row = 0; row < dst.h; ++row) {
        const int ly = dst.y - y + row;
        int from = dst.x - x, to = from + dst.w;
        if (spans) from = std::max(from, int(spans[2 * ly])), to = std::min(to, int(spans[2 * ly + 1]));
        if (from >= to) continue;
        layRow(base + static_cast<ptrdiff_t>(dst.y + row) * frame->pitch + (x + from) * 4,
               layer.pixels + static_cast<ptrdiff_t>(ly) * layer.pitch + from * 4, to - from);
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

namespace {

// A corner as the renderer keeps it: the pixel it falls in (its coordinates
// truncated toward zero), in halves of a pixel.
struct Fixed {
    int x, y;
};

// (b - a) x (c - a)
inline int cross(const Fixed& a, const Fixed& b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Whether the edge a-b is a top or a left edge: those own the pixel centres
// lying on them.
inline bool topLeft(const Fixed& a, const Fixed& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// floor(n / d) for d > 0.
inline int floorDiv(int n, int d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// `n` pixels blended with one colour as blendRgba does, four at a time
// where SSE2 is there.
void blendColourRow(uint8_t* d, Rgba s, int n) {
    if (s.a == 0) return;
    if (s.a == 255) {
        store(reinterpret_cast<Uint32*>(d), n, s.r | s.g << 8 | s.b << 16 | 0xffu << 24);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const auto term = [&](unsigned v) { return static_cast<short>(v * s.a >> 8); };
    const __m128i src = _mm_set_epi16(term(255), term(s.b), term(s.g), term(s.r), term(255), term(s.b), term(s.g),
                                      term(s.r));
    const __m128i inv = _mm_set1_epi16(static_cast<short>(255 - s.a));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        const __m128i lo = _mm_add_epi16(src, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), inv), 8));
        const __m128i hi = _mm_add_epi16(src, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), inv), 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) blendRgba(d + i * 4, s);
}

// Beyond this the renderer's products of corner coordinates overflow.
constexpr float kCornerReach = 4096.0f;

// Whether triangle() and the renderer's rectangles work on this corner as
// the renderer does.
bool drawable(const Corner& c) {
    return c.x >= -kCornerReach && c.x <= kCornerReach && c.y >= -kCornerReach && c.y <= kCornerReach;
}

bool sameColour(const Tint& a, const Tint& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// `inside`: the clip cut to the frame.
void triangle(SDL_Surface* frame, const Area& inside, const Corner* c, bool blend);

}  // namespace

namespace {

// The renderer goes through the triangles in order, keeping the last one
// back: when the next one shares exactly two corners with it (the same place
// and colour) and the two make an upright rectangle of one colour, it fills
// that rectangle, blended, and keeps nothing back; otherwise it draws the one
// kept back as a triangle. Filling a rectangle leaves its blend mode set to
// blended for the rest of the call. Here `alone(t)` is called for a triangle
// drawn as one (its three corners, by index), `both(a, b, first)` for the
// triangles first and first + 1 filled as the rectangle from corner a to
// corner b, in the renderer's order.
template <class Alone, class Both>
void pairUp(const Corner* c, size_t count, Alone&& alone, Both&& both) {
    using Index = std::ptrdiff_t;
    auto same = [&](Index p, Index k) {
        return c[p].x == c[k].x && c[p].y == c[k].y && sameColour(c[p].colour, c[k].colour);
    };
    Index prev[3] = {-1, -1, -1};  // the triangle kept back: its corners
    // A corner equal to one of the triangle kept back counts as that one.
    auto remap = [&](Index k) {
        if (prev[0] == -1) return k;
        for (Index p : prev)
            if (same(p, k)) return p;
        return k;
    };
    for (Index i = 0; i + 3 <= Index(count); i += 3) {
        const Index k[3] = {remap(i), remap(i + 1), remap(i + 2)};
        if (prev[0] == -1) {
            std::copy_n(k, 3, prev);
            continue;
        }
        int shared = 0;
        for (Index p : prev) shared += p == k[0] || p == k[1] || p == k[2];
        bool quad = shared == 2;
        Index a = -1, b = -1;
        if (quad) {
            auto x = [&](Index v) { return c[v].x; };
            auto y = [&](Index v) { return c[v].y; };
            // the top-left and bottom-right corners, as the renderer finds them
            if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1])) a = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
            else a = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
            if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1])) b = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
            else b = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
            auto third = [&](const Index* t) { return t[0] != a && t[0] != b ? t[0] : t[1] != a && t[1] != b ? t[1] : t[2]; };
            for (Index o : {third(k), third(prev)}) {
                quad = quad && ((x(a) == x(o) && y(b) == y(o)) || (y(a) == y(o) && x(b) == x(o)));
                quad = quad && sameColour(c[o].colour, c[a].colour);
            }
            quad = quad && sameColour(c[a].colour, c[b].colour);
        }
        if (quad) {
            both(a, b, size_t(i / 3 - 1));
            prev[0] = -1;
        } else {
            alone(static_cast<const Index*>(prev));
            std::copy_n(k, 3, prev);
        }
    }
    if (prev[0] != -1) alone(static_cast<const Index*>(prev));
}

}  // namespace

bool handedOn(const SDL_Surface* frame, const Corner* c, size_t count) {
    bool direct = count % 3 == 0 && frame->w <= int(kCornerReach) && frame->h <= int(kCornerReach);
    for (size_t i = 0; i < count && direct; ++i) direct = drawable(c[i]);
    return !direct;
}

void triangles(SDL_Surface* frame, const Area& clip, const Corner* c, size_t count, bool blend,
               const std::function<void(const Corner*, size_t)>& renderer) {
    if (handedOn(frame, c, count)) {
        if (count >= 3) renderer(c, count);
        return;
    }
    Area inside = clip;
    if (!cut(inside, Area{0, 0, frame->w, frame->h})) inside.w = 0;  // nothing in the frame
    pairUp(
        c, count,
        [&](const std::ptrdiff_t* t) {
            const Corner corners[3] = {c[t[0]], c[t[1]], c[t[2]]};
            triangle(frame, inside, corners, blend);
        },
        [&](std::ptrdiff_t a, std::ptrdiff_t b, size_t) {
            const float w = c[b].x - c[a].x, h = c[b].y - c[a].y;
            if (w != 0.0f && h != 0.0f) {
                blend = true;
                fill(frame, clip, Area{int(c[a].x), int(c[a].y), std::max(int(w), 1), std::max(int(h), 1)},
                     c[a].colour, true);
            }
        });
}


void rectanglePairs(const Corner* c, size_t count, std::vector<std::uint8_t>& firstOfPair) {
    firstOfPair.assign(count / 3, 0);
    pairUp(c, count, [](const std::ptrdiff_t*) {}, [&](std::ptrdiff_t, std::ptrdiff_t, size_t first) {
        firstOfPair[first] = 1;
    });
}

namespace {

// The renderer tests every pixel centre of the triangle's bounding box
// against its three edges (integer edge functions, top-left rule); here each
// row's run of inside pixels is solved from the same functions instead.
void triangle(SDL_Surface* frame, const Area& inside, const Corner* c, bool blend) {
    Fixed d[3];
    for (int i = 0; i < 3; ++i) d[i] = {static_cast<int>(c[i].x) * 2, static_cast<int>(c[i].y) * 2};
    int area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;
    const int x0 = std::min({d[0].x, d[1].x, d[2].x}), x1 = std::max({d[0].x, d[1].x, d[2].x});
    const int y0 = std::min({d[0].y, d[1].y, d[2].y}), y1 = std::max({d[0].y, d[1].y, d[2].y});
    Area box{x0 / 2, y0 / 2, (x1 - x0) / 2, (y1 - y0) / 2};
    if (!cut(box, inside)) return;
    const bool clockwise = area > 0;
    const int sign = clockwise ? 1 : -1;
    area = std::abs(area);
    // Each edge function at the centre of the box's first pixel, less one
    // where the edge does not own its pixels; and its steps along x and y.
    const int px = box.x * 2 + 1, py = box.y * 2 + 1;
    int w[3] = {sign * cross(d[1], d[2], px, py), sign * cross(d[2], d[0], px, py), sign * cross(d[0], d[1], px, py)};
    const int dx[3] = {sign * (d[1].y - d[2].y) * 2, sign * (d[2].y - d[0].y) * 2, sign * (d[0].y - d[1].y) * 2};
    const int dy[3] = {sign * (d[2].x - d[1].x) * 2, sign * (d[0].x - d[2].x) * 2, sign * (d[1].x - d[0].x) * 2};
    const int bias[3] = {topLeft(d[1], d[2], clockwise) ? 0 : -1, topLeft(d[2], d[0], clockwise) ? 0 : -1,
                         topLeft(d[0], d[1], clockwise) ? 0 : -1};
    auto same = [](const Tint& a, const Tint& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    const bool uniform = same(c[0].colour, c[1].colour) && same(c[1].colour, c[2].colour);
    const Tint& k = c[0].colour;
    const uint8_t bytes[4] = {k.r, k.g, k.b, k.a};  // RGBA32: these bytes in this order
    Uint32 solid;
    std::memcpy(&solid, bytes, 4);
    // Each edge bounds the run from one side: x >= -floor(v / dx) where
    // dx > 0, x <= floor(v / -dx) where dx < 0 (v its function at the row's
    // first pixel, with the bias); where dx is 0 it bounds the rows instead,
    // as v grows by dy each row: row >= -floor(v / dy) where dy > 0, row <=
    // floor(v / -dy) where dy < 0. The quotient by |dx| is carried from row
    // to row with its remainder, stepped by the quotient and remainder of dy.
    int rowFirst = 0, rowLast = box.h - 1;
    for (int i = 0; i < 3; ++i) {
        if (dx[i] != 0) continue;
        const int v = w[i] + bias[i];
        if (dy[i] > 0) rowFirst = std::max(rowFirst, -floorDiv(v, dy[i]));
        else rowLast = std::min(rowLast, floorDiv(v, -dy[i]));  // dy is not 0: the corners differ
    }
    if (rowFirst > rowLast) return;
    for (int i = 0; i < 3; ++i) w[i] += rowFirst * dy[i];
    // An edge's bound and how it moves, without a branch per row: r is kept
    // less d before the carry, so its sign tells whether the quotient carries.
    struct Bound {
        int q = 1 << 30, r = 0;  // v = q * d + r, 0 <= r < d; as set, binds nothing
        int d = 1;               // |dx|
        int dq = 1, dr = -1;     // the step: dy = (dq - 1) * d + dr + d, 0 <= dr + d < d
        void step() {
            r += dr;
            const int borrow = r >> 31;  // -1 where no carry
            r += d & borrow;
            q += dq + borrow;
        }
    };
    Bound lower[2], upper[2];  // x >= -q, x <= q; no more than two of either
    int lowers = 0, uppers = 0;
    for (int i = 0; i < 3; ++i) {
        if (dx[i] == 0) continue;
        Bound& e = dx[i] > 0 ? lower[lowers++] : upper[uppers++];
        const int v = w[i] + bias[i], d = std::abs(dx[i]);
        e.q = floorDiv(v, d);
        e.r = v - e.q * d;
        e.d = d;
        if (rowLast > rowFirst) {  // one row needs no step
            const int dq = floorDiv(dy[i], d);
            e.dq = dq + 1;
            e.dr = dy[i] - dq * d - d;
        } else {
            e.dq = 1;
            e.dr = -d;
        }
    }
    // `run(p, row, lo, n)` for each row's run of n pixels from lo, p its
    // first; the second lower or upper bound stepped only where there is one.
    auto walk = [&](auto twoLower, auto twoUpper, auto&& run) {
        uint8_t* line = static_cast<uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(box.y + rowFirst) * frame->pitch +
                        box.x * 4;
        for (int row = rowFirst; row <= rowLast; ++row, line += frame->pitch) {
            int lo = std::max(0, -lower[0].q), hi = std::min(box.w - 1, upper[0].q);
            lower[0].step(), upper[0].step();
            if constexpr (twoLower) lo = std::max(lo, -lower[1].q), lower[1].step();
            if constexpr (twoUpper) hi = std::min(hi, upper[1].q), upper[1].step();
            if (lo <= hi) run(line + lo * 4, row, lo, hi - lo + 1);
        }
    };
    auto rows = [&](auto&& run) {
        if (lowers == 2) walk(std::true_type{}, std::false_type{}, run);
        else if (uppers == 2) walk(std::false_type{}, std::true_type{}, run);
        else walk(std::false_type{}, std::false_type{}, run);
    };
    if (uniform && blend) {
        rows([&](uint8_t* p, int, int, int n) { blendColourRow(p, Rgba{k.r, k.g, k.b, k.a}, n); });
    } else if (uniform) {
        rows([&](uint8_t* p, int, int, int n) { store(reinterpret_cast<Uint32*>(p), n, solid); });
    } else {
        rows([&](uint8_t* p, int row, int lo, int n) {
            const int64_t down = row - rowFirst;
            for (int64_t x = lo; x < lo + n; ++x, p += 4) {
                const int64_t w0 = w[0] + down * dy[0] + x * dx[0], w1 = w[1] + down * dy[1] + x * dx[1],
                              w2 = w[2] + down * dy[2] + x * dx[2];
                auto mix = [&](uint8_t Tint::*ch) {
                    return static_cast<unsigned>((w0 * c[0].colour.*ch + w1 * c[1].colour.*ch + w2 * c[2].colour.*ch) /
                                                 area);
                };
                const Rgba s{mix(&Tint::r), mix(&Tint::g), mix(&Tint::b), mix(&Tint::a)};
                if (blend) {
                    blendRgba(p, s);
                } else {
                    p[0] = static_cast<uint8_t>(s.r), p[1] = static_cast<uint8_t>(s.g), p[2] = static_cast<uint8_t>(s.b);
                    p[3] = static_cast<uint8_t>(s.a);
                }
            }
        });
    }
}

}  // namespace
}  // namespace mvz::sdlpixels
