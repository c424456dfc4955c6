/*
 * Decodes image bytes held in memory into RGBA8 pixels through stb_image, or reads just their
 * size. Both entry points first check the byte count, and on failure return false with a reason in
 * the error string.
 */
#include "platform/resources/PngImageDecoder.h"

#include <climits>
#include <cstring>

// Private copy of the decoder: static functions, so no other user of
// stb_image in the program can clash with these symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
// Larger sides are refused; at the limit, 16384 * 16384 * 4 is 2^30 bytes, which still fits an
// int.
#define STBI_MAX_DIMENSIONS 16384
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace mvz {

namespace {

// stb_image takes the length as an int, so this check must come before the casts below.
bool readable(std::span<const std::uint8_t> bytes, std::string& error) {
  if (!bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT_MAX)) return true;
  error = bytes.empty() ? "empty file" : "file too large";
  return false;
}

std::string failure() {
  const char* why = stbi_failure_reason();
  return why ? why : "unreadable image";
}

}  // namespace

bool PngImageDecoder::readSize(std::span<const std::uint8_t> bytes, int& width, int& height,
                               std::string& error) {
  if (!readable(bytes, error)) return false;
  int comp = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &comp)) {
    error = failure();
    return false;
  }
  return true;
}

bool PngImageDecoder::decode(std::span<const std::uint8_t> bytes, DecodedImage& out,
                             std::string& error) {
  if (!readable(bytes, error)) return false;
  int w = 0, h = 0, comp = 0;
  // The final 4 forces four channels whatever the file holds; comp only receives the file's own
  // channel count.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h,
                                        &comp, 4);
  if (data == nullptr) {
    error = failure();
    return false;
  }
  out.width = w;
  out.height = h;
  // Widened before multiplying, so the byte count is not computed in int; the copy must precede
  // the free.
  out.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace mvz
