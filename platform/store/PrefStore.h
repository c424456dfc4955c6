#pragma once
// The preference store: typed int, float and string values by key, held in
// memory and written by a backend at flush().
//  - A missing key reads 0, 0.0, "" or the given default.
//  - A key read as another type than it holds is converted when it holds a
//    number: the text "1" reads 1 as an int, a float reads toward zero as an
//    int (held at the int limits), a number reads as its decimal text. A text
//    that is no number reads as the default, and the first such read of a
//    key logs one warning.
//  - Setting a value of another type replaces the old one.
//  - A key is changed when its new value differs from the one held; writing the
//    same value again changes nothing. A delete of a present key is a change.
//  - flush() hands the backend the keys changed since the last good flush, in
//    key order, in one batch (all-or-nothing). With nothing changed it returns
//    true at once and the backend is not called.
//  - A failed flush keeps every change for the next one and returns false. It
//    logs one error when saving starts to fail, not once per retry; the next
//    good flush logs that saving works again. The first failure of a store
//    also tells the player on screen (PlayerNotice), once.
// Keys are any text ("Master's Challenge", "HIT & RUN", "01"); the backends
// never build SQL from them.
//
// mvz::prefs() reaches the installed store. Until one is installed it is an
// empty in-memory store; the app installs the file store with setPrefs().
// An engine reset (through the reset registry) installs a fresh memory store,
// so every test starts empty: the app installs its file store after any reset.
// The store is used from the main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PrefValue.h"

namespace mvz {

class MemoryPrefStore;

class PrefStore {
public:
  PrefStore() = default;
  virtual ~PrefStore() = default;
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes the changes since the last good flush; true when they are stored.
  bool flush();

  bool hasUnflushedChanges() const { return clearAll_ || !dirty_.empty(); }
  // Tells the player on screen, once per store, that progress will not be saved.
  void noticeCannotSave();
  std::optional<PrefValue> find(std::string_view key) const;
  // The value as getInt reads it when the key holds a number; nothing when
  // it is missing or holds a text that is no number.
  std::optional<int> findInt(std::string_view key) const;
  std::vector<std::string> keys() const;
  std::size_t size() const { return values_.size(); }

protected:
  // Writes one batch atomically: when clearAll is set, every stored key goes
  // first, then the changes apply in order. Returns false when nothing of the
  // batch was kept.
  virtual bool writeChanges(bool clearAll, const std::vector<PrefChange>& changes) = 0;
  // A short reason for the last failed writeChanges, for the log.
  virtual std::string writeError() const { return {}; }
  // Every set/delete call, changed or not (the memory store's diff uses it).
  virtual void noteWrite(std::string_view /*key*/) {}
  virtual void noteDeleteAll() {}

  // Puts a value read from storage in place, not counted as a change.
  void loadStored(std::string key, PrefValue value);
  // Drops every value and pending change (a backend starting over at open).
  void clearStored();

private:
  void set(std::string_view key, PrefValue value);
  void warnOnce(std::string_view key, const PrefValue& held, std::string_view wanted) const;

  std::map<std::string, PrefValue, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  bool clearAll_ = false;
  bool failing_ = false;
  bool noticeShown_ = false;
  mutable std::set<std::string, std::less<>> warned_;  // keys logged as holding no number
};

// The installed store (an empty memory store until one is installed).
PrefStore& prefs();
// Installs a store; the previous one is destroyed (a file store flushes then).
// A null pointer installs a fresh memory store.
void setPrefs(std::unique_ptr<PrefStore> store);
// Installs a fresh, empty memory store and returns it (for tests).
MemoryPrefStore& installMemoryPrefs();
// Back to start-up: a fresh, empty memory store.
void resetPrefs();

}  // namespace mvz
