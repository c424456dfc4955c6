// The load tool: N simulated contest clients against a backend on this
// machine's loopback. Each logs in (and names itself "Load N"), polls the
// title data, and after each over posts its statistics (a contest score and
// a running total that only grows) and reads the top ten. It counts answers,
// errors and latencies, and stops by itself after `seconds` or
// `maxRequests`. It sends to 127.0.0.1 only: another host is refused.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mvz {

struct LoadOptions {
  int port = 8080;          // on 127.0.0.1
  int clients = 100;
  double seconds = 10;
  std::int64_t maxRequests = 0;  // 0: no limit
  int pollMs = 1000;        // title-data poll of each client
  int overMs = 6000;        // an over: statistics and a leaderboard read
  int connections = 32;     // keep-alive connections shared by the clients
  std::string idPrefix;     // custom ids are prefix + index; empty: a random prefix
  int matchId = 1;          // the contest score is "topscore<matchId>"
  int scoreLimit = 150;     // the highest contest score posted
  bool leaderboardOnly = false;  // logged-in clients only read the top ten, every pollMs
};

struct LoadReport {
  struct Latency {
    std::int64_t count = 0, errors = 0;
    double p50Ms = 0, p99Ms = 0, maxMs = 0;
  };
  double seconds = 0;
  std::int64_t answers = 0, errors = 0;
  Latency all;
  std::map<std::string, Latency> byCall;
  std::vector<std::string> errorSamples;  // at most 5 distinct texts
  // Per client (by index): its custom id, and its running total as last
  // sent and as last answered as stored (-1: none).
  std::vector<std::string> customIds;
  std::vector<std::int64_t> totalSent, totalStored;

  double answersPerSecond() const { return seconds > 0 ? double(answers) / seconds : 0; }
  std::string text() const;
};

// False with `error` set when it cannot run (a bad option); errors of the
// calls are counted in the report instead.
bool runLoad(const LoadOptions& options, LoadReport& report, std::string& error);

}  // namespace mvz
