#include "platform/sdl/SdlHost.h"

#include "platform/core/Log.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/sdl/SdlGuiRenderer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace mvz {

namespace {
// The field green behind everything until a screen draws over it.
constexpr uint8_t kClear[3] = {22, 64, 38};
// Frames of an unchanged 3D view after which the commands that did not
// change are kept over it; before, the view is kept alone, as it may change
// again in places.
constexpr int kSettled = 8;
}  // namespace

struct SdlHost::Impl {
    SdlWindow window;
    SdlText text;
    std::unique_ptr<SdlGuiRenderer> gui;
    SdlInput input;
    SceneDrawer scene;
    SceneCheck preview;
    std::vector<std::string> screenshots;
    int framesSincePrune = 0;
    // The frame shows the last 3D view and draw list; `layer` holds the 3D
    // view (over the clear) with the first `layerAt` commands of the draw
    // list over it, when `haveLayer`.
    bool shown = false;
    std::vector<uint8_t> layer;
    size_t layerAt = 0;
    bool haveLayer = false;
    // When `layer` holds the 3D view alone, as the drawer last drew it: its
    // count of views drawn after drawing it (else none).
    std::optional<uint64_t> viewDraws;
    int sameFrames = 0;  // frames in a row with the 3D view unchanged

    size_t lastChange = 0;

    // The frame as it is now, the first `at` commands drawn.
    void keepLayer(SDL_Surface* frame, size_t at) {
        SDL_RenderFlush(window.canvas());
        const size_t bytes = static_cast<size_t>(frame->pitch) * static_cast<size_t>(frame->h);
        layer.resize(bytes);
        std::memcpy(layer.data(), frame->pixels, bytes);
        layerAt = at;
        haveLayer = true;
        viewDraws.reset();
    }

    // `rects` of the layer copied onto the frame, or (`toFrame` false) back.
    void copy(SDL_Surface* frame, const std::vector<sdlpixels::Area>& rects, bool toFrame) {
        auto* pixels = static_cast<uint8_t*>(frame->pixels);
        for (sdlpixels::Area a : rects) {
            if (!sdlpixels::cut(a, {0, 0, frame->w, frame->h})) continue;
            for (int y = a.y; y < a.y + a.h; ++y) {
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(frame->pitch) + static_cast<size_t>(a.x) * 4;
                uint8_t* kept = layer.data() + at;
                if (toFrame) std::memcpy(pixels + at, kept, static_cast<size_t>(a.w) * 4);
                else std::memcpy(kept, pixels + at, static_cast<size_t>(a.w) * 4);
            }
        }
    }

    void forget() {
        shown = false;
        haveLayer = false;
        viewDraws.reset();
        if (gui) gui->forgetLast();
    }
};

namespace {
// The frame's pixels as one block, or null.
SDL_Surface* pixelsOf(SdlWindow& w) {
    SDL_Surface* s = SdlWindow::frameOf(w.canvas());
    return s && s->pixels && !SDL_MUSTLOCK(s) ? s : nullptr;
}
}  // namespace

SdlHost::SdlHost() : impl_(std::make_unique<Impl>()) {}
SdlHost::~SdlHost() { close(); }

bool SdlHost::open(const SdlHostOptions& o, std::string& error) {
    close();
    if (!impl_->window.open(o.headless, o.title, error)) return false;
    const std::string font = o.fontPath.empty() ? SdlText::kDefaultFont : o.fontPath;
    if (!impl_->text.open(impl_->window.canvas(), font, error)) {
        impl_->window.close();
        return false;
    }
    impl_->gui = std::make_unique<SdlGuiRenderer>(impl_->window, impl_->text);
    impl_->window.clear(kClear[0], kClear[1], kClear[2]);
    impl_->forget();
    return true;
}

void SdlHost::close() {
    impl_->forget();
    impl_->layer = {};
    impl_->gui.reset();
    impl_->text.close();
    impl_->window.close();
    impl_->screenshots.clear();
}

bool SdlHost::isOpen() const { return impl_->window.isOpen(); }
bool SdlHost::headless() const { return impl_->window.headless(); }

bool SdlHost::pumpEvents(bool pointerAndKeys) {
    if (!isOpen()) return false;
    return impl_->input.pump(input(), pointerAndKeys);
}

bool SdlHost::paused() const { return impl_->input.paused(); }

void SdlHost::setSceneDrawer(SceneDrawer drawer, SceneCheck preview) {
    impl_->scene = std::move(drawer);
    impl_->preview = std::move(preview);
    impl_->forget();
}

void SdlHost::requestScreenshot(const std::string& path) {
    for (const std::string& p : impl_->screenshots)
        if (p == path) return;
    impl_->screenshots.push_back(path);
}

std::shared_ptr<const TextMeasurer> SdlHost::textMeasurer() const {
    return impl_->gui ? impl_->gui->measurer() : nullptr;
}

SdlWindow& SdlHost::window() { return impl_->window; }

void SdlHost::render() {
    if (!isOpen()) return;
    Impl& m = *impl_;
    SDL_Renderer* canvas = m.window.canvas();
    SDL_Surface* frame = pixelsOf(m.window);
    const int w = SdlWindow::kWidth, h = SdlWindow::kHeight;
    // No 3D view: the clear alone, the same every frame.
    const ScenePreview preview = m.scene && m.preview ? m.preview(canvas, w, h) : ScenePreview{};
    const bool sceneSame = !m.scene || preview.unchanged;
    m.sameFrames = sceneSame ? m.sameFrames + 1 : 0;
    const DrawList& list = gui().drawList();
    const size_t n = list.commands.size();
    if (!(frame && m.shown && sceneSame && m.gui->drawsAsLast(list))) {
        const size_t bytes = frame ? static_cast<size_t>(frame->pitch) * static_cast<size_t>(frame->h) : 0;
        // Where the draw list begins to differ from the last one.
        const size_t change = frame && sceneSame ? m.gui->firstChange(list) : 0;
        const bool steady = change == m.lastChange;  // the change begins where it did last frame
        m.lastChange = change;
        // The commands before the change are kept over the view once it
        // stands; before, the view alone.
        const bool stands = !m.scene || m.sameFrames >= kSettled;
        const bool settle = steady && change > 0 && stands;
        // The frame shows the kept view under the GUI drawn last.
        const bool overKept = frame && m.shown && m.haveLayer && m.layerAt == 0 && m.layer.size() == bytes &&
                              m.viewDraws == preview.draws;
        if (m.scene && overKept && (sceneSame ? !settle : preview.partial)) {
            // The kept view back where the GUI drew, the places of the view
            // that changed drawn again (and kept), then the GUI.
            SDL_RenderFlush(canvas);
            m.copy(frame, m.gui->drawnArea(), true);
            if (!sceneSame) {
                m.scene(canvas, w, h, true);
                SDL_RenderFlush(canvas);
                m.copy(frame, preview.changed, false);
                m.viewDraws = preview.draws + 1;
                ++inPlaces_;
                for (const sdlpixels::Area& a : preview.changed) placePixels_ += static_cast<long long>(a.w) * a.h;
            }
            m.gui->render(list);
        } else if (frame && sceneSame && m.haveLayer && change >= m.layerAt && m.layer.size() == bytes) {
            // The frame shows the layer with what the GUI drew over it since.
            SDL_RenderFlush(canvas);
            if (m.shown) m.copy(frame, m.gui->drawnArea(), true);
            else std::memcpy(frame->pixels, m.layer.data(), bytes);
            if (settle && change > m.layerAt) {
                m.gui->render(list, m.layerAt, change);
                m.keepLayer(frame, change);
            }
            m.gui->render(list, m.layerAt, n);
        } else {
            if (!preview.coversFrame) m.window.clear(kClear[0], kClear[1], kClear[2]);
            m.haveLayer = false;
            m.viewDraws.reset();
            if (m.scene) m.scene(canvas, w, h, false);
            // Kept once the view stands still (up to the first command that
            // changed: what follows may go on changing over it), or alone
            // where it changes in places.
            const size_t keepAt = stands ? change : 0;
            if (frame && ((sceneSame && (m.scene || keepAt > 0)) || (m.scene && preview.partial))) {
                m.gui->render(list, 0, keepAt);
                m.keepLayer(frame, keepAt);
                if (keepAt == 0 && m.scene) m.viewDraws = preview.draws + 1;
                m.gui->render(list, keepAt, n);
            } else {
                m.gui->render(list);
            }
        }
        m.shown = frame != nullptr;
    }
    for (const std::string& path : m.screenshots) {
        if (m.window.saveScreenshot(path)) {
            ++written_;
        } else {
            ++failed_;
            logError("cannot write the screenshot " + path);
        }
    }
    m.screenshots.clear();
    m.window.present();
    if (++m.framesSincePrune >= 120) {
        m.framesSincePrune = 0;
        m.gui->pruneTextures();
    }
}

}  // namespace mvz
