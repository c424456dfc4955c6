#include "shell/Images.h"

#include "platform/resources/Resources.h"

#include <string>
#include <utility>

Images::TexturePtr Images::getTexture(IMAGE_TYPE IMAGE_ID) {
    auto it = imageCache.find(IMAGE_ID);
    if (it != imageCache.end() && it->second) return it->second;
    auto& res = mvz::resources();
    // The catalogue describes the game's pictures; it is put in place the
    // first time a picture is missed, and again should a test have cleared it.
    if (!res.isTextureRegistered(imageResourcePath(IMAGE_TYPE::BTN_PLAY_ACTIVE))) RegisterTextureCatalogue();
    TexturePtr loaded = res.texture(imageResourcePath(IMAGE_ID));
    imageCache[IMAGE_ID] = loaded;
    return loaded;
}

void Images::ReleaseAllImages() {
    if (imageCache.empty()) return;
    imageCache.clear();
    mvz::resources().unloadUnusedAssets();
}

void Images::RegisterTextureCatalogue() {
    struct Sized { IMAGE_TYPE first; int count; int width; int height; };
    // Pictures whose pixel size drives a layout: the guide pages are centred
    // by their size, the duck sheet is cut into cells by it, the help pages
    // and their dots are spaced by it.
    const Sized sized[] = {
        {IMAGE_TYPE::TEX_GUIDE_1, 10, 800, 560},
        {IMAGE_TYPE::TEX_DUCK_SPRITE, 1, 465, 345},
        {IMAGE_TYPE::TEX_HELP_BATTING_0, 8, 800, 500},
        {IMAGE_TYPE::TEX_HELP_BOWLING_0, 7, 800, 500},
        {IMAGE_TYPE::TEX_HELP_DOTS, 1, 24, 24},
        {IMAGE_TYPE::TEX_HELP_DOTS_SPRITE, 1, 48, 24},
    };
    auto& res = mvz::resources();
    for (int v = 0; v < IMAGE_TYPE_COUNT; ++v) {
        const auto id = static_cast<IMAGE_TYPE>(v);
        if (isReservedImage(id)) continue;
        int w = 0, h = 0;
        for (const Sized& s : sized) {
            const int first = static_cast<int>(s.first);
            if (v >= first && v < first + s.count) {
                w = s.width;
                h = s.height;
            }
        }
        res.registerTextureName(imageTypeName(id), w, h);
    }
    // A button's pressed art ("_ACTIVE") is drawn as a darker shade of its
    // normal art ("_NORMAL"), so the two states read apart in placeholders.
    const std::pair<std::string, std::string> suffixes[] = {{"_ACTIVE", "_NORMAL"},
                                                            {"_active", "_normal"}};
    for (int v = 0; v < IMAGE_TYPE_COUNT; ++v) {
        const auto id = static_cast<IMAGE_TYPE>(v);
        if (isReservedImage(id)) continue;
        const std::string name = imageTypeName(id);
        std::string normal;
        for (const auto& [active, plain] : suffixes) {
            if (name.size() > active.size() &&
                name.compare(name.size() - active.size(), active.size(), active) == 0)
                normal = "TEXTURES/" + name.substr(0, name.size() - active.size()) + plain;
        }
        if (normal.empty()) continue;
        mvz::Rgba8 c = mvz::Resources::placeholderColour(normal);
        c.r = static_cast<std::uint8_t>(c.r / 2);
        c.g = static_cast<std::uint8_t>(c.g / 2);
        c.b = static_cast<std::uint8_t>(c.b / 2);
        res.setPlaceholderColour("TEXTURES/" + name, c);
    }
}

void Images::Reset() { imageCache.clear(); }

