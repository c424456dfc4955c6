// The game's side of the backend: the client interface on the embedded
// backend, as the game starts it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <thread>

#include "platform/backend/BackendSetup.h"
#include "platform/backend/ContestService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "tests/support/BackendTestSupport.h"

namespace {

namespace fs = std::filesystem;
using mvz::backendClient;
using mvz::BackendError;
using mvz::BackendErrorCode;

// gtest builds a new fixture for each test, so the database and the install id start afresh in a
// new folder. The engine, the logger and the backend belong to the whole process, so SetUp and
// TearDown both clear them.
class BackendClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        mvz::engine().reset();
        mvz::resetLogger();
        mvz::logger().setStderrEnabled(false);
        std::string error;
        ASSERT_TRUE(mvz::startBackend(dir.path(), "", error)) << error;
        // The database file of the backend started above, named as a store address, so a test can
        // publish title data straight into it; the client interface used here only reads that
        // data.
        db = "sqlite:" + (dir.path() / mvz::kContestDbFileName).string();
    }
    void TearDown() override {
        mvz::stopBackend();
        mvz::engine().reset();
        mvz::resetLogger();
    }
    // Logs in with this install's id and waits for the answer.
    void login() {
        bool done = false;
        // Both handlers set done, so a refused login ends the wait at once and shows its report,
        // not just a wait that ran out.
        backendClient().loginWithCustomId(mvz::installCustomId(), true, [&] { done = true; },
                                          [&](const BackendError& e) { ADD_FAILURE() << e.report(); done = true; });
        // ASSERT leaves only this helper. The calling test goes on even when the login got no
        // answer.
        ASSERT_TRUE(mvz::waitForAnswers([&] { return done; }));
    }

    mvz::TempFolder dir{"mvz-client"};
    std::string db;
};

TEST_F(BackendClientTest, AnswersRunOnTheMainThreadInTheOrderOfTheCalls) {
    std::string error;
    // Published before the calls because the title handler reads the key with at(), which throws
    // if it is missing.
    ASSERT_TRUE(mvz::publishTitleData(db, {{"is_zct19_alive", "true"}, {"mvz_match_data", "{}"}}, error)) << error;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> order;
    // The handlers below all go through note, which checks the thread. As they run on the main
    // thread, the vector needs no lock.
    auto note = [&](std::string what) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        order.push_back(std::move(what));
    };
    // An error takes its call's place in the list. The count of six is still reached, and the
    // comparison at the end shows which call failed and why.
    auto fail = [&](const BackendError& e) { note("error " + e.report()); };
    auto& c = backendClient();
    EXPECT_FALSE(c.loggedIn());
    EXPECT_TRUE(c.networkReachable());
    // The six calls are made without waiting in between. Those after the login need its session,
    // so they succeed only if the backend handles them in this order.
    c.loginWithCustomId(mvz::installCustomId(), true, [&] { note("login"); }, fail);
    c.updateUserData({{"userName", "Asha"}, {"mobile", "9876543210"}}, [&] { note("user data"); }, fail);
    c.updateDisplayName("Asha", [&] { note("name"); }, fail);
    c.updatePlayerStatistics({{"topscore5", 120, 0}, {"totalrun", 300, 0}, {"totalcoins", 50, 0}},
                             [&] { note("stats"); }, fail);
    c.getTitleData([&](const mvz::TitleData& d) { note("title " + d.at("is_zct19_alive")); }, fail);
    // The expected row, "board 1 Asha 120", combines the name and the score sent by two earlier
    // calls, so it also shows that their effects were stored before this read.
    c.getLeaderboard("topscore5", 0, 10,
                     [&](const std::vector<mvz::LeaderboardEntry>& rows) {
                         note("board " + std::to_string(rows.size()) + " " + rows.at(0).DisplayName + " " +
                              std::to_string(rows.at(0).StatValue));
                     },
                     fail);
    EXPECT_TRUE(order.empty()) << "no answer runs inside the call";
    ASSERT_TRUE(mvz::runFramesUntil([&] { return order.size() == 6; }));
    EXPECT_EQ(order, (std::vector<std::string>{"login", "user data", "name", "stats", "title true", "board 1 Asha 120"}));
    EXPECT_TRUE(c.loggedIn());
}

TEST_F(BackendClientTest, ALoginLastsAcrossSceneLoads) {
    mvz::engine().registerScene("A", 0, [] { mvz::engine().createObject("a"); });
    mvz::engine().registerScene("B", 1, [] { mvz::engine().createObject("b"); });
    ASSERT_TRUE(mvz::engine().loadSceneImmediate("A"));
    login();
    // Unlike loadSceneImmediate, this load is given frames to run before the active scene is
    // checked.
    mvz::engine().loadScene("B");
    mvz::engine().runFrames(2);
    ASSERT_EQ(mvz::engine().activeSceneName(), "B");
    EXPECT_TRUE(backendClient().loggedIn());
    // Only the success handler sets stored, so a refused call also makes the wait below fail.
    bool stored = false;
    backendClient().updatePlayerStatistics({{"topscore1", 10, 0}}, [&] { stored = true; },
                                           [&](const BackendError& e) { ADD_FAILURE() << e.report(); });
    EXPECT_TRUE(mvz::runFramesUntil([&] { return stored; }));
}

TEST_F(BackendClientTest, AnAnswerForAComponentOfAnUnloadedSceneIsDropped) {
    mvz::engine().registerScene("A", 0, [] { mvz::engine().createObject("a")->addComponent<mvz::Component>(); });
    mvz::engine().registerScene("B", 1, [] {});
    ASSERT_TRUE(mvz::engine().loadSceneImmediate("A"));
    // This pointer is not valid once scene A is unloaded. After that it must not be dereferenced,
    // which is why the handler is wrapped in whileAlive.
    auto* owner = mvz::engine().find("a")->getComponent<mvz::Component>();
    int ran = 0;
    login();
    backendClient().getTitleData(mvz::whileAlive(owner, [&](const mvz::TitleData&) { ++ran; }),
                                 nullptr);
    // No frame has run since the call above, so its answer is still due when the owner goes away
    // with its scene.
    mvz::engine().loadSceneImmediate("B");
    bool later = false;
    // This second call marks the point to wait for. Answers come in the order of the calls, so
    // once later is true the first answer has had its turn, and ran == 0 means dropped, not merely
    // late.
    backendClient().getTitleData([&](const mvz::TitleData&) { later = true; }, nullptr);
    ASSERT_TRUE(mvz::runFramesUntil([&] { return later; }));
    EXPECT_EQ(ran, 0);
}

TEST_F(BackendClientTest, ErrorsReachTheErrorHandlerWithAReport) {
    std::vector<BackendError> errors;
    auto fail = [&](const BackendError& e) { errors.push_back(e); };
    // Made before the login and refused, even though the login follows before its answer is
    // delivered.
    backendClient().updateDisplayName("Asha", [] { ADD_FAILURE() << "no login yet"; }, fail);
    login();
    backendClient().updateDisplayName(std::string(10000, 'x'), [] { ADD_FAILURE() << "too long"; }, fail);
    backendClient().updatePlayerStatistics({{"topscore5", -3, 0}}, [] { ADD_FAILURE() << "negative"; }, fail);
    // The order of the answers lets errors[0] to errors[2] be matched with the three calls. A
    // success handler that runs is a failure in itself.
    ASSERT_TRUE(mvz::waitForAnswers([&] { return errors.size() == 3; }));
    EXPECT_EQ(errors[0].code, BackendErrorCode::NotLoggedIn);
    EXPECT_EQ(errors[0].report(), "NotLoggedIn: log in first");
    EXPECT_EQ(errors[1].report(), "Refused: a display name must have 3 to 25 characters");
    EXPECT_EQ(errors[2].report(), "Refused: the statistic topscore5 must be from 0 to 150");
}

TEST_F(BackendClientTest, TheInstallIdIsRandomKeptPrivateAndStable) {
    const std::string id = mvz::installCustomId();
    // Two hex digits for each byte give 64 characters.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{64}"))) << "a random id of 32 bytes";
    const fs::path file = dir.path() / mvz::kInstallIdFileName;
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type. 0600 means that only the owner
    // can read and write the file.
    EXPECT_EQ(st.st_mode & 0777, 0600);

    std::string error;
    // Stopping and starting on the same folder stands for a restart of the game: the id must come
    // from the file, not from memory.
    mvz::stopBackend();
    ASSERT_TRUE(mvz::startBackend(dir.path(), "", error)) << error;
    EXPECT_EQ(mvz::installCustomId(), id) << "the same install keeps its id";

    mvz::TempFolder other("mvz-client-other");
    EXPECT_NE(mvz::loadOrCreateInstallId(other.path(), error), id) << "another install gets another id";

    { std::ofstream(file) << "damaged\n"; }
    // The text just written is not an id, so it is replaced by a new one. The stream above sits in
    // its own block so that the file is closed before it is read here.
    const std::string renewed = mvz::loadOrCreateInstallId(dir.path(), error);
    EXPECT_TRUE(std::regex_match(renewed, std::regex("[0-9a-f]{64}")));
    EXPECT_NE(renewed, id);
    // The log is searched for both ids, as creating, reading and renewing them are all points
    // where one could be written out.
    for (const auto& line : mvz::logger().capturedTexts()) {
        EXPECT_EQ(line.find(id), std::string::npos) << line;
        EXPECT_EQ(line.find(renewed), std::string::npos) << line;
    }
}

TEST(BackendChoice, BackendAddressesAreChecked) {
    // true marks an address that is accepted. A slash at the end is allowed but a path is not, and
    // the ports 0 and 70000 fall outside 1 to 65535.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"http://127.0.0.1:8080", true}, {"http://localhost:8080/", true}, {"https://contest.example:443", true},
        {"http://[::1]:9000", true},      {"ftp://127.0.0.1:21", false},   {"http://127.0.0.1:0", false},
        {"http://127.0.0.1:70000", false}, {"127.0.0.1:8080", false},      {"http://host:80/path", false},
        {"http://a b:80", false},         {"", false},
    };
    // checkBackendUrl returns the reason for a refusal, so an empty text means the address is
    // good.
    for (const auto& [url, ok] : cases) EXPECT_EQ(mvz::checkBackendUrl(url).empty(), ok) << url;
}

TEST(BackendChoice, WithoutABackendEveryCallFailsAsUnreachable) {
    // This test has no fixture, so it clears the engine and the backend itself.
    mvz::engine().reset();
    mvz::stopBackend();
    EXPECT_FALSE(backendClient().networkReachable());
    // The report also serves as the sign that the answer came, since an error's report has text in
    // it.
    std::string report;
    backendClient().getTitleData([](const mvz::TitleData&) { ADD_FAILURE(); },
                                 [&](const BackendError& e) { report = e.report(); });
    ASSERT_TRUE(mvz::waitForAnswers([&] { return !report.empty(); }));
    EXPECT_EQ(report, "Unreachable: no game backend is set up");
}

}  // namespace
