// The backend's rules, driven through the wire form both the embedded
// backend and `mvz-backend` use. Every store runs the same cases.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>

#include "platform/backend/ContestService.h"
#include "platform/backend/Crypto.h"
#include "platform/backend/SqliteContestStore.h"
#include "platform/core/Log.h"
#include "tests/platform/backend/StoreParam.h"
#include "tests/support/BackendTestSupport.h"

namespace {

using nlohmann::json;
using mvz::BackendErrorCode;
namespace bp = mvz::backend_protocol;

// Drives the contest service through its request handler and checks replies, stored rows, log
// lines and two pure rules. The fixture opens a fresh store, builds a service on it and supplies
// the clock from `now`, so a test expires tickets by moving that number. Requests go through
// `call`; `login` yields the ticket that later calls pass in, and `data` and `board` unpack the
// replies. A match document is published first where a test needs a score limit above the base of
// 150. The parameterised cases run once per store kind, while the two rule tests at the end call
// static functions and need no store.
const char* const kCustomId = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
const char* const kOtherId = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";

// A match document with two published overs of 6 and 7 balls: the contest
// score may reach 150 + 200 x 13 = 2750.
const char* const kMatch =
    R"({"BuildID":18,"UpdateID":3,"MatchId":5,"MatchStatus":"Started","CurrentInning":1,"CurrentOver":3,)"
    R"("Overs":[{"Inning":1,"OverId":1,"OverDetail":"1,0,4,0,6,2"},{"Inning":1,"OverId":2,"OverDetail":"1,0,4,97,6,2,1"}]})";

// The parameter picks the store. Members are destroyed in reverse order of declaration, so the
// service goes before the store it was built on, and the store before the folder that may hold its
// file.
class ContestServiceTest : public ::testing::TestWithParam<mvz::test::StoreKind> {
protected:
    void SetUp() override {
        mvz::resetLogger();
        mvz::logger().setStderrEnabled(false);
        // A null store means one of two things: the kind cannot run here and `skipReason` says
        // why, or opening failed and openStore has already recorded a test failure. Both leave
        // SetUp at the next line with `service` still null, and the test body is then not run.
        store = mvz::test::openStore(GetParam(), dir, skipReason);
        if (!store) GTEST_SKIP() << skipReason;
        mvz::ContestService::Options o;
        o.ticketLifetimeSeconds = 3600;
        // The lambda reads `now` at the moment of the call, so a test that adds to `now` later
        // moves the service's time too. Tickets live for 3600 of these seconds.
        o.clock = [this] { return now; };
        service = std::make_unique<mvz::ContestService>(*store, o);
    }
    // Runs after a skipped SetUp as well, so it must not touch `store` or `service`, which can be
    // null then.
    void TearDown() override { mvz::resetLogger(); }

    // Takes the body as JSON and sends it as text. A test of malformed or oversized input has to
    // call `service->handle` directly, since `dump` can produce only well-formed JSON.
    bp::Reply call(const char* op, const std::string& ticket, const json& body) {
        return service->handle(op, ticket, body.dump());
    }
    // Logs in and returns the ticket.
    std::string login(const char* id = kCustomId) {
        // CreateAccount is true, so the first login with an id makes the account and a later one
        // with the same id returns to it.
        bp::Reply r = call(bp::kLogin, "", {{"CustomId", id}, {"CreateAccount", true}});
        EXPECT_EQ(r.status, 200) << r.body;
        return json::parse(r.body)["data"]["SessionTicket"].get<std::string>();
    }
    // EXPECT is used because the helper returns a value and ASSERT needs a void function. A wrong
    // status is therefore reported with the body, and the parse goes on.
    json data(const bp::Reply& r) {
        EXPECT_EQ(r.status, 200) << r.body;
        return json::parse(r.body, nullptr, false)["data"];
    }
    json board(const std::string& ticket, const char* stat = "topscore5") {
        return data(call(bp::kGetLeaderboard, ticket,
                         {{"StatisticName", stat}, {"StartPosition", 0}, {"MaxResultsCount", 10}}))["Leaderboard"];
    }
    // The ASSERT ends just this helper. A test that calls it continues after a failed publish,
    // with the limit still at its base value.
    void publishMatch() {
        std::string error;
        ASSERT_TRUE(service->publish({{"mvz_match_data", kMatch}, {"is_zct19_alive", "true"}}, error)) << error;
    }
    static json stat(const char* name, json value) { return json{{"StatisticName", name}, {"Value", value}, {"Version", 0}}; }

    mvz::TempFolder dir{"mvz-service"};
    std::string skipReason;
    std::unique_ptr<mvz::ContestStore> store;
    std::unique_ptr<mvz::ContestService> service;
    std::int64_t now = 1'700'000'000;
};

TEST_P(ContestServiceTest, TheSixCallsServeALoggedInPlayer) {
    publishMatch();
    const std::string t = login();
    EXPECT_EQ(t.size(), 64u);
    // The second login is for the same id, yet `t` goes on being used below: a new login does not
    // end the earlier ticket.
    EXPECT_NE(t, login()) << "every login gets a new ticket";

    json title = data(call(bp::kGetTitleData, t, json::object()))["Data"];
    EXPECT_EQ(title["is_zct19_alive"], "true");
    // The document comes back as the same text that was published, not as parsed and rewritten
    // JSON.
    EXPECT_EQ(title["mvz_match_data"], kMatch);

    EXPECT_EQ(call(bp::kUpdateUserData, t, {{"Data", {{"userName", "Asha"}, {"mobile", "9876543210"}}}}).status, 200);
    // Outer blanks are cut and the inner run of space, tab and two spaces becomes one space. The
    // reply carries the cleaned name, which is also what the leaderboard row shows below.
    EXPECT_EQ(data(call(bp::kUpdateDisplayName, t, {{"DisplayName", "  Asha \t  K  "}}))["DisplayName"], "Asha K");
    // Three statistics travel in one request. 295 is within the 2750 that the published overs
    // allow; the two totals have a separate, much higher limit.
    EXPECT_EQ(call(bp::kUpdateStatistics, t,
                   {{"Statistics", {stat("topscore5", 295), stat("totalrun", 1200), stat("totalcoins", 40)}}})
                  .status,
              200);
    json rows = board(t);
    ASSERT_EQ(rows.size(), 1u);
    // Compares the whole row, so an extra field, such as a player id, would fail the test.
    EXPECT_EQ(rows[0], (json{{"Position", 0}, {"DisplayName", "Asha K"}, {"StatValue", 295}}));
    EXPECT_EQ(board(t, "totalrun")[0]["StatValue"], 1200);
}

TEST_P(ContestServiceTest, ALeaderboardRanksByValueHighestFirstAndKeepsTheLastUpdate) {
    publishMatch();
    // `posts` are sent in order, one request for each value, so the last number is the one
    // expected on the board.
    struct Player { std::string id, name; std::vector<int> posts; };
    const std::vector<Player> players = {
        {"player-one-id-0001", "First", {900, 10}},   // a later lower update replaces the higher one
        {"player-two-id-0002", "Second", {300}},
        {"player-three-id-03", "Third", {20, 2750}},  // the limit itself is accepted
        {"player-four-id-004", "Fourth", {300}},      // a tie: the older account ranks first
    };
    // Keeps the ticket of the last player. The board is the same for whoever asks, so one valid
    // ticket is enough to read it.
    std::string last;
    for (const auto& p : players) {
        last = login(p.id.c_str());
        ASSERT_EQ(call(bp::kUpdateDisplayName, last, {{"DisplayName", p.name}}).status, 200);
        for (int v : p.posts)
            ASSERT_EQ(call(bp::kUpdateStatistics, last, {{"Statistics", {stat("topscore5", v)}}}).status, 200);
    }
    json rows = board(last);
    std::vector<std::pair<std::string, int>> got;
    for (const auto& r : rows) got.emplace_back(r["DisplayName"], r["StatValue"]);
    // First posted 900 and then 10, and ranks last with 10: an update replaces the value and does
    // not keep the best. Second and Fourth tie at 300 while `now` stands still, so the order in
    // which their accounts were made decides.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"Third", 2750}, {"Second", 300}, {"Fourth", 300}, {"First", 10}}));
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]["Position"], int(i));

    // Starts at the second rank and takes two rows, Second and Fourth. Position stays the rank on
    // the whole board, so the first row of this page has 1, not 0.
    json page = data(call(bp::kGetLeaderboard, last,
                          {{"StatisticName", "topscore5"}, {"StartPosition", 1}, {"MaxResultsCount", 2}}))["Leaderboard"];
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0]["Position"], 1);
    EXPECT_EQ(page[1]["DisplayName"], "Fourth");
}

// Every refusal: a clear error of its own, and nothing stored.
TEST_P(ContestServiceTest, RefusedCallsSayWhyAndStoreNothing) {
    publishMatch();
    const std::string t = login();
    // These three accepted calls set the baseline that the end of the test compares against: name
    // Asha, one user data value and a score of 100.
    ASSERT_EQ(call(bp::kUpdateDisplayName, t, {{"DisplayName", "Asha"}}).status, 200);
    ASSERT_EQ(call(bp::kUpdateUserData, t, {{"Data", {{"mobile", "9876543210"}}}}).status, 200);
    ASSERT_EQ(call(bp::kUpdateStatistics, t, {{"Statistics", {stat("topscore5", 100)}}}).status, 200);

    // Has the length of a real ticket, so it cannot be refused for its length alone.
    const std::string forged(64, 'a');
    const std::string other = login(kOtherId);
    // The tickets were issued at 1,700,000,000 and `now` becomes 1,700,003,600. An age of exactly
    // 3600 seconds already counts as expired.
    now += 3600;  // both tickets expire now
    // Belongs to the same account as `t`, so a refused call that was stored after all would show
    // up in Asha's values. The login must come after the clock moves, or this ticket would be
    // expired too.
    const std::string fresh = login();

    // `what` labels a failure. `body` is raw text rather than JSON so that cut-off, non-UTF-8 and
    // oversized requests fit in the same table.
    struct Case {
        const char* what;
        const char* op;
        std::string ticket;
        std::string body;
        BackendErrorCode code;
        const char* message;
    };
    // Some cases sit right at an edge: 2751 is one above the limit, and the last body is one byte
    // over kMaxBodyBytes. The huge total is 2^63, which does not fit a signed 64-bit number and
    // must be refused as too large, not wrapped to a negative one. That request also carries a
    // valid totalcoins of 5, to show that one bad statistic refuses the whole request.
    const std::vector<Case> cases = {
        {"a forged ticket", bp::kUpdateStatistics, forged, json{{"Statistics", {stat("topscore5", 5)}}}.dump(),
         BackendErrorCode::BadTicket, "the session ticket is not valid; log in again"},
        {"no ticket", bp::kUpdateStatistics, "", json{{"Statistics", {stat("topscore5", 5)}}}.dump(),
         BackendErrorCode::NotLoggedIn, "log in first"},
        {"an expired ticket", bp::kUpdateStatistics, other, json{{"Statistics", {stat("topscore5", 5)}}}.dump(),
         BackendErrorCode::ExpiredTicket, "the session has expired; log in again"},
        {"an expired ticket naming", bp::kUpdateDisplayName, other, json{{"DisplayName", "Intruder"}}.dump(),
         BackendErrorCode::ExpiredTicket, "the session has expired; log in again"},
        {"a negative statistic", bp::kUpdateStatistics, fresh, json{{"Statistics", {stat("topscore5", -1)}}}.dump(),
         BackendErrorCode::Refused, "the statistic topscore5 must be from 0 to 2750"},
        {"a score above the published overs", bp::kUpdateStatistics, fresh,
         json{{"Statistics", {stat("topscore5", 2751)}}}.dump(), BackendErrorCode::Refused,
         "the statistic topscore5 must be from 0 to 2750"},
        {"a huge total", bp::kUpdateStatistics, fresh,
         json{{"Statistics", {stat("totalcoins", 5), stat("totalrun", std::uint64_t(1) << 63)}}}.dump(),
         BackendErrorCode::Refused, "the statistic totalrun must be from 0 to 1000000000"},
        {"a fractional statistic", bp::kUpdateStatistics, fresh,
         json{{"Statistics", {stat("topscore5", 7.5)}}}.dump(), BackendErrorCode::BadRequest,
         "the statistic topscore5 needs a whole Value"},
        {"an unknown statistic", bp::kUpdateStatistics, fresh,
         json{{"Statistics", {stat("topscore15", 5)}}}.dump(), BackendErrorCode::Refused,
         "there is no statistic of that name"},
        {"a name of 10,000 characters", bp::kUpdateDisplayName, fresh,
         json{{"DisplayName", std::string(10000, 'x')}}.dump(), BackendErrorCode::Refused,
         "a display name must have 3 to 25 characters"},
        {"a name of control characters", bp::kUpdateDisplayName, fresh,
         json{{"DisplayName", "\x01\x02\x1b\x07\x7f a"}}.dump(), BackendErrorCode::Refused,
         "a display name must have 3 to 25 characters"},
        {"malformed JSON", bp::kUpdateStatistics, fresh, R"({"Statistics": [{"StatisticName": "topscore5", "Value": 9)",
         BackendErrorCode::BadRequest, "the request is not a JSON object"},
        {"a JSON list", bp::kUpdateUserData, fresh, R"(["mobile", "1"])", BackendErrorCode::BadRequest,
         "the request is not a JSON object"},
        {"invalid UTF-8", bp::kUpdateDisplayName, fresh, "{\"DisplayName\": \"\xff\xfe\"}",
         BackendErrorCode::BadRequest, "the request is not a JSON object"},
        {"a wrong type", bp::kUpdateUserData, fresh, R"({"Data": {"mobile": 98765}})", BackendErrorCode::BadRequest,
         "user data values must be texts"},
        {"a user data value with a line break", bp::kUpdateUserData, fresh, R"({"Data": {"mobile": "1\n2"}})",
         BackendErrorCode::Refused, "a user data value must be at most 100 bytes of text without control characters"},
        {"a leaderboard of 1,000 rows", bp::kGetLeaderboard, fresh,
         json{{"StatisticName", "topscore5"}, {"StartPosition", 0}, {"MaxResultsCount", 1000}}.dump(),
         BackendErrorCode::Refused, "StartPosition must be from 0 and MaxResultsCount from 1 to 100"},
        {"an unknown call", "SetTitleData", fresh, json{{"Data", {{"is_zct19_alive", "false"}}}}.dump(),
         BackendErrorCode::BadRequest, "there is no call named \"SetTitleData\""},
        {"a login with a short id", bp::kLogin, "", json{{"CustomId", "abc"}, {"CreateAccount", true}}.dump(),
         BackendErrorCode::BadRequest, "the custom id must be 8 to 128 printable characters"},
        {"a login to no account", bp::kLogin, "", json{{"CustomId", "nobody-has-this-id"}, {"CreateAccount", false}}.dump(),
         BackendErrorCode::Refused, "there is no account for this id"},
        {"a request too large", bp::kUpdateUserData, fresh, std::string(bp::kMaxBodyBytes + 1, ' '),
         BackendErrorCode::BadRequest, "the request is too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes past `call`, which would turn the body into JSON text a second time.
        bp::Reply r = service->handle(c.op, c.ticket, c.body);
        EXPECT_EQ(r.status, bp::statusOf(c.code));
        json body;
        mvz::BackendError error;
        // Reads the reply the way a client does: false means an error reply, and the code and
        // message are taken from the wire form.
        EXPECT_FALSE(bp::readReply(r, body, error));
        EXPECT_EQ(error.code, c.code);
        EXPECT_EQ(error.message, c.message);
        // An error must not echo the ticket. Searching for an empty text would match at position
        // 0, so cases without a ticket look for a control character, which JSON text cannot
        // contain unescaped.
        EXPECT_EQ(r.body.find(c.ticket.empty() ? "\x01" : c.ticket), std::string::npos);
    }
    // Nothing of it reached the store.
    json rows = board(fresh);
    // One row only: the account of `other` posted nothing but refused calls, so it has no place on
    // the board.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (json{{"Position", 0}, {"DisplayName", "Asha"}, {"StatValue", 100}}));
    // Empty although 5 was a valid value, because it came in the same request as the refused
    // totalrun.
    EXPECT_TRUE(board(fresh, "totalcoins").empty());
    EXPECT_TRUE(board(fresh, "totalrun").empty());
    mvz::UserData user;
    std::string error;
    std::int64_t player = 0;
    // Looks in the store directly, under the hash of the id, since that is the key the service
    // files a player by. The false asks for a lookup without creating an account.
    ASSERT_TRUE(store->findOrCreatePlayer(mvz::sha256Hex(kCustomId), false, player, error));
    ASSERT_TRUE(store->readUserData(player, user, error));
    EXPECT_EQ(user, (mvz::UserData{{"mobile", "9876543210"}}));
    mvz::TitleData title;
    ASSERT_TRUE(store->readTitleData(title, error));
    // The unknown call tried to set this to "false".
    EXPECT_EQ(title.at("is_zct19_alive"), "true");
}

// No document is published here, so the ball part of the limit is zero and 150 is the highest
// score. The refused 151 leaves the stored 150 in place.
TEST_P(ContestServiceTest, WithoutAMatchDocumentAContestScoreMayReachTheTwoPicksOnly) {
    const std::string t = login();
    EXPECT_EQ(call(bp::kUpdateStatistics, t, {{"Statistics", {stat("topscore1", 150)}}}).status, 200);
    EXPECT_EQ(call(bp::kUpdateStatistics, t, {{"Statistics", {stat("topscore1", 151)}}}).status, 422);
    EXPECT_EQ(board(t, "topscore1")[0]["StatValue"], 150);
}

TEST_P(ContestServiceTest, TheStoreHoldsNoIdTicketOrMobileNumberAndTheLogNamesNone) {
    publishMatch();
    const std::string t = login();
    call(bp::kUpdateUserData, t, {{"Data", {{"userName", "Asha"}}}});
    // This and the next calls provoke refusals of three kinds, a bad value, an unknown ticket and,
    // after the clock moves 7200 seconds, an expired one, so that the log has something to say
    // about each.
    call(bp::kUpdateStatistics, t, {{"Statistics", {stat("topscore5", -4)}}});
    call(bp::kUpdateStatistics, "ffff" + t.substr(4), {{"Statistics", {stat("topscore5", 4)}}});
    now += 7200;
    call(bp::kUpdateStatistics, t, {{"Statistics", {stat("topscore5", 4)}}});
    for (const auto& line : mvz::logger().capturedTexts()) {
        EXPECT_EQ(line.find(kCustomId), std::string::npos) << line;
        EXPECT_EQ(line.find(t), std::string::npos) << line;
        // The altered ticket shares its last 60 characters with the real one. Searching for that
        // tail catches both of them in a log line.
        EXPECT_EQ(line.find(t.substr(4)), std::string::npos) << line;
    }
    // Without this the loop above would pass on an empty log and prove nothing.
    EXPECT_FALSE(mvz::logger().capturedTexts().empty());
    // The SQLite store keeps its data in a file inside `dir`, which can be searched as plain bytes
    // once the store is closed.
    if (GetParam() == mvz::test::StoreKind::Sqlite) {
        store.reset();
        service.reset();
        std::ifstream in(dir.path() / "contest.db", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // SQLite may hold recent writes in its write-ahead log instead of the main file. If that
        // file is gone after closing, the stream fails to open and adds nothing.
        std::ifstream wal(dir.path() / "contest.db-wal", std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(wal), {});
        // Also proves that the bytes read do contain the player's row, which gives the two absence
        // checks below their meaning.
        EXPECT_NE(bytes.find(mvz::sha256Hex(kCustomId)), std::string::npos) << "the id is kept hashed";
        EXPECT_EQ(bytes.find(kCustomId), std::string::npos);
        EXPECT_EQ(bytes.find(t), std::string::npos);
    }
}

TEST(ContestServiceRules, DisplayNamesAreCleanedAndLimited) {
    // An empty result stands for a refused name. Length counts after cleaning, so "  ab  " fails
    // with 2 characters while 25 pass and 26 do not. A tab turns into a space, but the control
    // character 07 vanishes. One literal is split in two because the "a" after \xae would
    // otherwise be read as a further hex digit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Asha", "Asha"},
        {"  Asha   K  ", "Asha K"},
        {"Ab\tC", "Ab C"},
        {"A\x07sha", "Asha"},
        {"\xe2\x80\xae" "ahsA", "ahsA"},                // a right-to-left override is dropped
        {"R\xc3\xa9my", "R\xc3\xa9my"},                  // letters beyond ASCII stay
        {std::string(25, 'n'), std::string(25, 'n')},
        {std::string(26, 'n'), ""},
        {"ab", ""},
        {"  ab  ", ""},
        {"\xc3", ""},                                    // a cut UTF-8 sequence
        {std::string(10000, 'x'), ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(mvz::ContestService::cleanDisplayName(in), out) << in;
}

TEST(ContestServiceRules, TheScoreLimitCountsTheBallsOfThePublishedOvers) {
    using mvz::ContestService;
    // With no document the limit is the base, and each published ball adds 200 to it. Text that
    // does not parse gives the base again instead of an error, and an over whose detail is empty
    // or not a text adds no balls.
    EXPECT_EQ(ContestService::contestScoreLimit({}), 150);
    EXPECT_EQ(ContestService::contestScoreLimit({{"mvz_match_data", kMatch}}), 150 + 200 * 13);
    EXPECT_EQ(ContestService::contestScoreLimit({{"mvz_match_data", "{not json"}}), 150);
    EXPECT_EQ(ContestService::contestScoreLimit({{"mvz_match_data", R"({"Overs":[{"OverDetail":""},{"OverDetail":5}]})"}}), 150);
}

// Without this the TEST_P cases would have no parameters to run with. The store's name becomes the
// end of the test name.
INSTANTIATE_TEST_SUITE_P(Stores, ContestServiceTest, ::testing::ValuesIn(mvz::test::allStores()),
                         mvz::test::storeName);

}  // namespace
