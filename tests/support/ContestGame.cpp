/*
 * Builds interchangeable contest backends as sets of start, publish and stop functions, and drives
 * the contest's screens on top of whichever one it is given. ContestGame starts the backend in its
 * constructor and stops it in its destructor; in between, a test publishes title data, opens the
 * contest and presses its way through. Waiting is done by running frames, since the backend's
 * answers are handled as the game runs.
 */
#include "tests/support/ContestGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/GameScenes.h"
#include "app/StartScreen.h"
#include "online/ContestScene.h"
#include "online/PredictionManager.h"
#include "platform/backend/BackendSetup.h"
#include "platform/backend/ContestService.h"
#include "platform/core/Engine.h"
#include "platform/gui/Gui.h"
#include "platform/store/PrefStore.h"
#include "shell/GameStates.h"
#include "tests/support/BackendServerProcess.h"
#include "tests/support/LabelFit.h"
#include "tests/support/ScriptedBackend.h"

namespace mvz {

ContestBackend embeddedContestBackend() {
    // The path is known once start has run, yet publish needs it too. Both lambdas hold the same
    // shared object, so copies of the ContestBackend see it as well.
    auto db = std::make_shared<std::filesystem::path>();
    ContestBackend b;
    b.name = "embedded";
    b.start = [db](const std::filesystem::path& dir, std::string& error) {
        *db = dir / kContestDbFileName;
        return startBackend(dir, "", error);
    };
    b.publish = [db](const TitleData& data, std::string& error) {
        return publishTitleData("sqlite:" + db->string(), data, error);
    };
    b.stop = [] { stopBackend(); };
    return b;
}

ContestBackend serverContestBackend() {
    struct Server {
        BackendServerProcess process;
        std::filesystem::path dir;
        std::string database() const { return "sqlite:" + (dir / "server.db").string(); }
    };
    // std::function needs copyable callables and the process cannot be copied, so the lambdas
    // share it. Its destructor stops the server when the last of them is gone.
    auto server = std::make_shared<Server>();
    ContestBackend b;
    b.name = "mvz-backend";
    b.start = [server](const std::filesystem::path& dir, std::string& error) {
        server->dir = dir;
        // The client is installed after this call because url() gets its value when the server
        // reports that it listens.
        if (!server->process.start(server->database(), dir / "server.log")) {
            error = server->process.error();
            return false;
        }
        return startBackend(dir, server->process.url(), error);
    };
    b.publish = [server](const TitleData& data, std::string& error) {
        auto doc = data.find("mvz_match_data");
        auto alive = data.find("is_zct19_alive");
        // The command line below carries exactly these two values. Other title data is refused
        // here instead of being dropped unnoticed.
        if (data.size() != 2 || doc == data.end() || alive == data.end()) {
            error = "mvz-backend publishes a match document and its contest flag together";
            return false;
        }
        const std::filesystem::path file = server->dir / "published.json";
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the publishing process reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << doc->second;
        std::string output;
        const int rc = BackendServerProcess::run(
            {"publish", file.string(), "--alive", alive->second, "--database", server->database()}, output);
        if (rc != 0) error = "mvz-backend publish exited " + std::to_string(rc) + ": " + output;
        return rc == 0;
    };
    // The game's client goes first, while the server it talks to is still running.
    b.stop = [server] {
        stopBackend();
        server->process.stop();
    };
    return b;
}

// The lambdas keep a reference to the caller's pointer, so that variable must outlive the backend.
// start fills it in, and publish may be called only after that.
ContestBackend scriptedContestBackend(ScriptedBackend*& out) {
    ContestBackend b;
    b.name = "scripted";
    b.start = [&out](const std::filesystem::path&, std::string&) {
        out = ScriptedBackend::install();
        return true;
    };
    b.publish = [&out](const TitleData& data, std::string&) {
        // The lambda owns a copy of the data, and a later publish replaces the whole set.
        out->titleData = [data] { return data; };
        return true;
    };
    b.stop = [] { setBackendClient(nullptr); };
    return b;
}

MatchDetails startedDocument() {
    MatchDetails d;
    d.BuildID = 18;
    d.UpdateID = 1;
    d.MatchId = 3;
    d.MatchCoins = 500;
    d.OppTeamName = "FW";
    d.StartDate = "12 May 2019 at 7:30 PM IST";
    d.MatchStatus = "Started";
    d.CurrentInning = 1;
    d.CurrentOver = -1;
    return d;
}

ContestGame::ContestGame(ContestBackend backend) : backend_(std::move(backend)) {
    // This runs in the body, once dir has made its folder and error_ exists for the message.
    started_ = backend_.start && backend_.start(dir.path(), error_);
}

ContestGame::~ContestGame() {
    // Members are destroyed after this body, dir last of the public ones, so the backend stops
    // while its folder still exists. This also runs after a failed start.
    if (backend_.stop) backend_.stop();
}

bool ContestGame::publish(const MatchDetails& document, const std::string& alive) {
    return publishTitleData({{"mvz_match_data", document.ToJson()}, {"is_zct19_alive", alive}});
}

bool ContestGame::publishTitleData(const TitleData& data) {
    // A failure is also recorded in gtest, so the test fails even if the caller ignores the
    // result.
    if (backend_.publish(data, error_)) return true;
    ADD_FAILURE() << "cannot publish on the " << backend_.name << " backend: " << error_;
    return false;
}

bool ContestGame::runUntil(const std::function<bool()>& done, double realSeconds) {
    return runFramesUntil(done, realSeconds);
}

bool ContestGame::waitShown(std::string_view node, double realSeconds) {
    const std::string name(node);
    return runUntil([&] { return ui.shown(name); }, realSeconds);
}

bool ContestGame::openContest() {
    registerGameScenes();
    if (!h.bootScene("MainMenu")) return false;
    StartScreen press("Play Live", pressPlayLive);
    // The condition is evaluated after each frame, which makes beforeFrame act ahead of the next
    // one. The scene must be active and its button shown before the wait ends.
    return runUntil([&] {
        press.beforeFrame();
        return inContest() && ui.shown("StartGame");
    });
}

bool ContestGame::inContest() const { return engine().activeSceneName() == kContestScene; }

PredictionManager* ContestGame::contest() const { return PredictionManager::SharedInstance(); }

bool ContestGame::logIn(std::string_view name, std::string_view mobile) {
    // After a refused login the form is still up, so the entry button is pressed only when the
    // form is missing.
    if (!ui.shown("LoginDetail") && !ui.press("PlayLiveAndWin")) return false;
    return ui.clear("NameField") && ui.typeInto("NameField", name) && ui.clear("MobileField") &&
           ui.typeInto("MobileField", mobile) && ui.press("LoginButton");
}

bool ContestGame::enterToTheOverGrid(std::string_view name, std::string_view mobile) {
    // Each press is followed by a wait for the next screen's control, and the first step that
    // fails ends the walk with false.
    if (!logIn(name, mobile) || !waitShown("AgreeButton")) return false;
    if (!ui.press("AgreeButton") || !waitShown("PayButton")) return false;
    if (!ui.press("PayButton") || !waitShown("TossPredictMVZ")) return false;
    if (!ui.press("TossPredictMVZ") || !waitShown("WinPredictOpponent")) return false;
    return ui.press("WinPredictOpponent") && waitShown("OverSelection");
}

std::string ContestGame::storedEntry(int matchId) const {
    return prefs().getString("myMatch" + std::to_string(matchId));
}

void ContestGame::picture(const std::string& name) {
    std::string path;
    EXPECT_TRUE(h.saveBuildScreenshot(name, &path)) << path;
    // What the picture shows is laid out as the game lays it out.
    ASSERT_TRUE(h.useRealFont());
    // The draw list still holds the layout made before the font changed; one frame rebuilds it for
    // the check below.
    h.runFrames(1);
    for (const DrawCommand& c : h.drawList().commands)
        if (c.kind == DrawCommand::Kind::Text && !c.text.empty())
            EXPECT_EQ(labelMisfit(c, gui().textMeasurer()), "") << name << ": \"" << c.text << "\"";
}

}  // namespace mvz
