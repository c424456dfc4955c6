#pragma once
// Pieces of the tests that run the game in a child process and kill it with
// SIGKILL at a chosen moment: the child's reports to the parent (lines
// "<event> <number>" on a pipe), the parent's reading of them, and a store
// that hands every batch to a SQLite file while telling the test about it.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <poll.h>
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
