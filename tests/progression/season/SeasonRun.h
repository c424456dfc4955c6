#pragma once
// The season competition's screens from a fresh start, opened the way
// `mvz --screen NAME` opens them (the main menu first, then the switch), with
// a league stand-in that counts the refreshes the game asks for.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/gui/DrawList.h"
#include "platform/store/PrefStore.h"
#include "saves/NullServerHooks.h"
#include "tests/support/ScreenRun.h"

namespace seasontest {

// The league service as this build has it (nothing sent), counting the
// leaderboard refreshes; with `failWith` set, a refresh fails with that text.
struct CountingLeague : NullServerHooks {
    int refreshes = 0;
    std::string failWith;
    void CallMapRequest(GameManager&) override {
        ++refreshes;
        if (!failWith.empty()) throw std::runtime_error(failWith);
    }
};

using screentest::Area;
namespace at {
inline constexpr Area kDetailsOk{773, 542, 162, 79};
inline constexpr Area kDetailsBack{93, 542, 162, 83};
inline constexpr Area kTermsBox{65, 501, 50, 50};
inline constexpr Area kFixturesBack{93, 546, 163, 68};
inline constexpr Area kContinue{670, 546, 211, 68};
inline constexpr Area kCompetitionIcon{888, 9, 64, 64};
inline constexpr Area kRefresh{29, 559, 187, 75};
inline constexpr Area kBoardOkOrBack{773, 563, 151, 69};
inline constexpr Area kDailyTab{83, 219, 144, 23};
inline constexpr Area k5000Tab{303, 219, 110, 23};
inline constexpr Area kHattrickTab{534, 219, 102, 23};
inline constexpr Area kSeasonTab{736, 219, 106, 37};
// Inside every tab's list touch zone (73, 390, 262, 170).
inline constexpr float kListX = 150.0f, kListY = 470.0f;
}  // namespace at

struct SeasonRun : screentest::ScreenRun<CountingLeague> {
    CountingLeague*& league = hooks;

    // `before` may leave the store as an earlier day would have.
    using ScreenRun::ScreenRun;
    ~SeasonRun() {
        setServerHooks(nullptr);
        GameManager::groupTeams.clear();
    }

    bool drawn(const char* texture) const { return h.findTexture(texture) != nullptr; }
    bool shows(const std::string& text) const { return h.findText(text) != nullptr; }
    bool enabled(const char* control) const {
        const mvz::ControlRecord* c = h.findControl(control);
        return c != nullptr && c->enabled;
    }
};

inline void playedToday(bool played) { mvz::prefs().setString("isPlayedCurrentT20", played ? "yes" : "no"); }

}  // namespace seasontest
