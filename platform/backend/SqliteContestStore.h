// The contest store on a SQLite file: one connection behind a lock, WAL with
// synchronous NORMAL (a killed process loses no committed write; only a power
// loss may lose the last ones), a busy wait for another process's writer
// (`mvz-backend publish` while a server runs on the same file). The file
// carries our application id, so another program's database is refused.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/backend/ContestStore.h"

struct sqlite3;

namespace mvz {

class SqliteContestStore final : public ContestStore {
 public:
  static constexpr int kApplicationId = 0x4d565a43;  // "MVZC"

  // Opens or creates the file (and its folder); null with `error` set.
  static std::unique_ptr<SqliteContestStore> open(const std::filesystem::path& file, std::string& error);
  ~SqliteContestStore() override;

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
  SqliteContestStore() = default;
  class Statement;
  bool exec(const char* sql, std::string& error);
  // BEGIN IMMEDIATE, the body, COMMIT; a ROLLBACK when the body fails.
  bool inTransaction(const char* what, const std::function<bool()>& body, std::string& error);
  std::string failure(const char* what) const;

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace mvz
