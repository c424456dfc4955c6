// Process-wide list of reset hooks. Engine::reset() runs them all, so cached
// singletons and other statics of the game start afresh in every test.
#pragma once

#include <functional>

namespace mvz {

class ResetRegistry {
 public:
  using Id = int;
  static Id add(std::function<void()> hook);
  static void remove(Id id);
  static void resetAll();  // in registration order
};

// Registers a hook from a static initialiser:
//   static mvz::OnReset clearCache([] { cache.clear(); });
struct OnReset {
  explicit OnReset(std::function<void()> hook) { ResetRegistry::add(std::move(hook)); }
};

}  // namespace mvz
