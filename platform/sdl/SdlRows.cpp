#include "platform/sdl/SdlRows.h"

#include <algorithm>
#include <climits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mvz::sdlrows {

namespace {

// x where the edge a-b (a above b) crosses the row centre yc.
float edgeX(const ScreenVertex& a, const ScreenVertex& b, float yc) {
    return a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
}

// The three corners top to bottom, then left to right: the library's sort of
// three (an insertion sort), step by step, so that corners neither before
// nor after each other keep the same places.
void sortCorners(const ScreenVertex* v[3]) {
    auto before = [](const ScreenVertex* a, const ScreenVertex* b) {
        return a->y < b->y || (a->y == b->y && a->x < b->x);
    };
    if (before(v[1], v[0])) std::swap(v[0], v[1]);
    const ScreenVertex* last = v[2];
    if (before(last, v[0])) {
        v[2] = v[1];
        v[1] = v[0];
        v[0] = last;
    } else if (before(last, v[1])) {
        v[2] = v[1];
        v[1] = last;
    }
}

// The triangle's corners in order, and the rows [y0, y1) it may cover in
// `clip`; false when it covers none for being flat.
bool rowsOf(const ScreenTriangle& t, const Area& clip, const ScreenVertex* v[3], int& y0, int& y1) {
    v[0] = &t.v[0], v[1] = &t.v[1], v[2] = &t.v[2];
    sortCorners(v);
    y0 = std::max(clip.y, ceilInt(v[0]->y - 0.5f));
    y1 = std::min(clip.y + clip.h, ceilInt(v[2]->y - 0.5f));
    return !(v[2]->y - v[0]->y <= 0.0f);
}

// Rows y to y1 of the triangle of corners v (sorted), a row at a time.
void rowsFrom(const ScreenVertex* const v[3], const Area& clip, int y, int y1, std::vector<Area>& out) {
    for (; y < y1; ++y) {
        float yc = float(y) + 0.5f;
        float xa = edgeX(*v[0], *v[2], yc);
        float xb = yc < v[1]->y ? edgeX(*v[0], *v[1], yc) : edgeX(*v[1], *v[2], yc);
        if (xa > xb) std::swap(xa, xb);
        int x0 = std::max(clip.x, ceilInt(xa - 0.5f));
        int x1 = std::min(clip.x + clip.w, ceilInt(xb - 0.5f));
        if (x1 > x0) out.push_back(Area{x0, y, x1 - x0, 1});
    }
}

#if defined(__SSE2__)
// ceilInt of four.
inline __m128i ceilInts(__m128 v) {
    const __m128i i = _mm_cvttps_epi32(v);
    const __m128i below = _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(i), v));
    const __m128i none = _mm_cmpeq_epi32(i, _mm_set1_epi32(INT_MIN));  // beyond an int
    return _mm_sub_epi32(i, _mm_andnot_si128(none, below));
}

inline __m128i maxInts(__m128i a, __m128i b) {
    const __m128i greater = _mm_cmpgt_epi32(a, b);
    return _mm_or_si128(_mm_and_si128(greater, a), _mm_andnot_si128(greater, b));
}

inline __m128i minInts(__m128i a, __m128i b) {
    const __m128i less = _mm_cmplt_epi32(a, b);
    return _mm_or_si128(_mm_and_si128(less, a), _mm_andnot_si128(less, b));
}

// What edgeX gives for four rows' centres.
struct Edge4 {
    __m128 ax, ay, dx, dy;
    Edge4(const ScreenVertex& a, const ScreenVertex& b)
        : ax(_mm_set1_ps(a.x)), ay(_mm_set1_ps(a.y)), dx(_mm_set1_ps(b.x - a.x)), dy(_mm_set1_ps(b.y - a.y)) {}
    __m128 at(__m128 yc) const { return _mm_add_ps(ax, _mm_div_ps(_mm_mul_ps(_mm_sub_ps(yc, ay), dx), dy)); }
};
#endif

}  // namespace

void spans(const ScreenTriangle& t, const Area& clip, std::vector<Area>& out) {
    const ScreenVertex* v[3];
    int y, y1;
    if (!rowsOf(t, clip, v, y, y1)) return;
#if defined(__SSE2__)
    // Four rows at a time, each worked out as one alone is: the same
    // operations on the same floats, and both short edges tried, the one
    // its centre is on kept.
    if (y + 4 <= y1) {
        const Edge4 longEdge(*v[0], *v[2]), upper(*v[0], *v[1]), lower(*v[1], *v[2]);
        const __m128 half = _mm_set1_ps(0.5f), middle = _mm_set1_ps(v[1]->y);
        const __m128i left = _mm_set1_epi32(clip.x), right = _mm_set1_epi32(clip.x + clip.w);
        alignas(16) int x0s[4], x1s[4];
        for (; y + 4 <= y1; y += 4) {
            const __m128 yc = _mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(y, y + 1, y + 2, y + 3)), half);
            const __m128 xa = longEdge.at(yc);
            const __m128 above = _mm_cmplt_ps(yc, middle);
            const __m128 xb = _mm_or_ps(_mm_and_ps(above, upper.at(yc)), _mm_andnot_ps(above, lower.at(yc)));
            const __m128 swap = _mm_cmpgt_ps(xa, xb);
            const __m128 lo = _mm_or_ps(_mm_and_ps(swap, xb), _mm_andnot_ps(swap, xa));
            const __m128 hi = _mm_or_ps(_mm_and_ps(swap, xa), _mm_andnot_ps(swap, xb));
            _mm_store_si128(reinterpret_cast<__m128i*>(x0s), maxInts(left, ceilInts(_mm_sub_ps(lo, half))));
            _mm_store_si128(reinterpret_cast<__m128i*>(x1s), minInts(right, ceilInts(_mm_sub_ps(hi, half))));
            for (int k = 0; k < 4; ++k)
                if (x1s[k] > x0s[k]) out.push_back(Area{x0s[k], y + k, x1s[k] - x0s[k], 1});
        }
    }
#endif
    rowsFrom(v, clip, y, y1, out);
}

void spansByRow(const ScreenTriangle& t, const Area& clip, std::vector<Area>& out) {
    const ScreenVertex* v[3];
    int y0, y1;
    if (rowsOf(t, clip, v, y0, y1)) rowsFrom(v, clip, y0, y1, out);
}

void Joiner::start(const Area& clip) {
    clip_ = clip;
    const size_t heights = size_t(std::max(0, clip.h));
    if (runOf_.size() < heights) {
        runOf_.resize(heights, run_);
        first_.resize(heights, kNone);
    }
    // Lists of earlier runs are left behind: the run number marks them.
    if (++run_ == 0) std::fill(runOf_.begin(), runOf_.end(), ~std::uint32_t(0));
}

std::uint32_t& Joiner::linkTo(const std::vector<Area>& out, std::uint32_t at) {
    std::uint32_t* link = &first_[size_t(out[at].y - clip_.y)];
    while (*link != at) link = &next_[*link];
    return *link;
}

void Joiner::remove(std::vector<Area>& out, std::uint32_t at) {
    linkTo(out, at) = next_[at];
    // The run's last row takes its place.
    const std::uint32_t last = std::uint32_t(out.size() - 1);
    if (at != last) {
        linkTo(out, last) = at;
        next_[at] = next_[last];
        out[at] = out[last];
    }
    out.pop_back();
}

void Joiner::add(const ScreenTriangle& t, std::vector<Area>& out) {
    rows_.clear();
    spans(t, clip_, rows_);
    for (const Area& r : rows_) {
        const size_t h = size_t(r.y - clip_.y);
        if (runOf_[h] != run_) {
            runOf_[h] = run_;
            first_[h] = kNone;
        }
        std::uint32_t left = kNone, right = kNone;  // rows ending where r starts, starting where it ends
        for (std::uint32_t k = first_[h]; k != kNone; k = next_[k]) {
            if (out[k].x + out[k].w == r.x) left = k;
            else if (r.x + r.w == out[k].x) right = k;
        }
        if (left != kNone) {
            out[left].w += r.w;
            if (right != kNone) {
                out[left].w += out[right].w;
                remove(out, right);
            }
        } else if (right != kNone) {
            out[right].x = r.x;
            out[right].w += r.w;
        } else {
            const std::uint32_t at = std::uint32_t(out.size());
            out.push_back(r);
            if (next_.size() < out.size()) next_.resize(out.size());
            next_[at] = first_[h];
            first_[h] = at;
        }
    }
}

}  // namespace mvz::sdlrows
