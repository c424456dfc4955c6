// The game-wide half of the snapshot as the store holds it, the resets of a
// mode's in-match half, and a save that cannot be stored.
#include <gtest/gtest.h>

#include <string>

#include "match/Player_Details.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/PrefStore.h"
#include "tests/saves/store/SavesMenu.h"
#include "tests/support/MatchTrip.h"

namespace {

using savestest::Menu;

// Checks which keys the game manager's saves and resets write, delete or leave in the preference
// store. The first five tests boot a main menu, seed fields and keys by hand, call one writer or
// reset, and read the results back through mvz::prefs(). A key is a mode's prefix joined to a
// name, so the same name can exist side by side for several modes. The last test plays balls
// through a match trip on a memory store whose writes fail, then lets them succeed again.
TEST(SnapshotWriters, TheSetUpHalfOfANormalModeUnderItsPrefix) {
    struct Case {
        const char* prefix;
    };
    // The empty prefix is a mode too: its keys are the bare names, such as "GroundIndexSET", so
    // the writer must not assume that a letter stands in front.
    for (const Case c : {Case{"Q"}, Case{"H"}, Case{""}}) {
        SCOPED_TRACE(std::string("prefix '") + c.prefix + "'");
        Menu m;
        GameManager& gm = *m.gm;
        const std::string P = c.prefix;
        gm.DataPrefix = P;
        mvz::PrefStore& p = mvz::prefs();
        // The test gives the team indexes only in the store, under the names without SET; SaveData
        // is expected to leave the same 3 and 5 under the SET names.
        p.setInt(P + "playerTeamIndex", 3);
        p.setInt(P + "opponentTeamIndex", 5);
        gm.PlayerTeam = gm.GetTeamInfo(3);
        gm.OpponentTeam = gm.GetTeamInfo(5);
        // Edge values for one record: a player who does not bowl and an empty out status. The
        // record must still hold a readable "-NONE-" and parse back to the same bowling type.
        gm.PlayerTeam[4]->BowlerBowlingType = BOWLER_TYPE::NONE;
        gm.PlayerTeam[4]->outStatus.clear();
        gm.OpponentTeam[7]->BatsmanRuns = 41;
        gm.GroundIndex = 2;
        gm.BatsManIndex = 4;
        gm.RunnerIndex = 6;
        gm.BowlerIndex = 9;
        gm.OverChange = true;
        // 250 lies in the band from 200 to 299, so level 3 is expected below although the test
        // never calls SetGameLevel itself.
        gm.Total_Runs = 250;
        // Both flags start at 1, so the zeros read after the save must have been written by it:
        // saving a normal mode switches off the weekly and league marks.
        p.setInt("WisPlayingWeekly_TournamentSET", 1);
        p.setInt("ZCTisPlaying_ZCTSET", 1);
        gm.SaveData();

        EXPECT_EQ(p.getInt(P + "playerTeamIndexSET"), 3);
        EXPECT_EQ(p.getInt(P + "opponentTeamIndexSET"), 5);
        EXPECT_EQ(p.getInt(P + "GroundIndexSET"), 2);
        EXPECT_EQ(p.getInt(P + "BatsmanIndexSET"), 4);
        EXPECT_EQ(p.getInt(P + "RunnerIndexSET"), 6);
        EXPECT_EQ(p.getInt(P + "BowlerIndexSET"), 9);
        EXPECT_EQ(p.getInt(P + "OverChange"), 1);
        EXPECT_EQ(p.getInt(P + "PlayerCount"), 11);
        EXPECT_EQ(p.getInt(P + "OpponentCount"), 11);
        for (int i = 0; i < 11; ++i) {
            // The stored text is compared with a fresh ToRecordString of the same player, so this
            // loop checks key and order, while the parsing below checks the content.
            EXPECT_EQ(p.getString(P + "player" + std::to_string(i)), gm.PlayerTeam[i]->ToRecordString()) << i;
            EXPECT_EQ(p.getString(P + "opponent" + std::to_string(i)), gm.OpponentTeam[i]->ToRecordString()) << i;
        }
        // Eleven players are numbered 0 to 10; a key with 11 would be one record more than
        // PlayerCount announces.
        EXPECT_FALSE(p.hasKey(P + "player11"));
        const std::string noBowling = p.getString(P + "player4");
        EXPECT_NE(noBowling.find("-NONE-"), std::string::npos) << noBowling;
        EXPECT_EQ(Player_Details::FromRecordString(noBowling)->BowlerBowlingType, BOWLER_TYPE::NONE);
        EXPECT_EQ(Player_Details::FromRecordString(p.getString(P + "opponent7"))->BatsmanRuns, 41);
        EXPECT_EQ(p.getInt("WisPlayingWeekly_TournamentSET"), 0);
        EXPECT_EQ(p.getInt("ZCTisPlaying_ZCTSET"), 0);
        EXPECT_EQ(p.getInt("Total_Runs"), 250);
        EXPECT_EQ(gm.Total_level, 3) << "the level follows the runs";
    }
}

TEST(SnapshotWriters, TheWeeklyHalfLeavesTheLeagueFlagAndKeepsBothPowerUpKeys) {
    Menu m;
    GameManager& gm = *m.gm;
    mvz::PrefStore& p = mvz::prefs();
    gm.isPlayingWeekly_Tournament = true;
    // Here the indexes are set in the fields, unlike the normal mode's test, which puts them in
    // the store.
    gm.playerTeamIndex = 0;
    gm.opponentTeamIndex = 1;
    gm.PlayerTeam = gm.GetTeamInfo(0);
    gm.OpponentTeam = gm.GetTeamInfo(1);
    gm.Weekly_Total_PowerUp = 7;
    // With an argument this call sets the weekly total; the save then has to put it under the
    // prefixed key.
    gm.Weekly_Tournament_TotalRuns(321);
    // Seeded with 1 because SaveData clears this flag; the weekly writer must not do the same.
    p.setInt("ZCTisPlaying_ZCTSET", 1);
    gm.W_SaveData();
    EXPECT_EQ(p.getInt("WPowerUp"), 7);
    EXPECT_EQ(p.getInt("WWeekly_Tournament_TotalRuns"), 321);
    // The weekly writer raises the offer flag by itself, without a ball having been played in this
    // test.
    EXPECT_EQ(p.getInt("WisShowGameSaveDataPopup"), 1);
    EXPECT_EQ(p.getInt("WisPlayingWeekly_TournamentSET"), 1);
    EXPECT_EQ(p.getInt("ZCTisPlaying_ZCTSET"), 1) << "the league's flag is left alone";
    EXPECT_FALSE(p.hasKey("WOverChange"));
    EXPECT_EQ(p.getInt("WPlayerCount"), 11);

    // The per-ball save writes the same power-up count under a second name. Both keys must hold 7
    // afterwards, so neither writer may rename or remove the other's.
    gm.SaveInGameData();
    EXPECT_EQ(p.getInt("WTotal_PowerUp"), 7) << "the per-ball save's key, beside the snapshot's";
    EXPECT_EQ(p.getInt("WPowerUp"), 7);
}

// The in-match half cleared for one prefix: the over's deliveries deleted,
// their count and every counter zero; the set-up half stays.
TEST(SnapshotResets, TheNormalResetDeletesTheOversDeliveriesAndZeroesTheCounters) {
    Menu m;
    mvz::PrefStore& p = mvz::prefs();
    // The values are 0, 1, 2, 0. A stored 0 would not show whether a delivery is gone, which is
    // why the checks below ask hasKey instead of reading the number.
    for (int i = 0; i < 4; ++i) p.setInt("QBallsTypeList.ToString()" + std::to_string(i), i % 3);
    p.setInt("QBallsTypeList.ToString()4", 1);  // beyond the count: not the over's
    // The count bounds the deletion: with 4, the keys 0 to 3 go and key 4 stays. It has to be read
    // before it is zeroed, or the deliveries would be left behind.
    p.setInt("QBallsTypeList.Count", 4);
    for (const char* key : {"QisShowGameSaveDataPopup", "QFistSaveData", "QCurrentMatchRunsSET", "QWicketCountSET",
                            "QTotalOversToPlaySET", "QMatchEnd", "QisBattingOnlySET"}) {
        p.setInt(key, 3);
    }
    p.setFloat("QRunRateSET", 7.5f);
    // These two keys belong to the set-up half and must come through the reset unchanged.
    p.setString("Qplayer0", "kept");
    p.setInt("QBatsmanIndexSET", 4);
    m.gm->resetnormalPrefs("Q");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(p.hasKey("QBallsTypeList.ToString()" + std::to_string(i))) << i;
    EXPECT_TRUE(p.hasKey("QBallsTypeList.ToString()4"));
    EXPECT_EQ(p.getInt("QBallsTypeList.Count"), 0);
    for (const char* key : {"QisShowGameSaveDataPopup", "QFistSaveData", "QCurrentMatchRunsSET", "QWicketCountSET",
                            "QTotalOversToPlaySET", "QMatchEnd", "QisBattingOnlySET"}) {
        EXPECT_EQ(p.getInt(key), 0) << key;
    }
    EXPECT_FLOAT_EQ(p.getFloat("QRunRateSET"), 0.0f);
    EXPECT_EQ(p.getString("Qplayer0"), "kept");
    EXPECT_EQ(p.getInt("QBatsmanIndexSET"), 4);
}

TEST(SnapshotResets, TheRunningModeAloneForAPlayerAndEveryNormalModeForAGuest) {
    struct Case {
        int guest;
        bool inGame;
        const char* cleared;  // the normal prefixes cleared, of "QTH"
    };
    // A guest loses all three modes whether in a match or not. A player in a match loses just the
    // running mode, here T, and outside a match all three.
    for (const Case c : {Case{1, true, "QTH"}, Case{1, false, "QTH"}, Case{0, true, "T"}, Case{0, false, "QTH"}}) {
        SCOPED_TRACE(std::to_string(c.guest) + (c.inGame ? " in game" : ""));
        Menu m;
        mvz::PrefStore& p = mvz::prefs();
        p.setInt("isLoginAsGuest", c.guest);
        for (const char* X : {"Q", "T", "H"}) p.setInt(std::string(X) + "CurrentMatchRunsSET", 9);
        p.setInt("ShowTournamentTeamSelectScreen", 1);
        m.gm->DataPrefix = "T";
        m.gm->IngameFlag = c.inGame;
        m.gm->ResetNormalMatchPrefs();
        for (const char* X : {"Q", "T", "H"}) {
            // The string serves as a set of letters: for "T", find("Q") gives npos, so Q must
            // still hold its 9.
            const bool cleared = std::string(c.cleared).find(X) != std::string::npos;
            EXPECT_EQ(p.getInt(std::string(X) + "CurrentMatchRunsSET"), cleared ? 0 : 9) << X;
        }
        // Three letters mean that all modes were cleared, and only then does the team selection
        // flag fall to 0. Clearing T alone leaves it at 1.
        EXPECT_EQ(p.getInt("ShowTournamentTeamSelectScreen"), std::string(c.cleared).size() == 3 ? 0 : 1);
    }
}

TEST(SnapshotResets, TheWeeklyAndLeagueResetKeepTheirOfferAndTheLeaguesRunsOfTheDay) {
    for (const bool weekly : {true, false}) {
        SCOPED_TRACE(weekly ? "weekly" : "league");
        Menu m;
        mvz::PrefStore& p = mvz::prefs();
        const std::string X = weekly ? "W" : "ZCT";
        // Everything starts at 1, the delivery count included, so the single delivery numbered 0
        // lies inside the count and has to be deleted.
        for (const char* name : {"isShowGameSaveDataPopup", "FistSaveData", "isPlayerBattingSET", "TotalOversToPlay",
                                 "CurrentMatchRuns", "CurrentMatchRunsSET", "WicketCountSET", "NoOfOversDoneSET",
                                 "BallsTypeList.Count", "BallsTypeList.ToString()0"}) {
            p.setInt(X + name, 1);
        }
        // This flag alone picks the prefix here: true resets the W keys, false the ZCT keys.
        m.gm->isPlayingWeekly_Tournament = weekly;
        m.gm->ResetWeeklyMatchPrefs();
        for (const char* kept : {"isShowGameSaveDataPopup", "FistSaveData", "isPlayerBattingSET", "TotalOversToPlay"}) {
            EXPECT_EQ(p.getInt(X + kept), 1) << kept;
        }
        EXPECT_EQ(p.getInt(X + "CurrentMatchRuns"), weekly ? 0 : 1) << "the league keeps its runs of the day";
        // The two modes differ just in the two run keys; wickets, overs and deliveries are cleared
        // for both.
        EXPECT_EQ(p.getInt(X + "CurrentMatchRunsSET"), weekly ? 0 : 1);
        EXPECT_EQ(p.getInt(X + "WicketCountSET"), 0);
        EXPECT_EQ(p.getInt(X + "NoOfOversDoneSET"), 0);
        EXPECT_EQ(p.getInt(X + "BallsTypeList.Count"), 0);
        EXPECT_FALSE(p.hasKey(X + "BallsTypeList.ToString()0"));
    }
}

// A store that cannot be written: the saves say so in the log, and the offer
// stays as it was, so the menu never offers a match it could not keep; the
// quick match goes to its set-up.
TEST(SnapshotFailure, ASaveThatCannotBeStoredLeavesTheOfferAsItWas) {
    matchtrip::Trip t(3, {}, matchtrip::Trip::InMemory{});
    mvz::MemoryPrefStore& store = t.h.store();
    // Writes fail from before the first ball, so no save of this match can reach the store.
    store.setWriteFailure(true);
    // Emptied here so that the lines counted below were logged after the failure began.
    mvz::logger().clearCapture();
    ASSERT_TRUE(t.playBalls(2)) << t.playing->status();
    int errors = 0;
    for (const std::string& line : mvz::logger().capturedTexts()) {
        errors += line.find("could not be saved") != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(errors, 1) << "the failure is logged";
    EXPECT_EQ(mvz::prefs().getInt("QisShowGameSaveDataPopup"), 0) << "no offer for a match never stored";
    ASSERT_TRUE(t.leaveByTheBackKey());
    EXPECT_EQ(mvz::prefs().getInt("QisShowGameSaveDataPopup"), 0);
    // This looks at what the store really holds, beside the value read through prefs. The count is
    // tested first because at() throws for a missing key.
    EXPECT_FALSE(store.stored().count("QisShowGameSaveDataPopup") != 0 &&
                 std::get<int>(store.stored().at("QisShowGameSaveDataPopup")) == 1);
    ASSERT_TRUE(t.press("BTN_QUICK_MATCH_NORMAL"));
    EXPECT_EQ(matchtrip::Trip::screen(), GAME_STATE::SELECT_TEAM);

    // Storing works again: the next match is saved and offered as usual.
    store.setWriteFailure(false);
    t.newPlayer();
    // The number is built from t.balls and not a plain 2, so it takes in the balls the trip has
    // already counted.
    ASSERT_TRUE(t.playBalls(t.balls + 2)) << t.playing->status();
    ASSERT_TRUE(t.leaveByTheBackKey());
    // An assertion, because at() on the next line would throw if the offer had not been stored.
    ASSERT_EQ(store.stored().count("QisShowGameSaveDataPopup"), 1u);
    EXPECT_EQ(std::get<int>(store.stored().at("QisShowGameSaveDataPopup")), 1);
}

}  // namespace
