// Multicast event. Handlers may add or remove handlers (themselves included)
// while it dispatches: a dispatch calls the handlers present when it began,
// skipping any removed in the meantime.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace mvz {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = std::uint64_t;

  // `owner` lets a subscriber remove all of its handlers at once.
  Id add(Fn fn, const void* owner = nullptr) {
    auto e = std::make_shared<Entry>(Entry{++lastId_, owner, std::move(fn), false});
    entries_.push_back(e);
    return e->id;
  }
  void remove(Id id) {
    eraseIf([id](const Entry& e) { return e.id == id; });
  }
  void removeOwner(const void* owner) {
    eraseIf([owner](const Entry& e) { return e.owner == owner; });
  }
  void clear() {
    eraseIf([](const Entry&) { return true; });
  }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  void operator()(Args... args) const {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (!e->removed && e->fn) e->fn(args...);
  }

 private:
  struct Entry {
    Id id;
    const void* owner;
    Fn fn;
    bool removed;
  };
  template <class P>
  void eraseIf(P pred) {
    std::vector<std::shared_ptr<Entry>> kept;
    for (auto& e : entries_) {
      if (pred(*e))
        e->removed = true;
      else
        kept.push_back(e);
    }
    entries_.swap(kept);
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  Id lastId_ = 0;
};

}  // namespace mvz
