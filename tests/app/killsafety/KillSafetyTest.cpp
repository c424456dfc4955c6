// The game killed with SIGKILL at moments of a quick match played by the
// scripted player on a SQLite store: with a ball in flight, on the result
// screen, and while a flush writes the wallet. After each kill the store
// opens as it is, any saved match in it is one save's complete key set, and
// the wallet holds the value from before its last change or after it.

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "app/AutoPlayer.h"
#include "app/GameScenes.h"
#include "app/PrefsFlusher.h"
#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqlitePrefStore.h"
#include "play/BallScript.h"
#include "shell/GameStates.h"
#include "tests/support/GameHarness.h"
#include "tests/support/SnapshotChecks.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWalletKey = "Initial_coin";
constexpr const char* kCareerRunsKey = "Total_Runs";  // credited with the wallet, won or lost
constexpr const char* kCreditGuardKey = "QCoinsAdded";  // set in the flush that credits a quick match

// Lines "<event> <number>\n" from the child to the parent.
void report(int out, const char* event, long long n) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%s %lld\n", event, n);
    if (write(out, line, static_cast<size_t>(length)) != length) _exit(4);
}

// The file store, telling the parent of each batch just before it goes to
// the file: "flush <n>", then "wallet <value>" and "runs <value>" when the
// batch writes the wallet or the career runs. The match's credit (the batch
// that sets the credit guard) is held twice until the parent answers with a
// byte: "hold 1" before it is written, "hold 2" once it is stored.
class ReportingStore final : public mvz::PrefStore {
public:
    ReportingStore(std::unique_ptr<mvz::SqlitePrefStore> file, int out, int in)
        : file_(std::move(file)), out_(out), in_(in) {
        for (const std::string& key : file_->keys()) loadStored(key, *file_->find(key));
    }

protected:
    bool writeChanges(bool clearAll, const std::vector<mvz::PrefChange>& changes) override {
        if (clearAll) file_->deleteAll();
        bool wallet = false, runs = false, credit = false;
        for (const mvz::PrefChange& c : changes) {
            if (!c.value) {
                file_->deleteKey(c.key);
            } else if (const int* i = std::get_if<int>(&*c.value)) {
                file_->setInt(c.key, *i);
                wallet = wallet || c.key == kWalletKey;
                runs = runs || c.key == kCareerRunsKey;
                credit = credit || (c.key == kCreditGuardKey && *i == 1);
            } else if (const float* f = std::get_if<float>(&*c.value)) {
                file_->setFloat(c.key, *f);
            } else {
                file_->setString(c.key, std::get<std::string>(*c.value));
            }
        }
        report(out_, "flush", ++flushes_);
        if (wallet) report(out_, "wallet", getInt(kWalletKey));
        if (runs) report(out_, "runs", getInt(kCareerRunsKey));
        if (credit) hold(1);
        const bool stored = file_->flush();
        if (credit) hold(2);
        return stored;
    }

private:
    void hold(int n) {
        report(out_, "hold", n);
        char byte = 0;
        if (read(in_, &byte, 1) != 1) _exit(6);
    }

    std::unique_ptr<mvz::SqlitePrefStore> file_;
    int out_;
    int in_;
    int flushes_ = 0;
};

// Plays a 3-over quick match, bat and bowl, from the main menu, reporting
// each ball's release ("ball <n>") and each frame of the result screen
// ("result <frame>", then waiting for the parent's byte), until it is killed. A match that ends first reports
// "end <done>" and waits for the kill.
[[noreturn]] void playUntilKilled(const fs::path& dir, int out, int in, uint64_t seed) {
    mvz::GameHarness::Options options;
    options.seed = seed;
    auto* harness = new mvz::GameHarness(options);  // never destroyed: the process ends by the signal
    mvz::logger().setStderrEnabled(false);
    auto file = mvz::SqlitePrefStore::open(dir / mvz::kPrefsFileName);
    if (!file) _exit(3);
    mvz::setPrefs(std::make_unique<ReportingStore>(std::move(file), out, in));
    mvz::registerGameScenes();
    static mvz::PrefsFlusher flusher;
    mvz::engine().addModule(&flusher);
    if (!harness->bootScene("MainMenu")) _exit(3);
    mvz::AutoPlayer player;
    int balls = 0;
    bool inFlight = false;
    int resultFrames = 0;
    while (!player.finished()) {
        player.beforeFrame();
        harness->runFrames(1);
        const InGamecontroller* match = InGamecontroller::SharedInstance();
        const BallScript* ball = BallScript::SharedInstance();
        const bool flying = match != nullptr && ball != nullptr && ball->useTranslate == 1;
        if (flying && !inFlight) report(out, "ball", ++balls);
        inFlight = flying;
        if (GameStates::currentState == GAME_STATE::GAME_DECISION) {
            // Waits for the parent's byte, so that a kill at this frame lands
            // here, however late the parent gets to send it.
            report(out, "result", ++resultFrames);
            char go = 0;
            if (read(in, &go, 1) != 1) _exit(6);
        }
    }
    report(out, "end", player.done() ? 1 : 0);
    // Waits for the kill; a parent gone closes the pipe and ends the wait.
    char byte = 0;
    while (read(in, &byte, 1) == 1) {
    }
    _exit(5);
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

struct Moment {
    const char* event;  // "ball", "result", "flush" or "hold"
    int count;          // the kill follows this occurrence of the event
    int extraMicros;    // and this long after it
    uint64_t seed;
    bool running;       // the match is surely still being played then
    bool release;       // at a hold: let the child go on before the wait
};

std::ostream& operator<<(std::ostream& os, const Moment& m) {
    return os << m.event << " " << m.count << (m.release ? " released" : "") << " +" << m.extraMicros << "us seed "
              << m.seed;
}

void sleepMicros(int micros) {
    timespec t{micros / 1000000, (micros % 1000000) * 1000L};
    nanosleep(&t, nullptr);
}

class KillSafety : public ::testing::TestWithParam<Moment> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mvz-killsafety-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_P(KillSafety, TheStoreOpensWithAWholeSnapshotAndTheOldOrNewWallet) {
    const Moment m = GetParam();
    int fds[2], acks[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        close(acks[1]);
        playUntilKilled(dir, fds[1], acks[0], m.seed);
    }
    close(fds[1]);
    close(acks[0]);
    const auto release = [&] {
        const char byte = 'g';
        return write(acks[1], &byte, 1) == 1;
    };

    // A child that stops reporting for this long is stuck: it fails the test.
    constexpr int kQuietLimitMs = 60000;
    Events events(fds[0]);
    // A value the store was about to write: as the match began (at its
    // first ball; the credit is the match's only change to it), and latest.
    struct Tracked {
        const char* key;
        const char* event;
        int atStart = 0;  // a fresh store reads 0
        int latest = 0;
        bool written = false;
    };
    Tracked wallet{kWalletKey, "wallet"}, runs{kCareerRunsKey, "runs"};
    bool credit = false, started = false;
    const auto note = [&](const std::string& event, long long n) {
        if (event == "ball" && !started) {
            started = true;
            for (Tracked* t : {&wallet, &runs}) t->atStart = t->latest;
        }
        if (event == "hold") credit = true;
        for (Tracked* t : {&wallet, &runs}) {
            if (event != t->event) continue;
            t->latest = static_cast<int>(n);
            t->written = true;
        }
    };
    std::string event, last;
    long long n = 0;
    bool reached = false;
    int seen = 0;  // occurrences of the moment's event
    while (events.next(event, n, kQuietLimitMs)) {
        last = event + " " + std::to_string(n);
        note(event, n);
        if (event == m.event && ++seen == m.count) {
            reached = true;
            if (event == "hold" && m.release) release();
            break;
        }
        if (event == "end" || ((event == "hold" || event == "result") && !release())) break;
    }
    if (reached) sleepMicros(m.extraMicros);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // What was reported while the kill was on its way.
    while (events.next(event, n, 0)) note(event, n);
    close(fds[0]);
    close(acks[1]);
    ASSERT_TRUE(reached) << "the child never reached the moment; its last report: " << last;
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(wallet.written) << "the wallet was never written";

    auto store = mvz::SqlitePrefStore::open(dir / mvz::kPrefsFileName);
    ASSERT_NE(store, nullptr) << "the store does not open";
    EXPECT_TRUE(store->movedAsideTo().empty()) << "the store was damaged";
    if (snapshotchecks::hasSnapshot(*store)) {
        snapshotchecks::expectWholeSnapshot(*store);
        // A running match's snapshot was saved at a ball; the one the match's
        // end leaves behind is not recounted.
        if (m.running) snapshotchecks::expectBallCountsAgree(*store);
    }
    ASSERT_TRUE(store->hasKey(kWalletKey));
    const bool credited = store->getInt(kCreditGuardKey) == 1;
    EXPECT_TRUE(!credited || credit) << "a credit that was never written";
    if (std::string(m.event) == "hold" && !m.release) {
        // Killed while held: before the credit's write, or once it was stored.
        EXPECT_EQ(credited, m.count == 2);
    }
    ASSERT_TRUE(started);
    for (const Tracked* t : {&wallet, &runs}) {
        // Old or new, on the same side of the credit as its guard.
        EXPECT_EQ(store->getInt(t->key), credited ? t->latest : t->atStart)
            << t->key << (credited ? ": credited, the new value" : ": not credited, the old value");
    }
}

// With a ball in flight, mid-match flushes, the result screen, the credit
// held before and after its write, and the credit let go and killed while
// it is being written. The career runs move at every credit; seeds 14 and 17
// also win the match, so the wallet moves with them.
const Moment kMoments[] = {
    Moment{"ball", 1, 0, 1, true, false},       Moment{"ball", 5, 700, 2, true, false},
    Moment{"ball", 14, 1500, 3, true, false},   Moment{"ball", 30, 300, 4, true, false},
    Moment{"flush", 20, 0, 7, true, false},     Moment{"flush", 60, 300, 8, false, false},
    Moment{"result", 2, 0, 5, false, false},    Moment{"result", 12, 100, 6, false, false},
    Moment{"hold", 1, 0, 14, false, false},     Moment{"hold", 2, 0, 17, false, false},
    Moment{"hold", 1, 0, 10, false, true},      Moment{"hold", 1, 60, 14, false, true},
    Moment{"hold", 1, 250, 17, false, true}};
#ifdef MVZ_SANITIZED
// The sanitizer build plays one moment of each kind.
const Moment kPlayed[] = {kMoments[1], kMoments[4], kMoments[6], kMoments[9], kMoments[11]};
#else
const auto& kPlayed = kMoments;
#endif
INSTANTIATE_TEST_SUITE_P(Moments, KillSafety, ::testing::ValuesIn(kPlayed));

}  // namespace
