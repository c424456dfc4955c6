/*
 * Walks the chunks of a RIFF file in memory, taking the sample format from one and the byte count
 * from another, then derives the playing time. The walk stops at the data chunk, so the format
 * chunk has to come first. A file without a data chunk still parses, with a length of zero.
 */
#include "platform/resources/WavFile.h"

#include <cstring>

namespace mvz {
namespace {

std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

}  // namespace

std::optional<WavFile> WavFile::parse(std::span<const std::uint8_t> bytes, std::string& error) {
  const std::size_t n = bytes.size();
  const std::uint8_t* b = bytes.data();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  WavFile wav;
  bool haveFmt = false;
  std::size_t pos = 12;
  while (pos + 8 <= n) {
    const std::uint8_t* id = b + pos;
    const std::uint32_t size = le32(b + pos + 4);
    const std::size_t body = pos + 8;
    // Cannot wrap: the loop condition keeps body within n.
    const std::size_t avail = n - body;
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (size < 16 || avail < 16) {
        error = "format chunk too short";
        return std::nullopt;
      }
      int format = le16(b + body);
      wav.channels = le16(b + body + 2);
      wav.sampleRate = static_cast<int>(le32(b + body + 4));
      wav.blockAlign = le16(b + body + 12);
      wav.bitsPerSample = le16(b + body + 14);
      // An extensible header holds the real format code in the first two bytes of its sub-format
      // field, at offset 24.
      if (format == 0xFFFE && size >= 40 && avail >= 26) format = le16(b + body + 24);
      wav.format = format;
      haveFmt = true;
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (!haveFmt) {
        error = "data chunk before the format chunk";
        return std::nullopt;
      }
      wav.dataBytes = static_cast<std::uint32_t>(size <= avail ? size : avail);
      break;
    }
    // Chunks are padded to an even size.
    const std::uint64_t next = std::uint64_t(body) + size + (size & 1u);
    // The 64-bit sum keeps a huge size from wrapping pos backwards; a body at 20 with size 5 leads
    // to 26.
    if (next > n) break;
    pos = static_cast<std::size_t>(next);
  }
  if (!haveFmt) {
    error = "no format chunk";
    return std::nullopt;
  }
  if (wav.format != 1 && wav.format != 3) {
    error = "compressed WAV (format " + std::to_string(wav.format) + ") is not supported";
    return std::nullopt;
  }
  // A rate above the int range turned negative in the cast and is refused here.
  if (wav.channels <= 0 || wav.sampleRate <= 0 || wav.blockAlign <= 0) {
    error = "bad format values";
    return std::nullopt;
  }
  // Counts whole frames: 10 bytes at blockAlign 4 give 2.
  const std::uint32_t frames = wav.dataBytes / static_cast<std::uint32_t>(wav.blockAlign);
  wav.seconds = static_cast<double>(frames) / wav.sampleRate;
  return wav;
}

}  // namespace mvz
