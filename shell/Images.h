#pragma once

#include <map>
#include <memory>

#include "platform/resources/Texture.h"
#include "shell/IMAGE_TYPE.h"

// The texture cache in front of the resource loader. The first request for
// an id loads "TEXTURES/" + its name; later ones are answered from memory.
// Every front-end screen switch empties it. All members are static.
class Images {
public:
    using TexturePtr = std::shared_ptr<const mvz::Texture>;

    Images() = delete;

    // The loaded textures; an entry may hold none (the resource is missing),
    // which does not count as cached.
    static inline std::map<IMAGE_TYPE, TexturePtr> imageCache;

    // The texture of the id, loading it first when the cache has none.
    static TexturePtr getTexture(IMAGE_TYPE IMAGE_ID);

    // Empties the cache and asks the loader to drop what nothing refers to;
    // with an empty cache it does nothing.
    static void ReleaseAllImages();

    // Describes every id to the resource loader, so a missing picture shows
    // as a placeholder carrying its name, at the pixel size layouts rely on.
    static void RegisterTextureCatalogue();

    // The cache as at start-up (tests and the engine's full reset).
    static void Reset();
};
