/*
 * Finds the newest installed server programs, builds a throwaway cluster in a temporary folder and
 * runs it on a loopback port for the tests to connect to. start() goes through fixed steps, as
 * each needs the one before: program folder, temporary folder, account, initdb, then pg_ctl. Each
 * step records its result in the object, and the destructor reads those fields to undo just what
 * was reached. newDatabase() then connects to the running server over libpq and gives each caller
 * a database with a name of its own.
 */
#include "tests/support/PostgresServer.h"

#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/BackendServerProcess.h"

namespace fs = std::filesystem;

namespace mvz {

namespace {

// A port that was free a moment ago.
int freePort() {
    // Port 0 in the zeroed address makes the kernel pick a free port, and getsockname reads back
    // which one. The socket is closed again so the server can bind it; 0 is returned if a step
    // fails.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// The newest PostgreSQL's program folder, empty when there is none.
std::string findBin() {
    std::vector<fs::path> found;
    std::error_code ec;
    // With the error code passed in, a missing folder gives an empty loop instead of an exception.
    for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(e.path() / "bin" / "initdb") && fs::exists(e.path() / "bin" / "pg_ctl"))
            found.push_back(e.path() / "bin");
    if (found.empty()) return {};
    // Versions compare as numbers: as text "9" would sort after "16", and the older server would
    // be chosen.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
    });
    return found.back().string();
}

}  // namespace

int PostgresServer::runTool(const std::string& tool, const std::vector<std::string>& args, std::string& output) {
    std::vector<std::string> argv;
    // The "--" ends runuser's own options, so that flags such as -D reach the tool: runuser -u
    // postgres -- BIN/initdb -D ...
    if (asOther()) argv = {"runuser", "-u", runAs_, "--"};
    argv.push_back(bin_ + "/" + tool);
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, output, 60.0);
}

std::unique_ptr<PostgresServer> PostgresServer::start(const Options& options, std::string& whyNot) {
    // Held by the smart pointer from the start, so every early return below runs the destructor
    // and removes a folder already made.
    std::unique_ptr<PostgresServer> s(new PostgresServer);
    s->bin_ = findBin();
    if (s->bin_.empty()) {
        whyNot = "no PostgreSQL server programs under /usr/lib/postgresql (tools/setup.sh installs the postgresql package)";
        return nullptr;
    }
    std::string pattern = (fs::temp_directory_path() / "mvz-pg-XXXXXX").string();
    // mkdtemp replaces the X's in place, so dir_ is set only after it succeeds; until then it
    // stays empty and the destructor removes nothing.
    if (!::mkdtemp(pattern.data())) {
        whyNot = "cannot make a folder for the PostgreSQL cluster";
        return nullptr;
    }
    s->dir_ = pattern;
    if (::geteuid() == 0) {
        passwd* pw = ::getpwnam("postgres");
        if (!pw) {
            whyNot = "running as root and there is no \"postgres\" account to run PostgreSQL as";
            return nullptr;
        }
        // From here runTool switches account. The folder was made by root with access for its
        // owner alone, so it must change hands before initdb writes there.
        s->runAs_ = "postgres";
        if (::chown(s->dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
            whyNot = "cannot hand the cluster folder to the postgres account";
            return nullptr;
        }
    }
    std::string out;
    const std::string data = s->dir_ + "/data";
    // Trust authentication with the superuser mvz is what lets newDatabase() connect with no
    // password in its address.
    if (s->runTool("initdb", {"-D", data, "-U", "mvz", "-A", "trust", "-E", "UTF8", "--no-sync"}, out) != 0) {
        whyNot = "initdb failed: " + out.substr(0, 400);
        return nullptr;
    }
    // The -k option keeps the Unix socket in our own folder, away from the system's default one,
    // which the account may be unable to write.
    const std::string options_ = std::string("-c listen_addresses=127.0.0.1 -k ") + s->dir_ +
                                 " -c max_connections=200 -c shared_buffers=64MB" +
                                 (options.durable ? "" : " -c fsync=off -c synchronous_commit=off -c full_page_writes=off");
    // Another process can take the port between freePort() and the server's bind, so a failed
    // start is tried again with a new port, three attempts in all.
    for (int attempt = 0; attempt < 3 && !s->running_; ++attempt) {
        s->port_ = freePort();
        if (s->port_ == 0) continue;
        s->running_ = s->runTool("pg_ctl", {"-D", data, "-l", s->dir_ + "/server.log", "-w", "-t", "30", "-o",
                                            "-p " + std::to_string(s->port_) + " " + options_, "start"},
                                 out) == 0;
    }
    if (!s->running_) {
        std::ifstream log(s->dir_ + "/server.log");
        std::string text((std::istreambuf_iterator<char>(log)), {});
        whyNot = "the PostgreSQL server did not start: " + out.substr(0, 300) + " " + text.substr(0, 400);
        return nullptr;
    }
    return s;
}

PostgresServer* PostgresServer::shared(std::string& whyNot) {
    // Declared before the server because start() writes into it. Both are set once per process, so
    // a failed start is remembered and later calls get the same reason without a new attempt.
    static std::string reason;
    static std::unique_ptr<PostgresServer> server = start(Options{}, reason);
    whyNot = reason;
    return server.get();
}

PostgresServer::~PostgresServer() {
    std::string out;
    // Immediate mode skips the orderly shutdown, since the data is thrown away anyway; -w waits
    // for the server to end before its folder is removed.
    if (running_) runTool("pg_ctl", {"-D", dir_ + "/data", "-m", "immediate", "-w", "-t", "30", "stop"}, out);
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

int PostgresServer::pid() const {
    // The file's first line is the process id; without the file the result stays 0.
    std::ifstream in(dir_ + "/data/postmaster.pid");
    int pid = 0;
    in >> pid;
    return pid;
}

std::string PostgresServer::newDatabase(std::string& error) {
    const std::string base = "postgresql://mvz@127.0.0.1:" + std::to_string(port_) + "/";
    PGconn* c = PQconnectdb((base + "postgres").c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        error = std::string("cannot reach the test PostgreSQL server: ") + PQerrorMessage(c);
        // libpq needs PQfinish even after a failed connection, and the message belongs to the
        // connection, so it is copied first.
        PQfinish(c);
        return {};
    }
    // The name is our own counter, never outside input.
    const std::string name = "t" + std::to_string(::getpid()) + "_" + std::to_string(++databases_);
    // CREATE DATABASE takes no bound parameters, so the name is joined into the text. Process 4321
    // gets t4321_1, then t4321_2.
    PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) error = std::string("cannot make a test database: ") + PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    return ok ? base + name : std::string();
}

}  // namespace mvz
