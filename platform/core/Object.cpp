/*
 * Gives each new object the next serial and a tracker whose pointer the destructor clears, so
 * surviving handles see null.
 */
#include "platform/core/Object.h"

namespace mvz {

namespace detail {
std::uint64_t& objectSerialCounter() {
  static std::uint64_t counter = 0;
  return counter;
}
}  // namespace detail

Object::Object()
    : tracker_(std::make_shared<detail::Tracker>()), serial_(++detail::objectSerialCounter()) {
  tracker_->object = this;
}

Object::~Object() { tracker_->object = nullptr; }

}  // namespace mvz
