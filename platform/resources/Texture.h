#pragma once
// A loaded texture. Either decoded pixels from an image file, or a
// placeholder: plain data (a size, a fill colour and a label) that the
// renderer draws as a coloured, labelled box, so nothing here needs a font.

#include <cstdint>
#include <string>
#include <vector>

namespace mvz {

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
  std::vector<std::uint8_t> pixels;  // RGBA8, top row first; empty for a placeholder
  std::uint64_t serial = 0;          // unique per load: a renderer may key its copies on it
};

}  // namespace mvz
