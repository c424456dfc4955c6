// The contest store on a PostgreSQL database, through libpq, for a contest
// that outgrows one machine's file: several `mvz-backend` processes may share
// one database (sessions live in it too, so a ticket from one is good on
// all). A small pool of connections serves the calling threads; each
// statement is prepared once per connection and runs with bound parameters.
// The schema is made on open under an advisory lock held to the commit, so
// processes starting together do not race. A broken connection is reset on its next use.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/backend/ContestStore.h"

typedef struct pg_conn PGconn;

namespace mvz {

class PgContestStore final : public ContestStore {
 public:
  // `address` is a libpq connection address ("postgresql://user@host:port/db").
  static std::unique_ptr<PgContestStore> open(const std::string& address, int connections, std::string& error);
  ~PgContestStore() override;

  bool findOrCreatePlayer(const std::string& idHash, bool create, std::int64_t& playerId,
                          std::string& error) override;
  bool addSession(const std::string& ticketHash, std::int64_t playerId, std::int64_t expiresAt,
                  std::int64_t now, std::string& error) override;
  bool findSession(const std::string& ticketHash, std::optional<StoredSession>& out,
                   std::string& error) override;
  bool readTitleData(TitleData& out, std::string& error) override;
  bool writeTitleData(const TitleData& data, std::string& error) override;
  bool writeUserData(std::int64_t playerId, const UserData& data, std::string& error) override;
  bool readUserData(std::int64_t playerId, UserData& out, std::string& error) override;
  bool writeDisplayName(std::int64_t playerId, const std::string& name, std::string& error) override;
  bool writeStatistics(std::int64_t playerId, const std::vector<StatisticUpdate>& updates,
                       std::string& error) override;
  bool readLeaderboard(const std::string& statistic, int start, int count, std::vector<LeaderboardEntry>& out,
                       std::string& error) override;

 private:
  PgContestStore() = default;
  class Lease;
  class Query;
  PGconn* take();
  void give(PGconn* c);

  std::string address_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<PGconn*> all_;
  std::vector<PGconn*> idle_;
};

}  // namespace mvz
