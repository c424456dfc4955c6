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

Color RenderSettings::skyColor() const { return skyMaterial_ ? skyMaterial_->color() : sky_; }

void RenderSettings::setSkyMaterialPath(const std::string& path) {
    auto m = std::make_shared<Material>(sky_);
    m->setName(path);
    m->setMainTexture(path);
    skyMaterial_ = std::move(m);
}

void RenderSettings::restoreDefaults() {
    sky_ = kDefaultSky;
    skyMaterial_.reset();
}

}  // namespace mvz
