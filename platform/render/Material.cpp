#include "platform/render/Material.h"

#include "platform/resources/Resources.h"

namespace mvz {

void Material::setMainTexture(const std::string& path) {
    if (path.empty()) {
        clearMainTexture();
        return;
    }
    texturePath_ = path;
    texture_ = resources().texture(path);
}

void Material::setMainTexture(std::shared_ptr<const Texture> tex) {
    texturePath_ = tex ? tex->path : std::string();
    texture_ = std::move(tex);
}

void Material::clearMainTexture() {
    texturePath_.clear();
    texture_.reset();
}

Vec2 Material::textureOffset(const std::string& property) const {
    return property == "_MainTex" ? offset_ : Vec2(0.0f);
}

void Material::setTextureOffset(const std::string& property, Vec2 offset) {
    if (property == "_MainTex") offset_ = offset;
}

Vec2 Material::textureScale(const std::string& property) const {
    return property == "_MainTex" ? scale_ : Vec2(1.0f);
}

void Material::setTextureScale(const std::string& property, Vec2 scale) {
    if (property == "_MainTex") scale_ = scale;
}

}  // namespace mvz
