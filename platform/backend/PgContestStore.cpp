/*
 * Runs each store call on one pooled libpq connection. A call takes a Lease, which waits for an
 * idle connection, runs prepared statements through Query objects, and hands the connection back
 * when the Lease ends. Writes of several rows go through inTransaction, so they are stored
 * together or not at all. The mutex guards only the idle list; a leased connection belongs to one
 * thread until it is returned.
 */
#include "platform/backend/PgContestStore.h"

#include <libpq-fe.h>

#include <functional>
#include <string_view>

namespace mvz {

namespace {

// The statements, prepared on every connection by name.
struct Prepared {
  const char* name;
  const char* sql;
  int params;
};
// Parameters are sent as text without declared types, so the casts to bigint tell the server how
// to read the numbers. The parameter count must match both the $n in the SQL and the values given
// to Query.
const Prepared kStatements[] = {
    {"find_player", "SELECT id FROM players WHERE id_hash = $1", 1},
    {"add_player", "INSERT INTO players(id_hash) VALUES($1) ON CONFLICT(id_hash) DO NOTHING", 1},
    {"purge_sessions", "DELETE FROM sessions WHERE expires_at < $1::bigint", 1},
    {"add_session", "INSERT INTO sessions(ticket_hash, player_id, expires_at) VALUES($1, $2::bigint, $3::bigint)", 3},
    {"find_session", "SELECT player_id, expires_at FROM sessions WHERE ticket_hash = $1", 1},
    {"read_title", "SELECT key, value FROM title_data", 0},
    {"write_title",
     "INSERT INTO title_data(key, value) VALUES($1, $2) ON CONFLICT(key) DO UPDATE SET value = EXCLUDED.value", 2},
    {"write_user",
     "INSERT INTO user_data(player_id, key, value) VALUES($1::bigint, $2, $3) "
     "ON CONFLICT(player_id, key) DO UPDATE SET value = EXCLUDED.value",
     3},
    {"read_user", "SELECT key, value FROM user_data WHERE player_id = $1::bigint", 1},
    {"write_name", "UPDATE players SET display_name = $1 WHERE id = $2::bigint", 2},
    {"write_stat",
     "INSERT INTO statistics(player_id, name, value) VALUES($1::bigint, $2, $3::bigint) "
     "ON CONFLICT(player_id, name) DO UPDATE SET value = EXCLUDED.value",
     3},
    {"read_board",
     "SELECT p.display_name, s.value FROM statistics s JOIN players p ON p.id = s.player_id "
     "WHERE s.name = $1 ORDER BY s.value DESC, s.player_id ASC LIMIT $2::bigint OFFSET $3::bigint",
     3},
};

// libpq's message of a connection, without its trailing line break.
std::string messageOf(PGconn* c) {
  std::string m = c ? PQerrorMessage(c) : "out of memory";
  while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
  return m;
}

// Prepared statements live in the server's session, so this must run once on each new session and
// only after the tables exist.
bool prepareAll(PGconn* c, std::string& error) {
  for (const auto& p : kStatements) {
    PGresult* r = PQprepare(c, p.name, p.sql, p.params, nullptr);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    // The message is kept by the connection, not by the result, so it can still be read after
    // PQclear.
    if (!ok) return error = "preparing " + std::string(p.name) + ": " + messageOf(c), false;
  }
  return true;
}

PGconn* connect(const std::string& address, std::string& error) {
  PGconn* c = PQconnectdb(address.c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    error = "cannot connect to the PostgreSQL database: " + messageOf(c);
    // libpq hands back an object even for a failed connection, and it must be finished too.
    PQfinish(c);
    return nullptr;
  }
  // With this setting the server answers a commit only after its log is flushed, which is what
  // makes a reported write durable.
  PGresult* r = PQexec(c, "SET synchronous_commit = on");
  PQclear(r);
  return c;
}

}  // namespace

// A connection of the pool for one call; back to the pool at the end.
class PgContestStore::Lease {
 public:
  // Blocks while all connections are leased. A call must not take a second Lease while it holds
  // one, or threads could wait for each other forever.
  explicit Lease(PgContestStore& s) : store_(s), conn_(s.take()) {}
  ~Lease() { store_.give(conn_); }
  PGconn* get() const { return conn_; }

 private:
  PgContestStore& store_;
  PGconn* conn_;
};

// One run of a prepared statement.
class PgContestStore::Query {
 public:
  // The pointers refer to the caller's strings, which live until the constructor ends; that is
  // enough because PQexecPrepared waits for the result. The final 0 asks for text results, so
  // numbers arrive as decimal digits.
  Query(PGconn* c, const char* name, std::initializer_list<std::string> params) {
    std::vector<const char*> values;
    for (const auto& p : params) values.push_back(p.c_str());
    result_ = PQexecPrepared(c, name, int(values.size()), values.data(), nullptr, nullptr, 0);
    const auto st = PQresultStatus(result_);
    ok_ = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    if (!ok_) message_ = std::string(name) + ": " + messageOf(c);
  }
  ~Query() { PQclear(result_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  bool ok() const { return ok_; }
  const std::string& message() const { return message_; }
  int rows() const { return PQntuples(result_); }
  std::string text(int row, int col) const { return std::string(PQgetvalue(result_, row, col), PQgetlength(result_, row, col)); }
  // Meant for the bigint columns, whose text stoll can read; it throws on a NULL column, which
  // arrives as empty text.
  std::int64_t integer(int row, int col) const { return std::stoll(text(row, col)); }

 private:
  PGresult* result_ = nullptr;
  bool ok_ = false;
  std::string message_;
};

namespace {
// For SQL without parameters. When the text holds several statements, PQexec stops at the first
// failure and returns that error.
bool run(PGconn* c, const char* sql, std::string& error) {
  PGresult* r = PQexec(c, sql);
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
  PQclear(r);
  if (!ok) error = messageOf(c);
  return ok;
}

// BEGIN, the body, COMMIT; a ROLLBACK when the body fails.
bool inTransaction(PGconn* c, const std::function<bool(std::string&)>& body, std::string& error) {
  // A failed BEGIN has nothing to roll back. The rollback's own error goes to a separate string so
  // that the first cause stays in `error`.
  if (!run(c, "BEGIN", error)) return false;
  if (body(error) && run(c, "COMMIT", error)) return true;
  std::string ignored;
  run(c, "ROLLBACK", ignored);
  return false;
}
}  // namespace

std::unique_ptr<PgContestStore> PgContestStore::open(const std::string& address, int connections,
                                                     std::string& error) {
  // The object owns the connections in all_, so once a connection is listed there, returning null
  // closes it through the destructor. The first one is not listed until the schema is made, which
  // is why that failure path finishes it by hand.
  std::unique_ptr<PgContestStore> s(new PgContestStore);
  s->address_ = address;
  PGconn* first = connect(address, error);
  if (!first) return nullptr;
  // One transaction (a multi-statement query runs as one); the lock is held to
  // its commit, so a second process starting at once sees the tables made.
  const std::string schema =
      "SELECT pg_advisory_xact_lock(77001);\n" + contestSchemaSql("BIGINT", "BIGSERIAL PRIMARY KEY");
  if (!run(first, schema.c_str(), error)) {
    error = "cannot set up the contest tables: " + error;
    PQfinish(first);
    return nullptr;
  }
  s->all_.push_back(first);
  // The first connection counts: 16 asks for 15 more here, and 0 or less still leaves one. If any
  // of them fails, the whole open fails.
  for (int i = 1; i < std::max(1, connections); ++i) {
    PGconn* c = connect(address, error);
    if (!c) return nullptr;
    s->all_.push_back(c);
  }
  // Preparing comes after the schema because the server rejects a statement that names a missing
  // table.
  for (PGconn* c : s->all_)
    if (!prepareAll(c, error)) return nullptr;
  s->idle_ = s->all_;
  return s;
}

PgContestStore::~PgContestStore() {
  // Closes through all_, not idle_, so no call may still be running when the store is destroyed.
  for (PGconn* c : all_) PQfinish(c);
}

PGconn* PgContestStore::take() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [&] { return !idle_.empty(); });
  PGconn* c = idle_.back();
  idle_.pop_back();
  // The connection is now off the idle list and belongs to this thread, so the slow reset can run
  // without holding up the others.
  lock.unlock();
  // libpq notices a lost connection when a statement fails on it, so the call that meets the break
  // reports an error and a later lease resets it. The reset starts a new server session, hence the
  // second prepareAll. If the reset fails the connection is still handed out, and the caller's
  // statement then reports the failure.
  if (PQstatus(c) != CONNECTION_OK) {
    PQreset(c);
    std::string ignored;
    if (PQstatus(c) == CONNECTION_OK) prepareAll(c, ignored);
  }
  return c;
}

void PgContestStore::give(PGconn* c) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(c);
  }
  // One connection came back, so one waiting thread is enough to wake.
  freed_.notify_one();
}

bool PgContestStore::findOrCreatePlayer(const std::string& idHash, bool create, std::int64_t& playerId,
                                        std::string& error) {
  Lease l(*this);
  playerId = 0;
  // For a new id the first pass finds no row and inserts one, and the second pass reads its id. If
  // another process inserts the same hash in between, the insert does nothing and the second pass
  // finds that row, so both get the same player.
  for (int pass = 0; pass < 2; ++pass) {
    Query q(l.get(), "find_player", {idHash});
    if (!q.ok()) return error = q.message(), false;
    if (q.rows() > 0) {
      playerId = q.integer(0, 0);
      return true;
    }
    // Without `create`, a missing player is a success with playerId 0, not an error.
    if (!create || pass == 1) return true;
    Query add(l.get(), "add_player", {idHash});
    if (!add.ok()) return error = add.message(), false;
  }
  return true;
}

bool PgContestStore::addSession(const std::string& ticketHash, std::int64_t playerId, std::int64_t expiresAt,
                                std::int64_t now, std::string& error) {
  Lease l(*this);
  // The two statements commit separately, so the purge stands even if the insert fails. A session
  // whose expiry equals `now` is kept, since the comparison is strict.
  Query purge(l.get(), "purge_sessions", {std::to_string(now)});
  if (!purge.ok()) return error = purge.message(), false;
  Query add(l.get(), "add_session", {ticketHash, std::to_string(playerId), std::to_string(expiresAt)});
  if (!add.ok()) return error = add.message(), false;
  return true;
}

bool PgContestStore::findSession(const std::string& ticketHash, std::optional<StoredSession>& out,
                                 std::string& error) {
  Lease l(*this);
  out.reset();
  Query q(l.get(), "find_session", {ticketHash});
  if (!q.ok()) return error = q.message(), false;
  // An unknown ticket leaves `out` empty and still returns true. Expiry is not checked here; the
  // caller compares expiresAt itself.
  if (q.rows() > 0) out = StoredSession{q.integer(0, 0), q.integer(0, 1)};
  return true;
}

bool PgContestStore::readTitleData(TitleData& out, std::string& error) {
  Lease l(*this);
  out.clear();
  Query q(l.get(), "read_title", {});
  if (!q.ok()) return error = q.message(), false;
  for (int i = 0; i < q.rows(); ++i) out[q.text(i, 0)] = q.text(i, 1);
  return true;
}

bool PgContestStore::writeTitleData(const TitleData& data, std::string& error) {
  Lease l(*this);
  // The Lease outlives the transaction, so the connection goes back to the pool only after the
  // commit or rollback.
  return inTransaction(l.get(), [&](std::string& e) {
    for (const auto& [k, v] : data) {
      Query q(l.get(), "write_title", {k, v});
      if (!q.ok()) return e = q.message(), false;
    }
    return true;
  }, error);
}

bool PgContestStore::writeUserData(std::int64_t playerId, const UserData& data, std::string& error) {
  Lease l(*this);
  return inTransaction(l.get(), [&](std::string& e) {
    for (const auto& [k, v] : data) {
      Query q(l.get(), "write_user", {std::to_string(playerId), k, v});
      if (!q.ok()) return e = q.message(), false;
    }
    return true;
  }, error);
}

bool PgContestStore::readUserData(std::int64_t playerId, UserData& out, std::string& error) {
  Lease l(*this);
  out.clear();
  Query q(l.get(), "read_user", {std::to_string(playerId)});
  if (!q.ok()) return error = q.message(), false;
  for (int i = 0; i < q.rows(); ++i) out[q.text(i, 0)] = q.text(i, 1);
  return true;
}

bool PgContestStore::writeDisplayName(std::int64_t playerId, const std::string& name, std::string& error) {
  Lease l(*this);
  // An id without a player row updates nothing and still counts as success.
  Query q(l.get(), "write_name", {name, std::to_string(playerId)});
  if (!q.ok()) return error = q.message(), false;
  return true;
}

bool PgContestStore::writeStatistics(std::int64_t playerId, const std::vector<StatisticUpdate>& updates,
                                     std::string& error) {
  Lease l(*this);
  return inTransaction(l.get(), [&](std::string& e) {
    // Updates run in list order, so if a name appears twice the later value stays. An empty list
    // commits nothing and returns true.
    for (const auto& u : updates) {
      Query q(l.get(), "write_stat", {std::to_string(playerId), u.StatisticName, std::to_string(u.Value)});
      if (!q.ok()) return e = q.message(), false;
    }
    return true;
  }, error);
}

bool PgContestStore::readLeaderboard(const std::string& statistic, int start, int count,
                                     std::vector<LeaderboardEntry>& out, std::string& error) {
  Lease l(*this);
  out.clear();
  // `start` is the number of ranked rows to skip, so positions count from 0: start 10 and count 3
  // give positions 10, 11 and 12. The player id breaks ties, which keeps the order of equal values
  // the same from page to page.
  Query q(l.get(), "read_board", {statistic, std::to_string(count), std::to_string(start)});
  if (!q.ok()) return error = q.message(), false;
  for (int i = 0; i < q.rows(); ++i)
    out.push_back(LeaderboardEntry{start + i, q.text(i, 0), int(q.integer(i, 1))});
  return true;
}

}  // namespace mvz
