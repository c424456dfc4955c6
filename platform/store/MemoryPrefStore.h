#pragma once
// The in-memory preference store for tests. Its "storage" is a map that each
// good flush updates, so tests can see what a flush wrote. It also offers
//  - a mark: the keys written (set or deleted, changed or not) since the mark,
//    and the diff of values that differ from the mark;
//  - an injectable write failure: the next N flushes (or every flush) fail.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"

namespace mvz {

struct PrefDiff {
  std::string key;
  std::optional<PrefValue> before;  // nullopt: absent at the mark
  std::optional<PrefValue> after;   // nullopt: absent now
};

class MemoryPrefStore : public PrefStore {
public:
  void mark();
  // Keys set or deleted since the mark, sorted; deleteAll() counts every key held then.
  std::vector<std::string> keysWrittenSinceMark() const;
  // Keys whose value now differs from the one at the mark, sorted.
  std::vector<PrefDiff> diffSinceMark() const;

  // Every flush fails while this is on.
  void setWriteFailure(bool fail) { failAlways_ = fail; }
  // The next n flushes that have something to write fail.
  void failNextWrites(int n) { failNext_ = n; }

  // What the good flushes have written so far.
  const std::map<std::string, PrefValue, std::less<>>& stored() const { return stored_; }
  // Batches handed to the backend, and how many of them were kept.
  std::uint64_t writeAttempts() const { return attempts_; }
  std::uint64_t writesKept() const { return kept_; }

protected:
  bool writeChanges(bool clearAll, const std::vector<PrefChange>& changes) override;
  std::string writeError() const override { return "write failure injected by a test"; }
  void noteWrite(std::string_view key) override;
  void noteDeleteAll() override;

private:
  std::map<std::string, PrefValue, std::less<>> stored_;
  std::map<std::string, PrefValue, std::less<>> atMark_;
  std::set<std::string, std::less<>> written_;
  bool failAlways_ = false;
  int failNext_ = 0;
  std::uint64_t attempts_ = 0;
  std::uint64_t kept_ = 0;
};

}  // namespace mvz
