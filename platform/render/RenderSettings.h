#pragma once
// The scene's sky: a plain colour, or a sky material (its colour, tinting the
// mean colour of its texture when one is set; the view draws the sky flat).
// Back to the default blue when a scene unloads.

#include <memory>
#include <string>

#include "platform/core/EngineModule.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace mvz {

class RenderSettings : public EngineModule {
public:
    static constexpr Color kDefaultSky{0.45f, 0.68f, 0.92f, 1.0f};

    Color skyColor() const;
    void setSkyColor(Color c) { sky_ = c; }
    const std::shared_ptr<Material>& skyMaterial() const { return skyMaterial_; }
    void setSkyMaterial(std::shared_ptr<Material> m) { skyMaterial_ = std::move(m); }
    // A sky material whose texture is the resource at `path`.
    void setSkyMaterialPath(const std::string& path);

    void beforeSceneUnload() override { restoreDefaults(); }
    void onReset() override { restoreDefaults(); }
    void restoreDefaults();

private:
    Color sky_ = kDefaultSky;
    std::shared_ptr<Material> skyMaterial_;
};

RenderSettings& renderSettings();

}  // namespace mvz
