/*
 * Forks and execs child programs with their output on a pipe, and polls that pipe against a
 * steady-clock deadline so that a silent child cannot hang a test. A server from start stays in
 * pid_ until stop or kill has waited for it, and pid_ then returns to -1. runProgram keeps its
 * child for the length of one call, and run is the same call with the backend's path put in front.
 */
#include "tests/support/BackendServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

namespace mvz {

namespace {

using Clock = std::chrono::steady_clock;

// The pointers lead into the strings of args, so args must stay alive and unchanged until exec.
// The closing null marks the end of the list for exec.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> v;
    for (auto& a : args) v.push_back(a.data());
    v.push_back(nullptr);
    return v;
}

// Waits for the child at most `seconds`; its exit code, -1 on a signal, -2 when still running.
int waitFor(pid_t pid, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 while the child runs. The deadline is tested after this call, so a
        // child that has already ended is noticed even with no time left.
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r < 0) return -1;
        if (Clock::now() > end) return -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

std::string BackendServerProcess::executable() { return std::string(MVZ_BINARY_DIR) + "/mvz-backend"; }

BackendServerProcess::~BackendServerProcess() { stop(); }

bool BackendServerProcess::start(const std::string& database, const std::filesystem::path& logFile,
                                 const std::vector<std::string>& extra, double seconds) {
    int out[2];
    // Exec closes both pipe ends in the child, but the copy made on descriptor 1 does not inherit
    // O_CLOEXEC and stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) return error_ = "no pipe", false;
    // Port 0 lets the system choose a free port; the real one is read back from the server's
    // output.
    std::vector<std::string> args = {executable(), "serve", "--port", "0", "--database", database};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = ::fork();
    if (pid_ < 0) return error_ = "cannot fork", false;
    if (pid_ == 0) {
        ::dup2(out[1], 1);
        int err = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (err >= 0) ::dup2(err, 2);
        auto argv = argvOf(args);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    static const std::regex listening(R"(listening on (http://127\.0\.0\.1:([0-9]+)))");
    std::smatch m;
    while (!std::regex_search(text, m, listening)) {
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        pollfd p{out[0], POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, left) <= 0) {
            error_ = "mvz-backend did not listen within the time";
            break;
        }
        char buf[256];
        ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) {
            error_ = "mvz-backend ended before it listened (see " + logFile.string() + ")";
            break;
        }
        text.append(buf, size_t(n));
    }
    ::close(out[0]);
    if (!error_.empty()) {
        kill();
        return false;
    }
    url_ = m[1].str();
    port_ = std::stoi(m[2].str());
    return true;
}

int BackendServerProcess::stop() {
    // Besides making a second stop harmless, this keeps -1 away from ::kill, where it would
    // address every process the user may signal.
    if (pid_ <= 0) return 0;
    ::kill(pid_, SIGTERM);
    int code = waitFor(pid_, 5.0);
    if (code == -2) {
        ::kill(pid_, SIGKILL);
        code = waitFor(pid_, 5.0);
    }
    pid_ = -1;
    return code;
}

void BackendServerProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitFor(pid_, 5.0);
    pid_ = -1;
}

int BackendServerProcess::run(const std::vector<std::string>& args, std::string& output, double seconds) {
    std::vector<std::string> argv = {executable()};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, output, seconds);
}

int runProgram(const std::vector<std::string>& argsIn, std::string& output, double seconds) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return -1;
    std::vector<std::string> args = argsIn;
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        auto argv = argvOf(args);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    output.clear();
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        pollfd p{out[0], POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, left) <= 0) break;
        char buf[512];
        ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        output.append(buf, size_t(n));
    }
    ::close(out[0]);
    // The floor of 0.1 s gives a child that closed its output right at the deadline a moment to
    // exit with its own code.
    int code = waitFor(pid, std::max(0.1, std::chrono::duration<double>(end - Clock::now()).count()));
    if (code == -2) {
        ::kill(pid, SIGKILL);
        waitFor(pid, 5.0);
        return -1;
    }
    return code;
}

}  // namespace mvz
