#pragma once
// Pieces of the tests that run the game in a child process and kill it with
// SIGKILL at a chosen moment: the child's reports to the parent (lines
// "<event> <number>" on a pipe), the parent's reading of them, and a store
// that hands every batch to a SQLite file while telling the test about it.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <csignal>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefStore.h"

namespace killchild {

// One line "<event> <number>\n" from the child to the parent.
inline void report(int out, const char* event, long long n) {
    char line[96];
    const int length = std::snprintf(line, sizeof line, "%s %lld\n", event, n);
    if (write(out, line, static_cast<size_t>(length)) != length) _exit(4);
}

// The parent's end of the pipe: whole lines, each wait bounded.
class Events {
public:
    explicit Events(int fd) : fd_(fd) {}

    // The next line, or false when the child closed the pipe or sent nothing
    // within `timeoutMs`.
    bool next(std::string& event, long long& n, int timeoutMs) {
        for (;;) {
            const size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                const std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                const size_t space = line.find(' ');
                event = line.substr(0, space);
                n = space == std::string::npos ? 0 : std::atoll(line.c_str() + space + 1);
                return true;
            }
            pollfd ready{fd_, POLLIN, 0};
            if (poll(&ready, 1, timeoutMs) != 1) return false;
            char chunk[256];
            const ssize_t got = read(fd_, chunk, sizeof chunk);
            if (got <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(got));
        }
    }

private:
    int fd_;
    std::string buffer_;
};

inline void sleepMicros(int micros) {
    timespec t{micros / 1000000, (micros % 1000000) * 1000L};
    nanosleep(&t, nullptr);
}

// A data folder of its own, removed afterwards.
struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(const std::string& stem) {
        std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// A child process and its two pipes: the child's reports ("<event> <n>"
// lines, read by events()) and the parent's go-ahead bytes (release()).
class Child {
public:
    // Forks; the child runs `body(out, in)`, which must not return.
    template <typename Body>
    bool start(Body body) {
        if (pipe(reports_) != 0 || pipe(goAheads_) != 0) return false;
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            close(reports_[0]);
            close(goAheads_[1]);
            body(reports_[1], goAheads_[0]);
            _exit(5);
        }
        close(reports_[1]);
        close(goAheads_[0]);
        events_ = std::make_unique<Events>(reports_[0]);
        return true;
    }
    Events& events() { return *events_; }
    // One byte that lets the child go on; false when it is gone.
    bool release() {
        const char byte = 'g';
        return write(goAheads_[1], &byte, 1) == 1;
    }
    // SIGKILL, then the wait: the child's status (-1 when the wait fails).
    int killAndWait() {
        kill(pid_, SIGKILL);
        int status = 0;
        const bool waited = waitpid(pid_, &status, 0) == pid_;
        return waited ? status : -1;
    }
    // The reports sent while the kill was on its way.
    template <typename Note>
    void drain(Note note) {
        std::string event;
        long long n = 0;
        while (events_->next(event, n, 0)) note(event, n);
    }
    ~Child() {
        if (pid_ <= 0) return;
        close(reports_[0]);
        close(goAheads_[1]);
    }

private:
    int reports_[2] = {-1, -1};
    int goAheads_[2] = {-1, -1};
    pid_t pid_ = -1;
    std::unique_ptr<Events> events_;
};

// The game's store on a SQLite file: every batch goes to the file in one
// flush, with `before` called just before it is written and `after` once it
// is stored (each sees the batch).
class ForwardingStore final : public mvz::PrefStore {
public:
    using Hook = std::function<void(const std::vector<mvz::PrefChange>&)>;

    ForwardingStore(std::unique_ptr<mvz::SqlitePrefStore> file, Hook before, Hook after)
        : file_(std::move(file)), before_(std::move(before)), after_(std::move(after)) {
        for (const std::string& key : file_->keys()) loadStored(key, *file_->find(key));
    }

protected:
    bool writeChanges(bool clearAll, const std::vector<mvz::PrefChange>& changes) override {
        if (clearAll) file_->deleteAll();
        for (const mvz::PrefChange& c : changes) {
            if (!c.value) {
                file_->deleteKey(c.key);
            } else if (const int* i = std::get_if<int>(&*c.value)) {
                file_->setInt(c.key, *i);
            } else if (const float* f = std::get_if<float>(&*c.value)) {
                file_->setFloat(c.key, *f);
            } else {
                file_->setString(c.key, std::get<std::string>(*c.value));
            }
        }
        if (before_) before_(changes);
        const bool stored = file_->flush();
        if (stored && after_) after_(changes);
        return stored;
    }

private:
    std::unique_ptr<mvz::SqlitePrefStore> file_;
    Hook before_;
    Hook after_;
};

}  // namespace killchild
