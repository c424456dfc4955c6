// Common base of scene objects and components: identity, creation order and
// the liveness record that weak handles observe.
#pragma once

#include <cstdint>
#include <memory>

namespace mvz {

class Object;

namespace detail {
// Shared by an object and every handle to it; `object` is cleared when the
// object is destroyed, so handles never dangle.
struct Tracker {
  Object* object = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  // Creation serial: lower means created earlier. Unique within a run.
  std::uint64_t instanceId() const { return serial_; }
  // True from the destroy call on (the memory lives until the frame's end).
  bool isDestroyed() const { return destroyed_; }
  const std::shared_ptr<detail::Tracker>& tracker() const { return tracker_; }

 protected:
  // A copy is a new object with its own identity.
  Object(const Object&) : Object() {}
  void markDestroyed() { destroyed_ = true; }
  void releaseHandles() { tracker_->object = nullptr; }

 private:
  friend class Engine;
  std::shared_ptr<detail::Tracker> tracker_;
  std::uint64_t serial_;
  bool destroyed_ = false;
};

}  // namespace mvz
