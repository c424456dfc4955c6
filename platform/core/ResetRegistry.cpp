#include "platform/core/ResetRegistry.h"

#include <utility>
#include <vector>

namespace mvz {

namespace {
struct Hook {
  ResetRegistry::Id id;
  std::function<void()> fn;
};
std::vector<Hook>& hooks() {
  static std::vector<Hook> h;
  return h;
}
ResetRegistry::Id lastId = 0;
}  // namespace

ResetRegistry::Id ResetRegistry::add(std::function<void()> hook) {
  hooks().push_back({++lastId, std::move(hook)});
  return lastId;
}

void ResetRegistry::remove(Id id) {
  auto& h = hooks();
  for (auto it = h.begin(); it != h.end(); ++it)
    if (it->id == id) {
      h.erase(it);
      return;
    }
}

void ResetRegistry::resetAll() {
  // A hook may register or remove hooks; run the ones present at the start.
  auto snapshot = hooks();
  for (auto& h : snapshot)
    if (h.fn) h.fn();
}

}  // namespace mvz
