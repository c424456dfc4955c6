#include "platform/store/PrefStore.h"

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/store/MemoryPrefStore.h"

namespace mvz {

int PrefStore::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PrefStore::getFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(defaultValue);
}

void PrefStore::setInt(std::string_view key, int value) { set(key, PrefValue(value)); }
void PrefStore::setFloat(std::string_view key, float value) { set(key, PrefValue(value)); }
void PrefStore::setString(std::string_view key, std::string_view value) {
  set(key, PrefValue(std::string(value)));
}

void PrefStore::set(std::string_view key, PrefValue value) {
  noteWrite(key);
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (samePrefValue(it->second, value)) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::deleteKey(std::string_view key) {
  noteWrite(key);
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PrefStore::deleteAll() {
  noteDeleteAll();
  if (values_.empty()) return;
  values_.clear();
  dirty_.clear();
  clearAll_ = true;
}

std::optional<PrefValue> PrefStore::find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> PrefStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back(key);
  return out;
}

bool PrefStore::flush() {
  if (!clearAll_ && dirty_.empty()) return true;
  std::vector<PrefChange> changes;
  changes.reserve(dirty_.size());
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    changes.push_back({key, it == values_.end() ? std::nullopt : std::optional(it->second)});
  }
  if (!writeChanges(clearAll_, changes)) {
    if (!failing_) {
      std::string message = "Could not save the preferences; the changes are kept for the next save";
      const std::string reason = writeError();
      if (!reason.empty()) message += " (" + reason + ")";
      logError(message);
      failing_ = true;
    }
    return false;
  }
  dirty_.clear();
  clearAll_ = false;
  if (failing_) {
    failing_ = false;
    logInfo("The preferences are saved again");
  }
  return true;
}

void PrefStore::loadStored(std::string key, PrefValue value) {
  values_[std::move(key)] = std::move(value);
}

void PrefStore::clearStored() {
  values_.clear();
  dirty_.clear();
  clearAll_ = false;
}

namespace {

std::unique_ptr<PrefStore>& installed() {
  static std::unique_ptr<PrefStore> store;
  static const ResetRegistry::Id hook = ResetRegistry::add([] { resetPrefs(); });
  (void)hook;
  return store;
}

}  // namespace

PrefStore& prefs() {
  auto& store = installed();
  if (!store) store = std::make_unique<MemoryPrefStore>();
  return *store;
}

void setPrefs(std::unique_ptr<PrefStore> store) {
  auto& slot = installed();
  slot.reset();  // the old store closes (and flushes) before the new one takes over
  slot = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
}

MemoryPrefStore& installMemoryPrefs() {
  auto store = std::make_unique<MemoryPrefStore>();
  MemoryPrefStore& ref = *store;
  setPrefs(std::move(store));
  return ref;
}

void resetPrefs() { setPrefs(nullptr); }

}  // namespace mvz
