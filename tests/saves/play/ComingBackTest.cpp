// What the main menu offers after a match was left: nothing after the game
// is started again, nothing of any normal mode after a guest's No, and a
// fresh start, never a half-read match, when the saved one is damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/support/MatchTrip.h"

namespace {

using matchtrip::Trip;

mvz::AutoPlayer::Options hitAndScore() {
    mvz::AutoPlayer::Options o;
    o.game = mvz::AutoPlayer::Game::HitNScore;
    return o;
}

// Quick match from the menu: the set-up screen, drawn with its buttons.
void expectTheSetUp(Trip& t) {
    EXPECT_EQ(Trip::screen(), GAME_STATE::SELECT_TEAM);
    EXPECT_NE(t.h.findControl("BTN_CONTINUE_NORMAL"), nullptr) << "a set-up the player can use, not a blank screen";
}

TEST(ComeBack, AStartOnTheSameDataFolderOffersNothingAndQuickMatchLeadsToTheSetUp) {
    const std::filesystem::path dir = automatch::AutoMatch::freshDir(11, "restart");
    {
        Trip t(11, {}, dir, false);
        ASSERT_TRUE(t.playBalls(3)) << t.playing->status();
        ASSERT_TRUE(t.leaveByTheBackKey());
        auto disk = t.onDisk();
        ASSERT_NE(disk, nullptr);
        ASSERT_EQ(disk->getInt("QisShowGameSaveDataPopup"), 1) << "left with the match saved";
    }
    {
        Trip again(12, {}, dir, true);
        ASSERT_TRUE(again.menuReady());
        auto disk = again.onDisk();
        ASSERT_NE(disk, nullptr);
        for (const char* key : {"QisShowGameSaveDataPopup", "TisShowGameSaveDataPopup", "HisShowGameSaveDataPopup",
                                "QFistSaveData", "QCurrentMatchRunsSET", "QBallsTypeList.Count",
                                "WisShowGameSaveDataPopup", "ZCTisShowGameSaveDataPopup"}) {
            EXPECT_EQ(disk->getInt(key), 0) << key;
        }
        ASSERT_TRUE(again.press("BTN_QUICK_MATCH_NORMAL"));
        expectTheSetUp(again);
        // And it plays: a new match to its result.
        ASSERT_TRUE(again.playToTheEnd()) << again.playing->status();
    }
}

// A guest who declines the quick match's offer loses the saved hit-and-score
// game as well: every normal mode's snapshot is cleared.
TEST(ComeBack, AGuestsNoClearsEveryNormalSnapshot) {
    Trip t(5);
    ASSERT_TRUE(t.playBalls(2)) << t.playing->status();
    ASSERT_TRUE(t.leaveByTheBackKey());
    Trip::Options fun = hitAndScore();
    t.playing = std::make_unique<mvz::AutoPlayer>(fun);
    ASSERT_TRUE(t.playBalls(t.balls + 2)) << t.playing->status();
    ASSERT_TRUE(t.leaveByTheBackKey());
    ASSERT_EQ(mvz::prefs().getInt("isLoginAsGuest"), 1);
    ASSERT_EQ(mvz::prefs().getInt("HisShowGameSaveDataPopup"), 1);
    ASSERT_EQ(mvz::prefs().getInt("HFistSaveData"), 1);

    ASSERT_TRUE(t.press("BTN_QUICK_MATCH_NORMAL"));
    ASSERT_EQ(Trip::screen(), GAME_STATE::GAMEDATASAVE_POPUP);
    ASSERT_TRUE(t.press("BTN_NO_NORMAL"));
    expectTheSetUp(t);
    auto disk = t.onDisk();
    ASSERT_NE(disk, nullptr);
    for (const char* X : {"Q", "T", "H"}) {
        EXPECT_EQ(disk->getInt(std::string(X) + "isShowGameSaveDataPopup"), 0) << X;
        EXPECT_EQ(disk->getInt(std::string(X) + "FistSaveData"), 0) << X;
        EXPECT_EQ(disk->getInt(std::string(X) + "CurrentMatchRunsSET"), 0) << X;
    }

    // Hit-and-score now starts a new game, with no offer.
    ASSERT_TRUE(t.press("BTN_BACK_NORMAL"));
    ASSERT_TRUE(t.menuReady());
    ASSERT_TRUE(t.press("BTN_FUN_N_EARN_NORMAL", 1));
    EXPECT_NE(Trip::screen(), GAME_STATE::GAMEDATASAVE_POPUP);
    ASSERT_TRUE(t.waitFor("FunGame", GAME_STATE::INGAME));
    t.frames(5);
    EXPECT_EQ(Trip::match()->no_FunBallsPlayed, 0);
    EXPECT_EQ(Trip::match()->CurrentMatchRuns, 0);
}

// A saved match the store holds damaged is refused as a whole, with one log
// line, and the quick match starts afresh from its set-up.
TEST(ComeBack, ADamagedSnapshotIsRefusedWithALogLineAndTheMatchStartsFresh) {
    struct Damage {
        const char* what;
        void (*apply)(mvz::PrefStore&);
    };
    const std::vector<Damage> cases = {
        {"a short record",
         [](mvz::PrefStore& p) {
             const std::string r = p.getString("Qplayer3");
             p.setString("Qplayer3", r.substr(0, r.rfind('-')));
         }},
        {"a letter in a number",
         [](mvz::PrefStore& p) {
             std::string r = p.getString("Qopponent5");
             const size_t second = r.find('-', r.find('-') + 1);  // field 2, the runs
             p.setString("Qopponent5", r.insert(second + 1, "x"));
         }},
        {"a team index 9", [](mvz::PrefStore& p) { p.setInt("QplayerTeamIndexSET", 9); }},
        {"a ground index -1", [](mvz::PrefStore& p) { p.setInt("QGroundIndexSET", -1); }},
        {"a ball-type count of 10 million", [](mvz::PrefStore& p) { p.setInt("QBallsTypeList.Count", 10000000); }},
        {"an unknown ball type", [](mvz::PrefStore& p) { p.setInt("QBallsTypeList.ToString()0", 7); }},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        Trip t(7, {}, d.what);
        ASSERT_TRUE(t.playBalls(3)) << t.playing->status();
        ASSERT_TRUE(t.leaveByTheBackKey());
        const int careerRuns = mvz::prefs().getInt("Total_Runs");
        d.apply(mvz::prefs());

        mvz::logger().clearCapture();
        ASSERT_TRUE(t.press("BTN_QUICK_MATCH_NORMAL"));
        ASSERT_EQ(Trip::screen(), GAME_STATE::GAMEDATASAVE_POPUP);
        ASSERT_TRUE(t.press("BTN_YES_NORMAL", 1));
        t.frames(30);
        int refusals = 0;
        for (const std::string& line : mvz::logger().capturedTexts()) {
            refusals += line.rfind("Saved match refused", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(refusals, 1);
        expectTheSetUp(t);
        EXPECT_EQ(mvz::engine().activeSceneName(), "MainMenu") << "no match scene loaded from it";
        EXPECT_FALSE(t.gm()->IngameFlag);
        EXPECT_EQ(mvz::prefs().getInt("QisShowGameSaveDataPopup"), 0) << "the offer is withdrawn";
        EXPECT_EQ(mvz::prefs().getInt("Total_Runs"), careerRuns) << "nothing of it is banked";

        // A fresh match from the set-up, which the player plays from its toss.
        t.newPlayer();
        ASSERT_TRUE(t.playUntil([] {
            return Trip::match() != nullptr && Trip::match()->currentState == INGAME_STATES::TOSS_SCREEN;
        })) << t.playing->status();
        EXPECT_EQ(Trip::match()->CurrentMatchRuns, 0);
        EXPECT_TRUE(Trip::match()->BallsTypeList.empty());
        EXPECT_EQ(mvz::prefs().getInt("QBallsTypeList.Count"), 0);
    }
}

}  // namespace
