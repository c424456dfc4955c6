// The backend under load, on both stores: the load tool's short run, a
// SIGKILL in the middle of it, and two processes sharing one PostgreSQL
// database.
#include <gtest/gtest.h>

#include <fstream>
#include <httplib.h>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/backend/BackendLoad.h"
#include "platform/backend/BackendProtocol.h"
#include "tests/platform/backend/StoreParam.h"
#include "tests/support/BackendServerProcess.h"

namespace {

using nlohmann::json;
namespace bp = mvz::backend_protocol;
using mvz::test::StoreKind;

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// One call over HTTP; the answer's data, or null on an error.
json post(int port, const char* op, const std::string& ticket, const json& body, int* status = nullptr) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(10, 0);
    httplib::Headers h;
    if (!ticket.empty()) h.emplace("Authorization", "Bearer " + ticket);
    auto r = c.Post((std::string("/v1/") + op).c_str(), h, body.dump(), "application/json");
    if (status) *status = r ? r->status : 0;
    json data;
    mvz::BackendError e;
    if (!r || !bp::readReply(bp::Reply{r->status, r->body}, data, e)) return nullptr;
    return data;
}

std::string login(int port, const std::string& id) {
    json d = post(port, bp::kLogin, "", {{"CustomId", id}, {"CreateAccount", true}});
    return d.is_null() ? std::string() : d.value("SessionTicket", "");
}

// Every "Load N" player's value of a statistic, read page by page.
std::map<std::string, std::int64_t> allValues(int port, const std::string& ticket, const char* stat) {
    std::map<std::string, std::int64_t> out;
    for (int start = 0;; start += 100) {
        json d = post(port, bp::kGetLeaderboard, ticket,
                      {{"StatisticName", stat}, {"StartPosition", start}, {"MaxResultsCount", 100}});
        if (d.is_null() || d["Leaderboard"].empty()) break;
        for (const auto& row : d["Leaderboard"]) out[row["DisplayName"]] = row["StatValue"];
    }
    return out;
}

class BackendLoadTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        db = mvz::test::storeAddress(GetParam(), dir, skipReason);
        if (db.empty()) GTEST_SKIP() << skipReason;
    }
    void startServer(mvz::BackendServerProcess& s) {
        ASSERT_TRUE(s.start(db, dir.path() / "server.log")) << s.error() << readFile(dir.path() / "server.log");
    }
    // Every "Load N" player's running total as the backend on `port` has it.
    static std::map<std::string, std::int64_t> storedTotals(int port) {
        return allValues(port, login(port, "load-check-account"), "totalrun");
    }

    mvz::TempFolder dir{"mvz-load"};
    std::string db, skipReason;
};

TEST_P(BackendLoadTest, AShortLoadRunIsServedWithoutErrors) {
    mvz::BackendServerProcess server;
    startServer(server);
    mvz::LoadOptions o;
    o.port = server.port();
    o.clients = 100;
    o.seconds = 3;
    o.pollMs = 250;
    o.overMs = 600;
    o.connections = 16;
    mvz::LoadReport r;
    std::string error;
    ASSERT_TRUE(mvz::runLoad(o, r, error)) << error;
    EXPECT_EQ(r.errors, 0) << r.text();
    EXPECT_GT(r.answers, 1000) << r.text();
    for (const char* call : {bp::kLogin, bp::kUpdateDisplayName, bp::kGetTitleData, bp::kUpdateStatistics,
                             bp::kGetLeaderboard})
        EXPECT_GT(r.byCall[call].count, 0) << call << "\n" << r.text();
    EXPECT_LT(r.seconds, 6.0) << "the run stops by itself";

    // Every client's running total is on the leaderboard as last stored.
    auto totals = storedTotals(server.port());
    int checked = 0;
    for (int i = 0; i < o.clients; ++i) {
        if (r.totalStored[size_t(i)] < 0) continue;
        ++checked;
        EXPECT_EQ(totals["Load " + std::to_string(i)], r.totalStored[size_t(i)]) << i;
    }
    EXPECT_EQ(checked, o.clients);
    EXPECT_EQ(server.stop(), 0);
}

TEST_P(BackendLoadTest, TheLoadToolStopsAfterItsRequestCount) {
    mvz::BackendServerProcess server;
    startServer(server);
    mvz::LoadOptions o;
    o.port = server.port();
    o.clients = 20;
    o.seconds = 30;
    o.maxRequests = 200;
    o.pollMs = 1;
    mvz::LoadReport r;
    std::string error;
    ASSERT_TRUE(mvz::runLoad(o, r, error)) << error;
    EXPECT_EQ(r.answers + r.errors, 200) << r.text();
    EXPECT_LT(r.seconds, 20.0);
}

// SIGKILL in the middle of the load: every running total the backend had
// answered as stored is there after a restart (or a later one it stored
// without getting the answer out).
TEST_P(BackendLoadTest, AKillUnderLoadLosesNoStatisticAnsweredAsStored) {
    mvz::BackendServerProcess server;
    startServer(server);
    mvz::LoadOptions o;
    o.port = server.port();
    o.clients = 200;
    o.seconds = 12;
    o.pollMs = 100;
    o.overMs = 100;
    o.connections = 24;
    mvz::LoadReport r;
    std::string error;
    std::thread load([&] { EXPECT_TRUE(mvz::runLoad(o, r, error)) << error; });
    // The kill comes once more than half the clients have a stored total, however
    // slow the machine (a fixed wait came too early under a sanitizer build at load).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(9);
    while (std::chrono::steady_clock::now() < deadline &&
           int(storedTotals(server.port()).size()) <= o.clients / 2 + 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    server.kill();
    load.join();
    EXPECT_GT(r.errors, 0) << "the kill came while the load ran";

    mvz::BackendServerProcess again;
    startServer(again);
    auto totals = storedTotals(again.port());
    int stored = 0;
    for (int i = 0; i < o.clients; ++i) {
        const std::int64_t acked = r.totalStored[size_t(i)];
        if (acked < 0) continue;
        ++stored;
        const std::string name = "Load " + std::to_string(i);
        ASSERT_TRUE(totals.count(name)) << name;
        EXPECT_GE(totals[name], acked) << name;
        EXPECT_LE(totals[name], r.totalSent[size_t(i)]) << name;
    }
    EXPECT_GT(stored, o.clients / 2) << r.text();
}

INSTANTIATE_TEST_SUITE_P(Stores, BackendLoadTest, ::testing::ValuesIn(mvz::test::allStores()),
                         mvz::test::storeName);

TEST(BackendOnPostgres, TwoProcessesShareOneDatabase) {
    std::string why;
    mvz::PostgresServer* pg = mvz::PostgresServer::shared(why);
    if (!pg) GTEST_SKIP() << "PostgreSQL store not tested: " << why;
    std::string error;
    const std::string db = pg->newDatabase(error);
    ASSERT_FALSE(db.empty()) << error;
    mvz::TempFolder dir("mvz-two");
    mvz::BackendServerProcess a, b;
    // Started together on a new database: the tables are made once.
    std::thread startB([&] { ASSERT_TRUE(b.start(db, dir.path() / "b.log")) << b.error(); });
    ASSERT_TRUE(a.start(db, dir.path() / "a.log")) << a.error();
    startB.join();
    ASSERT_NE(b.port(), 0);

    const std::string ta = login(a.port(), "first-player-id-1");
    ASSERT_FALSE(ta.empty());
    ASSERT_FALSE(post(a.port(), bp::kUpdateDisplayName, ta, {{"DisplayName", "Asha"}}).is_null());
    ASSERT_FALSE(post(a.port(), bp::kUpdateStatistics, ta,
                      {{"Statistics", {{{"StatisticName", "topscore2"}, {"Value", 140}}}}})
                     .is_null());
    const std::string tb = login(b.port(), "second-player-id-2");
    json rows = post(b.port(), bp::kGetLeaderboard, tb,
                     {{"StatisticName", "topscore2"}, {"StartPosition", 0}, {"MaxResultsCount", 10}})["Leaderboard"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["DisplayName"], "Asha");
    EXPECT_EQ(rows[0]["StatValue"], 140);
    // A ticket of one process is good on the other.
    EXPECT_FALSE(post(b.port(), bp::kUpdateStatistics, ta,
                      {{"Statistics", {{{"StatisticName", "topscore2"}, {"Value", 90}}}}})
                     .is_null());
    EXPECT_EQ(post(a.port(), bp::kGetLeaderboard, ta,
                   {{"StatisticName", "topscore2"}, {"StartPosition", 0}, {"MaxResultsCount", 10}})["Leaderboard"][0]["StatValue"],
              90);
}

}  // namespace
