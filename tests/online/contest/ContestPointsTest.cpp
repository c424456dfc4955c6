// Points for the picks and the overs, what is sent, and the leaderboards.

#include "ContestFixture.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiText.h"
#include "tests/support/GameHarness.h"

namespace contesttest {
namespace {

using mvz::logger;

// The scoring on its own: a contest component with a points line and no
// backend client (so no network).
struct Scoring : ::testing::Test {
    mvz::GameHarness h;
    // Both pointers are filled in by SetUp() and refer to components that belong to engine
    // objects, so the fixture does not delete them.
    PredictionManager* pm = nullptr;
    mvz::UiText* line = nullptr;

    // The component is built by hand inside boot(), without the contest scene, so its points line
    // has to be assigned here for the calculation to have somewhere to write its text.
    void SetUp() override {
        h.boot([&] {
            mvz::GameObject* o = mvz::engine().createObject("Contest");
            pm = o->addComponent<PredictionManager>();
            line = mvz::engine().createObject("Points", o)->addComponent<mvz::UiText>();
            pm->_myPredictionPoint = line;
        });
    }
    // Replaces both the document and the entry before calculating, so one case does not carry over
    // into the next. The result is read from the component's own entry, because the calculation
    // works there and leaves r untouched.
    int score(const MatchDetails& d, const MyMatchDetails& r) {
        pm->MatchDetails = d;
        pm->myMatchDetails = r;
        pm->PlayerPointCalculation();
        return pm->myMatchDetails.MyPoints;
    }
};

TEST_F(Scoring, PicksScoreOneHundredFiftyAndBothTogetherOneHundredFifty) {
    struct Case {
        const char* toss;
        const char* winner;
        int points;
    };
    // A correct toss is worth 100 and a correct winner 50, which add up to 150. Names are compared
    // with their case, so "mvz" misses the toss and leaves just the 50 for the winner.
    const Case cases[] = {{"MVZ", "OT", 100}, {"OT", "MVZ", 50}, {"MVZ", "MVZ", 150}, {"", "", 0},
                          {"mvz", "MVZ", 50}};
    MatchDetails d = mvz::startedDocument();
    d.TossWinner = "MVZ";
    d.MatchWinner = "MVZ";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toss << " / " << c.winner);
        MyMatchDetails r;
        r.TossWinner = c.toss;
        r.MatchWinner = c.winner;
        EXPECT_EQ(score(d, r), c.points);
    }
    // Nothing predicted against nothing known is no match.
    d.TossWinner = d.MatchWinner = "";
    EXPECT_EQ(score(d, MyMatchDetails{}), 0);
}

TEST_F(Scoring, BallsScoreByPositionInTheOver) {
    struct Case {
        const char* real;
        const char* predicted;
        int points;
    };
    // Equal values at the same position score 10, except 25 for a 4, 50 for a 6 and 200 for a 99.
    // The first row gives 25 + 50 + 0 + 200 + 10 + 10 = 295. In the second, positions 1 and 3 to 6
    // agree, which makes 5 times 10, and the seventh predicted ball has no partner. An empty real
    // over is not read as a zero, so the last row scores nothing.
    const Case cases[] = {
        {"4,6,0,99,0,0", "4,6,1,99,0,0", 295},
        {"1,1,1,1,1,1", "1,97,1,1,1,1,1", 50},  // an extra one ball early matches none after it
        {"1,0,4,97,6,2,1", "1,0,4,97,6,2,1", 10 + 10 + 25 + 10 + 50 + 10 + 10},
        {"4,4", "4,4,4,4", 50},
        {"4,x,,6", "4,x,,6", 75},  // pieces that are not numbers match nothing
        {"", "0,0,0", 0},
    };
    MatchDetails d = mvz::startedDocument();
    // The over used below is number 2. With play in over 3 it is finished, and so it is counted.
    d.CurrentOver = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.predicted);
        d.Overs = {{1, 2, c.real}};
        MyMatchDetails r;
        r.Overs = {{1, 2, c.predicted}};
        EXPECT_EQ(score(d, r), c.points);
    }
}

TEST_F(Scoring, OnlyOversThatArePlayedOutCount) {
    MatchDetails d = mvz::startedDocument();
    MyMatchDetails r;
    for (int over = 1; over <= 5; ++over) {
        d.Overs.push_back({1, over, "1"});
        r.Overs.push_back({1, over, "1"});
    }
    d.Overs.push_back({2, 1, "1"});
    r.Overs.push_back({2, 1, "1"});
    d.CurrentInning = 1;
    d.CurrentOver = 5;
    // An over counts when its number is below the current one, so over 5, still being played, is
    // left out: 4 times 10. The over of innings 2 lies ahead and adds nothing.
    EXPECT_EQ(score(d, r), 40) << "overs 1 to 4 of innings 1";
    d.CurrentInning = 2;
    d.CurrentOver = 1;
    // Once innings 2 is under way, all five overs of innings 1 count, whatever the current over
    // number is. Over 1 of innings 2 is itself in play and has to wait.
    EXPECT_EQ(score(d, r), 50) << "every over of innings 1, none yet of innings 2";
    // Over 1 of innings 1 now has no prediction, which takes 10 from the 50. The moved entry gains
    // nothing in innings 2, because over 1 is still being played there.
    r.Overs[0].Inning = 2;  // an entry for another innings does not count for this one
    EXPECT_EQ(score(d, r), 40);
}

TEST_F(Scoring, WithoutNetworkThePointsAreShownAndStoredButNotSent) {
    MatchDetails d = mvz::startedDocument();
    d.TossWinner = "FW";
    MyMatchDetails r;
    r.TossWinner = "FW";
    // The test rests on the bare harness having no connection, so this is checked first.
    ASSERT_FALSE(mvz::backendClient().networkReachable());
    EXPECT_EQ(score(d, r), 100);
    EXPECT_EQ(line->text, "Correct prediction points : 100");
    const auto stored = MyMatchDetails::FromJson(mvz::prefs().getString("myMatch3"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->MyPoints, 100);
    // The test gives the entry no match number; the calculation fills it in from the document
    // before storing, in line with the key myMatch3.
    EXPECT_EQ(stored->MatchId, 3);
    // Gives an update sent by mistake the time to be answered and logged before its absence is
    // checked.
    h.runFrames(2);
    EXPECT_FALSE(logger().hasCaptured("Successfully updated user stats"));
}

TEST_F(ScriptedContest, EveryApplicationSendsThePointsTheRunsAndTheCoins) {
    MatchDetails doc = mvz::startedDocument();
    doc.TossWinner = "MVZ";
    ASSERT_TRUE(returnTo(game, published(doc), paidWithPicks()));
    ASSERT_TRUE(game.runUntil([] { return logger().countCaptured("Successfully updated user stats") == 1; }));
    const GameManager* gm = GameManager::SharedInstance();
    ASSERT_EQ(fake->lastStatistics.size(), 3u);
    EXPECT_EQ(fake->lastStatistics[0].StatisticName, "topscore3");
    // The toss pick is right and brings 100; the winner pick adds nothing at this stage.
    EXPECT_EQ(fake->lastStatistics[0].Value, 100);
    EXPECT_EQ(fake->lastStatistics[1].StatisticName, "totalrun");
    EXPECT_EQ(fake->lastStatistics[1].Value, gm->Total_Runs);
    EXPECT_EQ(fake->lastStatistics[2].StatisticName, "totalcoins");
    EXPECT_EQ(fake->lastStatistics[2].Value, gm->Total_Coins);
    // The poll applies the same document again: the same points go out again.
    game.h.runSeconds(PredictionManager::kPollSeconds);
    ASSERT_TRUE(game.runUntil([] { return logger().countCaptured("Successfully updated user stats") == 2; }));
    EXPECT_EQ(fake->statisticUpdates, 2);
    // The value is still 100 and not 200: the points are worked out anew from the document each
    // time, not added to the earlier total.
    EXPECT_EQ(fake->lastStatistics[0].Value, 100);
}

TEST(ContestLeaderboards, TheMatchListOpensPlayedMatchesOnly) {
    for (const char* status : {"Started", "completed"}) {
        SCOPED_TRACE(status);
        mvz::ScriptedBackend* fake = nullptr;
        mvz::ContestGame game(mvz::scriptedContestBackend(fake));
        mvz::UiDriver& ui = game.ui;
        MatchDetails doc = mvz::startedDocument();
        doc.MatchStatus = status;
        MyMatchDetails earlier;
        earlier.MyPoints = 420;
        mvz::prefs().setString("myMatch2", earlier.ToJson());
        mvz::prefs().setString("myMatch5", earlier.ToJson());  // a later match shows nothing
        ASSERT_TRUE(returnTo(game, published(doc), paidWithPicks()));
        ASSERT_TRUE(ui.press("PredictionLeaderboard")) << ui.why();
        const bool completed = std::string(status) == "completed";
        const std::string content = "PlayLive/LeaderboardPanel/MatchList/LeaderContent/";
        for (int n = 1; n <= 14; ++n) {
            SCOPED_TRACE(n);
            const std::string row = "Match" + std::to_string(n);
            // Match 3 is the one in the document, so its row opens once it is completed. While it
            // is "Started", rows 1 and 2 are open; afterwards rows 1 to 3 are.
            const bool open = n < 3 || (n == 3 && completed);
            EXPECT_EQ(ui.canPress(content + row), open);
            EXPECT_EQ(ui.shown(content + row + "/Locked"), !open);
            EXPECT_EQ(ui.text(content + row + "/Name"), "Match" + std::to_string(n));
        }
        EXPECT_EQ(ui.text(content + "Match1/Opponent"), "Galverne Team");
        EXPECT_EQ(ui.text(content + "Match12/Opponent"), "Arvello Team");
        EXPECT_EQ(ui.text(content + "Match1/Score"), "0");
        // A stored entry gives the row its score text, and a match without one shows "0". Match 5
        // has a stored entry too but lies ahead of match 3, so it also shows "0".
        EXPECT_EQ(ui.text(content + "Match2/Score"), "Your Score : 420");
        EXPECT_EQ(ui.text(content + "Match5/Score"), "0");
        if (completed) game.picture("contest_leaderboard_matches");
    }
}

TEST_F(ScriptedContest, TopTenNamesAreDrawnAsPlainTextCutToALength) {
    // Positions arrive counted from 0 and are drawn counted from 1. The line break in the first
    // name must become a blank, and its tags must appear as ordinary characters.
    fake->leaderboardEntries = {
        {0, "Ravi\n<b>Bold</b>", 900},
        {1, "A name far longer than any line of the board can hold", 450},
    };
    ASSERT_TRUE(returnTo(game, published(mvz::startedDocument()), paidWithPicks()));
    ASSERT_TRUE(ui.press("PredictionLeaderboard"));
    ASSERT_TRUE(ui.press("Match1"));
    mvz::GameObject* lines = ui.find("PlayLive/LeaderboardPanel/MainLeaderboard/Lines");
    // The board holds two children of its own before the entries are added, so two entries make
    // four, and the players' lines are children 2 and 3.
    ASSERT_TRUE(game.runUntil([&] { return lines->childCount() == 4; }));
    auto text = [&](int line, int part) { return lines->child(line)->child(part)->getComponent<mvz::UiText>()->text; };
    EXPECT_EQ(text(2, 0), "1    Ravi <b>Bold</b>");
    EXPECT_EQ(text(2, 1), "900");
    // The name is cut after 25 characters, here in the middle of the word "any".
    EXPECT_EQ(text(3, 0), "2    A name far longer than an");
    EXPECT_TRUE(lines->child(3)->activeSelf());
    // Opening it again replaces the lines.
    ASSERT_TRUE(ui.press("BackToList"));
    ASSERT_TRUE(ui.press("Match2"));
    ASSERT_TRUE(game.runUntil([&] { return lines->childCount() == 4; }));
    // The wait above may already be satisfied by the lines of the first board. Two more frames let
    // the replacement finish, so lines that were added instead of replaced would show up as a
    // count above 4.
    game.h.runFrames(2);
    EXPECT_EQ(lines->childCount(), 4);
}

TEST_F(ScriptedContest, TheLeaderboardAsksForALoginFirst) {
    // No returning player is stored here, so nobody is logged in when the leaderboard is asked
    // for. The answer is a warning on the login form, and the panel stays closed.
    open(mvz::startedDocument());
    ASSERT_TRUE(ui.press("PlayLiveAndWin"));
    ASSERT_TRUE(ui.press("LeaderboardButton"));
    EXPECT_EQ(ui.text("LoginWarning"), "Please Login to check leaderboard");
    EXPECT_FALSE(ui.shown("LeaderboardPanel"));
    EXPECT_TRUE(logger().hasCaptured("issss False"));
}

}  // namespace
}  // namespace contesttest
