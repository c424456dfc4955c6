#pragma once
// Turns the bytes of an image file into RGBA8 pixels. The resource loader
// knows no file format itself; it asks the decoder it was given.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mvz {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
};

class ImageDecoder {
public:
  virtual ~ImageDecoder() = default;
  // Returns false and a reason when the bytes are not a readable image.
  virtual bool decode(std::span<const std::uint8_t> bytes, DecodedImage& out,
                      std::string& error) = 0;
  // The size alone, read from the file's header (the pixels are not checked).
  virtual bool readSize(std::span<const std::uint8_t> bytes, int& width, int& height,
                        std::string& error) = 0;
};

}  // namespace mvz
