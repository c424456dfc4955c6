#pragma once
// A surface look shared by renderers: main colour (RGBA), main texture (a
// resource path, loaded through the resource loader, placeholders allowed)
// and the main texture's offset and scale. Renderers hold shared instances;
// MeshRenderer::material() makes the renderer's own copy on first use.
// The 3D view is flat-shaded: it draws flatColor(), so a kit texture still
// shows as its colour. Offset and scale are kept for the views that map them.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace mvz {

struct Texture;

class Material {
public:
    Material() = default;
    explicit Material(Color c) : color_(c) {}

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    // The texture at a resource path; an empty path clears it.
    void setMainTexture(const std::string& path);
    void setMainTexture(std::shared_ptr<const Texture> tex);
    void clearMainTexture();
    const std::string& mainTexturePath() const { return texturePath_; }
    const std::shared_ptr<const Texture>& mainTexture() const { return texture_; }

    // Named property access for "_MainTex" (the only texture property).
    Vec2 textureOffset(const std::string& property = "_MainTex") const;
    void setTextureOffset(const std::string& property, Vec2 offset);
    Vec2 textureScale(const std::string& property = "_MainTex") const;
    void setTextureScale(const std::string& property, Vec2 scale);
    Vec2 mainTextureOffset() const { return offset_; }
    void setMainTextureOffset(Vec2 o) { offset_ = o; }
    Vec2 mainTextureScale() const { return scale_; }
    void setMainTextureScale(Vec2 s) { scale_ = s; }

    // The colour the flat-shaded view draws: the main colour, times the mean
    // colour of the main texture when there is one (a placeholder's fill).
    Color flatColor() const;

private:
    std::string name_;
    Color color_ = Color::white();
    std::string texturePath_;
    std::shared_ptr<const Texture> texture_;
    Vec2 offset_{0.0f};
    Vec2 scale_{1.0f};
    mutable std::uint64_t meanSerial_ = 0;
    mutable bool meanValid_ = false;
    mutable Color mean_;
};

}  // namespace mvz
