// Drawing straight into the frame's pixels writes the bytes SDL's software
// renderer writes for the same unscaled copy or fill: pictures in both pixel
// orders, copied or blended, tinted or not, at fractional and off-frame
// positions, under a clip; rectangles stored or blended; untextured
// triangles as the renderer's geometry call draws them.

#include "platform/sdl/SdlPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace mvz {
namespace {

using sdlpixels::Area;
using sdlpixels::Rows;
using sdlpixels::Tint;

// Every way rows of pictures are blended (those this processor has not are
// passed over).
const struct Way {
    Rows rows;
    const char* what;
} kWays[] = {{Rows::Plain, "plain"}, {Rows::Sse2, "SSE2"}, {Rows::Avx2, "AVX2"}};

class SdlPixelsTest : public ::testing::Test {
protected:
    static constexpr int kW = 97, kH = 61;  // odd sizes: rows not a multiple of four pixels

    void SetUp() override {
        sdl_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ours_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(sdl_, nullptr);
        ASSERT_NE(ours_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(sdl_);
        ASSERT_NE(renderer_, nullptr);
        ASSERT_TRUE(sdlpixels::writable(ours_));
    }
    void TearDown() override {
        sdlpixels::useRows(rowsBefore_);  // a test may have chosen others
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(sdl_);
        SDL_FreeSurface(ours_);
    }

    // The same noise under both, and the renderer's clip.
    void background(const SDL_Rect& clip) {
        for (int i = 0; i < kH * sdl_->pitch; ++i) {
            const auto v = static_cast<uint8_t>(rng_());
            static_cast<uint8_t*>(sdl_->pixels)[i] = v;
            static_cast<uint8_t*>(ours_->pixels)[i] = v;
        }
        SDL_RenderSetClipRect(renderer_, &clip);
        clipRect_ = clip;
        SDL_Rect frame{0, 0, kW, kH}, cut{};
        if (!SDL_IntersectRect(&clip, &frame, &cut)) cut = {0, 0, 0, 0};
        clip_ = {cut.x, cut.y, cut.w, cut.h};
    }

    // Noise with many clear and many solid pixels.
    std::vector<uint8_t> noise(int w, int h) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (auto& v : px) v = static_cast<uint8_t>(rng_());
        for (size_t i = 3; i < px.size(); i += 4) {
            const unsigned k = rng_() % 4;
            if (k == 0) px[i] = 0;
            if (k == 1) px[i] = 255;
        }
        return px;
    }

    void picture(bool argb, int w, int h, const SDL_Rect& part, float x, float y, bool blend, Tint tint) {
        picture(noise(w, h), argb, w, h, part, x, y, blend, tint);
    }
    void picture(std::vector<uint8_t> px, bool argb, int w, int h, const SDL_Rect& part, float x, float y, bool blend,
                 Tint tint, const sdlpixels::Runs* runs = nullptr) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4,
                                                            argb ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        ASSERT_NE(t, nullptr);
        SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t, tint.a);
        // A fraction of a pixel on the size still copies unscaled.
        const SDL_FRect dst{x, y, part.w + 0.6f, part.h + 0.3f};
        SDL_RenderCopyF(renderer_, t, &part, &dst);
        SDL_RenderFlush(renderer_);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
        sdlpixels::picture(ours_, clip_, {px.data(), w, h, w * 4, argb, runs}, {part.x, part.y, part.w, part.h},
                           static_cast<int>(x), static_cast<int>(y), blend, tint);
    }

    void fill(float x, float y, float w, float h, Tint c, bool blend) {
        SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect r{x, y, w, h};
        SDL_RenderFillRectF(renderer_, &r);
        SDL_RenderFlush(renderer_);
        sdlpixels::fill(ours_, clip_, {static_cast<int>(x), static_cast<int>(y), std::max(1, static_cast<int>(w)),
                                       std::max(1, static_cast<int>(h))},
                        c, blend);
    }

    // Triangles of three corners each: one call of the renderer's geometry
    // for all, and all drawn directly, handing what must be to a renderer of
    // our own frame.
    void triangles(const std::vector<sdlpixels::Corner>& corners, bool blend) {
        auto vertices = [](const sdlpixels::Corner* c, size_t n) {
            std::vector<SDL_Vertex> verts;
            for (size_t i = 0; i < n; ++i)
                verts.push_back({{c[i].x, c[i].y}, {c[i].colour.r, c[i].colour.g, c[i].colour.b, c[i].colour.a}, {0.0f, 0.0f}});
            return verts;
        };
        const auto mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        std::vector<SDL_Vertex> all = vertices(corners.data(), corners.size());
        SDL_RenderGeometry(renderer_, nullptr, all.data(), static_cast<int>(all.size()), nullptr, 0);
        SDL_RenderFlush(renderer_);
        SDL_Renderer* own = SDL_CreateSoftwareRenderer(ours_);
        ASSERT_NE(own, nullptr);
        SDL_RenderSetClipRect(own, &clipRect_);
        SDL_SetRenderDrawBlendMode(own, mode);
        handed_ = 0;
        sdlpixels::triangles(ours_, clip_, corners.data(), corners.size(), blend,
                             [&](const sdlpixels::Corner* c, size_t n) {
                                 std::vector<SDL_Vertex> some = vertices(c, n);
                                 SDL_RenderGeometry(own, nullptr, some.data(), static_cast<int>(n), nullptr, 0);
                                 SDL_RenderFlush(own);
                                 handed_ += n / 3;
                             });
        SDL_DestroyRenderer(own);
    }

    // The first differing byte, for the message; -1 when the frames agree.
    long firstDifference() const {
        const auto* a = static_cast<const uint8_t*>(sdl_->pixels);
        const auto* b = static_cast<const uint8_t*>(ours_->pixels);
        for (long i = 0; i < static_cast<long>(kH) * sdl_->pitch; ++i)
            if (a[i] != b[i]) return i;
        return -1;
    }

    std::mt19937 rng_{7};
    sdlpixels::Rows rowsBefore_ = sdlpixels::rowsUsed();
    SDL_Surface* sdl_ = nullptr;
    SDL_Surface* ours_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Area clip_;
    SDL_Rect clipRect_{};
    size_t handed_ = 0;  // triangles the last triangles() left to the renderer
};

TEST_F(SdlPixelsTest, PicturesMatchTheRenderersUnscaledCopy) {
    struct Case {
        const char* what;
        bool argb, blend;
        Tint tint;
        SDL_Rect clip;
        float x, y;
    };
    const SDL_Rect all{0, 0, kW, kH};
    const Case cases[] = {
        {"blended RGBA", false, true, {}, all, 10.0f, 5.0f},
        {"blended ARGB (a text line)", true, true, {}, all, 10.7f, 5.2f},
        {"copied RGBA", false, false, {}, all, 3.0f, 2.0f},
        {"copied ARGB", true, false, {}, all, 3.0f, 2.0f},
        {"tinted", false, true, {200, 99, 255, 255}, all, 20.5f, 9.9f},
        {"faded", false, true, {255, 255, 255, 128}, all, 20.5f, 9.9f},
        {"tinted and faded ARGB", true, true, {30, 160, 90, 200}, all, 20.5f, 9.9f},
        {"under a clip", false, true, {}, {15, 12, 30, 20}, 8.0f, 6.0f},
        {"off the top left", false, true, {}, all, -12.7f, -9.3f},
        {"off the bottom right", true, true, {90, 90, 255, 255}, all, 80.0f, 50.0f},
        {"outside the clip", false, true, {}, {0, 0, 5, 5}, 40.0f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        background(c.clip);
        picture(c.argb, 45, 33, {0, 0, 45, 33}, c.x, c.y, c.blend, c.tint);
        EXPECT_EQ(firstDifference(), -1);
    }
}

TEST_F(SdlPixelsTest, RectanglesMatchTheRenderersFill) {
    struct Case {
        const char* what;
        float x, y, w, h;
        Tint colour;
        bool blend;
    };
    const Case cases[] = {
        {"stored", 4.3f, 2.8f, 50.6f, 20.2f, {12, 200, 40, 255}, false},
        {"blended", 4.3f, 2.8f, 50.6f, 20.2f, {12, 200, 40, 77}, true},
        {"blended, solid", 0.0f, 0.0f, 97.0f, 61.0f, {250, 3, 128, 255}, true},
        {"thinner than a pixel", 30.9f, 10.5f, 0.2f, 0.4f, {255, 255, 255, 140}, true},
        {"off the edges", -20.0f, -7.5f, 200.0f, 30.0f, {1, 2, 3, 254}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        background({0, 0, kW, kH});
        fill(c.x, c.y, c.w, c.h, c.colour, c.blend);
        EXPECT_EQ(firstDifference(), -1);
    }
}

TEST_F(SdlPixelsTest, TrianglesMatchTheRenderersGeometry) {
    using sdlpixels::Corner;
    const Tint red{230, 20, 20, 255}, glass{20, 90, 240, 120}, clear{200, 200, 0, 0};
    const SDL_Rect all{0, 0, kW, kH};
    struct Case {
        const char* what;
        std::vector<Corner> corners;
        bool blend;
        SDL_Rect clip;
        size_t handed = 0;  // triangles left to the renderer
    };
    auto tri = [](float ax, float ay, float bx, float by, float cx, float cy, Tint a, Tint b, Tint c) {
        return std::vector<Corner>{{ax, ay, a}, {bx, by, b}, {cx, cy, c}};
    };
    auto flat = [&](float ax, float ay, float bx, float by, float cx, float cy, Tint k) {
        return tri(ax, ay, bx, by, cx, cy, k, k, k);
    };
    auto join = [](std::vector<Corner> a, const std::vector<Corner>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases = {
        {"clockwise", flat(10, 5, 40, 12, 18, 30, red), false, all},
        {"anticlockwise", flat(10, 5, 18, 30, 40, 12, red), false, all},
        {"each corner first", join(flat(40, 12, 18, 30, 10, 5, red), flat(18, 30, 10, 5, 40, 12, glass)), true, all},
        {"fractions truncated", flat(10.9f, 5.99f, 40.5f, 12.01f, 18.2f, 30.7f, red), false, all},
        {"a flat top and a flat bottom", join(flat(5, 5, 30, 5, 15, 25, red), flat(40, 25, 60, 25, 50, 5, red)), false,
         all},
        {"upright edges", join(flat(5, 5, 5, 40, 30, 20, red), flat(60, 5, 60, 40, 35, 20, glass)), true, all},
        {"edges shared by a fan", join(join(flat(30, 30, 50, 10, 60, 35, red), flat(30, 30, 60, 35, 40, 55, glass)),
                                       flat(30, 30, 40, 55, 10, 40, red)),
         true, all},
        // The renderer fills two halves of an upright rectangle as a rectangle.
        {"a rectangle of two", join(flat(10, 10, 50, 10, 50, 30, glass), flat(10, 10, 50, 30, 10, 30, glass)), true, all},
        {"a rectangle of two at fractions", join(flat(10.6f, 10.5f, 50.7f, 10.5f, 50.7f, 30.8f, glass),
                                                 flat(10.6f, 10.5f, 50.7f, 30.8f, 10.6f, 30.8f, glass)),
         true, all},
        {"a rectangle backwards", join(flat(50.7f, 30.8f, 50.7f, 10.5f, 10.6f, 10.5f, glass),
                                       flat(10.6f, 30.8f, 50.7f, 30.8f, 10.6f, 10.5f, glass)),
         true, all},
        {"a rectangle cut on its other diagonal", join(flat(10, 10, 50, 10, 10, 30, glass), flat(50, 10, 50, 30, 10, 30, glass)),
         true, all},
        {"a rectangle after a lone triangle",
         join(flat(70, 40, 90, 45, 80, 60, red), join(flat(10, 10, 50, 10, 50, 30, glass), flat(10, 10, 50, 30, 10, 30, glass))),
         true, all},
        {"a rectangle and a third half",
         join(join(flat(10, 10, 50, 10, 50, 30, glass), flat(10, 10, 50, 30, 10, 30, glass)), flat(10, 10, 50, 30, 50, 10, glass)),
         true, all},
        {"a clear rectangle", join(flat(10, 10, 50, 10, 50, 30, clear), flat(10, 10, 50, 30, 10, 30, clear)), true, all},
        {"a rectangle thinner than a pixel", join(flat(10.2f, 10, 10.7f, 10, 10.7f, 30, glass), flat(10.2f, 10, 10.7f, 30, 10.2f, 30, glass)),
         true, all},
        {"a rectangle under a clip", join(flat(10, 10, 50, 10, 50, 30, glass), flat(10, 10, 50, 30, 10, 30, glass)), true,
         {20, 15, 15, 40}},
        // Stored, a rectangle is still blended, and so is what follows it.
        {"a rectangle stored, then a translucent triangle",
         join(join(flat(10, 10, 50, 10, 50, 30, glass), flat(10, 10, 50, 30, 10, 30, glass)), flat(5, 5, 80, 15, 30, 55, glass)),
         false, all},
        {"not quite a rectangle", join(flat(10.6f, 10.5f, 50.7f, 10.5f, 50.7f, 30.8f, glass),
                                       flat(10.6001f, 10.5f, 50.7f, 30.8f, 10.6f, 30.8f, glass)),
         true, all},
        {"a rectangle of two colours", join(flat(10, 10, 50, 10, 50, 30, glass), flat(10, 10, 50, 30, 10, 30, red)), true,
         all},
        {"a rectangle of shaded halves", join(tri(10, 10, 50, 10, 50, 30, glass, glass, red), tri(10, 10, 50, 30, 10, 30, glass, red, glass)),
         true, all},
        // A fan of four tiny halves around a point (a stump's cap, far off),
        // and triangles with corners in one place.
        {"a fan of tiny halves",
         join(join(flat(30.936584f, 31.302643f, 30.936584f, 31.240662f, 30.998596f, 31.302643f, red),
                   flat(30.936584f, 31.302643f, 30.998596f, 31.302643f, 30.936584f, 31.364655f, red)),
              join(flat(30.936584f, 31.302643f, 30.936584f, 31.364655f, 30.874634f, 31.302643f, red),
                   flat(30.936584f, 31.302643f, 30.874634f, 31.302643f, 30.936584f, 31.240662f, red))),
         false, all},
        {"corners in one place", join(join(flat(10, 10, 10, 10, 50, 30, red), flat(10, 10, 50, 30, 10, 10, red)),
                                      join(flat(10, 10, 50, 10, 50, 30, red), flat(10, 10, 50, 30, 10, 30, red))),
         false, all},
        {"a corner far off the frame", flat(-5000, 10, 40, 20, 30, 50, glass), true, all, 1},
        // Drawn here still: the largest edge functions, their runs moving by
        // a fraction of a pixel a row across the whole frame.
        {"corners at the edge of the reach", flat(-4096, -4096, 4096, 4096, 4050.5f, 4096, red), false, all},
        {"corners at the edge of the reach, the other way round", flat(4096, -4096, -4096, 4096, -4050, 4096, glass),
         true, all},
        {"a corner not a number", flat(10, 10, 40, std::nanf(""), 30, 50, red), false, all, 1},
        {"one pixel", flat(20, 20, 21, 20, 20, 21, red), false, all},
        {"tinier than a pixel", flat(20.1f, 20.2f, 20.8f, 20.3f, 20.4f, 20.9f, red), false, all},
        {"a sliver", flat(2, 3, 90, 5, 91, 6, glass), true, all},
        {"an upright sliver", flat(44, 1, 45, 60, 45, 2, red), false, all},
        {"in a line", flat(10, 10, 20, 20, 30, 30, red), false, all},
        {"off the top left", flat(-30.5f, -20.2f, 25, -3, -4, 35, glass), true, all},
        {"off the bottom right", flat(70, 40, 130, 55, 90, 99, red), false, all},
        {"wholly off the frame", flat(-50, -50, -10, -40, -30, -5, red), false, all},
        {"under a clip", flat(0, 0, 96, 10, 30, 60, glass), true, {20, 15, 40, 25}},
        {"outside the clip", flat(0, 0, 20, 2, 5, 20, red), false, {50, 40, 10, 10}},
        {"a clip off the frame", flat(0, 0, 96, 10, 30, 60, red), false, {-10, 40, 200, 100}},
        {"colours of each corner", tri(5, 5, 80, 15, 30, 55, red, glass, Tint{0, 255, 90, 200}), false, all},
        {"colours of each corner, blended", tri(5, 5, 80, 15, 30, 55, red, glass, clear), true, all},
        {"clear", flat(5, 5, 80, 15, 30, 55, clear), true, all},
        {"translucent stored", flat(5, 5, 80, 15, 30, 55, glass), false, all},
        {"solid blended", flat(5, 5, 80, 15, 30, 55, red), true, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        background(c.clip);
        triangles(c.corners, c.blend);
        EXPECT_EQ(firstDifference(), -1);
        EXPECT_EQ(handed_, c.handed);
    }
}

// Many more triangles at random, one geometry call each: sizes from a pixel
// to beyond the frame, tall and thin or long and flat too (many rows, each
// edge's run moving by a fraction of a pixel a row), any clip, flat or
// shaded, solid, translucent or clear.
TEST_F(SdlPixelsTest, RandomTrianglesMatchTheRenderer) {
    auto pick = [&](int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); };
    auto colour = [&] {
        const int k = pick(3);
        return Tint{uint8_t(pick(256)), uint8_t(pick(256)), uint8_t(pick(256)),
                    uint8_t(k == 0 ? 255 : k == 1 ? pick(256) : pick(2) * 255)};
    };
    for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE(i);
        background(pick(4) ? SDL_Rect{0, 0, kW, kH} : SDL_Rect{pick(40) - 5, pick(30) - 5, pick(90) + 1, pick(60) + 1});
        const float reach = pick(3) == 0 ? 4.0f : pick(2) ? 40.0f : 300.0f;
        // Corners spread alike both ways, or thin in one of them.
        const int shape = pick(4);
        const float across = shape == 1 ? 0.005f : 1.0f, down = shape == 2 ? 0.005f : 1.0f;
        const float cx = float(pick(kW + 20) - 10), cy = float(pick(kH + 20) - 10);
        std::vector<sdlpixels::Corner> corners;
        const int count = 1 + pick(3);
        for (int t = 0; t < count; ++t) {
            const Tint k = colour();
            if (pick(3) == 0) {  // two halves of an upright rectangle, in some order
                const float x0 = cx + (pick(2001) - 1000) / 1000.0f * reach, x1 = cx + (pick(2001) - 1000) / 1000.0f * reach;
                const float y0 = cy + (pick(2001) - 1000) / 1000.0f * reach, y1 = cy + (pick(2001) - 1000) / 1000.0f * reach;
                const sdlpixels::Corner q[4] = {{x0, y0, k}, {x1, y0, k}, {x1, y1, k}, {x0, y1, k}};
                const int turn = pick(4), flip = pick(2);
                const int order[6] = {0, 1, 2, 0, 2, 3};
                for (int v : order) corners.push_back(q[(flip ? 3 - v : v + turn) % 4]);
                continue;
            }
            for (int v = 0; v < 3; ++v)
                corners.push_back({cx + (pick(2001) - 1000) / 1000.0f * std::max(reach * across, 3.0f),
                                   cy + (pick(2001) - 1000) / 1000.0f * std::max(reach * down, 3.0f), pick(3) ? k : colour()});
        }
        triangles(corners, pick(2) != 0);
        ASSERT_EQ(firstDifference(), -1);
    }
}

// Every way of blending the rows of a picture writes what the renderer
// writes: rows of every length about a group of four or eight pixels, at
// every alignment, with alphas at the edges of the tests of a whole group
// (0, 1, 254, 255), groups clear or solid but for a pixel, any alpha; in
// both pixel orders, tinted and faded or not; and pictures at random.
TEST_F(SdlPixelsTest, EveryWayOfBlendingRowsMatchesTheRenderer) {
    auto pick = [&](int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); };
    const uint8_t edges[4] = {0, 1, 254, 255};
    struct Pattern {
        const char* what;
        std::function<uint8_t()> alpha;
    };
    const Pattern patterns[] = {
        {"alphas of 0, 1, 254 and 255", [&] { return edges[pick(4)]; }},
        {"clear but for a pixel here and there", [&] { return pick(12) ? uint8_t(0) : edges[1 + pick(3)]; }},
        {"solid but for a pixel here and there", [&] { return pick(12) ? uint8_t(255) : edges[pick(3)]; }},
        {"any alpha", [&] { return uint8_t(pick(256)); }},
    };
    struct Kind {
        const char* what;
        bool argb;
        Tint tint;
    };
    const Kind kinds[] = {
        {"RGBA", false, {}},
        {"ARGB (a text line)", true, {}},
        {"RGBA tinted", false, {200, 0, 255, 255}},
        {"ARGB tinted", true, {245, 130, 38, 255}},
        {"RGBA faded", false, {255, 255, 255, 128}},
        {"ARGB tinted and faded to 1", true, {7, 254, 0, 1}},
        {"RGBA tinted and faded to 254", false, {254, 1, 255, 254}},
    };
    int tried = 0;
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.what);
        if (!sdlpixels::useRows(way.rows)) {
            EXPECT_FALSE(sdlpixels::hasRows(way.rows));
            continue;
        }
        ++tried;
        for (const Kind& k : kinds) {
            SCOPED_TRACE(k.what);
            for (const Pattern& p : patterns) {
                SCOPED_TRACE(p.what);
                for (int n = 1; n <= kW; n += n < 40 ? 1 : 11) {
                    SCOPED_TRACE(n);
                    const int h = 3;
                    std::vector<uint8_t> px(static_cast<size_t>(n) * h * 4);
                    for (size_t i = 0; i < px.size(); ++i) px[i] = i % 4 == 3 ? p.alpha() : static_cast<uint8_t>(pick(256));
                    background({0, 0, kW, kH});
                    picture(px, k.argb, n, h, {0, 0, n, h}, float(pick(kW - n + 1)), float(pick(kH - h)), true, k.tint);
                    ASSERT_EQ(firstDifference(), -1);
                }
            }
        }
        for (int i = 0; i < 300; ++i) {
            SCOPED_TRACE(i);
            background({pick(40) - 5, pick(30) - 5, pick(90) + 1, pick(60) + 1});
            const int w = pick(90) + 1, h = pick(40) + 1;
            SDL_Rect part{pick(w / 2 + 1), pick(h / 2 + 1), 0, 0};
            part.w = pick(w - part.x) + 1;
            part.h = pick(h - part.y) + 1;
            Tint tint;
            if (pick(2)) tint = {uint8_t(pick(256)), uint8_t(pick(256)), uint8_t(pick(256)), uint8_t(pick(2) ? 255 : pick(256))};
            picture(pick(2) != 0, w, h, part, pick(1200) / 10.0f - 30.0f, pick(800) / 10.0f - 20.0f, true, tint);
            ASSERT_EQ(firstDifference(), -1);
        }
    }
    EXPECT_GE(tried, 2);  // the plain way, and a wide one on any x86-64
}

// A picture made of runs: clear, solid, of one translucent colour (alphas 1
// and 254 among them), or noise; long and short ones.
std::vector<uint8_t> runsPicture(std::mt19937& rng, int w, int h) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w;) {
            const int kind = pick(4), n = std::min(w - x, pick(3) ? 16 + pick(40) : 1 + pick(16));
            const uint8_t alphas[] = {1, 254, uint8_t(1 + pick(254))};
            const uint8_t colour[4] = {uint8_t(pick(256)), uint8_t(pick(256)), uint8_t(pick(256)), alphas[pick(3)]};
            for (int i = 0; i < n; ++i, ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                for (int c = 0; c < 4; ++c) p[c] = kind == 2 ? colour[c] : static_cast<uint8_t>(pick(256));
                if (kind == 0) p[3] = 0;
                if (kind == 1) p[3] = 255;
            }
        }
    }
    return px;
}

// Blending by the runs of a picture writes what the renderer writes, for
// any part of it, anywhere, under any clip, every way rows are blended.
TEST_F(SdlPixelsTest, PicturesBlendedByTheirRunsMatchTheRenderer) {
    auto pick = [&](int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); };
    for (const Way& way : kWays) {
        if (!sdlpixels::useRows(way.rows)) continue;
        SCOPED_TRACE(way.what);
        for (int i = 0; i < 400; ++i) {
            SCOPED_TRACE(i);
            background(pick(3) ? SDL_Rect{0, 0, kW, kH} : SDL_Rect{pick(40) - 5, pick(30) - 5, pick(90) + 1, pick(60) + 1});
            const int w = pick(140) + 1, h = pick(40) + 1;
            const std::vector<uint8_t> px = runsPicture(rng_, w, h);
            const sdlpixels::Runs runs = sdlpixels::runsOf({px.data(), w, h, w * 4, false});
            ASSERT_FALSE(runs.empty());
            SDL_Rect part{pick(w / 2 + 1), pick(h / 2 + 1), 0, 0};
            part.w = pick(w - part.x) + 1;
            part.h = pick(h - part.y) + 1;
            picture(px, false, w, h, part, pick(1400) / 10.0f - 50.0f, pick(800) / 10.0f - 20.0f, true, {}, &runs);
            ASSERT_EQ(firstDifference(), -1);
        }
    }
}

// What runs a picture gets: one a row where it is all alike, a row's short
// runs taken together as one mixed run; none where there would be too many
// to pay, nor for text lines (ARGB).
TEST_F(SdlPixelsTest, RunsOfAPicture) {
    using sdlpixels::Runs;
    const int w = 100, h = 4;
    std::vector<uint8_t> px(w * h * 4, 0);
    auto set = [&](int y, int x0, int x1, uint8_t r, uint8_t a) {
        for (int x = x0; x < x1; ++x) {
            uint8_t* p = &px[(y * w + x) * 4];
            p[0] = r, p[1] = 7, p[2] = 9, p[3] = a;
        }
    };
    // row 0 all clear; row 1 one translucent colour; row 2 solid, then short
    // runs (5 clear, 10 of a colour, 3 solid), then a colour; row 3 noise-like.
    set(1, 0, w, 40, 128);
    set(2, 0, 30, 0, 255);
    set(2, 30, 35, 0, 0);
    set(2, 35, 45, 200, 100);
    set(2, 45, 48, 1, 255);
    set(2, 48, w, 3, 254);
    for (int x = 0; x < w; ++x) set(3, x, x + 1, uint8_t(x), uint8_t(x % 3 == 0 ? 0 : x % 3 == 1 ? 255 : 9));
    const Runs runs = sdlpixels::runsOf({px.data(), w, h, w * 4, false});
    ASSERT_FALSE(runs.empty());
    using Row = std::vector<uint16_t>;
    auto row = [&](int y) { return Row(runs.runs.begin() + runs.rows[y], runs.runs.begin() + runs.rows[y + 1]); };
    auto run = [](int end, Runs::Kind k) { return uint16_t(end << 2 | k); };
    EXPECT_EQ(row(0), (Row{run(w, Runs::Clear)}));
    EXPECT_EQ(row(1), (Row{run(w, Runs::Colour)}));
    EXPECT_EQ(row(2), (Row{run(30, Runs::Solid), run(48, Runs::Mixed), run(w, Runs::Colour)}));
    EXPECT_EQ(row(3), (Row{run(w, Runs::Mixed)}));

    // Runs of 16 clear or solid pixels each but a pixel between: ten runs in
    // a row of 96 pixels, more than 96 / 32 + 2.
    std::vector<uint8_t> many(96 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 96; ++x) many[(y * 96 + x) * 4 + 3] = x % 17 == 16 ? 9 : x / 17 % 2 ? 255 : 0;
    EXPECT_TRUE(sdlpixels::runsOf({many.data(), 96, 8, 96 * 4, false}).empty());
    EXPECT_TRUE(sdlpixels::runsOf({px.data(), w, h, w * 4, true}).empty());
    // Too wide for a run's end.
    std::vector<uint8_t> wide(size_t(Runs::kWidest) * 4, 0);
    EXPECT_TRUE(sdlpixels::runsOf({wide.data(), Runs::kWidest, 1, Runs::kWidest * 4, false}).empty());
    EXPECT_FALSE(sdlpixels::runsOf({wide.data(), Runs::kWidest - 1, 1, Runs::kWidest * 4, false}).empty());
}

// Many more of both, at random: sizes, parts, positions, clips and colours.
TEST_F(SdlPixelsTest, RandomDrawingMatchesTheRenderer) {
    auto pick = [&](int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); };
    for (int i = 0; i < 1500; ++i) {
        SCOPED_TRACE(i);
        background({pick(40) - 5, pick(30) - 5, pick(90) + 1, pick(60) + 1});
        Tint tint;
        if (pick(2)) tint = {uint8_t(pick(256)), uint8_t(pick(256)), uint8_t(pick(256)), uint8_t(pick(2) ? 255 : pick(256))};
        const float x = pick(1200) / 10.0f - 30.0f, y = pick(800) / 10.0f - 20.0f;
        if (i % 3 == 2) {
            const bool blend = pick(2) != 0;
            if (!blend) tint.a = 255;
            fill(x, y, pick(900) / 10.0f + 0.1f, pick(600) / 10.0f + 0.1f, tint, blend);
        } else {
            const int w = pick(50) + 1, h = pick(40) + 1;
            SDL_Rect part{pick(w / 2 + 1), pick(h / 2 + 1), 0, 0};
            part.w = pick(w - part.x) + 1;
            part.h = pick(h - part.y) + 1;
            const bool blend = pick(3) != 0;
            picture(pick(2) != 0, w, h, part, x, y, blend, blend ? tint : Tint{});
        }
        ASSERT_EQ(firstDifference(), -1);
    }
}

}  // namespace
}  // namespace mvz
