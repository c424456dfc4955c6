/*
 * Loads a SQLite file into the base class's map at open, then uses the connection just to write
 * batches, each in one transaction. open() judges the file before changing it: a good or empty one
 * is prepared and loaded, a damaged one is renamed and a new file tried once, and one that cannot
 * be used is read without write access if possible. When open() gives up, openPrefsInDataDir()
 * falls back to a memory store. The statements belong to the connection and are released with it
 * in closeDb().
 */
#include "platform/store/SqlitePrefStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/DataDir.h"
#include "platform/store/MemoryPrefStore.h"

namespace mvz {

namespace {

// The verdict decides the file's fate in open(): Valid is loaded, Fresh first gets its table,
// Damaged is moved aside, and Unusable stays where it is.
enum class Check { Valid, Fresh, Damaged, Unusable };

struct CheckResult {
  Check check;
  std::string reason;
};

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff is 11, SQLITE_CORRUPT.
bool isDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The verdict rests on the code alone. A busy or unreadable file must come out as Unusable, since
// Damaged would make open() rename a file that may be sound.
CheckResult failure(sqlite3* db, int rc, const char* what) {
  std::string reason = std::string(what) + ": " + sqlite3_errstr(rc);
  if (db) reason = std::string(what) + ": " + sqlite3_errmsg(db);
  return {isDamageCode(rc) ? Check::Damaged : Check::Unusable, reason};
}

// Runs a statement that yields at most one row and reads its first column.
int queryOne(sqlite3* db, const char* sql, std::string* text, std::int64_t* number) {
  // A statement without a row returns SQLITE_OK and leaves the outputs as they were, so callers
  // set them beforehand.
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    if (text) {
      const unsigned char* t = sqlite3_column_text(stmt, 0);
      *text = t ? reinterpret_cast<const char*>(t) : "";
    }
    if (number) *number = sqlite3_column_int64(stmt, 0);
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  // The column text belongs to the statement, so it is copied above before this frees it.
  sqlite3_finalize(stmt);
  return rc;
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

CheckResult checkStore(sqlite3* db) {
  std::int64_t appId = 0;
  int rc = queryOne(db, "PRAGMA application_id", nullptr, &appId);
  if (rc != SQLITE_OK) return failure(db, rc, "reading the file header");
  std::string verdict;
  // quick_check gives a single "ok" row for a sound file, else rows describing problems, of which
  // the first becomes the reason.
  rc = queryOne(db, "PRAGMA quick_check", &verdict, nullptr);
  if (rc != SQLITE_OK) return failure(db, rc, "checking the file");
  if (verdict != "ok") return {Check::Damaged, "the integrity check failed: " + verdict};
  std::int64_t objects = 0;
  rc = queryOne(db, "SELECT count(*) FROM sqlite_schema", nullptr, &objects);
  if (rc != SQLITE_OK) return failure(db, rc, "reading the schema");
  // A newly created file has no application id and no schema objects. An id of 0 with tables
  // present belongs to someone else and falls through to the next test.
  if (appId == 0 && objects == 0) return {Check::Fresh, {}};
  if (appId != SqlitePrefStore::kApplicationId) {
    return {Check::Damaged, "it is a database of another program"};
  }
  sqlite3_stmt* stmt = nullptr;
  // Preparing the query is enough to prove that the table and both columns exist; no row is read.
  rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) return {Check::Damaged, "its preference table is missing or malformed"};
  return {Check::Valid, {}};
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path out = file;
  out += suffix;
  return out;
}

// Renames the file (and its -wal and -shm) to the first free "<file>.damaged-<n>".
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    const auto target = withSuffix(file, ".damaged-" + std::to_string(n));
    // A number counts as taken even if just a side file has it, because SQLite would pair a
    // leftover -wal with the newly moved database.
    if (std::filesystem::exists(target, ec) || std::filesystem::exists(withSuffix(target, "-wal"), ec) ||
        std::filesystem::exists(withSuffix(target, "-shm"), ec)) {
      continue;
    }
    // The main file goes first, so if it cannot be renamed the side files are still beside it.
    std::filesystem::rename(file, target, ec);
    if (ec) {
      error = ec.message();
      return {};
    }
    // SQLite finds the -wal by the database's name, and it can hold commits not yet in the main
    // file, so it has to follow under the new name.
    for (const char* side : {"-wal", "-shm"}) {
      const auto from = withSuffix(file, side);
      if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, withSuffix(target, side), ec);
    }
    return target;
  }
  error = "no free name to move it to";
  return {};
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const std::filesystem::path& file) {
  return open(file, Options{});
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const std::filesystem::path& file,
                                                       const Options& options) {
  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore());
  store->path_ = file;
  std::error_code ec;
  // An error here is not examined: if the folder is missing, the open below fails and reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

  // The second pass is reached just after a damaged file was moved away, so it normally finds no
  // file and creates one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      logError("Cannot open the preference store " + file.string() + ": " + sqlite3_errstr(rc));
      // SQLite can hand back a connection even when opening fails, and it must still be closed.
      sqlite3_close(db);
      return attempt == 0 && store->loadReadOnly() ? std::move(store) : nullptr;
    }
    store->db_ = db;
    // Set before the first query, so that a lock held by another process is waited for during the
    // checks too.
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    // Keep a damaged file's -wal as it is when this connection closes.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    CheckResult result = checkStore(db);
    if (result.check == Check::Valid || result.check == Check::Fresh) {
      // A store that takes no writes (a table without its key) is found
      // before anything changes the file, even its journal mode.
      if (result.check == Check::Valid && !store->prepareStatements()) rc = sqlite3_errcode(db);
      if (rc == SQLITE_OK) rc = exec(db, "PRAGMA journal_mode=WAL");
      if (rc == SQLITE_OK) rc = exec(db, "PRAGMA synchronous=NORMAL");
      if (rc == SQLITE_OK && result.check == Check::Fresh) {
        // The table and the application id are committed together, so an interrupted creation
        // leaves a file that is still Fresh. BEGIN IMMEDIATE takes the write lock first, and IF
        // NOT EXISTS covers another process having made the table since the check.
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
            "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
            "PRAGMA user_version=1;"
            "COMMIT;";
        rc = exec(db, create.c_str());
        // sqlite3_exec stops at the first error, which can leave the transaction open.
        if (rc != SQLITE_OK) exec(db, "ROLLBACK");
      }
      // A fresh file's statements have to wait until here, because SQLite cannot prepare an insert
      // into a table that does not exist.
      if (rc == SQLITE_OK && result.check == Check::Fresh && !store->prepareStatements()) rc = sqlite3_errcode(db);
      if (rc == SQLITE_OK) rc = store->loadRows();
      if (rc == SQLITE_OK) {
        // The file has proved good, so the usual checkpoint at close is allowed again.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return store;
      }
      result = failure(db, rc, "reading the preferences");
    }

    // The connection must be gone before the file is renamed, and loadReadOnly() puts its own
    // connection in db_.
    store->closeDb();
    if (result.check == Check::Unusable || attempt > 0) {
      logError("Cannot use the preference store " + file.string() + " (" + result.reason + ")");
      return attempt == 0 && store->loadReadOnly() ? std::move(store) : nullptr;
    }
    std::string moveError;
    const std::filesystem::path target = moveAside(file, moveError);
    if (target.empty()) {
      logError("The preference store " + file.string() + " is not valid (" + result.reason +
               ") and could not be moved aside (" + moveError + "); it is left untouched");
      return nullptr;
    }
    store->movedAside_ = target;
    const std::string message = "The preference file " + file.string() + " is not a valid store (" +
                                result.reason + "). It was kept as " + target.string() +
                                " and the game starts with fresh preferences.";
    std::fprintf(stderr, "mvz: %s\n", message.c_str());
    logger().log(LogLevel::Error, message, Logger::ToFile | Logger::ToCapture);
    // loadRows() may have stored some rows before it failed; they must not mix with the new file's
    // content.
    store->clearStored();
  }
  return nullptr;
}

namespace {

// A file: URI for sqlite3_open_v2, the path percent-encoded.
std::string fileUri(const std::filesystem::path& file, const char* query) {
  std::string uri = "file:";
  // Characters such as '?', '#' and '%' have a meaning in a URI, so "a b?" becomes "a%20b%3F". The
  // unsigned type keeps bytes above 127 valid for isalnum and two hex digits long.
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri + "?" + query;
}

}  // namespace

bool SqlitePrefStore::loadReadOnly() {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path_, ec)) return false;
  // Read-only first; "immutable" reads a store whose folder does not let
  // SQLite make the files it needs to share the file with a writer.
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* db = nullptr;
    const std::string uri = fileUri(path_, query);
    const int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // Stored before the result is checked, so closeDb() below also releases the handle of a failed
    // open.
    db_ = db;
    if (rc == SQLITE_OK) {
      const CheckResult check = checkStore(db);
      if ((check.check == Check::Valid && loadRows() == SQLITE_OK) || check.check == Check::Fresh) {
        // The values now live in memory. With db_ null and readOnly_ set, later batches are
        // refused by writeChanges() and stay pending in the base class.
        closeDb();
        readOnly_ = true;
        logError("The preference store " + path_.string() +
                 " cannot be written: it is read as it is and changes are kept for this session only");
        noticeCannotSave();
        return true;
      }
    }
    // A partly loaded attempt is emptied before the next mode is tried.
    clearStored();
    closeDb();
  }
  return false;
}

int SqlitePrefStore::loadRows() {
  sqlite3_stmt* load = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &load, nullptr);
  // rc both drives the loop and carries the result: the body sets it back to SQLITE_OK after each
  // row, and the loop ends on SQLITE_DONE or an error.
  while (rc == SQLITE_OK && (rc = sqlite3_step(load)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(load, 0);
    if (!keyText) {
      rc = SQLITE_OK;
      continue;
    }
    // The byte count is passed along so that a key with a NUL character inside is not cut short.
    std::string key(reinterpret_cast<const char*>(keyText),
                    static_cast<std::size_t>(sqlite3_column_bytes(load, 0)));
    switch (sqlite3_column_type(load, 1)) {
      case SQLITE_INTEGER: {
        // The file is editable by hand: hold out-of-range numbers at the int limits.
        const std::int64_t v = sqlite3_column_int64(load, 1);
        const std::int64_t lo = std::numeric_limits<int>::min();
        const std::int64_t hi = std::numeric_limits<int>::max();
        // A stored 3000000000 loads as 2147483647; a plain cast would not keep it near its value.
        loadStored(std::move(key), static_cast<int>(v < lo ? lo : v > hi ? hi : v));
        break;
      }
      case SQLITE_FLOAT:
        loadStored(std::move(key), static_cast<float>(sqlite3_column_double(load, 1)));
        break;
      case SQLITE_TEXT: {
        const unsigned char* t = sqlite3_column_text(load, 1);
        loadStored(std::move(key), std::string(reinterpret_cast<const char*>(t),
                                               static_cast<std::size_t>(sqlite3_column_bytes(load, 1))));
        break;
      }
      default:  // NULL or BLOB: not a value this store writes
        break;
    }
    rc = SQLITE_OK;
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  sqlite3_finalize(load);
  return rc;
}

SqlitePrefStore::~SqlitePrefStore() {
  // The flush belongs in this destructor: by the time the base destructor runs, the writeChanges()
  // override is no longer reachable. A read-only store has no connection and skips it.
  if (db_) flush();
  closeDb();
}

// Slots filled before a failure are left set, and closeDb() finalizes them.
bool SqlitePrefStore::prepareStatements() {
  struct Entry {
    sqlite3_stmt** slot;
    const char* sql;
  };
  const Entry entries[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM prefs"},
  };
  for (const Entry& entry : entries) {
    if (sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.slot, nullptr) !=
        SQLITE_OK) {
      return false;
    }
  }
  return true;
}

bool SqlitePrefStore::run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  // The message is copied at once, since later calls on the connection can replace it.
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) lastError_ = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  // Clearing the bindings drops the pointers into the caller's strings, which are bound without a
  // copy.
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqlitePrefStore::writeChanges(bool clearAll, const std::vector<PrefChange>& changes) {
  if (!db_) {
    lastError_ = readOnly_ ? "the store cannot be written" : "the store is closed";
    return false;
  }
  ++transactions_;
  if (!run(begin_)) return false;
  bool ok = !clearAll || run(eraseAll_);
  // The loop stops at the first failed step, and the rollback below then undoes the steps before
  // it, so a batch is kept whole or not at all.
  for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
    const std::string& key = it->key;
    if (!it->value) {
      // SQLITE_STATIC tells SQLite not to copy the bytes; the batch outlives the step, and run()
      // unbinds them afterwards.
      sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      ok = run(erase_);
      continue;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const PrefValue& value = *it->value;
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsert_, 2, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      // Each finite float fits a double exactly, so the same float comes back on load.
      sqlite3_bind_double(upsert_, 2, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    ok = run(upsert_);
  }
  if (ok) ok = run(commit_);
  // Some errors make SQLite roll back by itself, and autocommit is then on again. A ROLLBACK is
  // sent just while the transaction is still open.
  if (!ok && sqlite3_get_autocommit(db_) == 0) {
    // run() may overwrite lastError_ during the rollback, so the first cause is saved and put back
    // for the log.
    const std::string reason = lastError_;
    run(rollback_);
    lastError_ = reason;
  }
  return ok;
}

void SqlitePrefStore::closeDb() {
  // sqlite3_close refuses to close a connection that still has statements, so they go first.
  // Finalizing a null pointer does nothing, which lets this run again from the destructor after
  // open() has called it.
  for (sqlite3_stmt** slot : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
    sqlite3_finalize(*slot);
    *slot = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

std::unique_ptr<PrefStore> openPrefsInDataDir(const std::filesystem::path& dataDir) {
  if (auto store = SqlitePrefStore::open(dataDir / kPrefsFileName)) return store;
  logError("The preferences are kept in memory for this session only");
  auto memory = std::make_unique<MemoryPrefStore>();
  // The notice is given here because flushes into the memory store succeed, so no failed save
  // would bring it up later.
  memory->noticeCannotSave();
  return memory;
}

}  // namespace mvz
