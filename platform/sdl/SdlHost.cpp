#include "platform/sdl/SdlHost.h"

#include "platform/core/Log.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/sdl/SdlGuiRenderer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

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
    std::vector<std::string> screenshots;
    int framesSincePrune = 0;
};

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
    return true;
}

void SdlHost::close() {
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

void SdlHost::setSceneDrawer(SceneDrawer drawer) { impl_->scene = std::move(drawer); }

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
    m.window.clear(kClear[0], kClear[1], kClear[2]);
    if (m.scene) m.scene(m.window.canvas(), SdlWindow::kWidth, SdlWindow::kHeight);
    m.gui->render(gui().drawList());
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
