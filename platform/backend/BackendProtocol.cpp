/*
 * Turns results and errors into the status and JSON body that travel between client and service,
 * and back again. The service builds answers with dataReply and errorReply, and readReply takes
 * them apart on the other side. Error codes cross as names, so backendErrorCodeName must give each
 * code its own name for errorCodeFromName to find it again.
 */
#include "platform/backend/BackendProtocol.h"

namespace mvz::backend_protocol {

using nlohmann::json;

int statusOf(BackendErrorCode code) {
  switch (code) {
    case BackendErrorCode::BadRequest: return 400;
    case BackendErrorCode::NotLoggedIn:
    case BackendErrorCode::BadTicket:
    case BackendErrorCode::ExpiredTicket: return 401;
    case BackendErrorCode::Refused: return 422;
    case BackendErrorCode::Unreachable:
    case BackendErrorCode::ServerError: return 500;
  }
  return 500;
}

// Compact output on one line. The replace handler puts U+FFFD in place of bad bytes, where the
// default handler would throw.
std::string dumpJson(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

Reply errorReply(BackendErrorCode code, const std::string& message) {
  json e = {{"error", {{"code", backendErrorCodeName(code)}, {"message", message}}}};
  return Reply{statusOf(code), dumpJson(e)};
}

Reply dataReply(const json& data) { return Reply{200, dumpJson(json{{"data", data}})}; }

BackendErrorCode errorCodeFromName(std::string_view name, bool& known) {
  known = true;
  for (auto c : {BackendErrorCode::NotLoggedIn, BackendErrorCode::BadTicket, BackendErrorCode::ExpiredTicket,
                 BackendErrorCode::BadRequest, BackendErrorCode::Refused, BackendErrorCode::Unreachable,
                 BackendErrorCode::ServerError})
    if (name == backendErrorCodeName(c)) return c;
  known = false;
  return BackendErrorCode::ServerError;
}

// Sets data only on success and error only on failure; the other argument keeps what it held.
bool readReply(const Reply& reply, json& data, BackendError& error) {
  // With exceptions turned off, a bad or empty body gives a discarded value, which is tested next.
  json doc = json::parse(reply.body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = {BackendErrorCode::ServerError,
             "the backend's answer is not JSON (status " + std::to_string(reply.status) + ")"};
    return false;
  }
  if (reply.status == 200) {
    auto it = doc.find("data");
    if (it != doc.end() && it->is_object()) {
      data = std::move(*it);
      return true;
    }
    error = {BackendErrorCode::ServerError, "the backend's answer has no data"};
    return false;
  }
  auto it = doc.find("error");
  if (it == doc.end() || !it->is_object()) {
    error = {BackendErrorCode::ServerError, "the backend failed with status " + std::to_string(reply.status)};
    return false;
  }
  bool known = false;
  auto code = it->find("code");
  auto msg = it->find("message");
  // An unknown name already comes back as ServerError, so known needs no test here, and the
  // message sent with it is still kept.
  error.code = code != it->end() && code->is_string() ? errorCodeFromName(code->get<std::string>(), known)
                                                      : BackendErrorCode::ServerError;
  error.message = msg != it->end() && msg->is_string() ? msg->get<std::string>()
                                                       : "status " + std::to_string(reply.status);
  return false;
}

}  // namespace mvz::backend_protocol
