// The contest backend's rules, the same whether it runs inside the game or
// as `mvz-backend`: it reads a call (operation, ticket, JSON body), checks
// it, and answers in the wire form of BackendProtocol.h.
//  - Login: the custom id (8 to 128 printable ASCII characters) is stored
//    only as its SHA-256; the answer is a new random session ticket (32
//    bytes), stored only hashed, valid for `ticketLifetimeSeconds`.
//  - Every other call but GetTitleData names the player by the ticket alone:
//    none, an unknown one or an expired one is refused.
//  - Statistics: only "topscore1".."topscore14", "totalrun" and "totalcoins";
//    no negative value; a contest score at most 150 + 200 x the balls of the
//    published overs (the "Overs" of the title data "mvz_match_data"); a
//    total at most kMaxTotal. One bad update refuses the whole call.
//  - Display names: control and direction-changing characters dropped,
//    blanks joined to one and trimmed, then 3 to 25 characters.
//  - User data: at most 10 keys of letters, digits and '_' (1 to 32), values
//    of at most 100 bytes without control characters.
//  - A refused or malformed call stores nothing and its error text holds no
//    id, ticket or posted value of the player. Log lines name players by
//    their row number only.
// Title data is written only by publish(), which no client call reaches.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/backend/BackendProtocol.h"
#include "platform/backend/ContestStore.h"

namespace mvz {

class ContestService {
 public:
  static constexpr int kMaxTotal = 1'000'000'000;
  static constexpr int kMaxNameChars = 25;
  static constexpr int kMinNameChars = 3;

  struct Options {
    std::int64_t ticketLifetimeSeconds = 24 * 3600;
    // Seconds since the epoch; the system clock when empty.
    std::function<std::int64_t()> clock;
  };

  explicit ContestService(ContestStore& store);
  ContestService(ContestStore& store, Options options);

  backend_protocol::Reply handle(std::string_view operation, std::string_view ticket, std::string_view body);

  // Sets title data (the operator's publishing; never reachable by a client).
  bool publish(const TitleData& data, std::string& error);

  ContestStore& store() { return store_; }

  // The display name as it would be stored; empty when refused.
  static std::string cleanDisplayName(std::string_view name);
  // The highest contest score the published match document allows.
  static std::int64_t contestScoreLimit(const TitleData& titleData);

 private:
  std::int64_t now() const;
  backend_protocol::Reply login(const nlohmann::json& req);
  backend_protocol::Reply titleData();
  backend_protocol::Reply userData(std::int64_t player, const nlohmann::json& req);
  backend_protocol::Reply displayName(std::int64_t player, const nlohmann::json& req);
  backend_protocol::Reply statistics(std::int64_t player, const nlohmann::json& req);
  backend_protocol::Reply leaderboard(const nlohmann::json& req);
  backend_protocol::Reply storeFailed(const char* what, const std::string& error);

  ContestStore& store_;
  Options options_;
};

// Opens the database ("sqlite:PATH" or a PostgreSQL address) and publishes
// title data there: what `mvz-backend publish` does.
bool publishTitleData(const std::string& database, const TitleData& data, std::string& error);

}  // namespace mvz
