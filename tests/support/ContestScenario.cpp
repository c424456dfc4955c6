/*
 * Plays one contest from login to leaderboard and checks the screens, the stored preferences and
 * the log on the way. The steps build on each other: the prediction stored for over 7 is what the
 * later published document is scored against, and that score is then looked for in the stored
 * entry and in the leaderboard. The helpers use fatal assertions, so the main function asks after
 * each of them whether to go on.
 */
#include "tests/support/ContestScenario.h"

#include <gtest/gtest.h>

#include "online/MyMatchDetails.h"
#include "online/PredictionManager.h"
#include "platform/backend/BackendSetup.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "tests/support/ContestGame.h"

namespace mvz {

namespace {

// Full node paths are used for the grid; with "Over7" appended this names the seventh over of the
// first innings.
constexpr const char* kGrid = "PlayLive/Prediction/OverSelection/Inning1Overs/";

// Frames of the 30 s poll, with room for the answer.
bool waitForPoll(ContestGame& game, const std::function<bool()>& done) {
    // First the poll interval passes in the harness, then frames run in real time until the
    // backend's answer has arrived and done holds.
    game.h.runSeconds(PredictionManager::kPollSeconds);
    return game.runUntil(done);
}

void logInWithTheValidationTable(ContestGame& game, bool pictures) {
    UiDriver& ui = game.ui;
    struct Attempt {
        const char* name;
        const char* mobile;
        const char* warning;
    };
    // Surrounding spaces do not count: "ab  " has four characters but two after trimming, below
    // the minimum of 3. " abc " trims to three and passes, so the second attempt fails on its 11
    // digits.
    const Attempt refused[] = {
        {"ab  ", "9876543210", "Name must be minimum 3 characters"},
        {" abc ", "98765432101", "Mobile number must be of 10 characters"},
    };
    for (const Attempt& a : refused) {
        SCOPED_TRACE(std::string("name '") + a.name + "', mobile '" + a.mobile + "'");
        // The form stays open after a refusal, so the second pass clears and refills the same
        // fields.
        ASSERT_TRUE(game.logIn(a.name, a.mobile)) << ui.why();
        EXPECT_EQ(ui.text("LoginWarning"), a.warning);
        EXPECT_TRUE(ui.shown("LoginDetail"));
        EXPECT_FALSE(GameManager::_isLoggedin);
        game.h.runSeconds(3.0);
        EXPECT_EQ(ui.text("LoginWarning"), "") << "the warning lasts 3 s";
    }
    // The fields are filled here without logIn, so that the masked number can be checked before
    // the button is pressed. Ten letters are accepted as a mobile number, and the same string is
    // searched for in the log at the end.
    ASSERT_TRUE(ui.clear("NameField") && ui.typeInto("NameField", " abc ")) << ui.why();
    ASSERT_TRUE(ui.clear("MobileField") && ui.typeInto("MobileField", "abcdefghij")) << ui.why();
    EXPECT_NE(game.h.findText("**********"), nullptr) << "the mobile number is masked";
    if (pictures) game.picture("contest_login_form");
    ASSERT_TRUE(ui.press("LoginButton")) << ui.why();
    ASSERT_TRUE(game.waitShown("AgreeButton")) << "no rules after the login";
    EXPECT_EQ(ui.text("LoginWarning"), "");
    EXPECT_EQ(prefs().getString("username"), "abc");
    EXPECT_EQ(prefs().getInt("isloggedin"), 1);
    EXPECT_TRUE(GameManager::_isLoggedin);
}

void predictOverSeven(ContestGame& game, bool pictures) {
    UiDriver& ui = game.ui;
    ASSERT_TRUE(ui.canPress(std::string(kGrid) + "Over7"));
    if (pictures) game.picture("contest_over_grid");
    ASSERT_TRUE(ui.press(std::string(kGrid) + "Over7")) << ui.why();
    ASSERT_TRUE(ui.shown("BallByBall"));
    EXPECT_EQ(ui.text("Timer"), "59  Seconds");
    // One button per ball, ball 1 at index 0. The presses give the stored text "4,6,0,99,0,0", in
    // which 99 is the wicket of ball 4.
    const char* values[] = {"Value4", "Value6", "Value0", "ValueWkt", "Value0", "Value0"};
    for (int ball = 1; ball <= 6; ++ball) {
        ASSERT_TRUE(ui.press("Ball" + std::to_string(ball))) << ui.why();
        ASSERT_TRUE(ui.press(values[ball - 1])) << ui.why();
    }
    game.h.runFrames(1);
    EXPECT_EQ(ui.text("PlayLive/Prediction/BallByBall/Strip/Ball4/Label"), "Wkt");
    if (pictures) game.picture("contest_ball_by_ball");
    ASSERT_TRUE(ui.press("Submit")) << ui.why();
    ASSERT_TRUE(game.waitShown("OverSelection")) << "the grid does not come back after the submission";
    const auto entry = MyMatchDetails::FromJson(game.storedEntry(3));
    // These two checks are fatal because the lines after them dereference the entry and read its
    // first over.
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->Overs.size(), 1u);
    EXPECT_EQ(entry->Overs[0].Inning, 1);
    EXPECT_EQ(entry->Overs[0].OverId, 7);
    EXPECT_EQ(entry->Overs[0].OverDetail, "4,6,0,99,0,0");
    EXPECT_EQ(ui.text(std::string(kGrid) + "Over7/Cells/Cell4/Value"), "Wkt");
}

}  // namespace

void playContestScenario(ContestGame& game, bool pictures) {
    ASSERT_TRUE(game.started()) << game.error();
    UiDriver& ui = game.ui;
    MatchDetails doc = startedDocument();
    ASSERT_TRUE(game.publish(doc));
    ASSERT_TRUE(game.openContest());
    // Emptied here so that the later searches of the log see just what is written from this point
    // on.
    logger().clearCapture();

    logInWithTheValidationTable(game, pictures);
    // A failed ASSERT in a helper returns from that helper alone; without this test the scenario
    // would go on from a broken state.
    if (::testing::Test::HasFatalFailure()) return;

    if (pictures) game.picture("contest_rules");
    ASSERT_TRUE(ui.press("AgreeButton")) << ui.why();
    ASSERT_TRUE(game.waitShown("PayButton"));
    EXPECT_EQ(ui.text("PlayLive/Prediction/CoinsPayCheck/Text"), "500 coins will deduct to continue");
    // Read before paying, so the check holds for any starting balance: the fee is the document's
    // 500 coins.
    const int wallet = GameManager::SharedInstance()->Total_Coins;
    ASSERT_TRUE(ui.press("PayButton")) << ui.why();
    ASSERT_TRUE(game.waitShown("TossPredictMVZ"));
    EXPECT_EQ(GameManager::SharedInstance()->Total_Coins, wallet - 500);
    EXPECT_EQ(prefs().getInt("Initial_coin"), wallet - 500);
    EXPECT_EQ(ui.text("PlayLive/Prediction/TossPredict/TossPredictOpponent/OpponentName"), "Fenward Team");
    if (pictures) game.picture("contest_toss_pick");
    ASSERT_TRUE(ui.press("TossPredictMVZ")) << ui.why();
    ASSERT_TRUE(game.waitShown("WinPredictOpponent"));
    ASSERT_TRUE(ui.press("WinPredictOpponent")) << ui.why();
    ASSERT_TRUE(game.waitShown("OverSelection"));

    predictOverSeven(game, pictures);
    if (::testing::Test::HasFatalFailure()) return;

    // Over 7 bowled, play in over 8.
    doc.UpdateID = 2;
    // The raised UpdateID comes back in the stored entry as UpdateId 2, which shows that the entry
    // was scored against this second document.
    doc.TossWinner = "FW";
    doc.CurrentRuns = 61;
    doc.CurrentWickets = 1;
    doc.CurrentOver = 8;
    // Over 6 was not predicted. In over 7 the prediction 4,6,0,99,0,0 differs from the result at
    // ball 3 alone, so five of six balls are right.
    doc.Overs = {{1, 6, "1,1,1,1,1,1"}, {1, 7, "4,6,1,99,0,0"}};
    ASSERT_TRUE(game.publish(doc));
    ASSERT_TRUE(waitForPoll(game, [&] { return ui.text("Points") == "Correct prediction points : 295"; }))
        << "points line: '" << ui.text("Points") << "'";
    EXPECT_EQ(ui.text("ScoreLive"), "Inning 1 :  61 / 1\nin 8 Overs");
    const auto entry = MyMatchDetails::FromJson(game.storedEntry(3));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->MyPoints, 295);
    EXPECT_EQ(entry->UpdateId, 2);
    // The score is sent to the backend separately from being shown. Waiting for this message keeps
    // the leaderboard from being opened before the new total has been sent.
    EXPECT_TRUE(game.runUntil([] { return logger().hasCaptured("Successfully updated user stats"); }));

    ASSERT_TRUE(ui.press("PredictionLeaderboard")) << ui.why();
    EXPECT_FALSE(ui.canPress("Match3")) << "the match in play cannot be opened";
    ASSERT_TRUE(ui.press("Match1")) << ui.why();
    const std::string line = "PlayLive/LeaderboardPanel/MainLeaderboard/Lines/PlayerPanel(Clone)/";
    ASSERT_TRUE(game.runUntil([&] { return ui.shown(line + "Who"); })) << "no line in the top ten";
    EXPECT_EQ(ui.text(line + "Who"), "1    abc");
    EXPECT_EQ(ui.text(line + "Value"), "295");
    EXPECT_EQ(ui.text("YourScore"), "Your Score : 295");
    EXPECT_EQ(ui.text("OppTeamName"), "Fenward Team");
    if (pictures) game.picture("contest_leaderboard");

    // Nothing of the player's credentials reached the log.
    ASSERT_FALSE(installCustomId().empty());
    // The id is checked for being non-empty first, because find locates an empty string in any
    // text and each check below would fail.
    for (const std::string& text : logger().capturedTexts()) {
        EXPECT_EQ(text.find("abcdefghij"), std::string::npos) << text;
        EXPECT_EQ(text.find(installCustomId()), std::string::npos) << text;
    }

    ASSERT_TRUE(ui.press("CloseLeaderboard")) << ui.why();
    ASSERT_TRUE(ui.press("PredictionBack")) << ui.why();
    ASSERT_TRUE(ui.press("LoginBack")) << ui.why();
    // The scene change takes effect while frames run, so the end state is read after the contest
    // scene has gone.
    ASSERT_TRUE(game.runUntil([&] { return !game.inContest(); }));
    EXPECT_EQ(engine().activeSceneIndex(), 0);
    EXPECT_FALSE(GameManager::isPredictionMode);
}

}  // namespace mvz
