#pragma once
// A PostgreSQL server of the test run: a fresh cluster in a temporary
// folder, on a free loopback port, stopped (and its folder removed) at the
// end of the test process. Made with Debian's postgresql package (initdb and
// pg_ctl under /usr/lib/postgresql/N/bin); run as the "postgres" account when
// the tests run as root, since PostgreSQL refuses to run as root.
//
//   std::string why;
//   mvz::PostgresServer* pg = mvz::PostgresServer::shared(why);
//   if (!pg) GTEST_SKIP() << why;          // says why it could not start
//   std::string url = pg->newDatabase(error);   // postgresql://mvz@127.0.0.1:PORT/tN

#include <memory>
#include <string>
#include <vector>

namespace mvz {

class PostgresServer {
public:
    struct Options {
        bool durable = false;  // fsync on (benchmarks); tests run without it
    };

    // The shared server of this process, started on first use. Null with
    // `whyNot` set when it cannot start on this machine.
    static PostgresServer* shared(std::string& whyNot);
    // A server of its own, stopped when it goes.
    static std::unique_ptr<PostgresServer> start(const Options& options, std::string& whyNot);
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // A new empty database; its connection address, empty with `error` set.
    std::string newDatabase(std::string& error);
    int port() const { return port_; }
    // The server's own process id (its postmaster).
    int pid() const;

private:
    PostgresServer() = default;
    bool asOther() const { return !runAs_.empty(); }
    int runTool(const std::string& tool, const std::vector<std::string>& args, std::string& output);

    std::string bin_, dir_, runAs_;
    int port_ = 0;
    int databases_ = 0;
    bool running_ = false;
};

}  // namespace mvz
