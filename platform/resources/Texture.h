#pragma once
// A loaded texture. Either a picture (RGBA8 pixels, from an image file or
// made in memory), or a placeholder: plain data (a size, a fill colour and a
// label) that the renderer draws as a coloured, labelled box, so nothing here
// needs a font.
//
// A picture from a file is loaded by its size alone: its pixels are decoded
// the first time pixels() is asked for (the renderer, when it draws it), so a
// run that never draws never decodes. A file whose size reads but whose
// pixels do not decode is logged then, and its pixels stay empty: it draws
// as its placeholder box, in `colour`.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mvz {

class ImageDecoder;

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba8&) const = default;
};

struct Texture {
  std::string path;    // resource path, e.g. "TEXTURES/BTN_PLAY_NORMAL"
  std::string label;   // last segment of the path; drawn on a placeholder
  int width = 0;
  int height = 0;
  bool placeholder = false;
  Rgba8 colour;                      // placeholder fill colour
  std::uint64_t serial = 0;          // unique per load: a renderer may key its copies on it

  // RGBA8, width * height * 4 bytes, top row first; empty for a placeholder
  // and for a picture whose file does not decode. Decodes on the first call.
  const std::vector<std::uint8_t>& pixels() const;
  void setPixels(std::vector<std::uint8_t> rgba);
  // Whether pixels() would not decode (it has them, or it has nothing to decode).
  bool pixelsAtHand() const { return !file_; }
  // The loader's side: pixels() decodes these bytes of `fileName` with `decoder`.
  void decodeLater(std::shared_ptr<const std::vector<std::uint8_t>> file,
                   std::shared_ptr<ImageDecoder> decoder, std::string fileName);
  // Hands the pixels at hand over, leaving none (for a copy being dropped).
  std::vector<std::uint8_t> takePixels();

private:
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::shared_ptr<const std::vector<std::uint8_t>> file_;
  mutable std::shared_ptr<ImageDecoder> decoder_;
  std::string fileName_;
};

}  // namespace mvz
