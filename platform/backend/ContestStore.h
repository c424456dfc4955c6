// Where the contest backend keeps its data: one interface, two stores (a
// SQLite file, the default and what the game's embedded backend uses, and a
// PostgreSQL database that several backend processes may share).
// The same schema on both:
//   players(id, id_hash UNIQUE, display_name)     the custom id only hashed
//   sessions(ticket_hash PRIMARY KEY, player_id, expires_at)
//   user_data(player_id, key, value)              PRIMARY KEY(player_id, key)
//   statistics(player_id, name, value)            PRIMARY KEY(player_id, name)
//   title_data(key PRIMARY KEY, value)
// Every statement binds its values. A call that returns true has committed
// (a write is durable once the store says so); false fills `error` with a
// text that holds no stored value. Calls are safe from several threads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendClient.h"

namespace mvz {

struct StoredSession {
  std::int64_t playerId = 0;
  std::int64_t expiresAt = 0;  // seconds since the epoch
};

class ContestStore {
 public:
  virtual ~ContestStore() = default;

  // The player with this id hash; a new one when `create` and there is none.
  // `playerId` 0: none (and not created).
  virtual bool findOrCreatePlayer(const std::string& idHash, bool create, std::int64_t& playerId,
                                  std::string& error) = 0;
  // Adds a session and drops the sessions that expired before `now`.
  virtual bool addSession(const std::string& ticketHash, std::int64_t playerId, std::int64_t expiresAt,
                          std::int64_t now, std::string& error) = 0;
  virtual bool findSession(const std::string& ticketHash, std::optional<StoredSession>& out,
                           std::string& error) = 0;

  virtual bool readTitleData(TitleData& out, std::string& error) = 0;
  // Sets these keys (one transaction); other keys stay.
  virtual bool writeTitleData(const TitleData& data, std::string& error) = 0;

  virtual bool writeUserData(std::int64_t playerId, const UserData& data, std::string& error) = 0;
  virtual bool readUserData(std::int64_t playerId, UserData& out, std::string& error) = 0;
  virtual bool writeDisplayName(std::int64_t playerId, const std::string& name, std::string& error) = 0;
  // Every update in one transaction; an update replaces the stored value.
  virtual bool writeStatistics(std::int64_t playerId, const std::vector<StatisticUpdate>& updates,
                               std::string& error) = 0;
  // Ranked by value, highest first; equal values by the older player first.
  virtual bool readLeaderboard(const std::string& statistic, int start, int count,
                               std::vector<LeaderboardEntry>& out, std::string& error) = 0;
};

// The schema above as one script, in the store's words for a 64-bit integer
// and for the players' own key column (for example "INTEGER PRIMARY KEY").
std::string contestSchemaSql(const std::string& integer, const std::string& playerKey);

// Opens a store from a database address: "sqlite:PATH" or a PostgreSQL
// connection address ("postgresql://..." or "postgres://..."). Null with
// `error` set when it cannot be opened (the text names no password).
std::unique_ptr<ContestStore> openContestStore(const std::string& address, std::string& error);

}  // namespace mvz
