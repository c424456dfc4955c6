#pragma once
// The preference store on a SQLite file.
//  - Table prefs(key TEXT PRIMARY KEY, value) without a declared value type,
//    so each value keeps its storage class: INTEGER is an int, REAL a float,
//    TEXT a string. The file carries our application id, so another program's
//    database is not taken for a store.
//  - Every value is read at open and held in memory; reads never touch the file.
//  - flush() writes the changed keys in one BEGIN IMMEDIATE .. COMMIT with
//    prepared statements and bound parameters. Nothing changed: no statement
//    runs and no file is touched.
//  - WAL with synchronous NORMAL: a commit does not wait on a disk sync; a
//    crash or a power loss may lose the last flushes, never a part of one, and
//    never damages the file.
//  - A file that is not a valid store (not SQLite, damaged, or someone else's
//    database) is renamed "<file>.damaged-<n>" (its -wal and -shm with it), a
//    message goes to stderr and the store starts empty. A file that merely
//    cannot be opened for writing (locked, no permission, a read-only folder,
//    a table the store cannot write to) is left alone and read as it is: the
//    store holds its values, every flush fails, and the player is told once
//    on screen. open() returns null when it cannot even be read.
// The destructor flushes.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mvz {

class SqlitePrefStore : public PrefStore {
public:
  static constexpr std::int32_t kApplicationId = 0x4d565a50;  // "MVZP"

  struct Options {
    int busyTimeoutMs = 1000;  // wait for another writer this long before failing
  };

  // Opens or creates the store at this path (creating its folder). Null when
  // the file cannot be used; the reason is logged.
  static std::unique_ptr<SqlitePrefStore> open(const std::filesystem::path& file);
  static std::unique_ptr<SqlitePrefStore> open(const std::filesystem::path& file,
                                               const Options& options);

  ~SqlitePrefStore() override;

  const std::filesystem::path& path() const { return path_; }
  // Where a file that was not a valid store went at open; empty when none was.
  const std::filesystem::path& movedAsideTo() const { return movedAside_; }
  // True when the file could only be read: changes last for this session.
  bool readOnly() const { return readOnly_; }
  // Write transactions begun by flushes so far.
  std::uint64_t transactionsBegun() const { return transactions_; }

protected:
  bool writeChanges(bool clearAll, const std::vector<PrefChange>& changes) override;
  std::string writeError() const override { return lastError_; }

private:
  SqlitePrefStore() = default;
  bool prepareStatements();
  int loadRows();
  bool loadReadOnly();
  bool run(sqlite3_stmt* statement);
  void closeDb();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  std::filesystem::path path_;
  std::filesystem::path movedAside_;
  std::string lastError_;
  std::uint64_t transactions_ = 0;
  bool readOnly_ = false;
};

// Opens "<dataDir>/prefs.db"; when that cannot be used at all, logs it and
// returns a memory store, so the game still runs (its preferences then last
// one session, and the player is told once on screen).
std::unique_ptr<PrefStore> openPrefsInDataDir(const std::filesystem::path& dataDir);

}  // namespace mvz
