// The game's cached single-instance accessor: a cached weak handle, or else
// the first live component of the type found in the scene, then cached. A
// search that found nothing is not repeated until the engine's
// findGeneration() moves on (a component added, an object activated).
//
//   static mvz::SharedInstance<BatsmanScript> shared;
//   BatsmanScript* b = shared.get();   // may be nullptr
//
// The cache is cleared by Engine::reset() and reads empty once the object is
// destroyed.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/ResetRegistry.h"

namespace mvz {

template <class T>
class SharedInstance {
 public:
  SharedInstance() : resetId_(ResetRegistry::add([this] { clear(); })) {}
  ~SharedInstance() { ResetRegistry::remove(resetId_); }
  SharedInstance(const SharedInstance&) = delete;
  SharedInstance& operator=(const SharedInstance&) = delete;

  T* get() {
    if (T* p = cached_.get()) return p;
    const uint64_t generation = engine().findGeneration();
    if (missed_ && generation == missedAt_) return nullptr;
    T* found = engine().findObjectOfType<T>();
    cached_ = Handle<T>(found);
    missed_ = found == nullptr;
    missedAt_ = generation;
    return found;
  }
  T* cached() const { return cached_.get(); }
  void set(T* p) {
    cached_ = Handle<T>(p);
    missed_ = false;
  }
  void clear() {
    cached_.reset();
    missed_ = false;
  }

 private:
  Handle<T> cached_;
  bool missed_ = false;
  uint64_t missedAt_ = 0;
  ResetRegistry::Id resetId_;
};

}  // namespace mvz
