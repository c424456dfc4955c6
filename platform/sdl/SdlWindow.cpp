/*
 * Keeps an off-screen canvas in plain memory, drawn by SDL's software renderer, and optionally
 * shows it in a window. Drawing goes to the canvas in both modes; present then uploads its pixels
 * to a streaming texture and shows that, while a headless run only finishes the pending drawing.
 * Screenshots and pixel copies read the same memory, so they do not depend on the window. A frame
 * runs from clear through drawing on canvas() to present, all between open and close.
 */
#include "platform/sdl/SdlWindow.h"

#include "platform/sdl/SdlPng.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace mvz {

namespace {
// The open windows' canvases and their pixels.
std::vector<std::pair<SDL_Renderer*, SDL_Surface*>>& frames() {
    // Open adds a canvas here and close removes it, so an entry never outlives its surface.
    static std::vector<std::pair<SDL_Renderer*, SDL_Surface*>> open;
    return open;
}
}  // namespace

// Gives code that holds only the renderer a way to the memory behind it. Null for any other
// renderer, including the window's own.
SDL_Surface* SdlWindow::frameOf(SDL_Renderer* canvas) {
    for (const auto& [r, s] : frames())
        if (r == canvas) return s;
    return nullptr;
}

struct SdlWindow::Impl {
    bool headless = true;
    bool sdlStarted = false;
    SDL_Surface* surface = nullptr;      // the canvas, over `pixels`
    // The surface only borrows this memory, so the vector must not be resized or emptied while the
    // surface exists.
    std::vector<uint8_t> pixels;         // the canvas pixels (see open)
    SDL_Renderer* canvas = nullptr;      // software renderer on `surface`
    SDL_Window* window = nullptr;
    SDL_Renderer* screen = nullptr;      // the window's renderer
    SDL_Texture* upload = nullptr;       // canvas copy shown in the window
};

SdlWindow::SdlWindow() : impl_(std::make_unique<Impl>()) {}
SdlWindow::~SdlWindow() { close(); }

// A variable that is set but empty counts as absent. A headless open sets SDL_VIDEODRIVER itself,
// so the answer is true after one.
bool SdlWindow::displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = SDL_getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

bool SdlWindow::open(bool headless, const std::string& title, std::string& error) {
    close();
    Impl& m = *impl_;
    m.headless = headless;
    if (headless) {
        // Forced: a headless run must never reach for a display or a sound card.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    m.sdlStarted = true;
    // The canvas starts half a page off the page start. Pictures of this size
    // are blocks mapped on their own, which start at the page; a canvas at the
    // same offset makes every row copied or blended onto it read and write
    // addresses that alias, at a fraction of the speed.
    m.pixels.assign(static_cast<size_t>(kWidth) * kHeight * 4 + 4096, 0);
    const auto start = reinterpret_cast<uintptr_t>(m.pixels.data());
    // The lead is at most 4095 bytes, which the 4096 spare ones cover. A start 16 bytes into a
    // page gives 2032, and 16 + 2032 = 2048; a start at 3000 gives 3144, which lands at 2048 in
    // the next page.
    const size_t lead = (2048 - start % 4096 + 4096) % 4096;
    m.surface = SDL_CreateRGBSurfaceWithFormatFrom(m.pixels.data() + lead, kWidth, kHeight, 32, kWidth * 4,
                                                   SDL_PIXELFORMAT_RGBA32);
    if (m.surface) m.canvas = SDL_CreateSoftwareRenderer(m.surface);
    // Catches a failed surface too, since the canvas is then never created.
    if (!m.canvas) {
        // The SDL message is copied before close, whose own SDL calls could replace it.
        error = std::string("cannot create the off-screen canvas: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(m.canvas, SDL_BLENDMODE_BLEND);
    frames().emplace_back(m.canvas, m.surface);
    if (!headless) {
        // SDL reads this hint when a texture is created, so it must be set before the upload
        // texture is made.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        m.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    kWidth, kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (m.window) m.screen = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_PRESENTVSYNC);
        // Second try without vsync or acceleration, for machines where the first renderer cannot
        // be created.
        if (!m.screen && m.window) m.screen = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
        if (m.screen) {
            // Logical size: SDL scales the output and maps mouse events back.
            SDL_RenderSetLogicalSize(m.screen, kWidth, kHeight);
            m.upload = SDL_CreateTexture(m.screen, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
        }
        // One test covers window, renderer and texture, as each is made only if the one before it
        // was.
        if (!m.upload) {
            error = std::string("cannot open a window: ") + SDL_GetError() +
                    " (use --headless on a machine without a display)";
            close();
            return false;
        }
    }
    return true;
}

// Takes things down in reverse order of dependence: texture, renderer and window, then the canvas,
// its surface and last the memory under both. Null checks let it clean up after an open that
// failed halfway, and be called twice.
void SdlWindow::close() {
    Impl& m = *impl_;
    if (m.upload) SDL_DestroyTexture(m.upload);
    if (m.screen) SDL_DestroyRenderer(m.screen);
    if (m.window) SDL_DestroyWindow(m.window);
    if (m.canvas) {
        std::erase_if(frames(), [&](const auto& f) { return f.first == m.canvas; });
        SDL_DestroyRenderer(m.canvas);
    }
    if (m.surface) SDL_FreeSurface(m.surface);
    m.upload = nullptr;
    m.screen = nullptr;
    m.window = nullptr;
    m.canvas = nullptr;
    m.surface = nullptr;
    m.pixels = {};
    // Stops only the subsystems open started, leaving others, such as audio, running.
    if (m.sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    m.sdlStarted = false;
}

bool SdlWindow::isOpen() const { return impl_->canvas != nullptr; }
bool SdlWindow::headless() const { return impl_->headless; }
SDL_Renderer* SdlWindow::canvas() const { return impl_->canvas; }

void SdlWindow::clear(uint8_t r, uint8_t g, uint8_t b) {
    if (!impl_->canvas) return;
    // A clip rectangle left by earlier drawing would otherwise cut off what the new frame draws.
    SDL_RenderSetClipRect(impl_->canvas, nullptr);
    SDL_SetRenderDrawColor(impl_->canvas, r, g, b, 255);
    SDL_RenderClear(impl_->canvas);
}

void SdlWindow::present() {
    Impl& m = *impl_;
    if (!m.canvas) return;
    // SDL may hold draw calls back in a batch; the surface has them all only after this flush.
    SDL_RenderFlush(m.canvas);
    if (!m.screen) return;
    SDL_UpdateTexture(m.upload, nullptr, m.surface->pixels, m.surface->pitch);
    SDL_SetRenderDrawColor(m.screen, 0, 0, 0, 255);
    // Black fills the bars at the sides when the window's shape differs from the canvas.
    SDL_RenderClear(m.screen);
    SDL_RenderCopy(m.screen, m.upload, nullptr, nullptr);
    SDL_RenderPresent(m.screen);
}

// Returns a copy with rows packed tightly, four bytes a pixel in the order R, G, B, A, top row
// first. Empty when no canvas is open.
std::vector<uint8_t> SdlWindow::pixels() const {
    const Impl& m = *impl_;
    std::vector<uint8_t> out;
    if (!m.surface) return out;
    SDL_RenderFlush(m.canvas);
    out.resize(static_cast<size_t>(kWidth) * kHeight * 4);
    const auto* src = static_cast<const uint8_t*>(m.surface->pixels);
    // Rows are copied one by one because source rows are the surface's pitch apart, while the
    // output has no padding.
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(src + static_cast<size_t>(y) * m.surface->pitch, kWidth * 4,
                    out.begin() + static_cast<ptrdiff_t>(y) * kWidth * 4);
    return out;
}

bool SdlWindow::saveScreenshot(const std::string& path) const {
    const std::vector<uint8_t> px = pixels();
    if (px.empty()) return false;
    return writePng(path, kWidth, kHeight, px.data(), kWidth * 4);
}

}  // namespace mvz
