// The game killed with SIGKILL during each kind of save of an unfinished
// match, on a real store: the per-ball save, the save of a match being left,
// and the save at the scene change that starts or resumes a match. Killed
// before the save's write, once it is stored, or while it is being written,
// the store opens and holds one whole snapshot (or none), and the offer to
// resume it stands only over a whole one; the game then starts on that store
// and its quick match leads to the set-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "match/BALL_TYPE.h"
#include "match/Player_Details.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqlitePrefStore.h"
#include "tests/support/KillChild.h"
#include "tests/support/MatchTrip.h"
#include "tests/support/SnapshotChecks.h"

namespace {

namespace fs = std::filesystem;
using matchtrip::Trip;

// What the game is doing when a flush goes out: "scene" (a match about to
// start or to be resumed), "ball" (playing), "leave" (the match being left).
std::string phase = "ball";

enum class Kill { BeforeWrite, OnceStored, DuringWrite };

struct Moment {
    const char* phase;
    int count;  // the kill comes at this flush of the phase
    Kill kill;
    int micros;  // DuringWrite: this long after the write was let go
    uint64_t seed;
};

std::ostream& operator<<(std::ostream& os, const Moment& m) {
    static const char* const kills[] = {"before its write", "once stored", "while written"};
    return os << m.phase << " flush " << m.count << " " << kills[static_cast<int>(m.kill)] << " +" << m.micros
              << "us seed " << m.seed;
}

void waitForByte(int in) {
    char byte = 0;
    if (read(in, &byte, 1) != 1) _exit(6);
}

// The child: plays a quick match, leaving it every two balls and resuming it
// from the menu's offer, a new match when one ends, until it is killed. Each
// flush of the phase `held` waits for the parent twice: before it is written
// ("<phase> <n>") and once stored ("stored <n>").
[[noreturn]] void playUntilKilled(const fs::path& dir, int out, int in, const Moment& m) {
    auto* t = new Trip(m.seed, {}, dir, false);  // never destroyed: the process ends by the signal
    std::map<std::string, int> flushes;
    const std::string held = m.phase;
    auto file = mvz::SqlitePrefStore::open(dir / mvz::kPrefsFileName);
    if (!file) _exit(3);
    mvz::setPrefs(std::make_unique<killchild::ForwardingStore>(
        std::move(file),
        [&](const std::vector<mvz::PrefChange>&) {
            const int n = ++flushes[phase];
            killchild::report(out, phase.c_str(), n);
            if (phase == held) waitForByte(in);
        },
        [&](const std::vector<mvz::PrefChange>&) {
            if (phase != held) return;
            killchild::report(out, "stored", flushes[phase]);
            waitForByte(in);
        }));

    const auto playing = [] {
        phase = Trip::screen() == GAME_STATE::PLAY_MODE ? "scene" : "ball";
        return false;
    };
    for (;;) {
        phase = "ball";
        const int target = t->balls + 2;
        const bool atPitch = t->playUntil([&] { return playing() || (t->balls >= target && Trip::atPitch()); });
        if (!atPitch) {
            // The match ended (or the player is stuck): a new one from the menu.
            if (!t->playing->done()) _exit(7);
            t->newPlayer();
            continue;
        }
        phase = "leave";
        if (!t->leaveByTheBackKey()) _exit(8);
        phase = "scene";
        if (!t->press("BTN_QUICK_MATCH_NORMAL") || !t->press("BTN_YES_NORMAL", 1)) _exit(9);
        for (int i = 0; i < 600 && !Trip::atPitch(); ++i) t->frame();
        t->newPlayer();
    }
}

// The saved match on the killed store: when the menu would offer it (its
// flag and its first pass both set), every value a resume reads is whole
// and possible; an offer never stands over a missing or half snapshot.
void expectConsistent(const mvz::PrefStore& p) {
    const bool offered = p.getInt("QisShowGameSaveDataPopup") == 1 && p.getInt("QFistSaveData") == 1;
    if (!offered) return;
    snapshotchecks::expectWholeSnapshot(p);
    snapshotchecks::expectBallCountsAgree(p);
    const auto inside = [&](const char* key, int low, int high) {
        EXPECT_GE(p.getInt(key), low) << key;
        EXPECT_LT(p.getInt(key), high) << key;
    };
    inside("QplayerTeamIndexSET", 0, 8);
    inside("QopponentTeamIndexSET", 0, 8);
    inside("QGroundIndexSET", 0, 3);
    inside("QBatsmanIndexSET", 0, 11);
    inside("QRunnerIndexSET", 0, 11);
    inside("QBowlerIndexSET", 0, 11);
    inside("QBallsTypeList.Count", 0, 61);
    for (int i = 0; i < p.getInt("QBallsTypeList.Count"); ++i) {
        const int type = p.getInt("QBallsTypeList.ToString()" + std::to_string(i));
        EXPECT_TRUE(type >= 0 && type <= static_cast<int>(BALL_TYPE::WIDE_BALL)) << i;
    }
    EXPECT_EQ(p.getInt("QPlayerCount"), 11);
    EXPECT_EQ(p.getInt("QOpponentCount"), 11);
    for (const char* side : {"Qplayer", "Qopponent"}) {
        for (int i = 0; i < 11; ++i) {
            EXPECT_TRUE(Player_Details::FromRecordString(p.getString(side + std::to_string(i))).has_value())
                << side << i;
        }
    }
}

class SavedMatchKill : public ::testing::TestWithParam<Moment> {
protected:
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    killchild::TempFolder folder{"mvz-savedkill"};
    const fs::path& dir = folder.path;
};

TEST_P(SavedMatchKill, TheStoreHoldsOneWholeSnapshotWithAConsistentOffer) {
    const Moment m = GetParam();
    killchild::Child child;
    ASSERT_TRUE(child.start([&](int out, int in) { playUntilKilled(dir, out, in, m); }));

    constexpr int kQuietLimitMs = 60000;  // a child silent this long is stuck
    std::string event, last;
    long long n = 0;
    bool reached = false, stored = false;
    while (child.events().next(event, n, kQuietLimitMs)) {
        last = event + " " + std::to_string(n);
        if (event == "stored") {
            if (reached) {
                stored = true;
                break;
            }
            if (!child.release()) break;
            continue;
        }
        if (event != m.phase) continue;
        if (n < m.count) {
            if (!child.release()) break;
            continue;
        }
        reached = true;
        if (m.kill == Kill::BeforeWrite) break;
        child.release();
        if (m.kill == Kill::DuringWrite) {
            killchild::sleepMicros(m.micros);
            break;
        }
    }
    const int status = child.killAndWait();
    ASSERT_TRUE(reached) << "the child never reached the moment; its last report: " << last;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    if (m.kill == Kill::OnceStored) {
        ASSERT_TRUE(stored);
    }

    {
        auto store = mvz::SqlitePrefStore::open(dir / mvz::kPrefsFileName);
        ASSERT_NE(store, nullptr) << "the store does not open";
        EXPECT_TRUE(store->movedAsideTo().empty()) << "the store was damaged";
        expectConsistent(*store);
        if (m.kill == Kill::OnceStored && std::string(m.phase) == "leave") {
            EXPECT_EQ(store->getInt("QisShowGameSaveDataPopup"), 1) << "the left match is offered";
            EXPECT_EQ(store->getInt("QFistSaveData"), 1);
        }
    }
    // The game starts on that store; its quick match leads to the set-up.
    Trip again(m.seed, {}, dir, false);
    ASSERT_TRUE(again.menuReady());
    ASSERT_TRUE(again.press("BTN_QUICK_MATCH_NORMAL"));
    EXPECT_EQ(Trip::screen(), GAME_STATE::SELECT_TEAM);
}

// Scene changes: the first is a new match's, the next ones resumes.
INSTANTIATE_TEST_SUITE_P(
    Moments, SavedMatchKill,
    ::testing::Values(Moment{"ball", 3, Kill::BeforeWrite, 0, 1}, Moment{"ball", 8, Kill::OnceStored, 0, 2},
                      Moment{"ball", 12, Kill::DuringWrite, 150, 3}, Moment{"leave", 1, Kill::BeforeWrite, 0, 4},
                      Moment{"leave", 2, Kill::OnceStored, 0, 5}, Moment{"leave", 1, Kill::DuringWrite, 80, 6},
                      Moment{"scene", 1, Kill::OnceStored, 0, 7}, Moment{"scene", 2, Kill::BeforeWrite, 0, 8},
                      Moment{"scene", 3, Kill::OnceStored, 0, 9}, Moment{"scene", 2, Kill::DuringWrite, 300, 10}));

}  // namespace
