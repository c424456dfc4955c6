// `mvz-backend` as a process on a free loopback port, driven through the
// game's own client interface (mvz --backend URL), on each store.
#include <gtest/gtest.h>

#include <fstream>
#include <httplib.h>
#include <iterator>
#include <regex>
#include <thread>

#include "platform/backend/BackendSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/BackendServerProcess.h"
#include "tests/support/BackendTestSupport.h"
#include "tests/platform/backend/StoreParam.h"

namespace {

namespace fs = std::filesystem;
using mvz::backendClient;
using mvz::BackendError;
using mvz::BackendErrorCode;
using mvz::BackendServerProcess;

// One constant for sending and for searching the logs, so that both use the same number.
const char* const kMobile = "9876543210";

// A file that cannot be opened reads as an empty text, so this can be used in failure messages
// before the log exists.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Waits for one answer of the running client: "" on success, else the report.
struct Outcome {
    bool done = false;
    std::string report;
    // The handlers keep a pointer to this object, so it must stay in place until its answer has
    // come.
    mvz::BackendClient::Done ok() {
        return [this] { done = true; };
    }
    mvz::BackendClient::Failed failed() {
        return [this](const BackendError& e) {
            // The report is written first, so it is complete when done is seen.
            report = e.report();
            done = true;
        };
    }
    bool wait() { return mvz::waitForAnswers([this] { return done; }); }
};

// Runs its tests once for each store. The server's files and the game's files have separate
// folders, as they would on two machines, so the install id is found only on the game's side.
class BackendServerTest : public ::testing::TestWithParam<mvz::test::StoreKind> {
protected:
    // The server is not started here, because some tests first publish into the database or need
    // options of their own.
    void SetUp() override {
        mvz::engine().reset();
        mvz::resetLogger();
        mvz::logger().setStderrEnabled(false);
        serverLog = dir.path() / "server.log";
        std::string skipReason;
        db = mvz::test::storeAddress(GetParam(), dir, skipReason);
        // An empty address means that this store cannot be used here. Skipping in SetUp keeps the
        // test body from running.
        if (db.empty()) GTEST_SKIP() << skipReason;
    }
    void TearDown() override {
        // The client goes first, so that it is not left calling a server that has stopped.
        mvz::stopBackend();
        server.stop();
        mvz::engine().reset();
        mvz::resetLogger();
    }
    // Starts the process on the test's database and then points the game's client at its address.
    // The extra options go to the server's command line.
    void startServer(const std::vector<std::string>& extra = {}) {
        ASSERT_TRUE(server.start(db, serverLog, extra)) << server.error() << "\n" << readFile(serverLog);
        std::string error;
        ASSERT_TRUE(mvz::startBackend(gameDir.path(), server.url(), error)) << error;
    }
    // Returns "" for a successful login, else the error's report. A missing answer would also give
    // "", so the wait is checked here.
    std::string login() {
        Outcome o;
        backendClient().loginWithCustomId(mvz::installCustomId(), true, o.ok(), o.failed());
        EXPECT_TRUE(o.wait());
        return o.report;
    }
    // Turns the call into a blocking one for at most 10 rows. On an error it returns no rows but
    // also fails the test, so an empty board cannot hide a failed call.
    std::vector<mvz::LeaderboardEntry> board(const std::string& stat) {
        std::vector<mvz::LeaderboardEntry> rows;
        bool got = false;
        backendClient().getLeaderboard(stat, 0, 10, [&](const std::vector<mvz::LeaderboardEntry>& r) { rows = r; got = true; },
                                       [&](const BackendError& e) { ADD_FAILURE() << e.report(); got = true; });
        EXPECT_TRUE(mvz::waitForAnswers([&] { return got; }));
        return rows;
    }
    // A raw call, as a client that is not the game would make it.
    httplib::Result raw(const std::string& op, const std::string& ticket, const std::string& body) {
        httplib::Client c("127.0.0.1", server.port());
        c.set_read_timeout(5, 0);
        httplib::Headers h;
        // Without a ticket the header is left out altogether, not sent empty.
        if (!ticket.empty()) h.emplace("Authorization", "Bearer " + ticket);
        return c.Post(("/v1/" + op).c_str(), h, body, "application/json");
    }

    mvz::TempFolder dir{"mvz-server"};
    mvz::TempFolder gameDir{"mvz-server-game"};
    std::string db;
    fs::path serverLog;
    // Declared last and so destroyed first, before the folders that hold its database and log.
    BackendServerProcess server;
};

TEST_P(BackendServerTest, TheGameRunsTheSixCallsAgainstTheServer) {
    const fs::path match = dir.path() / "match.json";
    std::ofstream(match) << R"({"BuildID":18,"UpdateID":1,"MatchId":3,"MatchStatus":"Started","CurrentOver":2,)"
                            R"("Overs":[{"Inning":1,"OverId":1,"OverDetail":"1,1,1,1,1,1"}]})";
    std::string out;
    // Publishing runs as a process of its own and ends before the server starts; the two share
    // only the database.
    ASSERT_EQ(BackendServerProcess::run({"publish", match.string(), "--database", db}, out), 0) << out;
    startServer();
    ASSERT_EQ(login(), "");
    EXPECT_TRUE(backendClient().loggedIn());

    mvz::TitleData title;
    bool got = false;
    // There is no error handler, so a failure shows as got staying false.
    backendClient().getTitleData([&](const mvz::TitleData& d) { title = d; got = true; }, nullptr);
    ASSERT_TRUE(mvz::waitForAnswers([&] { return got; }));
    EXPECT_EQ(title.at("is_zct19_alive"), "true");
    // The first 30 characters reach into "MatchId". Had the keys been sorted, "CurrentOver" would
    // follow "BuildID" and the text would differ.
    EXPECT_EQ(title.at("mvz_match_data").substr(0, 30), R"({"BuildID":18,"UpdateID":1,"Ma)") << "members keep their order";

    Outcome user, name, stats;
    backendClient().updateUserData({{"userName", "Asha"}, {"mobile", kMobile}}, user.ok(), user.failed());
    backendClient().updateDisplayName("Asha", name.ok(), name.failed());
    // The limits depend on the statistic: 1350 is accepted for topscore3, while topscore1 ends at
    // 150.
    backendClient().updatePlayerStatistics({{"topscore3", 1350, 0}, {"totalrun", 77, 0}, {"totalcoins", 20, 0}},
                                           stats.ok(), stats.failed());
    // Waiting for the last call is enough, as answers come in the order of the calls. The joined
    // reports are empty only if none of the three has an error.
    ASSERT_TRUE(stats.wait());
    EXPECT_EQ(user.report + name.report + stats.report, "");
    auto rows = board("topscore3");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].DisplayName, "Asha");
    EXPECT_EQ(rows[0].StatValue, 1350);
    // Positions count from 0.
    EXPECT_EQ(rows[0].Position, 0);
}

// The refusals of the service reach the game as errors over HTTP too, and
// neither side's log holds the custom id, a ticket or the mobile number.
TEST_P(BackendServerTest, RefusalsOverHttpAndLogsWithoutSecrets) {
    startServer();
    ASSERT_EQ(login(), "");
    Outcome mobile, longName, negative, huge;
    backendClient().updateUserData({{"mobile", kMobile}}, mobile.ok(), mobile.failed());
    backendClient().updateDisplayName(std::string(10000, 'x'), longName.ok(), longName.failed());
    backendClient().updatePlayerStatistics({{"topscore1", -5, 0}}, negative.ok(), negative.failed());
    // Two thousand million still fits a signed 32-bit integer, so it is the range check that
    // refuses it, not an overflow.
    backendClient().updatePlayerStatistics({{"totalcoins", 2'000'000'000, 0}}, huge.ok(), huge.failed());
    ASSERT_TRUE(huge.wait());
    EXPECT_EQ(mobile.report, "");
    EXPECT_EQ(longName.report, "Refused: a display name must have 3 to 25 characters");
    EXPECT_EQ(negative.report, "Refused: the statistic topscore1 must be from 0 to 150");
    EXPECT_EQ(huge.report, "Refused: the statistic totalcoins must be from 0 to 1000000000");

    struct Case {
        const char* what;
        std::string ticket, body;
        int status;
        const char* error;
    };
    const std::string forged(64, '7');
    // The cases show the order of the checks: broken JSON with a forged ticket gets 400, not 401,
    // so the body is parsed before the ticket is looked at, and 102400 spaces get 413 before any
    // parsing.
    const std::vector<Case> cases = {
        {"a forged ticket", forged, R"({"Statistics":[{"StatisticName":"topscore1","Value":5}]})", 401,
         R"({"error":{"code":"BadTicket","message":"the session ticket is not valid; log in again"}})"},
        {"malformed JSON", forged, R"({"Statistics":[)", 400,
         R"({"error":{"code":"BadRequest","message":"the request is not a JSON object"}})"},
        {"too large", "", std::string(100 * 1024, ' '), 413,
         R"({"error":{"code":"BadRequest","message":"the request is too large"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = raw("UpdatePlayerStatistics", c.ticket, c.body);
        // Without an answer there is no response to read, so the test must end here.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->body, c.error);
    }
    auto wrongPath = raw("../title", "", "{}");
    ASSERT_TRUE(wrongPath);
    EXPECT_EQ(wrongPath->status, 404);

    // Neither the refused values nor the 5 sent with the forged ticket may have left a row.
    EXPECT_TRUE(board("topscore1").empty());
    EXPECT_TRUE(board("totalcoins").empty());

    // Both sides are stopped before the logs are read, so nothing more is added to them. The
    // game's lines are taken before TearDown resets the logger.
    mvz::stopBackend();
    ASSERT_EQ(server.stop(), 0);
    std::vector<std::string> lines = mvz::logger().capturedTexts();
    std::istringstream serverLines(readFile(serverLog));
    int fromServer = 0;
    for (std::string l; std::getline(serverLines, l); ++fromServer) lines.push_back(l);
    // An empty log would pass all the searches below, so some lines must be there.
    EXPECT_GT(fromServer, 3) << "the server logs its calls";
    // The tickets are not known to the test, so it looks for their likely form, a run of 32 or
    // more hex digits.
    static const std::regex ticketLike("[0-9a-f]{32,}");
    const std::string id = readFile(gameDir.path() / mvz::kInstallIdFileName).substr(0, 64);
    // An empty id would be found in every line and a cut one would prove little, so the full
    // length is required first.
    ASSERT_EQ(id.size(), 64u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.find(id), std::string::npos) << l;
        EXPECT_EQ(l.find(kMobile), std::string::npos) << l;
        EXPECT_FALSE(std::regex_search(l, ticketLike)) << l;
        EXPECT_EQ(l.find(forged), std::string::npos) << l;
    }
}

TEST_P(BackendServerTest, AnExpiredTicketIsRenewedWithTheInstallId) {
    startServer({"--ticket-lifetime", "2"});
    ASSERT_EQ(login(), "");
    // 3.2 seconds is well past the lifetime of 2 seconds, so the ticket is out of date at the next
    // call.
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    Outcome o;
    // The test does not log in again; the client has to do so by itself and then have the score
    // stored.
    backendClient().updatePlayerStatistics({{"topscore1", 100, 0}}, o.ok(), o.failed());
    ASSERT_TRUE(o.wait());
    EXPECT_EQ(o.report, "");
    EXPECT_EQ(board("topscore1").at(0).StatValue, 100);
    // Shows that the ticket really expired. Without this line the test would also pass if the
    // first ticket were still accepted.
    EXPECT_NE(readFile(serverLog).find("an expired ticket of player 1"), std::string::npos);
}

TEST_P(BackendServerTest, NoServerOrAStrangeOneGivesADefinedError) {
    // Nothing listens on this port once the server has stopped.
    startServer();
    const std::string url = server.url();
    server.stop();
    // The client still has the stopped server's address, so the login fails with an error instead
    // of waiting for ever.
    EXPECT_EQ(login(), "Unreachable: the game backend does not answer");
    EXPECT_FALSE(backendClient().loggedIn());

    // A server that answers with something other than JSON.
    httplib::Server strange;
    // Answers any call name under /v1/ with status 200, so the client has to refuse the answer for
    // its body, not for its status.
    strange.Post(R"(/v1/(\w+))", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>not here</html>", "text/html");
    });
    // The port is bound before the thread starts, so its number is known when the client is
    // pointed at it.
    const int port = strange.bind_to_any_port("127.0.0.1");
    std::thread t([&] { strange.listen_after_bind(); });
    std::string error;
    ASSERT_TRUE(mvz::startBackend(gameDir.path(), "http://127.0.0.1:" + std::to_string(port), error)) << error;
    EXPECT_EQ(login(), "ServerError: the backend's answer is not JSON (status 200)");
    mvz::stopBackend();
    // stop() makes listen_after_bind return; without it join() would wait for ever.
    strange.stop();
    t.join();
}

TEST_P(BackendServerTest, PublishChecksItsInput) {
    const fs::path bad = dir.path() / "bad.json";
    std::ofstream(bad) << R"({"MatchId": 3,)";
    const fs::path good = dir.path() / "good.json";
    std::ofstream(good) << R"({"MatchId": 3})";
    struct Case {
        std::vector<std::string> args;
        // The exit code expected, and below it a part of the output that must appear.
        int code;
        std::string says;
    };
    // Unusable files and options end with 2, an unknown kind of database address with 1. Only the
    // fifth case succeeds and changes the database.
    const std::vector<Case> cases = {
        {{"publish", bad.string(), "--database", db}, 2, "is not a JSON object (a match document)"},
        {{"publish", (dir.path() / "none.json").string(), "--database", db}, 2, "cannot read"},
        {{"publish", good.string(), "--alive", "maybe", "--database", db}, 2, "--alive is true or false"},
        {{"publish", good.string(), "--database", "mysql://x"}, 1, "a database address is sqlite:PATH or postgresql://"},
        {{"publish", good.string(), "--alive", "false", "--database", db}, 0, "(is_zct19_alive false)"},
        {{"--port", "70000"}, 2, "--port"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(BackendServerProcess::run(c.args, out), c.code) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    startServer();
    ASSERT_EQ(login(), "");
    mvz::TitleData title;
    bool got = false;
    backendClient().getTitleData([&](const mvz::TitleData& d) { title = d; got = true; }, nullptr);
    ASSERT_TRUE(mvz::waitForAnswers([&] { return got; }));
    // The document comes back without the space after the colon. Comparing the whole map also
    // shows that no other keys were published.
    EXPECT_EQ(title, (mvz::TitleData{{"is_zct19_alive", "false"}, {"mvz_match_data", R"({"MatchId":3})"}}));
}

INSTANTIATE_TEST_SUITE_P(Stores, BackendServerTest, ::testing::ValuesIn(mvz::test::allStores()),
                         mvz::test::storeName);

}  // namespace
