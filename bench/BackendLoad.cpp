// The contest backend under load, on each store, through the load tool:
//  - BM_BackendLoad: N simulated clients for S seconds against one
//    `mvz-backend` process (each polls the title data every second and plays
//    an over every 5 s: statistics and a top-ten read); answers per second,
//    p50 and p99 latency, errors (0 expected) and the process's peak memory.
//  - BM_LeaderboardRead: the top ten read by 50 clients, each every 50 ms
//    (1,000 reads a second), once P players have posted scores; budget p99
//    under 50 ms.
// Short by default (200 clients for 5 s, 10,000 players), so CI stays quick;
// the README's figures come from the full run:
//   MVZ_LOAD_CLIENTS=1000 MVZ_LOAD_SECONDS=60 MVZ_LOAD_PLAYERS=100000 build/bench_BackendLoad
// PostgreSQL runs on a fresh cluster of its own with fsync on.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BenchFailure.h"
#include "platform/backend/BackendLoad.h"
#include "platform/backend/ContestService.h"
#include "platform/core/Log.h"
#include "tests/support/BackendServerProcess.h"
#include "tests/support/BackendTestSupport.h"
#include "tests/support/PostgresServer.h"

namespace {

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// The resident set's high-water mark of a process, in MiB.
double peakMiB(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// A database of the kind asked for: "sqlite" or "postgres".
struct Database {
  std::unique_ptr<mvz::TempFolder> dir = std::make_unique<mvz::TempFolder>("mvz-bench-backend");
  std::unique_ptr<mvz::PostgresServer> pg;
  std::string address;

  bool unavailable = false;  // PostgreSQL cannot start here: skipped, not failed

  bool open(const std::string& kind, std::string& why) {
    if (kind == "sqlite") {
      address = "sqlite:" + (dir->path() / "bench.db").string();
      return true;
    }
    mvz::PostgresServer::Options o;
    o.durable = true;
    pg = mvz::PostgresServer::start(o, why);
    if (!pg) {
      unavailable = true;
      why = "PostgreSQL store not measured: " + why;
      return false;
    }
    address = pg->newDatabase(why);
    return !address.empty();
  }
};

// Posts a contest score for `players` players straight through the service
// (as the server would), from 16 threads.
bool seedPlayers(const std::string& address, int players, std::string& why) {
  auto store = mvz::openContestStore(address, why);
  if (!store) return false;
  mvz::ContestService service(*store);
  std::atomic<int> next{0}, failed{0};
  auto work = [&] {
    for (int i; (i = next.fetch_add(1)) < players;) {
      auto r = service.handle("LoginWithCustomID", "",
                              R"({"CustomId":"seed-player-)" + std::to_string(i) + R"(","CreateAccount":true})");
      const auto answer = nlohmann::json::parse(r.body, nullptr, false);
      if (r.status != 200 || !answer.is_object()) {
        ++failed;
        continue;
      }
      const std::string ticket = answer["data"].value("SessionTicket", "");
      service.handle("UpdateUserTitleDisplayName", ticket, R"({"DisplayName":"Seed )" + std::to_string(i) + "\"}");
      r = service.handle("UpdatePlayerStatistics", ticket,
                         R"({"Statistics":[{"StatisticName":"topscore1","Value":)" + std::to_string((i * 7919) % 151) +
                             "}]}");
      if (r.status != 200) ++failed;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t) threads.emplace_back(work);
  for (auto& t : threads) t.join();
  if (failed > 0) why = std::to_string(failed.load()) + " seed players failed";
  return failed == 0;
}

void report(benchmark::State& state, const mvz::LoadReport& r, double peak) {
  state.counters["answers_per_s"] = r.answersPerSecond();
  state.counters["p50_ms"] = r.all.p50Ms;
  state.counters["p99_ms"] = r.all.p99Ms;
  state.counters["errors"] = double(r.errors);
  state.counters["peak_MiB"] = peak;
  std::printf("%s", r.text().c_str());
}

// Opens a database of `kind`, seeds it when `seed` is given, starts one
// backend on it and runs the load tool with `o` against it, then reports the
// figures and the process's peak memory. False when the run was skipped or
// failed (the state says which).
bool loadBackend(benchmark::State& state, const std::string& kind, mvz::LoadOptions o, mvz::LoadReport& r,
                 const std::function<bool(const std::string& address, std::string& why)>& seed = {}) {
  Database db;
  std::string why;
  if (!db.open(kind, why)) {
    if (db.unavailable) {
      state.SkipWithError(why.c_str());
    } else {
      mvz::bench::failRun(state, why);
    }
    return false;
  }
  if (seed && !seed(db.address, why)) {
    mvz::bench::failRun(state, why);
    return false;
  }
  mvz::BackendServerProcess server;
  if (!server.start(db.address, db.dir->path() / "server.log")) {
    mvz::bench::failRun(state, server.error());
    return false;
  }
  o.port = server.port();
  if (!mvz::runLoad(o, r, why)) {
    mvz::bench::failRun(state, why);
    return false;
  }
  const double peak = peakMiB(server.pid());
  server.stop();
  report(state, r, peak);
  return true;
}

void BM_BackendLoad(benchmark::State& state, std::string kind) {
  mvz::logger().setStderrEnabled(false);
  for (auto _ : state) {
    mvz::LoadOptions o;
    o.clients = envInt("MVZ_LOAD_CLIENTS", 200);
    o.seconds = envInt("MVZ_LOAD_SECONDS", 5);
    o.pollMs = 1000;
    o.overMs = 5000;
    o.connections = 48;
    mvz::LoadReport r;
    if (!loadBackend(state, kind, o, r)) return;
    if (r.errors > 0) return mvz::bench::failRun(state, std::to_string(r.errors) + " errors under load");
  }
}

void BM_LeaderboardRead(benchmark::State& state, std::string kind) {
  mvz::logger().setStderrEnabled(false);
  for (auto _ : state) {
    const int players = envInt("MVZ_LOAD_PLAYERS", 10000);
    mvz::LoadOptions o;
    o.clients = 50;
    o.connections = 50;
    o.seconds = envInt("MVZ_LOAD_SECONDS", 5);
    o.pollMs = 50;  // 1,000 reads a second in all
    o.leaderboardOnly = true;
    mvz::LoadReport r;
    const auto seed = [players](const std::string& address, std::string& why) {
      return seedPlayers(address, players, why);
    };
    if (!loadBackend(state, kind, o, r, seed)) return;
    state.counters["players"] = players;
    const auto& board = r.byCall["GetLeaderboard"];
    state.counters["board_p99_ms"] = board.p99Ms;
    if (r.errors > 0) return mvz::bench::failRun(state, std::to_string(r.errors) + " errors");
    if (board.p99Ms >= 50.0)
      return mvz::bench::failRun(state, "leaderboard p99 " + std::to_string(board.p99Ms) + " ms, budget 50 ms");
  }
}

BENCHMARK_CAPTURE(BM_BackendLoad, sqlite, std::string("sqlite"))->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BackendLoad, postgres, std::string("postgres"))->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LeaderboardRead, sqlite, std::string("sqlite"))->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LeaderboardRead, postgres, std::string("postgres"))->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
