// The HTTP side of the backend on what a client that is not the game may
// send: every request that is not a call gets a JSON error of its own kind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendHttpServer.h"
#include "platform/backend/ContestService.h"
#include "platform/backend/SqliteContestStore.h"
#include "platform/core/Log.h"
#include "tests/support/BackendTestSupport.h"

namespace {

struct Answer {
    int status = 0;
    std::string body;
};

// The answers in what the server wrote back, each with its Content-Length.
std::vector<Answer> answers(std::string_view out) {
    std::vector<Answer> list;
    while (out.rfind("HTTP/1.1 ", 0) == 0) {
        Answer a;
        // The prefix "HTTP/1.1 " has 9 characters, so in "HTTP/1.1 401 ..." the status is at 9 to
        // 11.
        a.status = std::stoi(std::string(out.substr(9, 3)));
        const size_t end = out.find("\r\n\r\n");
        if (end == std::string_view::npos) break;
        const std::string head(out.substr(0, end));
        out.remove_prefix(end + 4);
        const size_t cl = head.find("Content-Length: ");
        // 16 is the length of "Content-Length: ", and stoul stops at the line end after the
        // digits. Without the header the body counts as empty.
        const size_t length = cl == std::string::npos ? 0 : std::stoul(head.substr(cl + 16));
        a.body = std::string(out.substr(0, length));
        // substr cuts a body that is shorter than announced, but remove_prefix must not go past
        // the end, hence the min.
        out.remove_prefix(std::min(length, out.size()));
        list.push_back(a);
    }
    return list;
}

// Extra headers must each end with \r\n, as they are put in front of Content-Length unchanged.
std::string post(const std::string& path, const std::string& body, const std::string& headers = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Builds the body as compact JSON, because the test compares bodies character by character.
std::string error(const char* code, const char* message) {
    return nlohmann::json{{"error", {{"code", code}, {"message", message}}}}.dump();
}

TEST(BackendHttpServerTest, WhatIsNotACallGetsAnErrorOfItsKind) {
    mvz::logger().setStderrEnabled(false);
    mvz::TempFolder dir("mvz-http");
    std::string e;
    auto store = mvz::SqliteContestStore::open(dir.path() / "contest.db", e);
    ASSERT_TRUE(store) << e;
    // The service works on the store and the server on the service, so they are declared in this
    // order and destroyed in reverse.
    mvz::ContestService service(*store);
    mvz::BackendHttpServer server(service);

    const std::string malformed = error("BadRequest", "the request is not well-formed HTTP");
    const std::string noCall = error("BadRequest", "there is no such call");
    const std::string tooLarge = error("BadRequest", "the request is too large");
    // What follows a request whose framing broke is read as the next one.
    struct Case {
        const char* what;
        std::string bytes;
        // The statuses of all the answers to the bytes, in order; the body is given for the first
        // answer only.
        std::vector<int> statuses;
        std::string firstBody;
    };
    // With a declared length of 40 and 2 bytes sent, the body is malformed; with 70000 the length
    // alone gives 413. The path of over 9000 characters gets 414, and its unread body "{}" is then
    // taken as a request and gets 400. In the last case three calls are sent but two answered: an
    // unknown call leaves the connection open, while "Connection: close" on the second ends it
    // before the third.
    const std::vector<Case> cases = {
        {"a call without a ticket (the service's own answer)", post("/v1/GetTitleData", "{}"), {401},
         error("NotLoggedIn", "log in first")},
        {"an unknown method", "BREW /v1/GetTitleData HTTP/1.1\r\n\r\n", {400, 400}, malformed},
        {"a request line without a path", "POST\r\n\r\n", {400, 400}, malformed},
        {"a body shorter than its length", "POST /v1/GetTitleData HTTP/1.1\r\nContent-Length: 40\r\n\r\n{}", {400},
         malformed},
        {"a broken chunked body", "POST /v1/GetTitleData HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n",
         {400, 400}, malformed},
        {"an unknown path", post("/v2/GetTitleData", "{}"), {404}, noCall},
        {"a call by GET", "GET /v1/GetTitleData HTTP/1.1\r\n\r\n", {404}, noCall},
        {"a length above the limit", "POST /v1/UpdateUserData HTTP/1.1\r\nContent-Length: 70000\r\n\r\n{}", {413},
         tooLarge},
        {"a path above the limit", post("/v1/" + std::string(9000, 'a'), "{}"), {414, 400}, tooLarge},
        {"two calls on one connection, in order",
         post("/v1/NoSuchCall", "{}") + post("/v1/GetTitleData", "{}", "Connection: close\r\n") +
             post("/v1/GetTitleData", "{}"),
         {400, 401}, error("BadRequest", "there is no call named \"NoSuchCall\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Answer> got = answers(server.answerBytes(c.bytes));
        std::vector<int> statuses;
        for (const Answer& a : got) statuses.push_back(a.status);
        // Comparing the whole list also catches an answer too many or too few.
        EXPECT_EQ(statuses, c.statuses);
        // An empty list has already failed above; the check only keeps got[0] within bounds.
        if (!got.empty()) {
            EXPECT_EQ(got[0].body, c.firstBody);
        }
    }
}

}  // namespace
