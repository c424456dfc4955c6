#pragma once
// The SDL side of a running game: the screen (window or headless canvas), the
// text renderer, the GUI draw-list renderer and the event feeder. It is the
// engine's rendering module: in the render slot it clears the canvas, draws
// the 3D view (when one is attached), then the GUI pass's draw list, takes a
// screenshot when one was asked for, and shows the frame. What did not change
// since the last frame is not drawn again.

#include "platform/core/EngineModule.h"
#include "platform/sdl/SdlScene3D.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace mvz {

class SdlGuiRenderer;
class SdlWindow;
class TextMeasurer;

struct SdlHostOptions {
    bool headless = false;
    std::string title = "MVZ Cricket";
    std::string fontPath;  // empty: DejaVu Sans Condensed
};

class SdlHost final : public EngineModule {
public:
    SdlHost();
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Opens SDL, the screen and the font. False with a reason on failure.
    bool open(const SdlHostOptions& options, std::string& error);
    void close();
    bool isOpen() const;
    bool headless() const;

    // Drains window events into mvz::input() (only the quit request when
    // `pointerAndKeys` is off). False once the player closed the window.
    bool pumpEvents(bool pointerAndKeys);
    // True while the window is minimised.
    bool paused() const;

    // The 3D view, drawn onto the canvas before the GUI. Empty: none.
    // `preview`, when given, is asked first what the drawer will draw
    // (prepareScene3D for renderScene3D): a frame whose 3D view and draw list
    // are both unchanged is left as it is; under a changed draw list, the
    // unchanged 3D view and the commands that did not change before the first
    // that did are copied from the last frame; a view that covers the frame
    // is drawn without the clear. A drawer set anew remembers no earlier frame.
    // Under a view changed only in places (preview.partial), with the view
    // last drawn kept, the drawer is asked for those places only
    // (`changesOnly`: renderScene3D's), over the kept view.
    using SceneDrawer = std::function<void(SDL_Renderer* canvas, int width, int height, bool changesOnly)>;
    using SceneCheck = std::function<ScenePreview(SDL_Renderer* canvas, int width, int height)>;
    void setSceneDrawer(SceneDrawer drawer, SceneCheck preview = {});

    // Saves the next rendered frame as a PNG at `path`.
    void requestScreenshot(const std::string& path);
    int screenshotsWritten() const { return written_; }
    int screenshotsFailed() const { return failed_; }
    // Frames whose 3D view was drawn only where it changed, and the pixels
    // so drawn (of 960x640 each).
    int viewsDrawnInPlaces() const { return inPlaces_; }
    long long pixelsDrawnInPlaces() const { return placePixels_; }

    // A text measurer on the real font, for the GUI's layout.
    std::shared_ptr<const TextMeasurer> textMeasurer() const;
    SdlWindow& window();

    // EngineModule: slot 9.
    void render() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int written_ = 0;
    int failed_ = 0;
    int inPlaces_ = 0;
    long long placePixels_ = 0;
};

}  // namespace mvz
