/*
 * Holds the one client the game talks to and supplies a failing one while none is set. The
 * accessor creates that fallback on demand, so callers always get a usable reference. Its errors
 * go through the main thread's queue, like the answers of a real client, so a handler does not run
 * inside the call that caused it.
 */
#include "platform/backend/BackendClient.h"

#include <memory>

#include "platform/core/MainThread.h"

namespace mvz {

const char* backendErrorCodeName(BackendErrorCode code) {
  switch (code) {
    case BackendErrorCode::NotLoggedIn: return "NotLoggedIn";
    case BackendErrorCode::BadTicket: return "BadTicket";
    case BackendErrorCode::ExpiredTicket: return "ExpiredTicket";
    case BackendErrorCode::BadRequest: return "BadRequest";
    case BackendErrorCode::Refused: return "Refused";
    case BackendErrorCode::Unreachable: return "Unreachable";
    case BackendErrorCode::ServerError: return "ServerError";
  }
  // Reached only by a value outside the enumeration, such as a cast integer.
  return "ServerError";
}

std::string BackendError::report() const {
  return std::string(backendErrorCodeName(code)) + ": " + message;
}

namespace {

// The client before one is chosen: every call fails, on the main thread.
class NoBackendClient final : public BackendClient {
 public:
  void loginWithCustomId(const std::string&, bool, Done, Failed onError) override { fail(std::move(onError)); }
  void getTitleData(TitleDataAnswer, Failed onError) override { fail(std::move(onError)); }
  void updateUserData(const UserData&, Done, Failed onError) override { fail(std::move(onError)); }
  void updateDisplayName(const std::string&, Done, Failed onError) override { fail(std::move(onError)); }
  void updatePlayerStatistics(const std::vector<StatisticUpdate>&, Done, Failed onError) override {
    fail(std::move(onError));
  }
  void getLeaderboard(const std::string&, int, int, LeaderboardAnswer, Failed onError) override {
    fail(std::move(onError));
  }
  bool loggedIn() const override { return false; }
  bool networkReachable() const override { return false; }

 private:
  // Static, and the posted task owns the handler alone, so the error still arrives if the client
  // is replaced meanwhile.
  static void fail(Failed onError) {
    if (!onError) return;
    postToMainThread([onError = std::move(onError)] {
      onError(BackendError{BackendErrorCode::Unreachable, "no game backend is set up"});
    });
  }
};

// A local static is built on first use, so the order in which other files' globals are set up does
// not matter.
std::unique_ptr<BackendClient>& current() {
  static std::unique_ptr<BackendClient> client;
  return client;
}

}  // namespace

BackendClient& backendClient() {
  auto& c = current();
  if (!c) c = std::make_unique<NoBackendClient>();
  return *c;
}

// Destroys the previous client, so a reference taken earlier from backendClient() must not be used
// afterwards. Null leaves the slot empty until the next backendClient() call fills it.
void setBackendClient(std::unique_ptr<BackendClient> client) { current() = std::move(client); }

}  // namespace mvz
