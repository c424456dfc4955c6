#pragma once
// A stand-in game backend for tests of how the game meets answers that a
// real backend gives rarely: refusals, errors, no network, odd leaderboard
// names. Each call answers from the test's rule, on the main thread
// (posted, like the real client's answers), and is counted.
//
//   auto* fake = mvz::ScriptedBackend::install();
//   fake->titleData = [] { return mvz::TitleData{{"is_zct19_alive", "false"}}; };
//   fake->failTitleData = true;

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendClient.h"

namespace mvz {

class ScriptedBackend final : public BackendClient {
public:
    // Installs a new one as backendClient() and returns it.
    static ScriptedBackend* install();

    bool reachable = true;
    bool failLogin = false;
    bool failTitleData = false;
    std::function<TitleData()> titleData = [] { return TitleData{}; };
    std::vector<LeaderboardEntry> leaderboardEntries;

    int logins = 0;
    int titleDataReads = 0;
    int statisticUpdates = 0;
    std::vector<StatisticUpdate> lastStatistics;

    void loginWithCustomId(const std::string& customId, bool createAccount, Done onSuccess,
                           Failed onError) override;
    void getTitleData(TitleDataAnswer onSuccess, Failed onError) override;
    void updateUserData(const UserData& data, Done onSuccess, Failed onError) override;
    void updateDisplayName(const std::string& displayName, Done onSuccess, Failed onError) override;
    void updatePlayerStatistics(const std::vector<StatisticUpdate>& statistics, Done onSuccess,
                                Failed onError) override;
    void getLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                        LeaderboardAnswer onSuccess, Failed onError) override;
    bool loggedIn() const override { return loggedIn_; }
    bool networkReachable() const override { return reachable; }

private:
    bool loggedIn_ = false;
};

}  // namespace mvz
