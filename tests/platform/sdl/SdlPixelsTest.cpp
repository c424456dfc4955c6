// Drawing straight into the frame's pixels writes the bytes SDL's software
// renderer writes for the same unscaled copy or fill: pictures in both pixel
// orders, copied or blended, tinted or not, at fractional and off-frame
// positions, under a clip; rectangles stored or blended.

#include "platform/sdl/SdlPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace mvz {
namespace {

using sdlpixels::Area;
using sdlpixels::Tint;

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
        std::vector<uint8_t> px = noise(w, h);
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
        sdlpixels::picture(ours_, clip_, {px.data(), w, h, w * 4, argb}, {part.x, part.y, part.w, part.h},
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

    // The first differing byte, for the message; -1 when the frames agree.
    long firstDifference() const {
        const auto* a = static_cast<const uint8_t*>(sdl_->pixels);
        const auto* b = static_cast<const uint8_t*>(ours_->pixels);
        for (long i = 0; i < static_cast<long>(kH) * sdl_->pitch; ++i)
            if (a[i] != b[i]) return i;
        return -1;
    }

    std::mt19937 rng_{7};
    SDL_Surface* sdl_ = nullptr;
    SDL_Surface* ours_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Area clip_;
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
