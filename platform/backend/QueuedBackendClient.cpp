/*
 * Turns each backend call into a job that one worker thread sends through the transport, and posts
 * the answer back to the main thread. With one worker and a first-in, first-out queue, a login
 * queued first is finished before the calls behind it are sent. The worker keeps the session
 * ticket and the custom id, and logs in again by itself when a ticket has expired. The mutex
 * guards the queue and the stop flag, while the Shared block outlives the client for answers still
 * waiting on the main thread.
 */
#include "platform/backend/QueuedBackendClient.h"

#include <atomic>

#include "platform/core/MainThread.h"

namespace mvz {

using nlohmann::json;
namespace bp = backend_protocol;

// What the posted answers may still touch after the client is gone.
struct QueuedBackendClient::Shared {
  // Cleared by the destructor and read by each posted answer before it calls a reader.
  std::atomic<bool> alive{true};
  bool loggedIn = false;  // main thread
};

namespace {

// Reads the members of one answer without throwing; a member of the wrong
// type reads as missing.
std::string textMember(const json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
int intMember(const json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

QueuedBackendClient::QueuedBackendClient(Transport transport)
    : transport_(std::move(transport)), shared_(std::make_shared<Shared>()) {
  // Started in the constructor body, when all members are initialised, because run() uses them at
  // once.
  worker_ = std::thread([this] { run(); });
}

QueuedBackendClient::~QueuedBackendClient() {
  // Set first, so answers already posted are dropped when they run. Queued jobs are discarded
  // without an answer, and the join waits for a transport call in progress. Destroy the client on
  // the main thread: then no reader can be running at the same time.
  shared_->alive = false;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool QueuedBackendClient::loggedIn() const { return shared_->loggedIn; }

void QueuedBackendClient::enqueue(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

// Called on the worker thread, which also is the one that sets ticket_, so the ticket needs no
// lock.
bp::Reply QueuedBackendClient::send(const Job& job) { return transport_(job.op, ticket_, job.body); }

// Logs in with the id of the last successful login and replaces the ticket. It returns false
// before any login has succeeded and leaves the old ticket in place on failure, so the caller's
// job then ends with its first error.
bool QueuedBackendClient::renewTicket() {
  if (customId_.empty()) return false;
  json req = {{"CustomId", customId_}, {"CreateAccount", true}};
  bp::Reply r = transport_(bp::kLogin, "", bp::dumpJson(req));
  json data;
  BackendError error;
  if (r.status == 0 || !bp::readReply(r, data, error)) return false;
  std::string t = textMember(data, "SessionTicket");
  if (t.empty()) return false;
  ticket_ = std::move(t);
  return true;
}

void QueuedBackendClient::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // Checked before the queue, so stopping wins over jobs that are still waiting.
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    const bool isLogin = job.op == bp::kLogin;
    bp::Reply r = send(job);
    json data;
    BackendError error;
    bool ok = false;
    // Status 0 means the transport got no answer, so there is no body to read.
    if (r.status == 0) {
      error = {BackendErrorCode::Unreachable, "the game backend does not answer"};
    } else {
      ok = bp::readReply(r, data, error);
      // One renewal and one repeat per job; a second refusal goes to the caller. A login is left
      // out because renewing is itself a login.
      if (!ok && !isLogin && error.code == BackendErrorCode::ExpiredTicket && renewTicket()) {
        r = send(job);
        // Clears what the first reading left, so the result holds only the second answer.
        data = json();
        ok = r.status != 0 && bp::readReply(r, data, error);
        if (r.status == 0) error = {BackendErrorCode::Unreachable, "the game backend does not answer"};
      }
    }
    if (ok && isLogin) {
      std::string t = textMember(data, "SessionTicket");
      if (t.empty()) {
        ok = false;
        error = {BackendErrorCode::ServerError, "the login answer has no session ticket"};
      } else {
        ticket_ = std::move(t);
        // Kept only after a login that brought a ticket, so a refused login does not change the id
        // used for renewals.
        customId_ = job.loginId;
        data.erase("SessionTicket");  // the game never sees the ticket
      }
    }
    if (!job.reader) continue;
    // Copies the shared pointer instead of capturing `this`, since the client may be gone when the
    // main thread gets here. loggedIn is set just before the reader runs, so a login callback
    // already sees it as true.
    postToMainThread([shared = shared_, reader = std::move(job.reader), ok, data = std::move(data),
                      error = std::move(error), isLogin] {
      if (!shared->alive) return;
      if (ok && isLogin) shared->loggedIn = true;
      reader(ok, data, error);
    });
  }
}

namespace {
// A reader that runs `onSuccess(data)` or `onError(error)`.
template <class OnData>
auto reader(OnData onData, BackendClient::Failed onError) {
  // An empty onError drops the error. onData is called unchecked, so the lambdas passed in test
  // the caller's own callback.
  return [onData = std::move(onData), onError = std::move(onError)](bool ok, const json& data,
                                                                    const BackendError& error) {
    if (ok) onData(data);
    else if (onError) onError(error);
  };
}
}  // namespace

void QueuedBackendClient::loginWithCustomId(const std::string& customId, bool createAccount, Done onSuccess,
                                            Failed onError) {
  json req = {{"CustomId", customId}, {"CreateAccount", createAccount}};
  enqueue(Job{bp::kLogin, bp::dumpJson(req),
              reader([onSuccess = std::move(onSuccess)](const json&) { if (onSuccess) onSuccess(); },
                     std::move(onError)),
              customId});
}

void QueuedBackendClient::getTitleData(TitleDataAnswer onSuccess, Failed onError) {
  enqueue(Job{bp::kGetTitleData, "{}",
              reader(
                  [onSuccess = std::move(onSuccess)](const json& data) {
                    if (!onSuccess) return;
                    TitleData out;
                    auto d = data.find("Data");
                    // Entries that are not strings are skipped, and a missing "Data" gives an
                    // empty map, which still counts as success.
                    if (d != data.end() && d->is_object())
                      for (auto it = d->begin(); it != d->end(); ++it)
                        if (it->is_string()) out[it.key()] = it->get<std::string>();
                    onSuccess(out);
                  },
                  std::move(onError)),
              {}});
}

void QueuedBackendClient::updateUserData(const UserData& data, Done onSuccess, Failed onError) {
  // Starts as an object so that empty user data is sent as {} and not as null.
  json d = json::object();
  for (const auto& [k, v] : data) d[k] = v;
  enqueue(Job{bp::kUpdateUserData, bp::dumpJson(json{{"Data", d}}),
              reader([onSuccess = std::move(onSuccess)](const json&) { if (onSuccess) onSuccess(); },
                     std::move(onError)),
              {}});
}

void QueuedBackendClient::updateDisplayName(const std::string& displayName, Done onSuccess, Failed onError) {
  enqueue(Job{bp::kUpdateDisplayName, bp::dumpJson(json{{"DisplayName", displayName}}),
              reader([onSuccess = std::move(onSuccess)](const json&) { if (onSuccess) onSuccess(); },
                     std::move(onError)),
              {}});
}

void QueuedBackendClient::updatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, Done onSuccess,
                                                 Failed onError) {
  // Likewise an array from the start, so an empty list is sent as [].
  json list = json::array();
  for (const auto& s : statistics)
    list.push_back(json{{"StatisticName", s.StatisticName}, {"Value", s.Value}, {"Version", s.Version}});
  enqueue(Job{bp::kUpdateStatistics, bp::dumpJson(json{{"Statistics", list}}),
              reader([onSuccess = std::move(onSuccess)](const json&) { if (onSuccess) onSuccess(); },
                     std::move(onError)),
              {}});
}

void QueuedBackendClient::getLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                                         LeaderboardAnswer onSuccess, Failed onError) {
  json req = {{"StatisticName", statisticName}, {"StartPosition", startPosition}, {"MaxResultsCount", maxResults}};
  enqueue(Job{bp::kGetLeaderboard, bp::dumpJson(req),
              reader(
                  [onSuccess = std::move(onSuccess)](const json& data) {
                    if (!onSuccess) return;
                    std::vector<LeaderboardEntry> rows;
                    auto l = data.find("Leaderboard");
                    // Elements that are not objects are skipped; a missing or mistyped member
                    // reads as 0 or empty text, and the row is kept. Without a "Leaderboard" array
                    // the caller gets an empty list.
                    if (l != data.end() && l->is_array())
                      for (const auto& e : *l)
                        if (e.is_object())
                          rows.push_back(LeaderboardEntry{intMember(e, "Position"), textMember(e, "DisplayName"),
                                                          intMember(e, "StatValue")});
                    onSuccess(rows);
                  },
                  std::move(onError)),
              {}});
}

}  // namespace mvz
