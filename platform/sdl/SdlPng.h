#pragma once
// PNG files from RGBA pixels (stb_image_write).

#include <cstdint>
#include <string>
#include <vector>

namespace mvz {

// Writes `width` x `height` RGBA8 pixels, rows top first, `stride` bytes apart.
// Returns false (and leaves no partial file behind) when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, int stride);

// Reads a PNG as RGBA8 rows, top first. False when the file is missing or not a PNG.
bool readPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace mvz
