/*
 * Turns a database address into a running store and holds the one schema text that both stores
 * use. The address's scheme alone picks the store, and opening is then left to that store's own
 * open. The schema is parameterised only by the words for an integer and for the player key, so
 * the tables keep the same shape on either database.
 */
#include "platform/backend/ContestStore.h"

#include "platform/backend/PgContestStore.h"
#include "platform/backend/SqliteContestStore.h"

namespace mvz {

namespace {
constexpr int kPgConnections = 16;  // per backend process
}

// IF NOT EXISTS lets the script run at every open, but it also means an existing table is never
// altered. PostgreSQL passes "BIGINT" and "BIGSERIAL PRIMARY KEY".
std::string contestSchemaSql(const std::string& integer, const std::string& playerKey) {
  return "CREATE TABLE IF NOT EXISTS players(\n"
         "  id " + playerKey + ",\n"
         "  id_hash TEXT NOT NULL UNIQUE,\n"
         "  display_name TEXT NOT NULL DEFAULT '');\n"
         "CREATE TABLE IF NOT EXISTS sessions(\n"
         "  ticket_hash TEXT PRIMARY KEY,\n"
         "  player_id " + integer + " NOT NULL,\n"
         "  expires_at " + integer + " NOT NULL);\n"
         "CREATE INDEX IF NOT EXISTS sessions_expiry ON sessions(expires_at);\n"
         "CREATE TABLE IF NOT EXISTS user_data(\n"
         "  player_id " + integer + " NOT NULL,\n"
         "  key TEXT NOT NULL,\n"
         "  value TEXT NOT NULL,\n"
         "  PRIMARY KEY(player_id, key));\n"
         "CREATE TABLE IF NOT EXISTS statistics(\n"
         "  player_id " + integer + " NOT NULL,\n"
         "  name TEXT NOT NULL,\n"
         "  value " + integer + " NOT NULL,\n"
         "  PRIMARY KEY(player_id, name));\n"
         "CREATE INDEX IF NOT EXISTS statistics_rank ON statistics(name, value DESC, player_id);\n"
         "CREATE TABLE IF NOT EXISTS title_data(\n"
         "  key TEXT PRIMARY KEY,\n"
         "  value TEXT NOT NULL);\n";
}

std::unique_ptr<ContestStore> openContestStore(const std::string& address, std::string& error) {
  // "sqlite:" is 7 characters, so the address needs at least one more; a bare "sqlite:" falls
  // through to the error.
  if (address.rfind("sqlite:", 0) == 0 && address.size() > 7) return SqliteContestStore::open(address.substr(7), error);
  if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0)
    return PgContestStore::open(address, kPgConnections, error);
  error = "a database address is sqlite:PATH or postgresql://...";
  return nullptr;
}

}  // namespace mvz
