// The game killed with SIGKILL at moments of a quick match played by the
// scripted player on a SQLite store: with a ball in flight, on the result
// screen, and while a flush writes the wallet. After each kill the store
// opens as it is, any saved match in it is one save's complete key set, and
// the wallet holds the value from before its last change or after it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "tests/support/KillChild.h"
#include "tests/support/SnapshotChecks.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWalletKey = "Initial_coin";
constexpr const char* kCareerRunsKey = "Total_Runs";  // credited with the wallet, won or lost
constexpr const char* kCreditGuardKey = "QCoinsAdded";  // set in the flush that credits a quick match

using killchild::report;

// The file store, telling the parent of each batch just before it goes to
// the file: "flush <n>", then "wallet <value>" and "runs <value>" when the
// batch writes the wallet or the career runs. The match's credit (the batch
// that sets the credit guard) is held twice until the parent answers with a
// byte: "hold 1" before it is written, "hold 2" once it is stored.
std::unique_ptr<mvz::PrefStore> reportingStore(std::unique_ptr<mvz::SqlitePrefStore> file, int out, int in) {
    struct Batch {
        bool wallet = false, runs = false, credit = false;
        int walletValue = 0, runsValue = 0;
        explicit Batch(const std::vector<mvz::PrefChange>& changes) {
            for (const mvz::PrefChange& c : changes) {
                const int* i = c.value ? std::get_if<int>(&*c.value) : nullptr;
                if (i == nullptr) continue;
                if (c.key == kWalletKey) wallet = true, walletValue = *i;
                if (c.key == kCareerRunsKey) runs = true, runsValue = *i;
                credit = credit || (c.key == kCreditGuardKey && *i == 1);
            }
        }
    };
    const auto hold = [out, in](int n) {
        report(out, "hold", n);
        char byte = 0;
        if (read(in, &byte, 1) != 1) _exit(6);
    };
    auto flushes = std::make_shared<int>(0);
    return std::make_unique<killchild::ForwardingStore>(
        std::move(file),
        [out, hold, flushes](const std::vector<mvz::PrefChange>& changes) {
            const Batch b(changes);
            report(out, "flush", ++*flushes);
            if (b.wallet) report(out, "wallet", b.walletValue);
            if (b.runs) report(out, "runs", b.runsValue);
            if (b.credit) hold(1);
        },
        [hold](const std::vector<mvz::PrefChange>& changes) {
            if (Batch(changes).credit) hold(2);
        });
}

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
    mvz::setPrefs(reportingStore(std::move(file), out, in));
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

class KillSafety : public ::testing::TestWithParam<Moment> {
protected:
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    killchild::TempFolder folder{"mvz-killsafety"};
    const fs::path& dir = folder.path;
};

TEST_P(KillSafety, TheStoreOpensWithAWholeSnapshotAndTheOldOrNewWallet) {
    const Moment m = GetParam();
    killchild::Child child;
    ASSERT_TRUE(child.start([&](int out, int in) { playUntilKilled(dir, out, in, m.seed); }));
    const auto release = [&] { return child.release(); };

    // A child that stops reporting for this long is stuck: it fails the test.
    constexpr int kQuietLimitMs = 60000;
    killchild::Events& events = child.events();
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
    if (reached) killchild::sleepMicros(m.extraMicros);
    const int status = child.killAndWait();
    ASSERT_NE(status, -1);
    // What was reported while the kill was on its way.
    child.drain(note);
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
