#pragma once
// Runs the built `mvz-backend` for a test: on a free loopback port, bounded
// in time, stopped at the end (SIGTERM, then SIGKILL after 5 s).
//
//   mvz::BackendServerProcess server;
//   ASSERT_TRUE(server.start("sqlite:" + (dir.path() / "server.db").string(), logFile))
//       << server.error();
//   mvz::startBackend(gameDir, server.url(), error);   // the game's side
//
// The server's stderr (its log) goes to `logFile`.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace mvz {

class BackendServerProcess {
public:
    BackendServerProcess() = default;
    ~BackendServerProcess();
    BackendServerProcess(const BackendServerProcess&) = delete;
    BackendServerProcess& operator=(const BackendServerProcess&) = delete;

    // Starts `mvz-backend serve --port 0 --database DATABASE EXTRA...` and
    // waits (at most `seconds`) for it to listen.
    bool start(const std::string& database, const std::filesystem::path& logFile,
               const std::vector<std::string>& extra = {}, double seconds = 20.0);
    const std::string& url() const { return url_; }
    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    const std::string& error() const { return error_; }

    // SIGTERM, then SIGKILL after 5 s; the exit status (-1 when killed).
    int stop();
    // SIGKILL at once.
    void kill();

    // The path of the built `mvz-backend`.
    static std::string executable();
    // Runs `mvz-backend ARGS...` to its end (at most `seconds`); its exit
    // code, with stdout and stderr in `output`. -1 when it did not end.
    static int run(const std::vector<std::string>& args, std::string& output, double seconds = 30.0);

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string url_;
    std::string error_;
};

// Runs a program (looked up on PATH when the name has no '/') to its end,
// at most `seconds`: its exit code, -1 when it did not end or was killed;
// stdout and stderr in `output`.
int runProgram(const std::vector<std::string>& argv, std::string& output, double seconds = 30.0);

}  // namespace mvz
