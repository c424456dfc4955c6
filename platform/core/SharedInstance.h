// The game's cached single-instance accessor: a cached weak handle, or else
// the first live component of the type found in the scene, then cached.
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
  SharedInstance() : resetId_(ResetRegistry::add([this] { cached_.reset(); })) {}
  ~SharedInstance() { ResetRegistry::remove(resetId_); }
  SharedInstance(const SharedInstance&) = delete;
  SharedInstance& operator=(const SharedInstance&) = delete;

  T* get() {
    if (T* p = cached_.get()) return p;
    T* found = engine().findObjectOfType<T>();
    cached_ = Handle<T>(found);
    return found;
  }
  T* cached() const { return cached_.get(); }
  void set(T* p) { cached_ = Handle<T>(p); }
  void clear() { cached_.reset(); }

 private:
  Handle<T> cached_;
  ResetRegistry::Id resetId_;
};

}  // namespace mvz
