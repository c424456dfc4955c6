/*
 * Reads the arguments into one Flags value and hands it to one of three jobs: serving contest
 * calls until a signal arrives, storing a match document as title data, or running simulated
 * clients and printing their report. The parser writes straight into Flags, so a job sees either
 * the given value or the field's initial one. Errors go to stderr and come back as the process's
 * exit code. In serving, the order of signal mask, bind, waiter thread and serve matters.
 */
#include "app/BackendCommand.h"

#include <signal.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/backend/BackendHttpServer.h"
#include "platform/backend/BackendLoad.h"
#include "platform/backend/ContestService.h"
#include "platform/core/Log.h"

namespace mvz {

namespace {

constexpr int kFailed = 1;
constexpr int kBadInput = 2;

struct Flags {
  std::string database = "sqlite:mvz-backend.db";
  std::string host = "127.0.0.1";
  int port = 8080;
  int threads = 64;
  long long ticketLifetime = 24 * 3600;
  std::string publishFile;
  std::string alive = "true";
  LoadOptions load;
};

int serve(const Flags& f) {
  std::string error;
  auto store = openContestStore(f.database, error);
  if (!store) {
    std::cerr << "mvz-backend: " << error << "\n";
    return kFailed;
  }
  // Store, service and server are built each on the one before, and leave scope in reverse order.
  ContestService::Options so;
  so.ticketLifetimeSeconds = f.ticketLifetime;
  ContestService service(*store, so);
  BackendHttpServer server(service);
  BackendHttpServer::Options o;
  o.host = f.host;
  o.port = f.port;
  o.threads = f.threads;

  // SIGINT and SIGTERM stop the server from a thread of their own.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Threads started later inherit this mask, so the signals stay pending for the waiter's sigwait
  // instead of ending the process by their default action. Blocking them after a thread has
  // started would leave that thread open to them.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed would otherwise raise SIGPIPE and end the whole
  // server; ignored, the write just fails.
  signal(SIGPIPE, SIG_IGN);

  // Binding comes before the waiter starts, so this early return leaves no joinable thread behind,
  // whose destructor would terminate the process.
  if (!server.bind(o, error)) {
    std::cerr << "mvz-backend: " << error << "\n";
    return kFailed;
  }
  if (f.host != "127.0.0.1" && f.host != "localhost" && f.host != "::1")
    logWarning("backend: listening beyond this machine, on " + f.host + "; put TLS in front of it");
  std::thread waiter([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    logInfo("backend: stopping on signal " + std::to_string(sig));
    server.stop();
  });
  std::cout << "listening on http://" << f.host << ":" << server.port() << std::endl;
  // A PostgreSQL address can carry a password, so the log gets a fixed phrase for it; only a text
  // starting with "sqlite:" is logged as given.
  logInfo("backend: serving " + std::string(f.database.rfind("sqlite:", 0) == 0 ? f.database : "a PostgreSQL database"));
  const bool ok = server.serve();
  // The waiter may still sit in sigwait when the server stopped by itself.
  if (!ok) pthread_kill(waiter.native_handle(), SIGTERM);
  // The waiter refers to stopSignals and server on this stack, so it has to end before they are
  // destroyed.
  waiter.join();
  return ok ? 0 : kFailed;
}

int publish(const Flags& f) {
  std::ifstream in(f.publishFile, std::ios::binary);
  if (!in) {
    std::cerr << "mvz-backend: cannot read " << f.publishFile << "\n";
    return kBadInput;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // With exceptions off, a syntax error gives a discarded value, tested next. The ordered type
  // keeps the keys in the file's order.
  auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    std::cerr << "mvz-backend: " << f.publishFile << " is not a JSON object (a match document)\n";
    return kBadInput;
  }
  if (f.alive != "true" && f.alive != "false") {
    std::cerr << "mvz-backend: --alive is true or false\n";
    return kBadInput;
  }
  std::string error;
  // The document is stored as one compact line of text; the replace handler substitutes invalid
  // UTF-8 where dump would otherwise throw.
  const TitleData data = {{"mvz_match_data", doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)},
                          {"is_zct19_alive", f.alive}};
  if (!publishTitleData(f.database, data, error)) {
    std::cerr << "mvz-backend: " << error << "\n";
    return kFailed;
  }
  std::cout << "published " << f.publishFile << " (is_zct19_alive " << f.alive << ")" << std::endl;
  return 0;
}

int load(const Flags& f) {
  LoadReport report;
  std::string error;
  if (!runLoad(f.load, report, error)) {
    std::cerr << "mvz-backend: " << error << "\n";
    return kBadInput;
  }
  std::cout << report.text() << std::flush;
  // A run that finished with, say, 3 errors still prints its report but returns 1; a run that
  // runLoad refused returned 2 above.
  return report.errors == 0 ? 0 : kFailed;
}

}  // namespace

int runBackendCommand(const std::vector<std::string>& args) {
  CLI::App app{"The MVZ Cricket contest backend.", "mvz-backend"};
  Flags f;
  app.add_option("--database", f.database, "sqlite:PATH or postgresql://... (default sqlite:mvz-backend.db)")
      ->type_name("URL");
  auto* serveCmd = app.add_subcommand("serve", "Serve the contest calls over HTTP (the default)");
  // Options unknown to the subcommand pass up to the app, so "serve --port 0" and plain "--port 0"
  // set the same field.
  serveCmd->fallthrough();
  {
    CLI::App* a = &app;
    a->add_option("--host", f.host, "Address to listen on (default 127.0.0.1)")->type_name("HOST");
    a->add_option("--port", f.port, "Port (default 8080; 0: a free one)")->type_name("PORT")->check(CLI::Range(0, 65535));
    a->add_option("--threads", f.threads, "Threads serving calls (default 64)")->check(CLI::Range(1, 1024));
    a->add_option("--ticket-lifetime", f.ticketLifetime, "Seconds a session ticket lasts (default 86400)")
        ->check(CLI::Range(1LL, 365LL * 24 * 3600));
  }
  auto* pub = app.add_subcommand("publish", "Set the title data from a match document");
  pub->add_option("FILE", f.publishFile, "The match document (JSON)")->required();
  pub->fallthrough();
  pub->add_option("--alive", f.alive, "The contest flag is_zct19_alive: true or false (default true)");
  // There is no fallthrough here: this --port is the load tool's own and leaves the server's port
  // alone.
  auto* loadCmd = app.add_subcommand("load", "Play N contest clients against a backend on 127.0.0.1");
  LoadOptions& lo = f.load;
  loadCmd->add_option("--port", lo.port, "The backend's port on 127.0.0.1")->required()->check(CLI::Range(1, 65535));
  loadCmd->add_option("--clients", lo.clients, "Simulated clients (default 100)")->check(CLI::Range(1, 100000));
  loadCmd->add_option("--seconds", lo.seconds, "Stop after this long (default 10)")->check(CLI::Range(0.1, 3600.0));
  // The cast matters, as 1 << 40 would overflow a 32-bit int.
  loadCmd->add_option("--max-requests", lo.maxRequests, "Stop after this many calls (default: no limit)")
      ->check(CLI::Range(std::int64_t(0), std::int64_t(1) << 40));
  loadCmd->add_option("--poll-ms", lo.pollMs, "Each client's title-data poll (default 1000)")->check(CLI::Range(1, 600000));
  loadCmd->add_option("--over-ms", lo.overMs, "Each client's over: statistics and a top-ten read (default 6000)")
      ->check(CLI::Range(1, 3600000));
  loadCmd->add_option("--connections", lo.connections, "Keep-alive connections (default 32)")->check(CLI::Range(1, 512));
  loadCmd->add_option("--match-id", lo.matchId, "The contest match of the scores (default 1)")->check(CLI::Range(1, 14));
  loadCmd->add_option("--score-limit", lo.scoreLimit, "The highest contest score posted (default 150)")
      ->check(CLI::Range(0, 1000000));
  loadCmd->add_flag("--leaderboard-only", lo.leaderboardOnly, "Logged-in clients only read the top ten, every --poll-ms");
  app.require_subcommand(0, 1);

  // CLI11 takes a vector from its back, so "publish m.json" goes in as "m.json", "publish".
  std::vector<std::string> rev(args.rbegin(), args.rend());
  try {
    app.parse(rev);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "mvz-backend: " << e.what() << "\n\n" << app.help();
    return kBadInput;
  }
  // A subcommand tests true once it was parsed; with neither of these two named, serving is what
  // remains.
  if (*pub) return publish(f);
  if (*loadCmd) return load(f);
  return serve(f);
}

}  // namespace mvz
