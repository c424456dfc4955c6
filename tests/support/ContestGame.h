#pragma once
// The "Play Live" contest for tests: the game booted to its main menu, the
// contest opened the way `mvz --scene PlayLive` opens it, a contest backend
// behind it, and the contest's screens driven through the UI driver.
//
//   mvz::ContestGame game(mvz::embeddedContestBackend());
//   ASSERT_TRUE(game.publish(document));
//   ASSERT_TRUE(game.openContest());
//   ASSERT_TRUE(game.ui.press("PlayLiveAndWin"));
//
// The backend is a parameter, so one scenario runs against the embedded
// backend and against `mvz-backend` alike.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "online/MatchDetails.h"
#include "platform/backend/BackendClient.h"
#include "tests/support/BackendTestSupport.h"
#include "tests/support/GameHarness.h"
#include "tests/support/UiDriver.h"

class PredictionManager;

namespace mvz {

// A contest backend as a test sees it.
struct ContestBackend {
    std::string name;
    // Installs the game's client for the data folder `dir` (backendClient()).
    std::function<bool(const std::filesystem::path& dir, std::string& error)> start;
    // Sets title data, as `mvz-backend publish` does.
    std::function<bool(const TitleData& data, std::string& error)> publish;
    // Drops the game's client and whatever `start` began.
    std::function<void()> stop;
};

// The backend inside the game, on "<dir>/contest.db".
ContestBackend embeddedContestBackend();
// A built `mvz-backend` on a free loopback port, on its own SQLite file in the
// game's folder, stopped with the game; publishing runs `mvz-backend publish`
// (so it takes the match document and the contest flag, nothing else).
ContestBackend serverContestBackend();
// A ScriptedBackend (set in `out` when started); publishing sets its title data.
class ScriptedBackend;
ContestBackend scriptedContestBackend(ScriptedBackend*& out);

class ContestGame {
public:
    explicit ContestGame(ContestBackend backend);
    ~ContestGame();
    ContestGame(const ContestGame&) = delete;
    ContestGame& operator=(const ContestGame&) = delete;

    TempFolder dir{"mvz-contest"};
    GameHarness h;
    UiDriver ui{h};

    bool started() const { return started_; }
    const std::string& error() const { return error_; }

    // Publishes the match document with the contest flag ("true" by default).
    bool publish(const MatchDetails& document, const std::string& alive = "true");
    bool publishTitleData(const TitleData& data);

    // Boots the main menu, presses "Play Live" once it is up and runs until
    // the contest scene is shown.
    bool openContest();
    // Runs frames until `done` (answers from the backend arrive in real time).
    bool runUntil(const std::function<bool()>& done, double realSeconds = 10.0);
    // Runs frames until the node is shown.
    bool waitShown(std::string_view node, double realSeconds = 10.0);

    // From the entry screen: the form filled in and the login pressed.
    bool logIn(std::string_view name, std::string_view mobile);
    // A first visit up to the over grid: login, rules accepted, the fee paid,
    // both picks made (the franchise for the toss, the opponent for the match).
    bool enterToTheOverGrid(std::string_view name = "Asha", std::string_view mobile = "9876543210");

    PredictionManager* contest() const;
    bool inContest() const;
    // The player's stored entry for a match ("" when there is none).
    std::string storedEntry(int matchId) const;
    // A picture of the screen as <build folder>/screenshots/<name>.png; every
    // label on it must fit its rectangle in the game's real font.
    void picture(const std::string& name);

private:
    ContestBackend backend_;
    bool started_ = false;
    std::string error_;
};

// A published document of a match in play: match 3 against "FW", fee 500,
// first innings, before the first ball.
MatchDetails startedDocument();

}  // namespace mvz
