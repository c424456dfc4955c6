/*
 * Answers the contest calls: handle checks the operation, size, JSON and ticket in that order,
 * then passes the request to one private method per call. Those methods check the whole request
 * before they write, so a refused update stores nothing. Custom ids and tickets reach the store
 * only as SHA-256 hashes. Failures of the store go through storeFailed, which logs the detail and
 * answers in general words. Title data is written by publish, which handle never calls.
 */
#include "platform/backend/ContestService.h"

#include <cctype>
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/backend/Crypto.h"
#include "platform/core/Log.h"

namespace mvz {

using nlohmann::json;
namespace bp = backend_protocol;

namespace {

constexpr std::size_t kMaxUserDataKeys = 10;
constexpr std::size_t kMaxUserKeyChars = 32;
constexpr std::size_t kMaxUserValueBytes = 100;
constexpr std::size_t kMaxStatisticsPerCall = 10;
// Tested before any decoding. A name of 25 four-byte characters takes 100 bytes, so the rest is
// room for blanks and characters that get dropped.
constexpr std::size_t kMaxNameInputBytes = 400;
constexpr int kMaxLeaderboardCount = 100;
constexpr std::int64_t kMaxLeaderboardStart = 1'000'000;

bp::Reply bad(const std::string& message) { return bp::errorReply(BackendErrorCode::BadRequest, message); }
bp::Reply refused(const std::string& message) { return bp::errorReply(BackendErrorCode::Refused, message); }

// Decodes one UTF-8 character at s[i]; false on a malformed sequence.
bool nextCodePoint(std::string_view s, std::size_t& i, char32_t& cp) {
  // The caller must make sure that i is inside the text. i moves on only when a whole valid
  // character was read.
  const auto b0 = static_cast<unsigned char>(s[i]);
  // The top bits of the first byte give the length: 0xE2 >> 4 is 14, so three bytes. A
  // continuation byte such as 0x82 matches no case and gives 0.
  int len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return false;
  cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1f) : len == 3 ? (b0 & 0x0f) : (b0 & 0x07);
  // Each further byte must start with the bits 10 and adds six bits. For E2 82 AC the value goes
  // 2, 130, 8364, which is U+20AC.
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b >> 6) != 2) return false;
    cp = (cp << 6) | (b & 0x3f);
  }
  // The smallest value that needs each length, indexed by length. It refuses overlong forms: C0 80
  // decodes to 0, below 0x80. Surrogates and values above 0x10FFFF are refused as well.
  static const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < minimum[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
  i += len;
  return true;
}

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7f && cp < 0xa0); }
// Zero-width characters, direction marks, embeddings and isolates, and the byte order mark: they
// are invisible or reorder the text around them.
bool isDirectionChange(char32_t cp) {
  return (cp >= 0x200b && cp <= 0x200f) || (cp >= 0x202a && cp <= 0x202e) || (cp >= 0x2066 && cp <= 0x2069) ||
         cp == 0xfeff;
}
bool isBlank(char32_t cp) { return cp == ' ' || cp == 0xa0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200a); }

// Tabs and line breaks count as control characters here, so they are refused too. An empty text
// passes.
bool isCleanValue(std::string_view s) {
  std::size_t i = 0;
  char32_t cp;
  while (i < s.size()) {
    if (!nextCodePoint(s, i, cp) || isControl(cp)) return false;
  }
  return true;
}

// The contest number is compared as text, so "topscore7" passes while "topscore07", "topscore15"
// and a bare "topscore" do not.
bool isStatisticName(const std::string& name) {
  if (name == "totalrun" || name == "totalcoins") return true;
  if (name.rfind("topscore", 0) != 0) return false;
  const std::string n = name.substr(8);
  for (int m = 1; m <= 14; ++m)
    if (n == std::to_string(m)) return true;
  return false;
}

}  // namespace

ContestService::ContestService(ContestStore& store) : ContestService(store, Options{}) {}
ContestService::ContestService(ContestStore& store, Options options) : store_(store), options_(std::move(options)) {}

// Seconds since 1970, the unit of the stored expiry times; a clock given in the options must use
// the same.
std::int64_t ContestService::now() const {
  if (options_.clock) return options_.clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The words in what must complete "the backend could not ...", as "check the session" does. The
// store's own error text goes only to the log.
bp::Reply ContestService::storeFailed(const char* what, const std::string& error) {
  logError(std::string("backend: ") + what + ": " + error);
  return bp::errorReply(BackendErrorCode::ServerError, std::string("the backend could not ") + what);
}

// Returns the name as it will be stored, or an empty text when it is refused: too long, malformed
// UTF-8, or a wrong count of characters after the tidying.
std::string ContestService::cleanDisplayName(std::string_view name) {
  if (name.size() > kMaxNameInputBytes) return {};
  std::string out;
  std::size_t i = 0, chars = 0;
  bool pendingBlank = false;
  while (i < name.size()) {
    const std::size_t from = i;
    char32_t cp;
    if (!nextCodePoint(name, i, cp)) return {};
    if (isBlank(cp) || cp == '\t' || cp == '\n' || cp == '\r') {
      // A blank is only remembered here and written when a visible character follows. That drops
      // leading and trailing blanks and joins runs into one: "  Al   B " becomes "Al B", 4
      // characters.
      pendingBlank = !out.empty();
      continue;
    }
    // Dropped without a blank in their place, so the characters on both sides join up.
    if (isControl(cp) || isDirectionChange(cp)) continue;
    if (pendingBlank) {
      out += ' ';
      ++chars;
      pendingBlank = false;
    }
    // Copies the original bytes of the character; the length limits count characters, not bytes.
    out.append(name.substr(from, i - from));
    ++chars;
  }
  if (chars < std::size_t(kMinNameChars) || chars > std::size_t(kMaxNameChars)) return {};
  return out;
}

// Derives the highest believable score from the published match: 150 plus 200 for each ball.
// Missing or malformed match data counts no balls and leaves 150, which is also the default top
// score of the load tool.
std::int64_t ContestService::contestScoreLimit(const TitleData& titleData) {
  std::int64_t balls = 0;
  auto it = titleData.find("mvz_match_data");
  if (it != titleData.end()) {
    json doc = json::parse(it->second, nullptr, false);
    if (doc.is_object()) {
      auto overs = doc.find("Overs");
      if (overs != doc.end() && overs->is_array()) {
        for (const auto& o : *overs) {
          if (!o.is_object()) continue;
          auto d = o.find("OverDetail");
          if (d == o.end() || !d->is_string()) continue;
          const std::string& s = d->get_ref<const std::string&>();
          if (s.empty()) continue;
          // One entry more than there are commas: "1,4,6" counts 3, which alone gives a limit of
          // 150 + 600 = 750.
          balls += 1;
          for (char c : s) balls += c == ',';
        }
      }
    }
  }
  return 150 + 200 * balls;
}

bp::Reply ContestService::handle(std::string_view operation, std::string_view ticket, std::string_view body) {
  const std::string op(operation);
  // A new call needs an entry here and a branch below. With the entry alone it would fall through
  // to the leaderboard at the end.
  const bool knownOp = op == bp::kLogin || op == bp::kGetTitleData || op == bp::kUpdateUserData ||
                       op == bp::kUpdateDisplayName || op == bp::kUpdateStatistics || op == bp::kGetLeaderboard;
  // Repeats at most 40 characters of the unknown name, so the answer stays short.
  if (!knownOp) return bad("there is no call named \"" + op.substr(0, 40) + "\"");
  // Checked here as well as in the HTTP server, because the embedded backend calls handle
  // directly.
  if (body.size() > bp::kMaxBodyBytes) {
    logWarning("backend: refused " + op + ": a request of " + std::to_string(body.size()) + " bytes");
    return bad("the request is too large");
  }
  json req = json::parse(body.empty() ? std::string_view("{}") : body, nullptr, false);
  if (req.is_discarded() || !req.is_object()) {
    logWarning("backend: refused " + op + ": the request is not a JSON object");
    return bad("the request is not a JSON object");
  }
  // Comes before the ticket check, since the login is the call that hands tickets out.
  if (op == bp::kLogin) return login(req);

  if (ticket.empty()) return bp::errorReply(BackendErrorCode::NotLoggedIn, "log in first");
  std::optional<StoredSession> session;
  std::string error;
  // A false result means the lookup itself failed; an unknown ticket is a successful lookup that
  // leaves session empty.
  if (!store_.findSession(sha256Hex(ticket), session, error)) return storeFailed("check the session", error);
  if (!session) {
    logWarning("backend: refused " + op + ": an unknown ticket");
    return bp::errorReply(BackendErrorCode::BadTicket, "the session ticket is not valid; log in again");
  }
  // The expiry second itself is already too late: a ticket made at 1000 with a lifetime of 3600
  // works through 4599 and is refused from 4600.
  if (session->expiresAt <= now()) {
    logWarning("backend: refused " + op + ": an expired ticket of player " + std::to_string(session->playerId));
    return bp::errorReply(BackendErrorCode::ExpiredTicket, "the session has expired; log in again");
  }
  const std::int64_t player = session->playerId;
  if (op == bp::kGetTitleData) return titleData();
  if (op == bp::kUpdateUserData) return userData(player, req);
  if (op == bp::kUpdateDisplayName) return displayName(player, req);
  if (op == bp::kUpdateStatistics) return statistics(player, req);
  return leaderboard(req);
}

bp::Reply ContestService::login(const json& req) {
  auto id = req.find("CustomId");
  if (id == req.end() || !id->is_string()) return bad("the login needs a CustomId text");
  const std::string& customId = id->get_ref<const std::string&>();
  bool printable = customId.size() >= 8 && customId.size() <= 128;
  // Allows 0x21 to 0x7e, so a space is refused. Bytes of non-ASCII characters fail one of the two
  // comparisons whether char is signed or not.
  for (char c : customId) printable = printable && c > 0x20 && c < 0x7f;
  if (!printable) {
    logWarning("backend: refused a login: a custom id that is not 8 to 128 printable characters");
    return bad("the custom id must be 8 to 128 printable characters");
  }
  auto create = req.find("CreateAccount");
  // Only a JSON true allows a new account; a missing member or the text "true" does not.
  const bool mayCreate = create != req.end() && create->is_boolean() && create->get<bool>();

  std::string error;
  std::int64_t player = 0;
  if (!store_.findOrCreatePlayer(sha256Hex(customId), mayCreate, player, error))
    return storeFailed("log the player in", error);
  // Player 0 means that no account was found and none was to be made, so no real player may have
  // that number.
  if (player == 0) {
    logInfo("backend: a login for an account that does not exist");
    return refused("there is no account for this id");
  }
  // The plain ticket exists only in this answer; the store gets its hash, so a lost ticket cannot
  // be read back and needs a new login.
  const std::string ticket = randomHex(32);
  if (ticket.empty()) return storeFailed("make a session ticket", "the random generator failed");
  const std::int64_t t = now();
  if (!store_.addSession(sha256Hex(ticket), player, t + options_.ticketLifetimeSeconds, t, error))
    return storeFailed("start the session", error);
  logInfo("backend: player " + std::to_string(player) + " logged in");
  return bp::dataReply(json{{"SessionTicket", ticket}});
}

bp::Reply ContestService::titleData() {
  TitleData data;
  std::string error;
  if (!store_.readTitleData(data, error)) return storeFailed("read the title data", error);
  // Starts as an object so that a store without title data answers {} and not null.
  json out = json::object();
  for (const auto& [k, v] : data) out[k] = v;
  return bp::dataReply(json{{"Data", out}});
}

// Collects the checked pairs first and writes them in one call: one bad key or value refuses the
// whole update. An empty Data object passes and goes to the store with no pairs.
bp::Reply ContestService::userData(std::int64_t player, const json& req) {
  auto d = req.find("Data");
  if (d == req.end() || !d->is_object()) return bad("the update needs a Data object");
  if (d->size() > kMaxUserDataKeys) return refused("at most 10 keys in one update");
  UserData data;
  for (auto it = d->begin(); it != d->end(); ++it) {
    const std::string& key = it.key();
    bool keyOk = !key.empty() && key.size() <= kMaxUserKeyChars;
    // The cast matters: isalnum is undefined for the negative values that a signed char can hold.
    for (char c : key) keyOk = keyOk && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!keyOk) return refused("a user data key must be 1 to 32 letters, digits or '_'");
    if (!it->is_string()) return bad("user data values must be texts");
    const std::string& value = it->get_ref<const std::string&>();
    // The limit is in bytes: 100 bytes hold only 33 three-byte characters.
    if (value.size() > kMaxUserValueBytes || !isCleanValue(value))
      return refused("a user data value must be at most 100 bytes of text without control characters");
    data[key] = value;
  }
  std::string error;
  if (!store_.writeUserData(player, data, error)) return storeFailed("store the user data", error);
  logInfo("backend: player " + std::to_string(player) + " updated " + std::to_string(data.size()) +
          " user data keys");
  return bp::dataReply(json::object());
}

bp::Reply ContestService::displayName(std::int64_t player, const json& req) {
  auto d = req.find("DisplayName");
  if (d == req.end() || !d->is_string()) return bad("the update needs a DisplayName text");
  const std::string name = cleanDisplayName(d->get_ref<const std::string&>());
  if (name.empty()) {
    logWarning("backend: refused the display name of player " + std::to_string(player));
    return refused("a display name must have 3 to 25 characters");
  }
  std::string error;
  if (!store_.writeDisplayName(player, name, error)) return storeFailed("store the display name", error);
  logInfo("backend: player " + std::to_string(player) + " set a display name");
  // Sends back the tidied name, which can differ from the one in the request.
  return bp::dataReply(json{{"DisplayName", name}});
}

bp::Reply ContestService::statistics(std::int64_t player, const json& req) {
  auto s = req.find("Statistics");
  if (s == req.end() || !s->is_array()) return bad("the update needs a Statistics list");
  if (s->empty() || s->size() > kMaxStatisticsPerCall) return refused("1 to 10 statistics in one update");
  TitleData title;
  std::string error;
  // -1 means not worked out yet. The title data is read at most once per request, and only when a
  // topscore statistic is in it.
  std::int64_t scoreLimit = -1;
  std::vector<StatisticUpdate> updates;
  for (const auto& u : *s) {
    if (!u.is_object()) return bad("a statistic update must be an object");
    auto n = u.find("StatisticName");
    if (n == u.end() || !n->is_string()) return bad("a statistic update needs a StatisticName text");
    const std::string& name = n->get_ref<const std::string&>();
    if (!isStatisticName(name)) {
      logWarning("backend: refused statistics of player " + std::to_string(player) + ": an unknown statistic");
      return refused("there is no statistic of that name");
    }
    auto v = u.find("Value");
    // Accepts signed and unsigned integers; 5.0 is a floating-point number in JSON terms here and
    // is refused.
    if (v == u.end() || !(v->is_number_integer())) return bad("the statistic " + name + " needs a whole Value");
    std::int64_t limit = kMaxTotal;
    if (name.rfind("topscore", 0) == 0) {
      if (scoreLimit < 0) {
        if (!store_.readTitleData(title, error)) return storeFailed("read the title data", error);
        scoreLimit = contestScoreLimit(title);
      }
      limit = scoreLimit;
    }
    // The parser keeps non-negative integers as unsigned. Read as signed, 9223372036854775808
    // would turn negative, so such values are compared unsigned.
    const bool tooHigh = v->is_number_unsigned() ? v->get<std::uint64_t>() > std::uint64_t(limit)
                                                 : v->get<std::int64_t>() > limit;
    const bool negative = !v->is_number_unsigned() && v->get<std::int64_t>() < 0;
    if (negative || tooHigh) {
      logWarning("backend: refused statistics of player " + std::to_string(player) + ": " + name +
                 " out of range");
      return refused("the statistic " + name + " must be from 0 to " + std::to_string(limit));
    }
    // Only collected here; the write after the loop needs every entry to have passed. The Version
    // in the request is not read.
    updates.push_back(StatisticUpdate{name, int(v->get<std::int64_t>()), 0});
  }
  if (!store_.writeStatistics(player, updates, error)) return storeFailed("store the statistics", error);
  logInfo("backend: player " + std::to_string(player) + " updated " + std::to_string(updates.size()) +
          " statistics");
  return bp::dataReply(json::object());
}

bp::Reply ContestService::leaderboard(const json& req) {
  auto n = req.find("StatisticName");
  if (n == req.end() || !n->is_string()) return bad("the leaderboard needs a StatisticName text");
  const std::string& name = n->get_ref<const std::string&>();
  if (!isStatisticName(name)) return refused("there is no statistic of that name");
  auto start = req.find("StartPosition");
  auto count = req.find("MaxResultsCount");
  if (start == req.end() || !start->is_number_integer() || count == req.end() || !count->is_number_integer())
    return bad("the leaderboard needs whole StartPosition and MaxResultsCount");
  // Catches unsigned values too large to be read as signed. They become -1 below and so fail the
  // same range test as other bad values.
  const bool startOk = !start->is_number_unsigned() || start->get<std::uint64_t>() <= std::uint64_t(kMaxLeaderboardStart);
  const bool countOk = !count->is_number_unsigned() || count->get<std::uint64_t>() <= std::uint64_t(kMaxLeaderboardCount);
  const std::int64_t from = startOk ? start->get<std::int64_t>() : -1;
  const std::int64_t max = countOk ? count->get<std::int64_t>() : -1;
  if (from < 0 || from > kMaxLeaderboardStart || max < 1 || max > kMaxLeaderboardCount)
    return refused("StartPosition must be from 0 and MaxResultsCount from 1 to 100");
  std::vector<LeaderboardEntry> rows;
  std::string error;
  // The range test above keeps both numbers small enough for int.
  if (!store_.readLeaderboard(name, int(from), int(max), rows, error)) return storeFailed("read the leaderboard", error);
  // Starts as a list so that a leaderboard without rows answers [] and not null.
  json list = json::array();
  for (const auto& r : rows)
    list.push_back(json{{"Position", r.Position}, {"DisplayName", r.DisplayName}, {"StatValue", r.StatValue}});
  return bp::dataReply(json{{"Leaderboard", list}});
}

bool ContestService::publish(const TitleData& data, std::string& error) {
  if (!store_.writeTitleData(data, error)) return false;
  logInfo("backend: published " + std::to_string(data.size()) + " title data keys");
  return true;
}

// Opens the store for this one write and closes it on return. The store is declared before the
// service that refers to it, so it outlives it.
bool publishTitleData(const std::string& database, const TitleData& data, std::string& error) {
  auto store = openContestStore(database, error);
  if (!store) return false;
  ContestService service(*store);
  return service.publish(data, error);
}

}  // namespace mvz
