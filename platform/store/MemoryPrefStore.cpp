/*
 * Sits behind the base class's flush() and write hooks, so a test can compare three states: the
 * live values, stored_ as the last kept batch left it, and atMark_ as mark() copied it. Set and
 * delete calls reach written_ through the note hooks.
 */
#include "platform/store/MemoryPrefStore.h"

namespace mvz {

void MemoryPrefStore::mark() {
  atMark_.clear();
  for (const std::string& key : keys()) atMark_.emplace(key, *find(key));
  written_.clear();
}

std::vector<std::string> MemoryPrefStore::keysWrittenSinceMark() const {
  return {written_.begin(), written_.end()};
}

std::vector<PrefDiff> MemoryPrefStore::diffSinceMark() const {
  // Keys added since the mark appear in written_ alone, so both sets are joined.
  std::set<std::string, std::less<>> all(written_.begin(), written_.end());
  for (const auto& [key, value] : atMark_) all.insert(key);
  std::vector<PrefDiff> out;
  for (const std::string& key : all) {
    std::optional<PrefValue> before;
    if (auto it = atMark_.find(key); it != atMark_.end()) before = it->second;
    std::optional<PrefValue> after = find(key);
    const bool same = before.has_value() == after.has_value() &&
                      (!before || samePrefValue(*before, *after));
    if (!same) out.push_back({key, std::move(before), std::move(after)});
  }
  return out;
}

// The failure checks come before any change, so a failed batch leaves stored_ untouched.
bool MemoryPrefStore::writeChanges(bool clearAll, const std::vector<PrefChange>& changes) {
  ++attempts_;
  if (failAlways_) return false;
  if (failNext_ > 0) {
    --failNext_;
    return false;
  }
  if (clearAll) stored_.clear();
  for (const PrefChange& change : changes) {
    if (change.value) {
      stored_.insert_or_assign(change.key, *change.value);
    } else if (auto it = stored_.find(change.key); it != stored_.end()) {
      stored_.erase(it);
    }
  }
  ++kept_;
  return true;
}

void MemoryPrefStore::noteWrite(std::string_view key) {
  if (written_.find(key) == written_.end()) written_.emplace(key);
}

// deleteAll() calls this before it empties the values, so keys() still lists them.
void MemoryPrefStore::noteDeleteAll() {
  for (const std::string& key : keys()) written_.insert(key);
}

}  // namespace mvz
