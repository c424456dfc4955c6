#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"

namespace mvz {

RenderSettings& renderSettings() {
    static RenderSettings* instance = [] {
        auto* r = new RenderSettings();
        engine().addModule(r);
        return r;
    }();
    return *instance;
}

// Registered before any frame runs: registering from inside a frame would add
// to the engine's module list while the engine walks it.
const bool kRegisteredAtStart = (static_cast<void>(renderSettings()), true);

Color RenderSettings::skyColor() const {
    return skyMaterial_ ? skyMaterial_->flatColor() : sky_;
}

void RenderSettings::setSkyMaterialPath(const std::string& path) {
    auto m = std::make_shared<Material>(Color::white());
    m->setName(path);
    m->setMainTexture(path);
    skyMaterial_ = std::move(m);
}

void RenderSettings::restoreDefaults() {
    sky_ = kDefaultSky;
    skyMaterial_.reset();
}

}  // namespace mvz
