// Validation of a code-built scene: every required object exists (active or
// not) with the tag and layer the game relies on. Each problem is logged as
// an error and returned.
#pragma once

#include <string>
#include <vector>

namespace mvz {

struct RequiredObject {
  std::string nameOrPath;  // "Ball" or "Stadium/Stumps"
  std::string tag;         // empty: any tag
  int layer = -1;          // -1: any layer
};

std::vector<std::string> checkScene(const std::vector<RequiredObject>& required);

}  // namespace mvz
