/*
 * Puts load on a backend over loopback HTTP with simulated clients divided among worker threads,
 * one connection per thread. runLoad checks the options, starts the workers and joins them; a
 * worker alone owns its clients and serves whichever is due next, so one slow answer delays the
 * others on that connection. Per-client results go into separate slots of the shared report
 * without a lock, while timings, error counts and error texts are gathered locally and merged
 * under one mutex as a worker ends. Percentiles are taken after the join, when no thread can still
 * add to them.
 */
#include "platform/backend/BackendLoad.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "platform/backend/BackendProtocol.h"
#include "platform/backend/Crypto.h"

namespace mvz {

using nlohmann::json;
namespace bp = backend_protocol;
using Clock = std::chrono::steady_clock;

namespace {

// Used by one worker thread only, so it needs no lock. An empty ticket means the client still has
// to log in; total is the running total of its last over.
struct SimClient {
  int index = 0;
  std::string id, ticket;
  Clock::time_point nextPoll, nextOver;
  std::int64_t total = 0;
};

// One timed call. The call pointer is kept, not copied, so it must be one of the constant
// operation names.
struct Sample {
  const char* call;
  float ms;
  bool ok;
};

// Sorts the caller's vector in place. With no timings the result keeps the error count and leaves
// the times at 0.
LoadReport::Latency summarize(std::vector<float>& ms, std::int64_t errors) {
  LoadReport::Latency l;
  l.count = std::int64_t(ms.size());
  l.errors = errors;
  if (ms.empty()) return l;
  std::sort(ms.begin(), ms.end());
  // Picks by rank without interpolation: of 200 sorted times p50 is index 100 and p99 index 198.
  // The cap at size - 1 keeps the index inside the vector.
  auto at = [&](double q) { return double(ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]); };
  l.p50Ms = at(0.50);
  l.p99Ms = at(0.99);
  l.maxMs = ms.back();
  return l;
}

}  // namespace

std::string LoadReport::text() const {
  char line[256];
  std::string out;
  std::snprintf(line, sizeof line, "%lld answers in %.1f s: %.0f per second, %lld errors; p50 %.2f ms, p99 %.2f ms, max %.1f ms\n",
                (long long)answers, seconds, answersPerSecond(), (long long)errors, all.p50Ms, all.p99Ms, all.maxMs);
  out += line;
  for (const auto& [call, l] : byCall) {
    std::snprintf(line, sizeof line, "  %-28s %8lld answers %6lld errors  p50 %7.2f ms  p99 %7.2f ms\n", call.c_str(),
                  (long long)l.count, (long long)l.errors, l.p50Ms, l.p99Ms);
    out += line;
  }
  for (const auto& e : errorSamples) out += "  error: " + e + "\n";
  return out;
}

bool runLoad(const LoadOptions& o, LoadReport& report, std::string& error) {
  if (o.port < 1 || o.port > 65535) return error = "the port must be from 1 to 65535", false;
  if (o.clients < 1 || o.clients > 100000) return error = "from 1 to 100000 clients", false;
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(o.seconds > 0) || o.seconds > 3600) return error = "from 0 to 3600 seconds", false;
  if (o.pollMs < 1 || o.overMs < 1) return error = "poll and over times are at least 1 ms", false;
  // Never more connections than clients, so each worker has at least one: 5 clients with 32
  // connections asked for run on 5.
  const int connections = std::clamp(o.connections, 1, std::min(o.clients, 512));
  const std::string prefix = o.idPrefix.empty() ? "load-" + randomHex(8) + "-" : o.idPrefix;
  const std::string scoreName = "topscore" + std::to_string(o.matchId);

  // The vectors get their full size before any thread starts; workers then write only their own
  // elements, and nothing reallocates under them.
  report = LoadReport{};
  report.customIds.resize(size_t(o.clients));
  report.totalSent.assign(size_t(o.clients), -1);
  report.totalStored.assign(size_t(o.clients), -1);
  std::atomic<std::int64_t> sent{0};
  std::mutex merge;
  std::map<std::string, std::vector<float>> latencies;
  std::map<std::string, std::int64_t> errorsByCall;

  const auto start = Clock::now();
  const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
  auto worker = [&](int w) {
    httplib::Client http("127.0.0.1", o.port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    http.set_connection_timeout(2, 0);
    http.set_read_timeout(10, 0);
    // A fixed seed per worker makes its sequence of random draws the same in each run.
    std::mt19937 rng(unsigned(w * 7919 + 1));
    std::vector<SimClient> mine;
    // Deals the clients out in strides: with 3 connections and 8 clients, worker 1 takes 1, 4 and
    // 7.
    for (int i = w; i < o.clients; i += connections) {
      SimClient c;
      c.index = i;
      c.id = prefix + std::to_string(i);
      // Logins spread over the first second; polls and overs phase-shifted.
      c.nextPoll = start + std::chrono::milliseconds(i * 1000 / o.clients);
      c.nextOver = c.nextPoll + std::chrono::milliseconds(std::uniform_int_distribution<int>(0, o.overMs)(rng));
      report.customIds[size_t(i)] = c.id;
      mine.push_back(c);
    }
    std::vector<Sample> samples;
    std::map<std::string, std::int64_t> errors;
    std::vector<std::string> errorTexts;
    // Sends one call, times it and notes the outcome. A call stopped by the request limit also
    // returns false, but leaves no sample and no error.
    auto call = [&](const char* op, const std::string& ticket, const json& body, json& data) {
      // fetch_add hands each caller its own number, so with a limit of 100 exactly the callers
      // that get 0 to 99 send, whatever the number of threads.
      if (o.maxRequests > 0 && sent.fetch_add(1) >= o.maxRequests) return false;
      if (o.maxRequests <= 0) sent.fetch_add(1);
      httplib::Headers h;
      if (!ticket.empty()) h.emplace("Authorization", "Bearer " + ticket);
      const auto t0 = Clock::now();
      auto res = http.Post((std::string("/v1/") + op).c_str(), h, bp::dumpJson(body), "application/json");
      const float ms = std::chrono::duration<float, std::milli>(Clock::now() - t0).count();
      BackendError e;
      bool ok = false;
      if (!res) {
        e = {BackendErrorCode::Unreachable, "no answer (" + httplib::to_string(res.error()) + ")"};
      } else {
        // An answer that arrives still counts as an error unless readReply finds status 200 and a
        // data object in it.
        ok = bp::readReply(bp::Reply{res->status, res->body}, data, e);
      }
      samples.push_back({op, ms, ok});
      if (!ok) {
        ++errors[op];
        if (errorTexts.size() < 5) errorTexts.push_back(std::string(op) + ": " + e.report());
      }
      return ok;
    };
    while (Clock::now() < end) {
      if (o.maxRequests > 0 && sent.load() >= o.maxRequests) break;
      // The client with the earliest due time goes next, whichever of its two timers that is.
      auto next = std::min_element(mine.begin(), mine.end(), [&](const SimClient& a, const SimClient& b) {
        return std::min(a.nextPoll, a.nextOver) < std::min(b.nextPoll, b.nextOver);
      });
      if (next == mine.end()) break;
      SimClient& c = *next;
      const auto due = std::min(c.nextPoll, c.nextOver);
      // The earliest one is already past the end, so nothing else is due before it either.
      if (due > end) break;
      // A worker that is behind does not sleep. Due times advance from the schedule, not from the
      // clock: a 1000 ms poll due at 5.0 s and answered at 7.2 s is next due at 6.0 s and goes out
      // at once.
      if (due > Clock::now()) std::this_thread::sleep_until(due);
      json data;
      if (c.ticket.empty()) {
        if (call(bp::kLogin, "", {{"CustomId", c.id}, {"CreateAccount", true}}, data)) {
          c.ticket = data.value("SessionTicket", "");
          json ignored;
          call(bp::kUpdateDisplayName, c.ticket, {{"DisplayName", "Load " + std::to_string(c.index)}}, ignored);
        }
        // A failed login is tried again at the next poll, not at once.
        c.nextPoll = Clock::now() + std::chrono::milliseconds(o.pollMs);
        // Holds the first over back to the next poll at least; since a tie goes to the poll, the
        // title data is asked for before any statistics are sent.
        c.nextOver = std::max(c.nextOver, c.nextPoll);
        continue;
      }
      if (o.leaderboardOnly) {
        call(bp::kGetLeaderboard, c.ticket, {{"StatisticName", scoreName}, {"StartPosition", 0}, {"MaxResultsCount", 10}},
             data);
        c.nextPoll += std::chrono::milliseconds(o.pollMs);
        // Keeps the over timer behind the poll timer, so only polls decide when this client is
        // due.
        c.nextOver = c.nextPoll + std::chrono::hours(1);
        continue;
      }
      if (c.nextPoll <= c.nextOver) {
        call(bp::kGetTitleData, c.ticket, json::object(), data);
        c.nextPoll += std::chrono::milliseconds(o.pollMs);
        continue;
      }
      // Adds at least 1, so the totals of one client strictly rise.
      c.total += std::uniform_int_distribution<int>(1, 12)(rng);
      const int score = std::uniform_int_distribution<int>(0, std::max(0, o.scoreLimit))(rng);
      const json stats = {{"Statistics",
                           {{{"StatisticName", scoreName}, {"Value", score}, {"Version", 0}},
                            {{"StatisticName", "totalrun"}, {"Value", c.total}, {"Version", 0}}}}};
      // Noted before the call: when an update gets no good answer, totalSent stays ahead of
      // totalStored.
      report.totalSent[size_t(c.index)] = c.total;
      if (call(bp::kUpdateStatistics, c.ticket, stats, data)) report.totalStored[size_t(c.index)] = c.total;
      call(bp::kGetLeaderboard, c.ticket, {{"StatisticName", scoreName}, {"StartPosition", 0}, {"MaxResultsCount", 10}},
           data);
      c.nextOver += std::chrono::milliseconds(o.overMs);
    }
    // Taken once per worker, after its last call, so waiting for the lock never shows up in the
    // timings.
    std::lock_guard lock(merge);
    for (const auto& s : samples) {
      // Failed calls keep their time here as well, so a timeout raises the percentiles.
      latencies[s.call].push_back(s.ms);
      latencies["all"].push_back(s.ms);
      if (s.ok) ++report.answers;
      else ++report.errors;
    }
    for (const auto& [op, n] : errors) errorsByCall[op] += n;
    for (const auto& t : errorTexts)
      if (report.errorSamples.size() < 5 &&
          std::find(report.errorSamples.begin(), report.errorSamples.end(), t) == report.errorSamples.end())
        report.errorSamples.push_back(t);
  };
  std::vector<std::thread> threads;
  for (int w = 0; w < connections; ++w) threads.emplace_back(worker, w);
  // The workers use this function's locals by reference, so all must end before it returns.
  for (auto& t : threads) t.join();
  // The measured time, not the one asked for: the end is checked between calls, so a call under
  // way at the end still finishes and counts.
  report.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::int64_t allErrors = report.errors;
  report.all = summarize(latencies["all"], allErrors);
  for (auto& [call, ms] : latencies)
    if (call != "all") report.byCall[call] = summarize(ms, errorsByCall[call]);
  return true;
}

}  // namespace mvz
