#pragma once
// Reads the header of a RIFF/WAVE file: format, rate, channels and the length
// of its sample data. The samples themselves are left to the mixer.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace mvz {

struct WavFile {
  int format = 0;  // 1 integer PCM, 3 float PCM (0xFFFE extensible is mapped to these)
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
  std::uint32_t dataBytes = 0;  // sample bytes present in the file
  double seconds = 0;

  // Parses the header; returns nothing and a reason for a file that is not
  // an uncompressed WAV. A data chunk cut short by the end of the file counts
  // only the bytes present.
  static std::optional<WavFile> parse(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace mvz
