// The game's client of the contest backend: the six calls the contest makes.
//  - Every call returns at once. Its answer (the success handler or the error
//    handler, never both) runs later on the main thread, posted through
//    postToMainThread (platform/core/MainThread.h), so answers reach the game
//    in the order they arrive. An empty handler is allowed: that answer is
//    dropped.
//  - Answers are delivered even after a scene load; a handler that belongs to
//    a scene component should be wrapped with whileAlive() below.
//  - The client lives for the whole run of the game (it is not a scene
//    object): a login lasts across scene loads. After a successful login the
//    client holds the backend's session ticket and names the player by it
//    alone; the custom id is sent with the login only.
//  - Error reports never hold the custom id, the ticket or user data.
// The running game's client is backendClient(); the start-up code chooses it
// (BackendSetup.h): the embedded backend by default, or a server over HTTP.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace mvz {

enum class BackendErrorCode {
  NotLoggedIn,    // a call before a successful login
  BadTicket,      // the ticket is unknown to the backend (forged, or from another backend)
  ExpiredTicket,  // the ticket was valid once; log in again
  BadRequest,     // a malformed request (bad JSON, missing members)
  Refused,        // a well-formed request the backend's rules refuse (a statistic out of range, a bad name)
  Unreachable,    // no answer from the backend (no server, no network)
  ServerError,    // the backend failed to serve it (its store could not be written)
};

struct BackendError {
  BackendErrorCode code = BackendErrorCode::ServerError;
  std::string message;  // for people; never holds an id, a ticket or user data
  // The error report for the log: "<code name>: <message>".
  std::string report() const;
};

const char* backendErrorCodeName(BackendErrorCode code);

// Title data and user data: maps from text to text.
using TitleData = std::map<std::string, std::string>;
using UserData = std::map<std::string, std::string>;

struct StatisticUpdate {
  std::string StatisticName;
  int Value = 0;
  int Version = 0;
};

struct LeaderboardEntry {
  int Position = 0;         // from 0
  std::string DisplayName;  // outside text: draw it as plain text
  int StatValue = 0;
};

class BackendClient {
 public:
  using Done = std::function<void()>;
  using Failed = std::function<void(const BackendError&)>;
  using TitleDataAnswer = std::function<void(const TitleData&)>;
  using LeaderboardAnswer = std::function<void(const std::vector<LeaderboardEntry>&)>;

  virtual ~BackendClient() = default;

  // Logs in with this install's custom id (installCustomId(), BackendSetup.h),
  // creating the account when `createAccount` and there is none.
  virtual void loginWithCustomId(const std::string& customId, bool createAccount, Done onSuccess,
                                 Failed onError) = 0;
  // All title data (the contest's published state). Needs no login.
  virtual void getTitleData(TitleDataAnswer onSuccess, Failed onError) = 0;
  // Sets these keys of the player's user data; other keys stay.
  virtual void updateUserData(const UserData& data, Done onSuccess, Failed onError) = 0;
  virtual void updateDisplayName(const std::string& displayName, Done onSuccess, Failed onError) = 0;
  // Each update replaces the statistic's value (the last update is kept).
  virtual void updatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, Done onSuccess,
                                      Failed onError) = 0;
  // The entries from rank `startPosition` (from 0), at most `maxResults`
  // (1 to 100), ranked by value, highest first.
  virtual void getLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                              LeaderboardAnswer onSuccess, Failed onError) = 0;

  // A login has been answered with success in this run (main thread).
  virtual bool loggedIn() const = 0;
  // Whether the device can reach the backend at all; false: calls would fail
  // with Unreachable. The embedded backend is always reachable.
  virtual bool networkReachable() const = 0;
};

// The running game's client. Before the start-up code chose one (and after
// setBackendClient(nullptr)) it is a client that answers every call with an
// Unreachable error and reports no network.
BackendClient& backendClient();
void setBackendClient(std::unique_ptr<BackendClient> client);

// Wraps a handler so that it runs only while `owner` still exists: an answer
// that arrives after its scene was unloaded is dropped.
template <class F>
auto whileAlive(Component* owner, F fn) {
  return [h = Handle<Component>(owner), fn = std::move(fn)](auto&&... args) {
    if (h) fn(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace mvz
