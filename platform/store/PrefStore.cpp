/*
 * Reads are answered from values_, while dirty_ and clearAll_ record how that map differs from
 * what the backend holds. Setters and deletes update both sides, and flush() turns the record into
 * one batch for the backend's writeChanges(), forgetting it after success. Backends fill the map
 * through loadStored(), which leaves the record alone. The last part owns the one installed store
 * and swaps it on request or on an engine reset.
 */
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
#include "platform/core/ResetRegistry.h"
#include "platform/store/MemoryPrefStore.h"

namespace mvz {

namespace {

// The text without the spaces around it.
std::string_view trimmed(std::string_view t) {
  const auto first = t.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  // For " -3 " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
  return t.substr(first, t.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole text that is a finite decimal number ("1", " -3 ", "2.5").
std::optional<double> numberIn(std::string_view text) {
  text = trimmed(text);
  // from_chars takes a leading minus but not a plus, so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(text.data(), last, value);
  // The end check refuses trailing text such as "12abc". from_chars also accepts "inf" and "nan",
  // which isfinite turns away.
  if (text.empty() || ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A number as an int: toward zero, held at the int limits.
int toInt(double value) {
  // The limits are tested before the cast because casting an out-of-range double to int is
  // undefined. 3e9 gives 2147483647 and -2.7 gives -2.
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// The stored number as text: ints in decimal, floats in the shortest form
// that reads back to the same value.
std::string numberText(const PrefValue& v) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(v));
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

const char* typeName(const PrefValue& v) {
  return std::holds_alternative<int>(v) ? "an int" : std::holds_alternative<float>(v) ? "a float" : "a text";
}

}  // namespace

// A key stays in warned_ for the life of the store, even after it is deleted or given a new value.
void PrefStore::warnOnce(std::string_view key, const PrefValue& held, std::string_view wanted) const {
  if (warned_.find(key) != warned_.end()) return;
  warned_.emplace(key);
  std::string shown = std::holds_alternative<std::string>(held) ? "\"" + std::get<std::string>(held) + "\""
                                                                 : numberText(held);
  logWarning("Preference \"" + std::string(key) + "\" holds " + typeName(held) + " (" + shown + "), not " +
             std::string(wanted) + "; it reads as the default");
}

// Floats and texts both go through a double, so "2.9" and 2.9f each read 2. An infinite or NaN
// float counts as no number.
std::optional<int> PrefStore::findInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const PrefValue& v = it->second;
  if (const int* i = std::get_if<int>(&v)) return *i;
  std::optional<double> number;
  if (const float* f = std::get_if<float>(&v)) {
    if (std::isfinite(*f)) number = *f;
  } else {
    number = numberIn(std::get<std::string>(v));
  }
  if (!number) return std::nullopt;
  return toInt(*number);
}

int PrefStore::getInt(std::string_view key, int defaultValue) const {
  if (const std::optional<int> v = findInt(key)) return *v;
  // findInt() gives nothing both for a missing key and for an unreadable value; the second lookup
  // tells them apart, so a missing key gets the default without a warning.
  auto it = values_.find(key);
  if (it != values_.end()) warnOnce(key, it->second, "a number");
  return defaultValue;
}

float PrefStore::getFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const PrefValue& v = it->second;
  // A held float is returned as it is, even NaN or infinity, unlike in findInt().
  if (const float* f = std::get_if<float>(&v)) return *f;
  if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  if (const std::optional<double> number = numberIn(std::get<std::string>(v))) {
    // The clamp runs in double because narrowing a value beyond the float range is undefined;
    // "1e300" reads as the largest float.
    return static_cast<float>(std::clamp(*number, -static_cast<double>(std::numeric_limits<float>::max()),
                                         static_cast<double>(std::numeric_limits<float>::max())));
  }
  warnOnce(key, v, "a number");
  return defaultValue;
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return numberText(it->second);
}

void PrefStore::setInt(std::string_view key, int value) { set(key, PrefValue(value)); }
void PrefStore::setFloat(std::string_view key, float value) { set(key, PrefValue(value)); }
void PrefStore::setString(std::string_view key, std::string_view value) {
  set(key, PrefValue(std::string(value)));
}

void PrefStore::set(std::string_view key, PrefValue value) {
  // The hook runs before the early return below, so it also hears of writes that change nothing.
  noteWrite(key);
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (samePrefValue(it->second, value)) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  // A key stays listed until a good flush even if its old value comes back: after 1, 2, 1 the
  // batch still writes 1.
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::deleteKey(std::string_view key) {
  noteWrite(key);
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  // The key is now in dirty_ but not in values_, which is how flush() recognises a delete.
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PrefStore::deleteAll() {
  noteDeleteAll();
  if (values_.empty()) return;
  values_.clear();
  // Pending single changes are covered by the full clear, and later sets fill dirty_ again. After
  // deleteAll() and setting "c" to 1, the batch is clearAll plus that one write.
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
  // Values are looked up now, not when they were set, so several writes to one key become a single
  // entry with the latest value.
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    changes.push_back({key, it == values_.end() ? std::nullopt : std::optional(it->second)});
  }
  if (!writeChanges(clearAll_, changes)) {
    // failing_ marks a run of failures and is reset by a good flush, while noticeShown_ stays set,
    // so a second run logs again but shows no second notice.
    if (!failing_) {
      std::string message = "Could not save the preferences; the changes are kept for the next save";
      const std::string reason = writeError();
      if (!reason.empty()) message += " (" + reason + ")";
      logError(message);
      failing_ = true;
      noticeCannotSave();
    }
    return false;
  }
  // The record is dropped only after the backend reports success; clearing it earlier would lose
  // the changes of a failed batch.
  dirty_.clear();
  clearAll_ = false;
  if (failing_) {
    failing_ = false;
    logInfo("The preferences are saved again");
  }
  return true;
}

void PrefStore::noticeCannotSave() {
  if (noticeShown_) return;
  noticeShown_ = true;
  PlayerNotice::show("Progress will not be saved: the game cannot write its data");
}

void PrefStore::loadStored(std::string key, PrefValue value) {
  values_[std::move(key)] = std::move(value);
}

// The failure, notice and warning flags are kept, so a store that starts over does not repeat its
// messages.
void PrefStore::clearStored() {
  values_.clear();
  dirty_.clear();
  clearAll_ = false;
}

namespace {

// Both statics are set up on the first call, so the reset hook is registered once, however often
// the store is replaced.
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

// References obtained earlier from prefs() or installMemoryPrefs() dangle after this call, because
// the old store is destroyed.
void setPrefs(std::unique_ptr<PrefStore> store) {
  auto& slot = installed();
  slot.reset();  // the old store closes (and flushes) before the new one takes over
  slot = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
}

MemoryPrefStore& installMemoryPrefs() {
  auto store = std::make_unique<MemoryPrefStore>();
  // Moving the unique_ptr does not move the object it owns, so the reference stays good until the
  // next store is installed.
  MemoryPrefStore& ref = *store;
  setPrefs(std::move(store));
  return ref;
}

void resetPrefs() { setPrefs(nullptr); }

}  // namespace mvz
