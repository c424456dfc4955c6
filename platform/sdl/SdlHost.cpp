#include "platform/sdl/SdlHost.h"

#include "platform/core/Log.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/sdl/SdlGuiRenderer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstring>
#include <vector>

namespace mvz {

namespace {
// The field green behind everything until a screen draws over it.
constexpr uint8_t kClear[3] = {22, 64, 38};
}  // namespace

struct SdlHost::Impl {
    SdlWindow window;
    SdlText text;
    std::unique_ptr<SdlGuiRenderer> gui;
    SdlInput input;
    SceneDrawer scene;
    SceneCheck sceneUnchanged;
    std::vector<std::string> screenshots;
    int framesSincePrune = 0;
    // The frame shows the last 3D view and draw list; `layer` holds the 3D
    // view alone (over the clear) when `haveLayer`.
    bool shown = false;
    std::vector<uint8_t> layer;
    bool haveLayer = false;

    void forget() {
        shown = false;
        haveLayer = false;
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

void SdlHost::setSceneDrawer(SceneDrawer drawer, SceneCheck unchanged) {
    impl_->scene = std::move(drawer);
    impl_->sceneUnchanged = std::move(unchanged);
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
    const bool sceneSame = !m.scene || (m.sceneUnchanged && m.sceneUnchanged(canvas, w, h));
    const DrawList& list = gui().drawList();
    if (!(frame && m.shown && sceneSame && m.gui->drawsAsLast(list))) {
        const size_t bytes = frame ? static_cast<size_t>(frame->pitch) * static_cast<size_t>(frame->h) : 0;
        if (frame && sceneSame && m.scene && m.haveLayer && m.layer.size() == bytes) {
            SDL_RenderFlush(canvas);
            std::memcpy(frame->pixels, m.layer.data(), bytes);
        } else {
            m.window.clear(kClear[0], kClear[1], kClear[2]);
            m.haveLayer = false;
            if (m.scene) {
                m.scene(canvas, w, h);
                // Kept once the view stands still: the draw list may go on
                // changing over it.
                if (frame && sceneSame) {
                    SDL_RenderFlush(canvas);
                    m.layer.resize(bytes);
                    std::memcpy(m.layer.data(), frame->pixels, bytes);
                    m.haveLayer = true;
                }
            }
        }
        m.gui->render(list);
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
