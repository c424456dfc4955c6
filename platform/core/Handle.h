// Weak handle to a scene object or component. It reads as empty (nullptr)
// once the object is destroyed, also across scene loads and engine resets.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace mvz {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) : tracker_(p ? p->tracker() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& o) : Handle(o.get()) {}

  T* get() const {
    if (!tracker_ || !tracker_->object) return nullptr;
    // The tracker was taken from a T, so the downcast is exact.
    return static_cast<T*>(tracker_->object);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { tracker_.reset(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  std::shared_ptr<detail::Tracker> tracker_;
};

}  // namespace mvz
