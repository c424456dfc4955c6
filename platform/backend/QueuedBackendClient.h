// A BackendClient that sends its calls one at a time, in call order, from a
// worker thread of its own through a transport (the embedded service, or
// HTTP), and posts each answer to the main thread. The worker holds the
// session ticket: a call made right after the login waits behind it and
// carries the new ticket. When the backend answers ExpiredTicket, the worker
// logs in again once with the remembered custom id and repeats the call, so
// a login lasts the whole run.
// Destruction finishes the call in progress and drops the calls not yet sent
// and the answers not yet delivered.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendProtocol.h"

namespace mvz {

class QueuedBackendClient : public BackendClient {
 public:
  // Runs on the worker thread. Status 0: no answer came (Unreachable).
  using Transport =
      std::function<backend_protocol::Reply(std::string_view op, std::string_view ticket, const std::string& body)>;

  explicit QueuedBackendClient(Transport transport);
  ~QueuedBackendClient() override;

  void loginWithCustomId(const std::string& customId, bool createAccount, Done onSuccess, Failed onError) override;
  void getTitleData(TitleDataAnswer onSuccess, Failed onError) override;
  void updateUserData(const UserData& data, Done onSuccess, Failed onError) override;
  void updateDisplayName(const std::string& displayName, Done onSuccess, Failed onError) override;
  void updatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, Done onSuccess,
                              Failed onError) override;
  void getLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                      LeaderboardAnswer onSuccess, Failed onError) override;
  bool loggedIn() const override;
  bool networkReachable() const override { return true; }

 private:
  // The answer's reader runs on the main thread with the call's data.
  using Reader = std::function<void(bool ok, const nlohmann::json& data, const BackendError& error)>;
  struct Job {
    std::string op;
    std::string body;
    Reader reader;
    std::string loginId;  // the login only
  };
  struct Shared;

  void enqueue(Job job);
  void run();
  backend_protocol::Reply send(const Job& job);
  bool renewTicket();

  Transport transport_;
  std::shared_ptr<Shared> shared_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  // Worker thread only.
  std::string ticket_;
  std::string customId_;
  std::thread worker_;
};

}  // namespace mvz
