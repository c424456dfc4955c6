/*
 * Answers backend calls from fields the test sets, with no network behind them. A call updates its
 * counters and state at once, then posts its callback to the main thread, so the caller has
 * returned to its own loop before the answer arrives.
 */
#include "tests/support/ScriptedBackend.h"

#include <memory>

#include "platform/core/MainThread.h"

namespace mvz {

namespace {

BackendError refused(const char* what) { return {BackendErrorCode::Refused, what}; }

void answer(BackendClient::Done done) {
    if (done) postToMainThread(std::move(done));
}

// An empty callback is skipped here, as in answer(), so callers may pass none.
void fail(BackendClient::Failed failed, BackendError e) {
    if (failed) postToMainThread([failed = std::move(failed), e] { failed(e); });
}

}  // namespace

ScriptedBackend* ScriptedBackend::install() {
    auto client = std::make_unique<ScriptedBackend>();
    // The plain pointer is taken before ownership moves away; the test uses it but must not delete
    // it.
    ScriptedBackend* raw = client.get();
    setBackendClient(std::move(client));
    return raw;
}

void ScriptedBackend::loginWithCustomId(const std::string&, bool, Done onSuccess, Failed onError) {
    ++logins;
    // A refused login still counts, and leaves loggedIn_ as it was.
    if (failLogin) return fail(std::move(onError), refused("the login was refused"));
    loggedIn_ = true;
    answer(std::move(onSuccess));
}

void ScriptedBackend::getTitleData(TitleDataAnswer onSuccess, Failed onError) {
    ++titleDataReads;
    if (failTitleData) return fail(std::move(onError), {BackendErrorCode::ServerError, "no title data"});
    // The rule runs now and its result travels with the callback, so changing titleData later does
    // not alter an answer already posted.
    if (onSuccess) postToMainThread([onSuccess = std::move(onSuccess), data = titleData()] { onSuccess(data); });
}

void ScriptedBackend::updateUserData(const UserData&, Done onSuccess, Failed) { answer(std::move(onSuccess)); }

void ScriptedBackend::updateDisplayName(const std::string&, Done onSuccess, Failed) { answer(std::move(onSuccess)); }

void ScriptedBackend::updatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, Done onSuccess,
                                             Failed) {
    ++statisticUpdates;
    lastStatistics = statistics;
    answer(std::move(onSuccess));
}

// The entries are copied at the call, whole: the requested start and maximum do not trim them.
void ScriptedBackend::getLeaderboard(const std::string&, int, int, LeaderboardAnswer onSuccess, Failed) {
    if (onSuccess)
        postToMainThread([onSuccess = std::move(onSuccess), entries = leaderboardEntries] { onSuccess(entries); });
}

}  // namespace mvz
