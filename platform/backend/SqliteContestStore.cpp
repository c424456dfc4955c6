/*
 * Answers the contest store's calls with prepared statements run under mutex_, so callers on
 * several threads take turns on the connection. A store comes only from open(), which checks whose
 * database the file is before it changes anything in it. Reads and writes return false only when
 * SQLite fails, with the reason in error; a row that isn't there still gives true. Writes of
 * several rows go through inTransaction, which takes no lock itself: its caller must already hold
 * mutex_, and since that mutex is not recursive, a body must not call the public methods.
 */
#include "platform/backend/SqliteContestStore.h"

#include <sqlite3.h>

#include <functional>
#include <system_error>

namespace mvz {

// A prepared statement, reset and unbound when it goes out of scope.
class SqliteContestStore::Statement {
 public:
  // A failed prepare leaves st_ null. step() then reports SQLITE_ERROR, so callers can bind
  // without checking and test only the result of step().
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) st_ = nullptr;
  }
  // Finalizing null does nothing, so a failed prepare needs no special case.
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return st_ != nullptr; }
  // Parameters count from 1. The explicit length keeps zero bytes inside the text, and
  // SQLITE_TRANSIENT makes SQLite copy it, so v may die before step().
  Statement& bind(int i, const std::string& v) {
    sqlite3_bind_text(st_, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bind(int i, std::int64_t v) {
    sqlite3_bind_int64(st_, i, v);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step() { return st_ ? sqlite3_step(st_) : SQLITE_ERROR; }
  // Columns count from 0, unlike parameters. Valid only after step() returned SQLITE_ROW.
  std::int64_t integer(int col) const { return sqlite3_column_int64(st_, col); }
  std::string text(int col) const {
    // The text is fetched before its byte count, so the count belongs to the UTF-8 form. A NULL
    // column becomes an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    return p ? std::string(p, size_t(sqlite3_column_bytes(st_, col))) : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};

std::unique_ptr<SqliteContestStore> SqliteContestStore::open(const std::filesystem::path& file,
                                                             std::string& error) {
  std::error_code ec;
  // An error here is not reported on its own: without the folder the open below fails and fills
  // error.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::unique_ptr<SqliteContestStore> s(new SqliteContestStore);
  // SQLite normally sets the handle even when opening fails, so failure() can read its message and
  // the destructor of s closes it.
  if (sqlite3_open_v2(file.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    error = "cannot open the contest database " + file.string() + ": " + s->failure("open");
    return nullptr;
  }
  // Set before the first statement, so the checks below also wait up to 5 seconds for another
  // process's lock.
  sqlite3_busy_timeout(s->db_, 5000);
  std::int64_t appId = 0;
  {
    // SQLite reads the file lazily, so a file that is no database shows up here and not at the
    // open. The inner scope ends this read before the journal mode changes.
    Statement q(s->db_, "PRAGMA application_id");
    if (!q.ok() || q.step() != SQLITE_ROW) {
      error = "the file " + file.string() + " is not a contest database: " + s->failure("read");
      return nullptr;
    }
    appId = q.integer(0);
  }
  std::int64_t tables = 0;
  {
    Statement q(s->db_, "SELECT count(*) FROM sqlite_master");
    if (q.step() == SQLITE_ROW) tables = q.integer(0);
  }
  // Our own id passes with any number of tables; id 0 passes only with none, as in a new file. Id
  // 0 with 3 tables is refused.
  if (appId != kApplicationId && !(appId == 0 && tables == 0)) {
    error = "the file " + file.string() + " is another program's database, not a contest database";
    return nullptr;
  }
  // The id is written before the schema: if the process dies between the two, the next open
  // recognises the file and finishes the setup, while tables under id 0 would be refused. The
  // schema runs at every open, so its SQL has to accept tables that exist.
  if (!s->exec("PRAGMA journal_mode=WAL", error) || !s->exec("PRAGMA synchronous=NORMAL", error) ||
      !s->exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str(), error) ||
      !s->exec(contestSchemaSql("INTEGER", "INTEGER PRIMARY KEY").c_str(), error)) {
    error = "cannot set up the contest database " + file.string() + ": " + error;
    return nullptr;
  }
  return s;
}

SqliteContestStore::~SqliteContestStore() { sqlite3_close_v2(db_); }

// Describes the connection's latest error, so call it before another statement replaces that
// message.
std::string SqliteContestStore::failure(const char* what) const {
  return std::string(what) + " failed: " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
}

// Runs one or more statements, stopping at the first that fails. SQLite allocates the message, so
// it is copied and then released with sqlite3_free.
bool SqliteContestStore::exec(const char* sql, std::string& error) {
  char* msg = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  error = msg ? msg : "unknown error";
  sqlite3_free(msg);
  return false;
}

// With create false, an unknown player gives true and playerId 0.
bool SqliteContestStore::findOrCreatePlayer(const std::string& idHash, bool create, std::int64_t& playerId,
                                            std::string& error) {
  std::lock_guard lock(mutex_);
  playerId = 0;
  {
    Statement q(db_, "SELECT id FROM players WHERE id_hash = ?1");
    q.bind(1, idHash);
    int rc = q.step();
    if (rc == SQLITE_ROW) {
      playerId = q.integer(0);
      return true;
    }
    if (rc != SQLITE_DONE) return error = failure("finding the player"), false;
  }
  if (!create) return true;
  // Another process may add the same hash after the lookup above. The insert then does nothing,
  // and the second lookup finds that row's id, which the last insert id would not give.
  Statement ins(db_, "INSERT INTO players(id_hash) VALUES(?1) ON CONFLICT(id_hash) DO NOTHING");
  ins.bind(1, idHash);
  if (ins.step() != SQLITE_DONE) return error = failure("adding the player"), false;
  Statement q(db_, "SELECT id FROM players WHERE id_hash = ?1");
  q.bind(1, idHash);
  if (q.step() != SQLITE_ROW) return error = failure("finding the new player"), false;
  playerId = q.integer(0);
  return true;
}

bool SqliteContestStore::addSession(const std::string& ticketHash, std::int64_t playerId, std::int64_t expiresAt,
                                    std::int64_t now, std::string& error) {
  std::lock_guard lock(mutex_);
  // Each new session first clears the expired ones. With now at 1000, a session expiring at 999
  // goes and one at 1000 stays. The purge stands even if the insert fails.
  Statement purge(db_, "DELETE FROM sessions WHERE expires_at < ?1");
  purge.bind(1, now);
  if (purge.step() != SQLITE_DONE) return error = failure("dropping old sessions"), false;
  Statement ins(db_, "INSERT INTO sessions(ticket_hash, player_id, expires_at) VALUES(?1, ?2, ?3)");
  ins.bind(1, ticketHash).bind(2, playerId).bind(3, expiresAt);
  if (ins.step() != SQLITE_DONE) return error = failure("adding the session"), false;
  return true;
}

bool SqliteContestStore::findSession(const std::string& ticketHash, std::optional<StoredSession>& out,
                                     std::string& error) {
  std::lock_guard lock(mutex_);
  // An unknown ticket leaves out empty and returns true. Expiry is not tested here; the caller
  // gets the stored time and must compare it.
  out.reset();
  Statement q(db_, "SELECT player_id, expires_at FROM sessions WHERE ticket_hash = ?1");
  q.bind(1, ticketHash);
  int rc = q.step();
  if (rc == SQLITE_ROW) out = StoredSession{q.integer(0), q.integer(1)};
  else if (rc != SQLITE_DONE) return error = failure("finding the session"), false;
  return true;
}

bool SqliteContestStore::readTitleData(TitleData& out, std::string& error) {
  std::lock_guard lock(mutex_);
  out.clear();
  Statement q(db_, "SELECT key, value FROM title_data");
  int rc;
  while ((rc = q.step()) == SQLITE_ROW) out[q.text(0)] = q.text(1);
  if (rc != SQLITE_DONE) return error = failure("reading the title data"), false;
  return true;
}

bool SqliteContestStore::inTransaction(const char* what, const std::function<bool()>& body, std::string& error) {
  // IMMEDIATE takes the write lock at the start, so the wait for another writer happens here and
  // not halfway through the body.
  if (!exec("BEGIN IMMEDIATE", error)) return false;
  if (body() && exec("COMMIT", error)) return true;
  // The message is read before ROLLBACK can replace it. A text already in error is kept, so error
  // must be empty on entry for this one to appear.
  if (error.empty()) error = failure(what);
  std::string ignored;
  exec("ROLLBACK", ignored);
  return false;
}

// Keys in data are added or overwritten together or not at all; stored keys that data lacks stay.
bool SqliteContestStore::writeTitleData(const TitleData& data, std::string& error) {
  std::lock_guard lock(mutex_);
  return inTransaction("writing the title data", [&] {
    for (const auto& [k, v] : data) {
      Statement q(db_, "INSERT INTO title_data(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
      if (q.bind(1, k).bind(2, v).step() != SQLITE_DONE) return false;
    }
    return true;
  }, error);
}

bool SqliteContestStore::writeUserData(std::int64_t playerId, const UserData& data, std::string& error) {
  std::lock_guard lock(mutex_);
  return inTransaction("writing the user data", [&] {
    for (const auto& [k, v] : data) {
      Statement q(db_, "INSERT INTO user_data(player_id, key, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value");
      if (q.bind(1, playerId).bind(2, k).bind(3, v).step() != SQLITE_DONE) return false;
    }
    return true;
  }, error);
}

bool SqliteContestStore::readUserData(std::int64_t playerId, UserData& out, std::string& error) {
  std::lock_guard lock(mutex_);
  out.clear();
  Statement q(db_, "SELECT key, value FROM user_data WHERE player_id = ?1");
  q.bind(1, playerId);
  int rc;
  while ((rc = q.step()) == SQLITE_ROW) out[q.text(0)] = q.text(1);
  if (rc != SQLITE_DONE) return error = failure("reading the user data"), false;
  return true;
}

// An id that matches no player changes nothing and still returns true.
bool SqliteContestStore::writeDisplayName(std::int64_t playerId, const std::string& name, std::string& error) {
  std::lock_guard lock(mutex_);
  Statement q(db_, "UPDATE players SET display_name = ?1 WHERE id = ?2");
  q.bind(1, name).bind(2, playerId);
  if (q.step() != SQLITE_DONE) return error = failure("writing the display name"), false;
  return true;
}

// The new value replaces the stored one even when lower: 50 followed by 30 leaves 30. If a name
// occurs twice in updates, the later entry wins.
bool SqliteContestStore::writeStatistics(std::int64_t playerId, const std::vector<StatisticUpdate>& updates,
                                         std::string& error) {
  std::lock_guard lock(mutex_);
  return inTransaction("writing the statistics", [&] {
    for (const auto& u : updates) {
      Statement q(db_, "INSERT INTO statistics(player_id, name, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(player_id, name) DO UPDATE SET value = excluded.value");
      if (q.bind(1, playerId).bind(2, u.StatisticName).bind(3, std::int64_t(u.Value)).step() != SQLITE_DONE)
        return false;
    }
    return true;
  }, error);
}

bool SqliteContestStore::readLeaderboard(const std::string& statistic, int start, int count,
                                         std::vector<LeaderboardEntry>& out, std::string& error) {
  std::lock_guard lock(mutex_);
  out.clear();
  // Equal values are ordered by player id, which keeps their order the same from page to page.
  Statement q(db_, "SELECT p.display_name, s.value FROM statistics s JOIN players p ON p.id = s.player_id "
                   "WHERE s.name = ?1 ORDER BY s.value DESC, s.player_id ASC LIMIT ?2 OFFSET ?3");
  q.bind(1, statistic).bind(2, std::int64_t(count)).bind(3, std::int64_t(start));
  int rc;
  // Positions continue from the offset: start 10 with 3 rows gives 10, 11 and 12, and tied players
  // still get different positions.
  int pos = start;
  while ((rc = q.step()) == SQLITE_ROW) out.push_back(LeaderboardEntry{pos++, q.text(0), int(q.integer(1))});
  if (rc != SQLITE_DONE) return error = failure("reading the leaderboard"), false;
  return true;
}

}  // namespace mvz
