#pragma once
// The game's screen: a fixed 960x640 logical canvas that every frame is drawn
// into with SDL's software renderer. With a window, the canvas is scaled to the
// window (letterboxed, resizable) and the mouse is mapped back to the canvas.
// Headless, there is no window: SDL runs on its dummy video and audio drivers,
// so no display, audio device or GPU is needed, and screenshots are the same
// pixels either way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace mvz {

class SdlWindow {
public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 640;

    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Whether a window can be shown: a display is named (DISPLAY or
    // WAYLAND_DISPLAY), or SDL's video driver was chosen by hand (SDL_VIDEODRIVER).
    static bool displayAvailable();

    // Initialises SDL and creates the canvas (and the window unless headless).
    bool open(bool headless, const std::string& title, std::string& error);
    void close();
    bool isOpen() const;
    bool headless() const;

    // The renderer that draws into the canvas (the 3D view, then the GUI).
    SDL_Renderer* canvas() const;
    // The pixels `canvas` draws into, when it is the canvas of an open window,
    // else null: for code that writes them directly, after SDL_RenderFlush.
    static SDL_Surface* frameOf(SDL_Renderer* canvas);
    void clear(uint8_t r, uint8_t g, uint8_t b);
    // Shows the canvas in the window; nothing to do headless.
    void present();

    // The canvas as RGBA8 rows, top first.
    std::vector<uint8_t> pixels() const;
    bool saveScreenshot(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mvz
