#pragma once
// Text on the canvas with SDL2_ttf: one font face (DejaVu Sans Condensed, the
// face of the game's pictures too, narrow enough for the fixed label
// rectangles), opened per pixel size on first use. Rendered lines are kept,
// white (their pixels, and a texture once one is asked for), and tinted when
// drawn; the least recently used are dropped beyond a fixed count.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace mvz {

namespace sdlpixels {
struct Picture;
}

class SdlText {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";

    SdlText();
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Opens the font file; false (with a reason) when it cannot be read.
    bool open(SDL_Renderer* renderer, const std::string& fontPath, std::string& error);
    void close();
    bool isOpen() const;

    // Size of one line of text in pixels; 0 x lineHeight for an empty line.
    void measure(std::string_view line, int pixelSize, int& w, int& h);
    int lineHeight(int pixelSize);
    // Draws one line with its top-left corner at (x, y) in canvas pixels.
    void drawLine(std::string_view line, int pixelSize, float x, float y, float scale,
                  uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    // The cached white texture of one line and its size; null for an empty
    // line or when the font is missing. Valid until the next call.
    SDL_Texture* lineTexture(std::string_view line, int pixelSize, int& w, int& h);
    // The same line's white pixels; false for an empty line or when the font
    // is missing. Valid until the next call.
    bool linePicture(std::string_view line, int pixelSize, sdlpixels::Picture& out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mvz
