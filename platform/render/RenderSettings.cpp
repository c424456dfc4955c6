#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"
#include "platform/resources/Texture.h"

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
    if (!skyMaterial_) return sky_;
    Color c = skyMaterial_->color();
    const auto& tex = skyMaterial_->mainTexture();
    if (!tex) return c;
    // The view draws the sky flat: the texture's mean colour, tinted.
    if (tex->serial != cachedSerial_ || !cachedValid_) {
        double sum[3] = {0, 0, 0};
        std::size_t n = 0;
        if (tex->placeholder || tex->pixels.empty()) {
            sum[0] = tex->colour.r;
            sum[1] = tex->colour.g;
            sum[2] = tex->colour.b;
            n = 1;
        } else {
            for (std::size_t i = 0; i + 3 < tex->pixels.size(); i += 4, ++n)
                for (int k = 0; k < 3; ++k) sum[k] += tex->pixels[i + k];
        }
        cachedMean_ = n ? Color(float(sum[0] / n / 255.0), float(sum[1] / n / 255.0),
                                float(sum[2] / n / 255.0), 1.0f)
                        : Color::white();
        cachedSerial_ = tex->serial;
        cachedValid_ = true;
    }
    return Color(c.r * cachedMean_.r, c.g * cachedMean_.g, c.b * cachedMean_.b, c.a);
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
    cachedValid_ = false;
}

}  // namespace mvz
