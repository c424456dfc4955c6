#include "platform/sdl/SdlRows.h"

#include <algorithm>

namespace mvz::sdlrows {

namespace {

// x where the edge a-b (a above b) crosses the row centre yc.
float edgeX(const ScreenVertex& a, const ScreenVertex& b, float yc) {
    return a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
}

}  // namespace

void spans(const ScreenTriangle& t, const Area& clip, std::vector<Area>& out) {
    const ScreenVertex* v[3] = {&t.v[0], &t.v[1], &t.v[2]};
    std::sort(v, v + 3, [](const ScreenVertex* a, const ScreenVertex* b) {
        return a->y < b->y || (a->y == b->y && a->x < b->x);
    });
    int y0 = std::max(clip.y, ceilInt(v[0]->y - 0.5f));
    int y1 = std::min(clip.y + clip.h, ceilInt(v[2]->y - 0.5f));
    if (v[2]->y - v[0]->y <= 0.0f) return;
    for (int y = y0; y < y1; ++y) {
        float yc = float(y) + 0.5f;
        float xa = edgeX(*v[0], *v[2], yc);
        float xb = yc < v[1]->y ? edgeX(*v[0], *v[1], yc) : edgeX(*v[1], *v[2], yc);
        if (xa > xb) std::swap(xa, xb);
        int x0 = std::max(clip.x, ceilInt(xa - 0.5f));
        int x1 = std::min(clip.x + clip.w, ceilInt(xb - 0.5f));
        if (x1 > x0) out.push_back(Area{x0, y, x1 - x0, 1});
    }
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
