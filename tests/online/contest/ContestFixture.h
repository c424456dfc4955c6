#pragma once
// Shared set-ups of the contest tests: a contest on the embedded backend or
// on a scripted stand-in, and a returning player's stored state.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "online/MyMatchDetails.h"
#include "online/PredictionManager.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "tests/support/ContestGame.h"
#include "tests/support/ScriptedBackend.h"

namespace contesttest {

constexpr const char* kGrid1 = "PlayLive/Prediction/OverSelection/Inning1Overs/";
constexpr const char* kGrid2 = "PlayLive/Prediction/OverSelection/Inning2Overs/";

// A player who logged in and accepted the rules on an earlier visit, with
// this entry for match 3.
inline void returningPlayer(const MyMatchDetails& entry) {
    mvz::prefs().setInt("isloggedin", 111);
    mvz::prefs().setString("username", "Asha");
    mvz::prefs().setString("usermobile", "9876543210");
    mvz::prefs().setString("myMatch3", entry.ToJson());
}

inline MyMatchDetails paidWithPicks() {
    MyMatchDetails r;
    r.matchAmountPaid = true;
    r.TossWinner = "MVZ";
    r.MatchWinner = "FW";
    return r;
}

// Publishes the title data, opens the contest and, as a returning player
// with `entry`, logs in with the form the entry button fills in; runs until
// the document is applied or the contest is left.
inline ::testing::AssertionResult returnTo(mvz::ContestGame& game, const mvz::TitleData& data,
                                           const MyMatchDetails& entry) {
    if (!game.started()) return ::testing::AssertionFailure() << game.error();
    if (!game.publishTitleData(data)) return ::testing::AssertionFailure() << "not published";
    if (!game.openContest()) return ::testing::AssertionFailure() << "the contest does not open";
    returningPlayer(entry);
    if (!game.ui.press("PlayLiveAndWin") || game.ui.text("NameField") != "Asha" || !game.ui.press("LoginButton"))
        return ::testing::AssertionFailure() << "no login: " << game.ui.why();
    if (!game.runUntil([&] { return !game.inContest() || game.contest()->_isAllDataFetched; }))
        return ::testing::AssertionFailure() << "the document was never applied";
    game.h.runFrames(1);
    return ::testing::AssertionSuccess();
}

inline mvz::TitleData published(const MatchDetails& doc) {
    return {{"mvz_match_data", doc.ToJson()}, {"is_zct19_alive", "true"}};
}

// The contest on the embedded backend.
struct EmbeddedContest : ::testing::Test {
    mvz::ContestGame game{mvz::embeddedContestBackend()};
    mvz::UiDriver& ui = game.ui;

    PredictionManager& pm() { return *game.contest(); }
    void returnTo(const MatchDetails& doc, const MyMatchDetails& entry) {
        ASSERT_TRUE(contesttest::returnTo(game, published(doc), entry));
    }
};

// The contest on a scripted stand-in backend.
struct ScriptedContest : ::testing::Test {
    mvz::ScriptedBackend* fake = nullptr;
    mvz::ContestGame game{mvz::scriptedContestBackend(fake)};
    mvz::UiDriver& ui = game.ui;

    PredictionManager& pm() { return *game.contest(); }
    void open(const MatchDetails& doc) {
        ASSERT_TRUE(game.publish(doc));
        ASSERT_TRUE(game.openContest());
    }
};

}  // namespace contesttest
