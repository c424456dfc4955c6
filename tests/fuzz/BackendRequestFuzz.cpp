// The contest backend's requests: the input is what a client sends on one
// connection (request line, headers, body; several requests in a row when it
// holds them), read by `mvz-backend`'s own HTTP server as from a socket
// (BackendHttpServer::answerBytes: the same parsing, routes, service and
// error answers), serving a SQLite store in a temporary folder. Two players have played:
// A, logged in with the custom id "fuzz-player-a-0001" (a login with it
// starts a second session), and B, whose session has run out. Before the
// input goes out, two of its words are replaced, so that requests can reach
// past the login (they belong in the Authorization header, whose length no
// Content-Length counts):
//   @ticket   player A's session ticket
//   @expired  player B's
// What must hold after every input:
//  - every answer is 200 or a 4xx error (nothing fails inside the backend),
//    a JSON object with "data", or with "error" naming a known code;
//  - no error answer and no log line holds a ticket or a custom id;
//  - the store passes SQLite's integrity check; the title data and player
//    B's rows (name, statistics, user data) never change; nothing changes
//    at all without a 200 answer; only player A gets statistics, user data
//    or a name, and only within the rules (a known statistic, 0 to its
//    limit; a clean name of 3 to 25 characters; a clean key and value);
//    players made by a login have nothing but their row.
// A changed store is put back to the starting state before the next input.
#include <sqlite3.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendHttpServer.h"
#include "platform/backend/ContestService.h"
#include "platform/backend/Crypto.h"
#include "platform/backend/SqliteContestStore.h"
#include "platform/core/Log.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/BackendTestSupport.h"

namespace {

namespace bp = mvz::backend_protocol;
using nlohmann::json;

constexpr std::int64_t kStart = 1'800'000'000;
constexpr std::int64_t kLifetime = 3600;
const char* const kIdA = "fuzz-player-a-0001";
const char* const kIdB = "fuzz-player-b-0002";
const char* const kMatch =
    R"({"Overs":[{"OverDetail":"1,4,0,6,W,2"},{"OverDetail":"0,0,1,1,4,6"}],"MatchId":"fuzz"})";

std::atomic<std::int64_t> clockNow{kStart};

// Rows of a query on the checking connection, each "a|b|c".
std::vector<std::string> rows(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    FUZZ_CHECK(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK, "a checking query prepares");
    std::vector<std::string> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            if (c) row += '|';
            row += t ? std::string(t, size_t(sqlite3_column_bytes(st, c))) : "NULL";
        }
        out.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    FUZZ_CHECK(rc == SQLITE_DONE, "a checking query runs");
    return out;
}

std::vector<std::string> everything(sqlite3* db) {
    std::vector<std::string> all;
    for (const char* q : {"SELECT * FROM players ORDER BY id", "SELECT * FROM sessions ORDER BY ticket_hash",
                          "SELECT * FROM user_data ORDER BY player_id, key",
                          "SELECT * FROM statistics ORDER BY player_id, name",
                          "SELECT * FROM title_data ORDER BY key"}) {
        all.push_back(std::string("-- ") + q);
        for (auto& r : rows(db, q)) all.push_back(std::move(r));
    }
    return all;
}

struct Backend {
    mvz::TempFolder dir{"mvz-fuzz-backend"};
    std::unique_ptr<mvz::SqliteContestStore> store;
    std::unique_ptr<mvz::ContestService> service;
    std::unique_ptr<mvz::BackendHttpServer> server;
    sqlite3* check = nullptr;     // our own connection to the store's file
    sqlite3* pristine = nullptr;  // the starting state, in memory
    std::vector<std::string> start;
    std::string ticketA, ticketB;
    std::string playerA, playerB;  // row numbers, as text
    std::int64_t scoreLimit = 0;
    std::vector<std::vector<std::string>> fixedAtStart;

    // Player B's rows, the title data, player A's session and id: what no
    // call of the input may change.
    std::vector<std::vector<std::string>> fixed() {
        return {rows(check, "SELECT * FROM players WHERE id = " + playerB),
                rows(check, "SELECT * FROM statistics WHERE player_id = " + playerB + " ORDER BY name"),
                rows(check, "SELECT * FROM user_data WHERE player_id = " + playerB + " ORDER BY key"),
                rows(check, "SELECT * FROM title_data ORDER BY key"),
                rows(check, "SELECT * FROM sessions WHERE ticket_hash = '" + mvz::sha256Hex(ticketA) + "'"),
                rows(check, "SELECT id_hash FROM players WHERE id = " + playerA)};
    }

    // One call through the service itself, for the starting state.
    json call(const char* op, const std::string& ticket, const json& body) {
        const bp::Reply r = service->handle(op, ticket, body.dump());
        json data;
        mvz::BackendError error;
        FUZZ_CHECK(bp::readReply(r, data, error), "a call of the starting state succeeds");
        return data;
    }
    std::string login(const char* id) {
        return call(bp::kLogin, "", {{"CustomId", id}, {"CreateAccount", true}})["SessionTicket"].get<std::string>();
    }
    void fill(const std::string& ticket, const char* name, int score, int runs) {
        call(bp::kUpdateDisplayName, ticket, {{"DisplayName", name}});
        call(bp::kUpdateStatistics, ticket,
             {{"Statistics", json::array({{{"StatisticName", "topscore1"}, {"Value", score}},
                                          {{"StatisticName", "totalrun"}, {"Value", runs}}})}});
        call(bp::kUpdateUserData, ticket, {{"Data", {{"Team", name}}}});
    }
    std::string playerOf(const std::string& ticket) {
        auto r = rows(check, "SELECT player_id FROM sessions WHERE ticket_hash = '" + mvz::sha256Hex(ticket) + "'");
        FUZZ_CHECK(r.size() == 1, "a ticket of the starting state has its session");
        return r[0];
    }

    Backend() {
        mvz::logger().setStderrEnabled(false);
        std::string error;
        store = mvz::SqliteContestStore::open(dir.path() / "contest.db", error);
        FUZZ_CHECK(store != nullptr, "the contest store opens");
        mvz::ContestService::Options o;
        o.ticketLifetimeSeconds = kLifetime;
        o.clock = [] { return clockNow.load(); };
        service = std::make_unique<mvz::ContestService>(*store, o);
        const mvz::TitleData title = {{"mvz_match_data", kMatch}, {"is_zct19_alive", "true"}};
        FUZZ_CHECK(service->publish(title, error), "the match is published");
        scoreLimit = mvz::ContestService::contestScoreLimit(title);
        // B logs in first and plays; A logs in just before B's ticket runs
        // out; then the clock moves past it.
        ticketB = login(kIdB);
        fill(ticketB, "Bowler B", 90, 400);
        clockNow = kStart + kLifetime - 10;
        ticketA = login(kIdA);
        fill(ticketA, "Batter A", 100, 500);
        clockNow = kStart + kLifetime + 10;

        FUZZ_CHECK(sqlite3_open((dir.path() / "contest.db").c_str(), &check) == SQLITE_OK, "the store opens to check");
        sqlite3_busy_timeout(check, 5000);
        // Putting the store back need not wait for the disk.
        FUZZ_CHECK(sqlite3_exec(check, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) == SQLITE_OK,
                   "the checking connection is set up");
        playerA = playerOf(ticketA);
        playerB = playerOf(ticketB);
        start = everything(check);
        fixedAtStart = fixed();
        FUZZ_CHECK(sqlite3_open(":memory:", &pristine) == SQLITE_OK, "a memory database opens");
        copy(check, pristine);

        server = std::make_unique<mvz::BackendHttpServer>(*service);
    }
    ~Backend() {
        sqlite3_close(check);
        sqlite3_close(pristine);
    }

    static void copy(sqlite3* from, sqlite3* to) {
        sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
        FUZZ_CHECK(b != nullptr, "a backup starts");
        const int rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        FUZZ_CHECK(rc == SQLITE_DONE, "a backup copies the whole database");
    }
    void putBack() { copy(pristine, check); }
};

Backend* backend = nullptr;

void stopBackend() {
    delete backend;
    backend = nullptr;
}

void replaceAll(std::string& s, const std::string& word, const std::string& by) {
    for (size_t at = s.find(word); at != std::string::npos; at = s.find(word, at + by.size())) s.replace(at, word.size(), by);
}

struct Answer {
    int status = 0;
    std::string body;
};

// The answers in what came back: each a status line, headers and a body of
// its Content-Length (none after a HEAD request: the next answer, or the
// end, follows).
std::vector<Answer> answers(std::string_view in) {
    std::vector<Answer> out;
    while (!in.empty()) {
        FUZZ_CHECK(in.rfind("HTTP/1.1 ", 0) == 0 && in.size() >= 12, "an answer starts with its status line");
        Answer a;
        a.status = std::atoi(std::string(in.substr(9, 3)).c_str());
        const size_t end = in.find("\r\n\r\n");
        FUZZ_CHECK(end != std::string_view::npos, "an answer's headers end");
        const std::string_view head = in.substr(0, end);
        in.remove_prefix(end + 4);
        size_t length = 0;
        const size_t cl = head.find("\r\nContent-Length: ");
        if (cl != std::string_view::npos) length = size_t(std::atoll(std::string(head.substr(cl + 18, 12)).c_str()));
        if (length > 0 && !in.empty() && in.rfind("HTTP/1.1 ", 0) != 0) {
            FUZZ_CHECK(in.size() >= length, "an answer holds its whole body");
            a.body = std::string(in.substr(0, length));
            in.remove_prefix(length);
        }
        out.push_back(std::move(a));
    }
    return out;
}

bool isStatisticName(const std::string& name) {
    static const std::set<std::string> names = [] {
        std::set<std::string> n = {"totalrun", "totalcoins"};
        for (int i = 1; i <= 14; ++i) n.insert("topscore" + std::to_string(i));
        return n;
    }();
    return names.count(name) > 0;
}

bool holdsSecret(const std::string& text) {
    for (const std::string& s : {backend->ticketA, backend->ticketB, std::string(kIdA), std::string(kIdB)})
        if (text.find(s) != std::string::npos) return true;
    return false;
}

void checkAnswer(const Answer& a) {
    FUZZ_CHECK(a.status == 200 || (a.status >= 400 && a.status < 500), "an answer is 200 or a 4xx error");
    if (a.body.empty()) return;
    const json doc = json::parse(a.body, nullptr, false);
    FUZZ_CHECK(doc.is_object(), "an answer's body is a JSON object");
    if (a.status == 200) {
        FUZZ_CHECK(doc.contains("data") && doc["data"].is_object(), "a 200 answer holds data");
        return;
    }
    FUZZ_CHECK(doc.contains("error") && doc["error"].is_object(), "an error answer holds its error");
    const json& e = doc["error"];
    bool known = false;
    FUZZ_CHECK(e.contains("code") && e["code"].is_string(), "an error names its code");
    bp::errorCodeFromName(e["code"].get<std::string>(), known);
    FUZZ_CHECK(known, "an error's code is one of the protocol's");
    FUZZ_CHECK(e.contains("message") && e["message"].is_string(), "an error has a message");
    FUZZ_CHECK(!holdsSecret(a.body), "an error answer names no ticket and no id");
}

// The n-th column of a row; the last one takes the rest (a text may hold '|').
std::string column(const std::string& row, int n, bool last = false) {
    size_t from = 0;
    for (int i = 0; i < n; ++i) from = row.find('|', from) + 1;
    return last ? row.substr(from) : row.substr(from, row.find('|', from) - from);
}

void checkStore(bool anyAccepted) {
    sqlite3* db = backend->check;
    FUZZ_CHECK(rows(db, "PRAGMA integrity_check") == std::vector<std::string>{"ok"},
               "the store passes its integrity check");
    if (everything(db) == backend->start) return;
    FUZZ_CHECK(anyAccepted, "nothing changes without an accepted call");
    FUZZ_CHECK(backend->fixed() == backend->fixedAtStart,
               "player B's rows, the title data and player A's session and id never change");
    const std::string& a = backend->playerA;
    const std::string& b = backend->playerB;
    FUZZ_CHECK(rows(db, "SELECT 1 FROM statistics WHERE player_id NOT IN (" + a + "," + b + ")").empty(),
               "no statistics for a player without a valid ticket");
    FUZZ_CHECK(rows(db, "SELECT 1 FROM user_data WHERE player_id NOT IN (" + a + "," + b + ")").empty(),
               "no user data for a player without a valid ticket");
    FUZZ_CHECK(rows(db, "SELECT 1 FROM players WHERE id NOT IN (" + a + "," + b + ") AND display_name <> ''").empty(),
               "no name for a player without a valid ticket");
    FUZZ_CHECK(rows(db, "SELECT 1 FROM sessions WHERE player_id NOT IN (SELECT id FROM players)").empty(),
               "every session has its player");
    for (const std::string& r : rows(db, "SELECT value, name FROM statistics WHERE player_id = " + a)) {
        const std::string name = column(r, 1, true);
        FUZZ_CHECK(isStatisticName(name), "a statistic stored is a known one");
        const long long value = std::atoll(column(r, 0).c_str());
        const long long limit = name.rfind("topscore", 0) == 0 ? backend->scoreLimit : mvz::ContestService::kMaxTotal;
        FUZZ_CHECK(value >= 0 && value <= limit, "a statistic stored is within its limits");
    }
    for (const std::string& name : rows(db, "SELECT display_name FROM players WHERE id = " + a))
        FUZZ_CHECK(mvz::ContestService::cleanDisplayName(name) == name, "a name stored is clean, 3 to 25 characters");
    const std::string controls = "'*[' || char(1) || '-' || char(31) || char(127) || ']*'";
    for (const std::string& r : rows(db, "SELECT length(CAST(value AS BLOB)), value GLOB " + controls +
                                             ", key FROM user_data WHERE player_id = " + a)) {
        const std::string key = column(r, 2, true);
        bool keyOk = !key.empty() && key.size() <= 32;
        for (char c : key) keyOk = keyOk && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
        FUZZ_CHECK(keyOk, "a user data key stored is 1 to 32 letters, digits or '_'");
        FUZZ_CHECK(std::atoll(column(r, 0).c_str()) <= 100 && column(r, 1) == "0",
                   "a user data value stored is at most 100 bytes without control characters");
    }
    backend->putBack();
    FUZZ_CHECK(everything(db) == backend->start, "the store is back at its starting state");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!backend) {
        backend = new Backend;
        std::atexit(stopBackend);
    }
    std::string request(fuzz::text(data, size));
    replaceAll(request, "@ticket", backend->ticketA);
    replaceAll(request, "@expired", backend->ticketB);
    mvz::logger().clearCapture();
    const std::vector<Answer> got = answers(backend->server->answerBytes(request));
    bool anyAccepted = false;
    for (const Answer& a : got) {
        checkAnswer(a);
        anyAccepted = anyAccepted || a.status == 200;
    }
    for (const std::string& line : mvz::logger().capturedTexts())
        FUZZ_CHECK(!holdsSecret(line), "no log line names a ticket or an id");
    checkStore(anyAccepted);
    return 0;
}
