// The weekly tournament's and the league season's resume offers and their
// start-over confirmations. No menu leads to them; each is opened here as
// `mvz --screen` opens a screen, over a match of that mode that was played and
// left by the back key.
#include <gtest/gtest.h>

#include <string>

#include "app/StartScreen.h"
#include "tests/support/MatchTrip.h"

namespace {

using matchtrip::Trip;

// A weekly ("W") or league ("ZCT") match entered as its mode's screens enter
// it, two balls played, then left: its snapshot is offered under X.
struct LeftMatch {
    Trip t;
    std::string X;
    int runs = 0, deliveries = 0;
    explicit LeftMatch(const std::string& mode, uint64_t seed) : t(seed, {}, Trip::InMemory{}), X(mode) {}

    bool playAndLeave() {
        if (!t.menuReady()) return false;
        if (X == "W") {
            t.gm()->LoadWeeklyTournament();
            GameStates::SetCurrent_State_TO(GAME_STATE::WEEKLY_TOURNAMENT);
        } else {
            t.gm()->LoadZCT_Tournament();
            GameStates::SetCurrent_State_TO(GAME_STATE::ZCT);
        }
        if (!t.playBalls(2)) return false;
        runs = t.match()->CurrentMatchRuns;
        deliveries = t.match()->NoOfBallsThrown + 6 * t.match()->NoOfOversDone;
        return t.leaveByTheBackKey() && mvz::prefs().getInt(X + "isShowGameSaveDataPopup") == 1;
    }
    bool open(GAME_STATE popup) {
        mvz::StartScreen screen(popup);
        screen.beforeFrame();
        t.frames(3);
        return Trip::screen() == popup;
    }
};

TEST(WeeklyAndLeagueOffers, YesResumesTheModesMatch) {
    struct Case {
        const char* mode;
        GAME_STATE popup;
        const char* question;
    };
    const Case cases[] = {
        {"W", GAME_STATE::WEEKLY_TOURNAMENT_POPUP, "Do You Want To Continue \n with previous WEEKLY Game?"},
        {"ZCT", GAME_STATE::ZCT_TOURNAMENT_POPUP, "Do You Want To Continue \n with previous ZCT  Game?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        LeftMatch m(c.mode, 31);
        ASSERT_TRUE(m.playAndLeave()) << (m.t.playing ? m.t.playing->status() : "");
        ASSERT_TRUE(m.open(c.popup));
        EXPECT_NE(m.t.h.findText(c.question), nullptr);
        ASSERT_TRUE(m.t.press("BTN_YES_NORMAL", 1));
        ASSERT_TRUE(m.t.waitFor("InGame", GAME_STATE::INGAME));
        EXPECT_EQ(mvz::prefs().getInt(m.X + "isShowGameSaveDataPopup"), 0) << "until the resumed match saves again";
        EXPECT_TRUE(m.t.gm()->IngameFlag);
        EXPECT_EQ(m.t.gm()->isPlayingWeekly_Tournament, m.X == "W");
        EXPECT_EQ(m.t.gm()->isPlayingZCT, m.X == "ZCT");
        m.t.frames(10);
        ASSERT_NE(Trip::match(), nullptr);
        EXPECT_EQ(Trip::match()->CurrentMatchRuns, m.runs);
        EXPECT_EQ(Trip::match()->NoOfBallsThrown + 6 * Trip::match()->NoOfOversDone, m.deliveries);
        EXPECT_GE(m.deliveries, 2);
    }
}

TEST(WeeklyAndLeagueOffers, NoLeadsToTheStartOverOrTheMenu) {
    // Weekly: No asks to start over; its Yes banks the match's runs into the
    // weekly total and re-enters the mode (the menu: the fee is spent).
    {
        LeftMatch m("W", 32);
        ASSERT_TRUE(m.playAndLeave()) << (m.t.playing ? m.t.playing->status() : "");
        const int total = mvz::prefs().getInt("Weekly_Tournament_TotalRuns");
        const int matchRuns = mvz::prefs().getInt("WCurrentMatchRunsSET");
        ASSERT_TRUE(m.open(GAME_STATE::WEEKLY_TOURNAMENT_POPUP));
        ASSERT_TRUE(m.t.press("BTN_NO_NORMAL"));
        ASSERT_EQ(Trip::screen(), GAME_STATE::WEEKLY_SURE_QUIT_POPUP);
        EXPECT_NE(m.t.h.findText("You will lose all your previous data"), nullptr);
        ASSERT_TRUE(m.t.press("BTN_YES_NORMAL"));
        EXPECT_EQ(mvz::prefs().getInt("Weekly_Tournament_TotalRuns"), total + matchRuns);
        EXPECT_EQ(mvz::prefs().getInt("WCurrentMatchRunsSET"), 0);
        EXPECT_EQ(mvz::prefs().getInt("WisShowGameSaveDataPopup"), 0);
        EXPECT_EQ(mvz::prefs().getInt("WisPlayingWeekly_TournamentSET"), 0);
        EXPECT_EQ(Trip::screen(), m.t.gm()->Total_Coins >= 5000 ? GAME_STATE::TERMS : GAME_STATE::MAIN_MENU);
    }
    // Weekly: No, then No again: the match is resumed after all.
    {
        LeftMatch m("W", 33);
        ASSERT_TRUE(m.playAndLeave());
        ASSERT_TRUE(m.open(GAME_STATE::WEEKLY_TOURNAMENT_POPUP));
        ASSERT_TRUE(m.t.press("BTN_NO_NORMAL"));
        ASSERT_TRUE(m.t.press("BTN_NO_NORMAL", 1));
        EXPECT_TRUE(m.t.waitFor("InGame", GAME_STATE::INGAME));
        EXPECT_EQ(mvz::prefs().getInt("WisShowGameSaveDataPopup"), 0);
    }
    // League: No goes to the menu with the offer kept.
    {
        LeftMatch m("ZCT", 34);
        ASSERT_TRUE(m.playAndLeave());
        ASSERT_TRUE(m.open(GAME_STATE::ZCT_TOURNAMENT_POPUP));
        ASSERT_TRUE(m.t.press("BTN_NO_NORMAL"));
        EXPECT_EQ(Trip::screen(), GAME_STATE::MAIN_MENU);
        EXPECT_EQ(mvz::prefs().getInt("ZCTisShowGameSaveDataPopup"), 1);
    }
    // League start-over: the day's runs go to the league total and today's match is used up.
    {
        LeftMatch m("ZCT", 35);
        ASSERT_TRUE(m.playAndLeave());
        const int total = mvz::prefs().getInt("ZCT_TotalRuns");
        const int dayRuns = mvz::prefs().getInt("ZCTCurrentMatchRunsSET");
        ASSERT_TRUE(m.open(GAME_STATE::ZCT_SURE_QUIT_POPUP));
        ASSERT_TRUE(m.t.press("BTN_YES_NORMAL"));
        EXPECT_EQ(mvz::prefs().getInt("ZCT_TotalRuns"), total + dayRuns);
        EXPECT_EQ(mvz::prefs().getString("isPlayedCurrentT20"), "yes");
        EXPECT_EQ(mvz::prefs().getInt("ZCTisShowGameSaveDataPopup"), 0);
        EXPECT_EQ(mvz::prefs().getInt("ZCTisPlaying_ZCTSET"), 0);
        EXPECT_EQ(Trip::screen(), GAME_STATE::MAIN_MENU);
        EXPECT_TRUE(m.t.gm()->isPlayingZCT);
    }
}

}  // namespace
