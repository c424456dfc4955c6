#pragma once
// Draws a GUI pass's draw list onto the canvas, in list order (the list is
// already ordered back to front):
//  - textures: an image file's pixels, stretched, fitted or cropped into the
//    rectangle and tinted; a placeholder as a box of its colour with its name
//    as the label; a texture that loads as none draws nothing;
//  - fills: plain rectangles;
//  - text runs: laid out by the GUI's own TextLayout with the real font, so
//    layout questions asked headless and pixels drawn agree.
// The command's matrix maps GUI coordinates to the screen; a matrix without
// rotation draws axis-aligned, any other through triangles. Clip rectangles cut
// drawing to their screen bounds. Disabled commands draw at half alpha.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/sdl/SdlPixels.h"

namespace mvz {

class SdlText;
class SdlWindow;
class TextMeasurer;
struct DrawList;

class SdlGuiRenderer {
public:
    SdlGuiRenderer(SdlWindow& window, SdlText& text);
    ~SdlGuiRenderer();
    SdlGuiRenderer(const SdlGuiRenderer&) = delete;
    SdlGuiRenderer& operator=(const SdlGuiRenderer&) = delete;

    void render(const DrawList& list);
    // Only the commands [from, to) of `list`, over a frame that shows the
    // ones before `from` (the rest is drawn by a later call, in order).
    void render(const DrawList& list, size_t from, size_t to);

    // The first command of `list` that does not draw what the same command
    // of the last render drew (the same command over the same picture); the
    // length of the shorter list when one list begins the other.
    size_t firstChange(const DrawList& list) const;
    // Whether `list` draws exactly what the last render drew.
    bool drawsAsLast(const DrawList& list) const;
    // Rectangles holding every pixel the renders since the last one from the
    // first command may have drawn.
    const std::vector<sdlpixels::Area>& drawnArea() const;
    // Forgets the last render (the frame was drawn over by someone else).
    void forgetLast();

    // A text measurer on the real font, for the GUI's layout.
    std::shared_ptr<const TextMeasurer> measurer() const;

    // Drops the copies of textures nobody holds any more.
    void pruneTextures();

    // Turned and scaled pictures the renderer drew so far (each is then laid
    // from what it drew while it stays the same).
    size_t quadsDrawnByRenderer() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mvz
