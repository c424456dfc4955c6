#pragma once
// Image decoder for PNG (and the other formats stb_image reads).

#include "platform/resources/ImageDecoder.h"

namespace mvz {

class PngImageDecoder : public ImageDecoder {
public:
  bool decode(std::span<const std::uint8_t> bytes, DecodedImage& out,
              std::string& error) override;
  bool readSize(std::span<const std::uint8_t> bytes, int& width, int& height,
                std::string& error) override;
};

}  // namespace mvz
