// The draw-list renderer on SDL's software renderer, off screen.

#include "platform/gui/DrawList.h"
#include "platform/resources/Resources.h"
#include "platform/sdl/SdlGuiRenderer.h"
#include "platform/sdl/SdlPng.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindow.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <SDL.h>
#include <filesystem>

namespace mvz {
namespace {

using Px = std::array<uint8_t, 4>;

// Each test gets a fresh window, font and renderer, hands draw() a list of commands, then reads
// the finished frame through at() and countNonBlack(). Those two read the copy in pixels_, so they
// need a draw() first and do not follow later changes to the window.
class SdlGuiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources().reset();
        std::string error;
        // A fatal failure here skips the test body, but TearDown() still runs, so it has to cope
        // with a renderer_ that was never made.
        ASSERT_TRUE(window_.open(true, "test", error)) << error;
        ASSERT_TRUE(text_.open(window_.canvas(), SdlText::kDefaultFont, error)) << error;
        renderer_ = std::make_unique<SdlGuiRenderer>(window_, text_);
        // draw() does not clear by itself. Starting from black is what lets countNonBlack() take a
        // coloured pixel as a drawn one.
        window_.clear(0, 0, 0);
    }
    void TearDown() override {
        // The reverse order of SetUp(): the renderer was built on window_ and text_, and the text
        // was opened on the window's canvas, so each goes before what it uses.
        renderer_.reset();
        text_.close();
        window_.close();
        resources().reset();
    }

    void draw(const std::vector<DrawCommand>& cmds) {
        DrawList list;
        list.commands = cmds;
        renderer_->render(list);
        pixels_ = window_.pixels();
    }
    // Rows follow each other without padding, four bytes a pixel in the order red, green, blue,
    // alpha. In the 960 wide frame (110, 110) starts at byte (110 * 960 + 110) * 4 = 422840.
    // Nothing checks the range, so x and y must lie inside the frame.
    Px at(int x, int y) const {
        const uint8_t* p = &pixels_[(static_cast<size_t>(y) * SdlWindow::kWidth + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // x1 and y1 are left out, so (500, 100, 700, 200) covers exactly the rect {500, 100, 200,
    // 100}. Alpha is ignored, because the empty frame is opaque black.
    int countNonBlack(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Px p = at(x, y);
                n += (p[0] | p[1] | p[2]) != 0;
            }
        return n;
    }

    static DrawCommand fill(Rect r, glm::vec4 colour) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Fill;
        c.rect = r;
        c.color = colour;
        return c;
    }

    SdlWindow window_;
    SdlText text_;
    std::unique_ptr<SdlGuiRenderer> renderer_;
    std::vector<uint8_t> pixels_;
};

TEST_F(SdlGuiRendererTest, PlaceholderIsABoxOfItsColourAndAMissingTextureDrawsNothing) {
    // Only a path and a size are registered, no pixels, so the box has to come from the
    // placeholder.
    resources().registerTexturePath("TEXTURES/TEST_BOX", 64, 64);
    DrawCommand box;
    box.kind = DrawCommand::Kind::Texture;
    box.texture = "TEXTURES/TEST_BOX";
    box.rect = {100, 100, 200, 100};
    DrawCommand none = box;
    none.texture = "TEXTURES/NOT_REGISTERED";
    none.rect = {500, 100, 200, 100};
    draw({box, none});

    const Rgba8 c = Resources::placeholderColour("TEXTURES/TEST_BOX");
    EXPECT_EQ(at(110, 110), (Px{c.r, c.g, c.b, 255}));  // inside, away from the label
    EXPECT_EQ(at(99, 99), (Px{0, 0, 0, 255}));          // outside
    // The box covers x 100 to 299, so 300 is the first column past its right edge.
    EXPECT_EQ(at(300, 150), (Px{0, 0, 0, 255}));
    // The label ("TEST_BOX") marks the middle of the box in another colour.
    int label = 0;
    // A 100x40 window about the box's centre (200, 150). Asking for just over 20 of its 4000
    // pixels keeps the check independent of the exact glyph shapes.
    for (int y = 130; y < 170; ++y)
        for (int x = 150; x < 250; ++x) label += at(x, y) != (Px{c.r, c.g, c.b, 255});
    EXPECT_GT(label, 20);
    EXPECT_EQ(countNonBlack(500, 100, 700, 200), 0);
}

TEST_F(SdlGuiRendererTest, ClipTintAndDisabledAlpha) {
    DrawCommand clipped = fill({0, 0, 400, 400}, {1, 0, 0, 1});
    clipped.hasClip = true;
    // A rect is position and size: this clip keeps x 50 to 149 and y 60 to 139. The checks below
    // probe the first and last pixel kept and the first one past each far edge, and the count of
    // 8000 rules out a stray row or column elsewhere.
    clipped.clip = {50, 60, 100, 80};
    DrawCommand greyed = fill({600, 0, 100, 100}, {1, 1, 1, 1});
    greyed.disabled = true;
    draw({clipped, greyed});
    EXPECT_EQ(at(50, 60), (Px{255, 0, 0, 255}));
    EXPECT_EQ(at(149, 139), (Px{255, 0, 0, 255}));
    EXPECT_EQ(at(150, 100), (Px{0, 0, 0, 255}));
    EXPECT_EQ(at(100, 140), (Px{0, 0, 0, 255}));
    EXPECT_EQ(countNonBlack(0, 0, 400, 400), 100 * 80);
    const Px g = at(650, 50);
    // White at half alpha over black gives about 128; the tolerance of 2 leaves room for rounding
    // in the blend.
    EXPECT_NEAR(g[0], 128, 2);
    EXPECT_EQ(g[0], g[1]);
}

TEST_F(SdlGuiRendererTest, TextIsDrawnInItsColourWhereTheMatrixPutsIt) {
    DrawCommand t;
    t.kind = DrawCommand::Kind::Text;
    t.text = "Hello";
    t.fontSize = 32;
    t.rect = {0, 0, 200, 50};
    t.color = {0, 1, 0, 1};
    // The rect stays at the origin and only the matrix moves the text, to x 400 to 599 and y 300
    // to 349. The two empty areas checked below, left of 400 and above 300, fail if the matrix is
    // ignored.
    t.matrix = glm::translate(glm::mat4(1.0f), glm::vec3(400, 300, 0));
    draw({t});
    EXPECT_EQ(countNonBlack(0, 0, 400, 640), 0);
    EXPECT_EQ(countNonBlack(400, 0, 960, 300), 0);
    int green = 0;
    for (int y = 300; y < 350; ++y)
        for (int x = 400; x < 600; ++x) {
            const Px p = at(x, y);
            // Smoothed glyph edges over black are darker greens, so any green counts as long as
            // red and blue stay zero.
            green += p[1] > 0 && p[0] == 0 && p[2] == 0;
        }
    EXPECT_GT(green, 100);
}

TEST_F(SdlGuiRendererTest, RotatedAndScaledMatrices) {
    // A quarter turn about the origin, then moved right: the 100x20 bar
    // becomes 20 wide and 100 tall.
    DrawCommand bar = fill({0, 0, 100, 20}, {1, 1, 1, 1});
    // The rotation is applied to the points first, then the shift. A quarter turn sends (x, y) to
    // (-y, x), so the corner (100, 20) becomes (-20, 100) and lands at (280, 200): the bar covers
    // x 280 to 300 and y 100 to 200.
    bar.matrix = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(300, 100, 0)), glm::radians(90.0f),
                             glm::vec3(0, 0, 1));
    DrawCommand doubled = fill({10, 10, 10, 10}, {0, 0, 1, 1});
    doubled.matrix = glm::scale(glm::mat4(1.0f), glm::vec3(2, 2, 1));
    draw({bar, doubled});
    EXPECT_EQ(at(290, 150), (Px{255, 255, 255, 255}));
    EXPECT_EQ(at(250, 110), (Px{0, 0, 0, 255}));
    // The full bar is 2000 pixels. The window is two pixels wider on each side and the limit is
    // 1800, because rasterised edges may gain or lose a line.
    EXPECT_GT(countNonBlack(278, 98, 302, 202), 1800);
    // A turn in the other direction would put the bar above y 100 and to the right of x 300, where
    // this looks.
    EXPECT_EQ(countNonBlack(302, 0, 960, 90), 0);
    EXPECT_EQ(at(30, 30), (Px{0, 0, 255, 255}));
    // The 10x10 square at (10, 10) doubles in position as well as size, to x and y 20 to 39, which
    // is exactly 400 pixels.
    EXPECT_EQ(countNonBlack(0, 0, 100, 100), 400);
}

// An unscaled picture is drawn into the frame's pixels, blended by its runs
// (clear, solid, of one translucent colour, mixed), plain or tinted: the same
// bytes as the renderer's copy of it over the same frame.
TEST_F(SdlGuiRendererTest, UnscaledPicturesAreBlendedAsTheRendererBlendsThem) {
    const int w = 300, h = 40;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    uint32_t seed = 12345;
    // A fixed seed with wrapping 32-bit arithmetic gives the same picture on every run. The byte
    // is taken from bits 16 to 23, since the low bits of such a generator repeat after short
    // periods.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, static_cast<uint8_t>(seed >> 16); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            // Runs are 37 pixels long and slide 7 to the left with each row: in row 0, x 0 to 36
            // is clear, 37 to 73 solid, 74 to 110 one colour and 111 to 147 noise. Rows therefore
            // start and end in different kinds of run.
            const int band = (x + 7 * y) / 37 % 4;  // clear, solid, one colour, noise
            // Used for band 2 only, where alpha is 1 + 160 + y, so 161 in the first row and 200 in
            // the last. The colour is constant along a row but changes from row to row.
            const uint8_t colour[4] = {uint8_t(40 + y), 90, 200, uint8_t(1 + band * 80 + y)};
            for (int c = 0; c < 4; ++c) p[c] = band == 2 ? colour[c] : next();
            // The colour bytes stay random under zero alpha, so a blend that lets a clear pixel's
            // colour through shows up.
            if (band == 0) p[3] = 0;
            if (band == 1) p[3] = 255;
        }
    auto picture = std::make_shared<Texture>();
    picture->width = w;
    picture->height = h;
    picture->serial = 1u << 30;
    picture->setPixels(rgba);
    struct Case {
        const char* what;
        float x, y;
        glm::vec4 tint;
    };
    // The second case runs to x 1100 and y 660, leaving 160 columns and 20 rows inside the frame.
    // The third spans y 300 to 339 and so crosses the stripe's lower edge at 320. Positions are
    // whole numbers, which keeps the int conversion for SDL_Rect exact.
    const Case cases[] = {
        {"plain", 100, 50, {1, 1, 1, 1}},
        {"cut by the frame's edge", 800, 620, {1, 1, 1, 1}},
        {"tinted and faded", 20, 300, {0.9f, 0.5f, 0.2f, 0.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawCommand back = fill({0, 0, 960, 640}, {0.1f, 0.6f, 0.3f, 1});
        DrawCommand stripe = fill({0, 0, 960, 320}, {0.8f, 0.2f, 0.9f, 0.5f});
        draw({back, stripe});
        // The frame without the picture, kept as the common starting point for both ways of
        // drawing it.
        const std::vector<uint8_t> under = pixels_;
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Texture;
        cmd.textureData = picture;
        cmd.rect = {c.x, c.y, float(w), float(h)};
        cmd.color = c.tint;
        renderer_->forgetLast();
        draw({back, stripe, cmd});

        // The renderer's own copy over the same frame.
        std::vector<uint8_t> expected = under;
        // The surface wraps the vector's memory without copying it, so SDL draws straight into
        // expected, which must not be resized or freed until the surface is gone.
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(expected.data(), 960, 640, 32, 960 * 4,
                                                                SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(frame);
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, src);
        ASSERT_NE(tex, nullptr);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        // Tints become bytes by rounding to the nearest: 0.5 * 255 = 127.5 gives 128. Truncating
        // would give 127, and the comparison below is byte for byte.
        SDL_SetTextureColorMod(tex, uint8_t(std::lround(c.tint.r * 255)), uint8_t(std::lround(c.tint.g * 255)),
                               uint8_t(std::lround(c.tint.b * 255)));
        SDL_SetTextureAlphaMod(tex, uint8_t(std::lround(c.tint.a * 255)));
        const SDL_Rect at{int(c.x), int(c.y), w, h};
        SDL_RenderCopy(sdl, tex, nullptr, &at);
        // SDL may queue drawing commands; the flush makes sure they have reached expected before
        // it is read.
        SDL_RenderFlush(sdl);
        SDL_DestroyTexture(tex);
        SDL_FreeSurface(src);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(frame);
        // Guards against an empty pass, in which neither side draws anything and the frames still
        // match.
        EXPECT_NE(expected, under);
        EXPECT_TRUE(expected == pixels_);
    }
}

// A turned or scaled picture is the renderer's own drawing of it, whether
// the renderer draws it over the frame or it is laid from what the renderer
// drew of it before: the same bytes over any frame, and a picture that moved,
// turned or changed its tint is drawn again.
TEST_F(SdlGuiRendererTest, TurnedAndScaledPicturesAreTheRenderersOwnOverAnyFrame) {
    uint32_t seed = 777;
    // One seed feeds sizes, pixels, positions and tints in turn, so adding or removing a single
    // draw changes every value after it, and with them the count checked at the end.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    auto between = [&](float lo, float hi) { return lo + (hi - lo) * float(next() % 10000) / 10000.0f; };
    auto byte = [&] { return static_cast<uint8_t>(next()); };
    auto pictureOf = [&](int w, int h, bool opaque) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (int i = 0; i < w * h; ++i) {
            // Cells are 9 pixels wide and 5 high, with the kinds stepping along diagonals: column
            // 20, row 7 gives 2 + 1 = 3, noise. Faint alpha lies between 1 and 40, and an opaque
            // picture has 255 throughout.
            const int band = (i % w / 9 + i / w / 5) % 4;  // clear, solid, faint, noise
            for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = byte();
            rgba[i * 4 + 3] = opaque || band == 1 ? 255 : band == 0 ? 0 : band == 2 ? 1 + byte() % 40 : byte();
        }
        return rgba;
    };
    // The renderer's own drawing of the command over `under`.
    auto renderersOwn = [&](const std::vector<uint8_t>& under, const std::vector<uint8_t>& rgba, int w, int h,
                            const DrawCommand& cmd, bool opaque) {
        std::vector<uint8_t> out = under;
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), 960, 640, 32, 960 * 4,
                                                                SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(frame);
        SDL_Texture* tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(tex, nullptr, rgba.data(), w * 4);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        if (cmd.hasClip) {
            const Rect k = Rect{0, 0, 960, 640}.intersect(cmd.screenClip());
            const int x0 = int(std::floor(k.x)), y0 = int(std::floor(k.y));
            // The clip is widened to whole pixels, so partly covered ones are kept: from 10.3 to
            // 20.2 becomes 10 to 21, a width of 11. The max with 0 stops a clip outside the frame
            // from giving a negative size.
            const SDL_Rect px{x0, y0, std::max(0, int(std::ceil(k.xMax())) - x0), std::max(0, int(std::ceil(k.yMax())) - y0)};
            SDL_RenderSetClipRect(sdl, &px);
        }
        const SDL_Color c{uint8_t(std::lround(cmd.color.r * 255)), uint8_t(std::lround(cmd.color.g * 255)),
                          uint8_t(std::lround(cmd.color.b * 255)), uint8_t(std::lround(cmd.color.a * 255))};
        const glm::mat4& m = cmd.matrix;
        // glm indexes by column first, so x' = a * x + cc * y + tx and y' = b * x + d * y + ty.
        const float a = m[0][0], b = m[0][1], cc = m[1][0], d = m[1][1], tx = m[3][0], ty = m[3][1];
        const Rect& r = cmd.rect;
        // Without rotation or skew a plain scaled copy is enough. Anything else goes through
        // SDL_RenderGeometry, and the two paths rasterise differently, so the choice must match
        // the renderer's for the bytes to agree.
        if (std::abs(b) < 1e-6f && std::abs(cc) < 1e-6f) {
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            SDL_SetTextureBlendMode(tex, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_FRect dst{a * r.x + tx, d * r.y + ty, a * r.width, d * r.height};
            SDL_RenderCopyF(sdl, tex, nullptr, &dst);
        } else {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            auto at = [&](float x, float y) { return SDL_FPoint{a * x + cc * y + tx, b * x + d * y + ty}; };
            // The tint travels in the vertex colours here, not in the texture's modulation. The
            // indices split the quad into two triangles along the diagonal from its top left to
            // its bottom right corner.
            const SDL_Vertex v[4] = {{at(r.x, r.y), c, {0, 0}},
                                     {at(r.x + r.width, r.y), c, {1, 0}},
                                     {at(r.x + r.width, r.y + r.height), c, {1, 1}},
                                     {at(r.x, r.y + r.height), c, {0, 1}}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(sdl, tex, v, 4, idx, 6);
        }
        SDL_RenderFlush(sdl);
        SDL_DestroyTexture(tex);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(frame);
        return out;
    };
    int laidFromKept = 0;
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE(round);
        const int w = 6 + int(next() % 130), h = 6 + int(next() % 90);
        const bool opaque = next() % 5 == 0;
        const std::vector<uint8_t> rgba = pictureOf(w, h, opaque);
        auto picture = std::make_shared<Texture>();
        picture->width = w;
        picture->height = h;
        picture->serial = (1u << 30) + round;
        picture->setPixels(rgba);
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Texture;
        cmd.textureData = picture;
        const bool turned = round % 2 == 0;
        // Some lie across the frame's edge, where the renderer draws them itself.
        const float x = between(-40, 900), y = between(-40, 600);
        cmd.rect = turned ? Rect{x, y, float(w), float(h)} : Rect{x, y, w * between(0.2f, 2.5f), h * between(0.2f, 2.5f)};
        if (turned) {
            const glm::vec3 pivot(x + between(-20, 20), y + between(-20, 20), 0);
            // Read from the right: move the pivot to the origin, turn, move back. The pivot lies
            // within 20 pixels of the picture's top left corner.
            cmd.matrix = glm::translate(glm::rotate(glm::translate(glm::mat4(1.0f), pivot), between(-3.1f, 3.1f),
                                                    glm::vec3(0, 0, 1)),
                                        -pivot);
        }
        // Some are cut by a clip.
        if (next() % 3 == 0) {
            cmd.hasClip = true;
            cmd.clip = {x + between(-10, 40), y + between(-10, 40), between(10, 150), between(10, 150)};
        }
        // Components are whole bytes over 255, so rounding them back loses nothing, and alpha is
        // at least 1, so the picture is never fully faded.
        if (next() % 2) cmd.color = {byte() / 255.0f, byte() / 255.0f, byte() / 255.0f, (1 + byte() % 255) / 255.0f};
        // Over one frame, then again over another (laid from what was kept),
        // then moved by a little, or tinted otherwise: drawn again.
        bool drawn = false, kept = false;  // by the renderer at first, then laid from that
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE(step);
            if (step == 2) {
                // Rounds 0 and 1 of every four move and 2 and 3 change the tint. As even rounds
                // are turned and odd ones scaled, each kind of picture meets both changes. A
                // quarter pixel is enough to need a new drawing.
                if (round % 4 < 2) cmd.rect.x += 0.25f;
                else cmd.color.g = cmd.color.g > 0.5f ? 0.2f : 0.9f;
            }
            // Each step has a new background, so pixels kept together with the old frame beneath
            // them would not match.
            DrawCommand back = fill({0, 0, 960, 640}, {byte() / 255.0f, byte() / 255.0f, byte() / 255.0f, 1});
            DrawCommand stripe = fill({between(0, 500), 0, 300, 640}, {0.8f, 0.2f, 0.9f, between(0.1f, 1)});
            draw({back, stripe});
            const std::vector<uint8_t> under = pixels_;
            // Taken after the background is drawn, so the difference counts the picture alone.
            const size_t drawnBefore = renderer_->quadsDrawnByRenderer();
            draw({back, stripe, cmd});
            if (step == 0) drawn = renderer_->quadsDrawnByRenderer() == drawnBefore + 1;
            // A round counts only if the renderer drew the picture at step 0 and was not asked
            // again at step 1. Other rounds skip the counter check at step 2 but still have their
            // bytes compared.
            if (step == 1 && drawn && renderer_->quadsDrawnByRenderer() == drawnBefore) kept = true, ++laidFromKept;
            if (step == 2 && kept) {
                EXPECT_EQ(renderer_->quadsDrawnByRenderer(), drawnBefore + 1);
            }
            EXPECT_TRUE(renderersOwn(under, rgba, w, h, cmd, opaque) == pixels_);
        }
    }
    // Most are laid from what was kept.
    EXPECT_GE(laidFromKept, 40) << laidFromKept;
}

TEST_F(SdlGuiRendererTest, ScreenshotIsA960x640Png) {
    draw({fill({10, 20, 30, 40}, {1, 1, 0, 1})});
    const std::string path = (std::filesystem::temp_directory_path() / "mvz_sdl_shot.png").string();
    ASSERT_TRUE(window_.saveScreenshot(path));
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(readPng(path, w, h, px));
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 640);
    // A lossless round trip: the file must hold the same bytes as the frame, alpha included.
    EXPECT_EQ(px, pixels_);
    std::filesystem::remove(path);
    // A folder that does not exist must be reported as false.
    EXPECT_FALSE(window_.saveScreenshot("/no/such/folder/shot.png"));
}

}  // namespace
}  // namespace mvz
