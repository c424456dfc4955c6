#pragma once
// A text resource, read from a file or registered in code.

#include <string>

namespace mvz {

struct TextAsset {
  std::string path;
  std::string text;
};

}  // namespace mvz
