/*
 * Keeps a picture either as undecoded file bytes or as pixels, moving from the first to the second
 * on the first read; a set file_ marks a decode still owed.
 */
#include "platform/resources/Texture.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/resources/ImageDecoder.h"

namespace mvz {

const std::vector<std::uint8_t>& Texture::pixels() const {
  if (!file_) return pixels_;
  // Both members are emptied before decoding, so there is one attempt only: after a failure, later
  // calls return the empty pixels_ without logging again.
  const auto file = std::exchange(file_, nullptr);
  const auto decoder = std::exchange(decoder_, nullptr);
  DecodedImage image;
  std::string error;
  if (!decoder || !decoder->decode(*file, image, error)) {
    logWarning("image file cannot be decoded (" + (decoder ? error : std::string("no decoder")) +
               "): " + fileName_);
  } else if (image.width != width || image.height != height ||
             image.rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    logWarning("image file cannot be decoded (its size changed): " + fileName_);
  } else {
    pixels_ = std::move(image.rgba);
  }
  return pixels_;
}

void Texture::setPixels(std::vector<std::uint8_t> rgba) {
  pixels_ = std::move(rgba);
  file_.reset();
  decoder_.reset();
}

void Texture::decodeLater(std::shared_ptr<const std::vector<std::uint8_t>> file,
                          std::shared_ptr<ImageDecoder> decoder, std::string fileName) {
  pixels_.clear();
  file_ = std::move(file);
  decoder_ = std::move(decoder);
  fileName_ = std::move(fileName);
}

std::vector<std::uint8_t> Texture::takePixels() {
  // A picture still waiting for its decode gives nothing up and keeps its file, so pixels() can
  // still decode it.
  if (file_) return {};
  return std::exchange(pixels_, {});
}

}  // namespace mvz
