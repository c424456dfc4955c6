/*
 * Saves and loads RGBA pictures through the stb libraries, compiled here as static functions so
 * that another source file can hold its own copy without a clash at link time.
 */
#include "platform/sdl/SdlPng.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstdio>
#include <system_error>
#include <filesystem>

namespace mvz {

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, int stride) {
    if (width <= 0 || height <= 0 || rgba == nullptr) return false;
    // Written under a temporary name and renamed, so a reader never sees half a file.
    const std::string tmp = path + ".part";
    if (!stbi_write_png(tmp.c_str(), width, height, 4, rgba, stride)) {
        std::remove(tmp.c_str());
        return false;
    }
    // With an error_code a failed rename is reported here instead of thrown, so the temporary file
    // can still be removed.
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool readPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds; `channels` only receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    // Widened before multiplying, so the byte count is not worked out in int: 2 x 3 pixels give
    // 24.
    rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace mvz
