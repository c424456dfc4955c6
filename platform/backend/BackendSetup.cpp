/*
 * Sets up the backend for a run: it finds or makes the install's id, builds a client and registers
 * it. Both kinds of client are a QueuedBackendClient around a transport function that takes
 * operation, ticket and body and returns a Reply; one calls ContestService directly, the other
 * posts over HTTP. startBackend first clears the previous client and id, and sets the new ones
 * only when every step has worked.
 */
#include "platform/backend/BackendSetup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <httplib.h>
#include <regex>
#include <sstream>

#include "platform/backend/ContestService.h"
#include "platform/backend/Crypto.h"
#include "platform/backend/QueuedBackendClient.h"
#include "platform/backend/SqliteContestStore.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace mvz {

namespace bp = backend_protocol;

namespace {

// A static inside the function is built on first use, so it does not depend on the start-up order
// of other files.
std::string& runId() {
  static std::string id;
  return id;
}

// Must accept what randomHex(32) returns, 32 bytes as 64 hex digits; otherwise each start would
// discard the stored id and make a new one.
bool validId(const std::string& id) {
  if (id.size() != 64) return false;
  for (char c : id)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Writes the id to a new file readable by the owner only, then renames it in.
bool writeId(const fs::path& file, const std::string& id) {
  const fs::path tmp = file.string() + ".new";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string line = id + "\n";
  // A short write counts as a failure. The fsync comes before the rename so that a crash cannot
  // leave the final name on a file whose content never reached the disk.
  bool ok = ::write(fd, line.data(), line.size()) == ssize_t(line.size()) && ::fsync(fd) == 0;
  // close comes first in the expression so that it runs even when the write failed.
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(tmp, file, ec);
  if (!ok || ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

// The embedded backend's service and its store, owned by the transport.
struct Embedded {
  // Declared before the service, which refers to it: members are destroyed in reverse order, so
  // the service goes first.
  std::unique_ptr<ContestStore> store;
  std::unique_ptr<ContestService> service;
};

}  // namespace

std::string loadOrCreateInstallId(const fs::path& dataDir, std::string& error) {
  const fs::path file = dataDir / kInstallIdFileName;
  std::error_code ec;
  if (fs::exists(file, ec)) {
    // A file that cannot be read leaves the text empty, which fails validId and is treated like a
    // damaged one.
    std::ifstream in(file);
    std::string id;
    std::getline(in, id);
    if (validId(id)) return id;
    logWarning("the contest id in " + file.string() + " is damaged; a new one is made");
  }
  std::string id = randomHex(32);
  if (id.empty()) {
    error = "the system's random generator failed";
    return {};
  }
  // The error code is not tested here; if the folder is missing, writeId fails and reports it.
  fs::create_directories(dataDir, ec);
  if (!writeId(file, id)) {
    error = "cannot write " + file.string();
    return {};
  }
  return id;
}

const std::string& installCustomId() { return runId(); }

std::string checkBackendUrl(const std::string& url) {
  // Group 4 holds the port digits without the colon. At most five digits match, so stoi cannot
  // overflow: 70000 gets through the pattern and is refused by the range test. One closing slash
  // is allowed, a longer path is not.
  static const std::regex form(R"(^(http|https)://([A-Za-z0-9.\-]+|\[[0-9A-Fa-f:.]+\])(:([0-9]{1,5}))?/?$)");
  std::smatch m;
  if (!std::regex_match(url, m, form)) return "the backend address must be http://HOST:PORT";
  if (m[4].matched) {
    const int port = std::stoi(m[4].str());
    if (port < 1 || port > 65535) return "the backend port must be from 1 to 65535";
  }
  return {};
}

std::unique_ptr<BackendClient> makeEmbeddedBackend(const fs::path& contestDb, std::string& error) {
  auto store = SqliteContestStore::open(contestDb, error);
  if (!store) return nullptr;
  auto e = std::make_shared<Embedded>();
  e->store = std::move(store);
  e->service = std::make_unique<ContestService>(*e->store);
  // The lambda shares ownership of the store and service, so they live as long as the transport
  // does.
  return std::make_unique<QueuedBackendClient>(
      [e](std::string_view op, std::string_view ticket, const std::string& body) {
        return e->service->handle(op, ticket, body);
      });
}

// Makes no connection yet, so a server that is down shows only at the first call.
std::unique_ptr<BackendClient> makeHttpBackend(const std::string& url, std::string& error) {
  if (std::string problem = checkBackendUrl(url); !problem.empty()) {
    error = problem;
    return nullptr;
  }
  std::string base = url;
  if (!base.empty() && base.back() == '/') base.pop_back();
  // The HTTP client lives on the worker thread, inside the transport.
  auto http = std::make_shared<httplib::Client>(base);
  http->set_connection_timeout(3, 0);
  http->set_read_timeout(10, 0);
  http->set_write_timeout(10, 0);
  http->set_keep_alive(true);
  http->set_tcp_nodelay(true);  // a call is two writes: no wait for the peer's ack
  return std::make_unique<QueuedBackendClient>(
      [http](std::string_view op, std::string_view ticket, const std::string& body) {
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + std::string(ticket));
        auto res = http->Post(("/v1/" + std::string(op)).c_str(), headers, body, "application/json");
        // Status 0, which no HTTP answer has, marks a call that got no answer.
        if (!res) return bp::Reply{0, {}};
        return bp::Reply{res->status, res->body};
      });
}

// After a failure there is neither client nor id, even if a backend ran before. The install id is
// needed for both kinds of backend, so a folder that cannot be written stops the HTTP one too.
bool startBackend(const fs::path& dataDir, const std::string& url, std::string& error) {
  stopBackend();
  std::string id = loadOrCreateInstallId(dataDir, error);
  if (id.empty()) return false;
  auto client = url.empty() ? makeEmbeddedBackend(dataDir / kContestDbFileName, error) : makeHttpBackend(url, error);
  if (!client) return false;
  runId() = std::move(id);
  setBackendClient(std::move(client));
  return true;
}

void stopBackend() {
  setBackendClient(nullptr);
  runId().clear();
}

}  // namespace mvz
