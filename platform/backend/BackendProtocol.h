// The wire form of the backend's calls, shared by the clients and the
// service: the same on the embedded backend (in process) and over HTTP.
//  - A call is an operation name and a JSON object; over HTTP it is
//    POST /v1/<operation> with the object as body and, after the login, the
//    header "Authorization: Bearer <ticket>".
//  - The answer is {"data": {...}} with status 200, or
//    {"error": {"code": "<BackendErrorCode name>", "message": "..."}} with
//    400 (BadRequest), 401 (NotLoggedIn, BadTicket, ExpiredTicket),
//    422 (Refused) or 500 (ServerError).
// Requests (answers' "data" members in brackets):
//   LoginWithCustomID   {"CustomId", "CreateAccount"}           [{"SessionTicket"}]
//   GetTitleData        {}                                       [{"Data": {text: text}}]
//   UpdateUserData      {"Data": {text: text}}                   [{}]
//   UpdateUserTitleDisplayName {"DisplayName"}                   [{"DisplayName"}]
//   UpdatePlayerStatistics {"Statistics": [{"StatisticName", "Value", "Version"}]} [{}]
//   GetLeaderboard      {"StatisticName", "StartPosition", "MaxResultsCount"}
//                       [{"Leaderboard": [{"Position", "DisplayName", "StatValue"}]}]
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendClient.h"

namespace mvz::backend_protocol {

inline constexpr const char* kLogin = "LoginWithCustomID";
inline constexpr const char* kGetTitleData = "GetTitleData";
inline constexpr const char* kUpdateUserData = "UpdateUserData";
inline constexpr const char* kUpdateDisplayName = "UpdateUserTitleDisplayName";
inline constexpr const char* kUpdateStatistics = "UpdatePlayerStatistics";
inline constexpr const char* kGetLeaderboard = "GetLeaderboard";

inline constexpr std::size_t kMaxBodyBytes = 64 * 1024;

struct Reply {
  int status = 200;
  std::string body;
};

int statusOf(BackendErrorCode code);
Reply errorReply(BackendErrorCode code, const std::string& message);
Reply dataReply(const nlohmann::json& data);

// JSON text that never throws, invalid UTF-8 replaced.
std::string dumpJson(const nlohmann::json& j);

// Reads an answer. True with `data` set on success; false with `error` set
// otherwise, a malformed answer included (ServerError).
bool readReply(const Reply& reply, nlohmann::json& data, BackendError& error);

BackendErrorCode errorCodeFromName(std::string_view name, bool& known);

}  // namespace mvz::backend_protocol
