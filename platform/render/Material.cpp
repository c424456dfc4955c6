/*
 * Keeps a surface's texture with its path, offset and scale, and boils them down to the one colour
 * a flat-shaded view draws. Replacing the texture leaves the cached mean alone; flatColor notices
 * the change by comparing serials on its next call.
 */
#include "platform/render/Material.h"

#include "platform/resources/Resources.h"

namespace mvz {

Color Material::flatColor() const {
    if (!texture_) return color_;
    if (!meanValid_ || meanSerial_ != texture_->serial) {
        double sum[3] = {0, 0, 0};
        std::size_t n = 0;
        const std::vector<std::uint8_t>& pixels = texture_->pixels();
        // The fill colour goes through the same division by 255 below, so it is read as 0 to 255.
        if (texture_->placeholder || pixels.empty()) {
            sum[0] = texture_->colour.r;
            sum[1] = texture_->colour.g;
            sum[2] = texture_->colour.b;
            n = 1;
        } else {
            // Four bytes a pixel, the fourth left out of the mean; the bound skips a trailing
            // partial pixel.
            for (std::size_t i = 0; i + 3 < pixels.size(); i += 4, ++n)
                for (int k = 0; k < 3; ++k) sum[k] += pixels[i + k];
        }
        // Two pixels with red 255 and 0 give 255 / 2 / 255 = 0.5. With n still 0, white leaves
        // color_ unchanged.
        mean_ = n ? Color(float(sum[0] / double(n) / 255.0), float(sum[1] / double(n) / 255.0),
                          float(sum[2] / double(n) / 255.0), 1.0f)
                  : Color::white();
        meanSerial_ = texture_->serial;
        meanValid_ = true;
    }
    return Color(color_.r * mean_.r, color_.g * mean_.g, color_.b * mean_.b, color_.a);
}

void Material::setMainTexture(const std::string& path) {
    if (path.empty()) {
        clearMainTexture();
        return;
    }
    texturePath_ = path;
    texture_ = resources().texture(path);
}

void Material::setMainTexture(std::shared_ptr<const Texture> tex) {
    // Read the path first: the move below empties tex.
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
