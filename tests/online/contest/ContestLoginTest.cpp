// Login, rules, the match document and the entry fee.

#include "ContestFixture.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"

namespace contesttest {
namespace {

using mvz::logger;
using mvz::prefs;

// The name "Al" is one character short, so each tap brings up the warning. The taps come at about
// 0 and 2 seconds, and the checks at about 4 and 5.1 seconds.
TEST_F(EmbeddedContest, AShortNameTappedTwiceKeepsItsWarningThreeSecondsAfterTheSecondTap) {
    ASSERT_TRUE(game.openContest());
    ASSERT_TRUE(game.logIn("Al", "9876543210"));
    game.h.runSeconds(2.0);
    ASSERT_TRUE(ui.press("LoginButton"));
    game.h.runSeconds(2.0);
    // Four seconds have passed since the first tap but two since the second. If the second tap did
    // not restart the three seconds, the text would already be gone here.
    EXPECT_EQ(ui.text("LoginWarning"), "Name must be minimum 3 characters");
    game.h.runSeconds(1.1);
    EXPECT_EQ(ui.text("LoginWarning"), "");
}

TEST(ContestTitleData, TheContestFlagDecidesBetweenTheMatchAndTheMainMenu) {
    struct Case {
        const char* flag;  // nullptr: the key is missing
        bool stays;
    };
    // The flag is compared by exact spelling: "true" and "True" keep the player in the contest,
    // while "TRUE", "false", an empty value and a missing key lead to the main menu.
    const Case cases[] = {{"true", true}, {"True", true}, {"TRUE", false}, {"false", false}, {"", false},
                          {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag ? c.flag : "(missing)");
        mvz::ContestGame game(mvz::embeddedContestBackend());
        mvz::TitleData data{{"mvz_match_data", mvz::startedDocument().ToJson()}};
        // The key is left out for nullptr, which keeps a missing flag apart from one that is
        // published empty.
        if (c.flag) data["is_zct19_alive"] = c.flag;
        ASSERT_TRUE(returnTo(game, data, paidWithPicks()));
        game.h.runFrames(2);
        EXPECT_EQ(game.inContest(), c.stays);
        // What gets stored is the decision, not the published text: "True" ends up as "true", and
        // an empty or missing flag as "false".
        EXPECT_EQ(prefs().getString("is_zct19_alive"), c.stays ? "true" : "false");
        EXPECT_EQ(GameManager::isPredictionMode, c.stays);
        if (c.stays) EXPECT_TRUE(game.ui.shown("OverSelection"));
    }
}

TEST_F(ScriptedContest, NoDocumentOrNoTitleDataStartsTheContestAfresh) {
    for (bool error : {false, true}) {
        SCOPED_TRACE(error ? "title data error" : "no match document");
        fake->failTitleData = error;
        open(mvz::startedDocument());
        // open() needs a document to publish, so the answer is replaced after it. From here the
        // title data holds the live flag but no match document, while in the error round the
        // request itself fails.
        if (!error) fake->titleData = [] { return mvz::TitleData{{"is_zct19_alive", "true"}}; };
        returningPlayer(paidWithPicks());
        ASSERT_TRUE(ui.press("PlayLiveAndWin"));
        ASSERT_TRUE(ui.press("LoginButton"));
        // The start screen must be hidden at this point. Otherwise the wait below would end at
        // once on the old scene and prove nothing about a reload.
        ASSERT_FALSE(ui.shown("StartGame"));
        ASSERT_TRUE(game.runUntil([&] { return ui.shown("StartGame"); })) << "the scene is not loaded afresh";
        EXPECT_TRUE(game.inContest());
        EXPECT_FALSE(ui.shown("Login"));
        EXPECT_FALSE(GameManager::_isLoggedin);
        EXPECT_TRUE(GameManager::isPredictionMode);
        // The round without a document runs first, so an error line captured in the second round
        // cannot turn up in it.
        EXPECT_EQ(logger().hasCaptured("Got error getting titleData:"), error);
        fake->failTitleData = false;
    }
}

TEST_F(ScriptedContest, WithoutNetworkTheLoginShowsTheNoticeAndSendsNothing) {
    open(mvz::startedDocument());
    // The network goes away after the contest has opened, so the login is the step that meets the
    // missing connection.
    fake->reachable = false;
    ASSERT_TRUE(game.logIn("Asha", "9876543210"));
    EXPECT_TRUE(ui.shown("NoInternet"));
    EXPECT_EQ(fake->logins, 0);
    ASSERT_TRUE(ui.press("CloseNoInternet"));
    EXPECT_FALSE(ui.shown("NoInternet"));
    EXPECT_TRUE(ui.shown("LoginDetail"));
}

TEST_F(ScriptedContest, ARefusedLoginLogsThreeLinesAndLeavesTheForm) {
    open(mvz::startedDocument());
    fake->failLogin = true;
    ASSERT_TRUE(game.logIn("Asha", "9876543210"));
    // The answer to the login comes while frames run, so the test waits for one of the three lines
    // and then expects the other two to be there as well.
    ASSERT_TRUE(game.runUntil([] { return logger().hasCaptured("Here's some debug information:"); }));
    EXPECT_TRUE(logger().hasCaptured("Something went wrong with your first API call.  :("));
    EXPECT_TRUE(logger().hasCaptured("Refused: the login was refused"));
    EXPECT_TRUE(ui.shown("LoginDetail"));
    EXPECT_FALSE(ui.shown("RulesPage"));
    EXPECT_FALSE(GameManager::_isLoggedin);
    // The form still holds the name and number after the refusal, so a second tap is enough once
    // the backend accepts logins again. This player has not agreed to the rules before, so that
    // page comes next.
    fake->failLogin = false;
    ASSERT_TRUE(ui.press("LoginButton"));
    EXPECT_TRUE(game.waitShown("AgreeButton"));
}

TEST_F(EmbeddedContest, ComingBackInTheSameRunSkipsTheForm) {
    ASSERT_TRUE(game.publish(mvz::startedDocument()));
    ASSERT_TRUE(game.openContest());
    ASSERT_TRUE(game.enterToTheOverGrid());
    // Leaving from the over grid takes two steps: the first back button closes the prediction
    // screens, the second leaves the contest scene.
    ASSERT_TRUE(ui.press("PredictionBack"));
    ASSERT_TRUE(ui.press("LoginBack"));
    ASSERT_TRUE(game.runUntil([&] { return !game.inContest(); }));
    ASSERT_TRUE(game.openContest());
    // This wait comes before the entry button is pressed, so the login state may not depend on
    // that press.
    ASSERT_TRUE(game.runUntil([] { return GameManager::_isLoggedin; })) << "the scene start fetches the match";
    ASSERT_TRUE(ui.press("PlayLiveAndWin"));
    EXPECT_FALSE(ui.shown("LoginDetail"));
    EXPECT_TRUE(game.waitShown("OverSelection"));
}

TEST(ContestTitleData, ABuildOlderThanTheDocumentsShowsOnlyTheNewVersionNotice) {
    for (int build : {18, 19}) {
        SCOPED_TRACE(build);
        mvz::ContestGame game(mvz::embeddedContestBackend());
        MatchDetails doc = mvz::startedDocument();
        doc.BuildID = build;
        ASSERT_TRUE(game.publish(doc));
        ASSERT_TRUE(game.openContest());
        returningPlayer(paidWithPicks());
        ASSERT_TRUE(game.ui.press("PlayLiveAndWin"));
        ASSERT_TRUE(game.ui.press("LoginButton"));
        // Waiting for either screen lets a wrong choice fail at the expectations below, with the
        // build number in the trace, instead of running into the wait's limit.
        ASSERT_TRUE(game.runUntil([&] { return game.ui.shown("DownloadNewGame") || game.ui.shown("OverSelection"); }));
        // The expected result is derived from the game's own build number. A document naming the
        // same build is not newer, so it opens the grid; a higher number brings up the notice.
        const bool older = build > PredictionManager::MyBuildCode;
        EXPECT_EQ(game.ui.shown("DownloadNewGame"), older);
        EXPECT_EQ(game.ui.shown("OverSelection"), !older);
        if (older) {
            // The loading notice stays up together with the version notice, because the game does
            // not go on to the grid.
            EXPECT_TRUE(game.ui.shown("Loading"));
            ASSERT_TRUE(game.ui.press("DownloadBack")) << "the notice has a way out";
            EXPECT_TRUE(game.runUntil([&] { return !game.inContest(); }));
        }
    }
}

TEST(ContestFee, TheFeeIsTakenWhenTheWalletHoldsItAndRefusedOutsideItsRange) {
    struct Case {
        int fee;
        int wallet;
        const char* outcome;  // "paid", "menu" or "refused"
    };
    // The paid rows cover both ends of the accepted range, 0 and 100000, and a wallet that is
    // emptied exactly. With 501 against 500 the player is one coin short and goes back to the
    // menu. The last two rows have enough coins, so it is the fee itself that is refused.
    const Case cases[] = {
        {500, 500, "paid"}, {100000, 100000, "paid"}, {0, 0, "paid"},
        {501, 500, "menu"}, {-20, 5000, "refused"},   {100001, 200000, "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fee " << c.fee << ", wallet " << c.wallet);
        mvz::ContestGame game(mvz::embeddedContestBackend());
        mvz::UiDriver& ui = game.ui;
        MatchDetails doc = mvz::startedDocument();
        doc.MatchCoins = c.fee;
        ASSERT_TRUE(game.publish(doc));
        ASSERT_TRUE(game.openContest());
        GameManager::SharedInstance()->Total_Coins = c.wallet;
        // The wallet is set both in memory and in the preferences, so the two agree before the
        // payment and can both be checked after it.
        prefs().setInt("Initial_coin", c.wallet);
        returningPlayer(MyMatchDetails{});
        // returningPlayer() always writes an entry. Removing it leaves a player who is known and
        // has accepted the rules but has paid nothing for this match.
        prefs().deleteKey("myMatch3");
        ASSERT_TRUE(ui.press("PlayLiveAndWin"));
        ASSERT_TRUE(ui.press("LoginButton"));
        // Held as a string so that the comparisons below look at the text and not at the addresses
        // of two literals.
        const std::string outcome = c.outcome;
        if (outcome == "refused") {
            // The document still counts as applied when its fee is refused. The player gets a
            // message in place of the pay screen, and neither the wallet nor the stored entry
            // changes.
            ASSERT_TRUE(game.runUntil([&] { return game.contest()->_isAllDataFetched; }));
            game.h.runFrames(1);
            EXPECT_FALSE(ui.shown("CoinsPayCheck"));
            EXPECT_EQ(ui.text("MatchMessage"), "The entry fee of this match is not valid.");
            EXPECT_FALSE(ui.shown("Loading"));
            EXPECT_EQ(GameManager::SharedInstance()->Total_Coins, c.wallet);
            EXPECT_EQ(game.storedEntry(3), "");
            continue;
        }
        ASSERT_TRUE(game.waitShown("PayButton"));
        EXPECT_EQ(ui.text("PlayLive/Prediction/CoinsPayCheck/Text"),
                  std::to_string(c.fee) + " coins will deduct to continue");
        ASSERT_TRUE(ui.press("PayButton"));
        game.h.runFrames(2);
        const auto entry = MyMatchDetails::FromJson(game.storedEntry(3));
        if (outcome == "paid") {
            EXPECT_EQ(GameManager::SharedInstance()->Total_Coins, c.wallet - c.fee);
            // The reduced wallet must have reached the store, not just memory: a fee of 500 from
            // 500 leaves a stored 0.
            EXPECT_EQ(game.h.store().stored().at("Initial_coin"), mvz::PrefValue(c.wallet - c.fee));
            ASSERT_TRUE(entry);
            EXPECT_TRUE(entry->matchAmountPaid);
            EXPECT_TRUE(game.waitShown("TossPredict"));
        } else {
            EXPECT_TRUE(game.runUntil([&] { return !game.inContest(); }));
            EXPECT_EQ(GameManager::SharedInstance()->Total_Coins, c.wallet);
            // Having no entry at all and having one that is not marked as paid are both acceptable
            // here; what must not exist is a paid entry without a deduction.
            EXPECT_FALSE(entry && entry->matchAmountPaid);
            EXPECT_FALSE(GameManager::isPredictionMode);
        }
    }
}

TEST_F(EmbeddedContest, TheFeeAndThePaidEntryGoOutInOneFlush) {
    ASSERT_TRUE(game.publish(mvz::startedDocument()));
    ASSERT_TRUE(game.openContest());
    ASSERT_TRUE(game.logIn("Asha", "9876543210") && game.waitShown("AgreeButton"));
    ASSERT_TRUE(ui.press("AgreeButton") && game.waitShown("PayButton"));
    // Read before the tap, since the payment changes this number in memory even while the store
    // refuses to write.
    const int wallet = GameManager::SharedInstance()->Total_Coins;
    mvz::MemoryPrefStore& store = game.h.store();
    store.setWriteFailure(true);  // every write from the tap on fails, as if the game were killed there
    ASSERT_TRUE(ui.press("PayButton"));
    // The store still holds the old wallet and no entry. Had the two values been written
    // separately, a stop between them could leave a fee without an entry or an entry without a
    // fee.
    EXPECT_EQ(store.stored().at("Initial_coin"), mvz::PrefValue(wallet));
    EXPECT_EQ(store.stored().count("myMatch3"), 0u) << "no paid entry without the fee";
    store.setWriteFailure(false);
    // The failed write must not lose the pending changes. The next flush that succeeds brings
    // both: the wallet is lower by the document's fee of 500, and the entry is marked as paid.
    ASSERT_TRUE(prefs().flush());
    EXPECT_EQ(store.stored().at("Initial_coin"), mvz::PrefValue(wallet - 500));
    const auto after = MyMatchDetails::FromJson(std::get<std::string>(store.stored().at("myMatch3")));
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->matchAmountPaid);
}

TEST_F(EmbeddedContest, AnOlderDocumentChangesNothing) {
    MyMatchDetails entry = paidWithPicks();
    entry.UpdateId = 5;
    MatchDetails doc = mvz::startedDocument();
    // The entry has already seen update 5, so a document with update 4 is older and must not be
    // applied.
    doc.UpdateID = 4;
    doc.CurrentOver = 2;
    ASSERT_TRUE(game.publish(doc));
    ASSERT_TRUE(game.openContest());
    returningPlayer(entry);
    ASSERT_TRUE(ui.press("PlayLiveAndWin"));
    ASSERT_TRUE(ui.press("LoginButton"));
    // A skipped document changes nothing on the screen that could be waited for, so a log line
    // tells that it has arrived.
    ASSERT_TRUE(game.runUntil([] { return logger().hasCaptured("OverLength   3"); }));
    game.h.runFrames(2);
    EXPECT_EQ(ui.text("Points"), "");
    EXPECT_EQ(ui.text("ScoreLive"), "");
    EXPECT_TRUE(ui.shown("Loading")) << "the first answer of the scene leaves the loading notice";
    EXPECT_FALSE(ui.shown("OverSelection"));
    EXPECT_TRUE(ui.canPress("PredictionBack")) << "the player can still leave";
}

TEST_F(EmbeddedContest, BothPicksMadeBeforeTheFirstBallOpenTheGrid) {
    returnTo(mvz::startedDocument(), paidWithPicks());
    EXPECT_TRUE(ui.shown("OverSelection"));
    EXPECT_FALSE(ui.shown("TossPredict"));
    EXPECT_FALSE(ui.shown("Loading"));
    // Before the first ball the over number is -1, and the score line prints it as it stands.
    EXPECT_EQ(ui.text("ScoreLive"), "Inning 1 :  0 / 0\nin -1 Overs");
    EXPECT_EQ(ui.text("PlayLive/Prediction/TeamImage/Opponent"), "Fenward Team");
}

TEST(ContestTitleData, AMatchNotInPlayShowsItsMessage) {
    struct Case {
        const char* status;
        const char* score;
    };
    // The status is matched exactly, so "Started " with a blank at its end and "started" in lower
    // case do not count as a match in play. They show the message without a score. A match not yet
    // started gets the score without the overs line, a completed one gets both.
    const Case cases[] = {{"notStarted", "Inning 1 :  0 / 0"},
                          {"completed", "Inning 1 :  0 / 0\nin -1 Overs"},
                          {"Started ", ""},
                          {"started", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        mvz::ContestGame game(mvz::embeddedContestBackend());
        MatchDetails doc = mvz::startedDocument();
        doc.MatchStatus = c.status;
        doc.MatchDetail = "Next match on Sunday";
        ASSERT_TRUE(returnTo(game, published(doc), paidWithPicks()));
        EXPECT_EQ(game.ui.text("MatchMessage"), "Next match on Sunday");
        EXPECT_TRUE(game.ui.shown("MatchMessage"));
        EXPECT_EQ(game.ui.text("ScoreLive"), c.score);
        EXPECT_FALSE(game.ui.shown("OverSelection"));
        EXPECT_FALSE(game.ui.shown("TossPredict"));
        EXPECT_FALSE(game.ui.shown("Loading"));
    }
}

TEST_F(EmbeddedContest, AMalformedDocumentLeavesTheLoadingNoticeUntilAGoodOneArrives) {
    // The document breaks off after its first field, so it cannot be parsed, while the live flag
    // beside it is good and keeps the player in the contest.
    ASSERT_TRUE(game.publishTitleData({{"mvz_match_data", "{\"MatchId\":3,"}, {"is_zct19_alive", "true"}}));
    ASSERT_TRUE(game.openContest());
    returningPlayer(paidWithPicks());
    ASSERT_TRUE(ui.press("PlayLiveAndWin"));
    ASSERT_TRUE(ui.press("LoginButton"));
    ASSERT_TRUE(game.runUntil(
        [] { return logger().hasCaptured("Got error reading the match data: it is not a JSON object"); }));
    game.h.runFrames(1);
    EXPECT_TRUE(ui.shown("Loading"));
    EXPECT_EQ(ui.text("MatchMessage"), "Loading...");
    ASSERT_TRUE(game.publish(mvz::startedDocument()));
    // One poll interval is enough to fetch the corrected document; the player does not have to log
    // in again.
    game.h.runSeconds(PredictionManager::kPollSeconds);
    EXPECT_TRUE(game.waitShown("OverSelection"));
    game.h.runFrames(1);
    EXPECT_FALSE(ui.shown("Loading"));
}

TEST_F(EmbeddedContest, ADamagedEntryIsKeptAndNothingIsChargedOnTopOfIt) {
    ASSERT_TRUE(game.publish(mvz::startedDocument()));
    ASSERT_TRUE(game.openContest());
    returningPlayer(paidWithPicks());
    // Overwrites the readable entry that returningPlayer() has just stored with one that is cut
    // off in the middle of a value.
    prefs().setString("myMatch3", "{\"matchAmountPaid\":tru");
    const int wallet = GameManager::SharedInstance()->Total_Coins;
    ASSERT_TRUE(ui.press("PlayLiveAndWin"));
    ASSERT_TRUE(ui.press("LoginButton"));
    ASSERT_TRUE(game.runUntil([&] { return pm()._isAllDataFetched; }));
    game.h.runFrames(1);
    EXPECT_EQ(ui.text("MatchMessage"), "Your entry for this match could not be read.");
    EXPECT_FALSE(ui.shown("CoinsPayCheck"));
    EXPECT_FALSE(ui.shown("Loading"));
    EXPECT_EQ(GameManager::SharedInstance()->Total_Coins, wallet);
    // The text must stay as it was, character for character. Treating an unreadable entry as a
    // missing one would offer the pay screen again and could replace the record of a fee already
    // paid.
    EXPECT_EQ(game.storedEntry(3), "{\"matchAmountPaid\":tru");
}

TEST_F(EmbeddedContest, TheBackKeyLeavesEachScreenWithoutTheExitPopup) {
    ASSERT_TRUE(game.publish(mvz::startedDocument()));
    ASSERT_TRUE(game.openContest());
    ASSERT_TRUE(ui.press("PlayLiveAndWin"));
    ASSERT_TRUE(ui.press("RulesButton"));
    game.h.back();
    game.h.runFrames(1);
    EXPECT_FALSE(ui.shown("RulesPage"));
    EXPECT_TRUE(ui.shown("Login"));
    // The first back press only closed the rules. The second, made on the login screen, leaves the
    // contest for scene 0, and that same press must not go on to open the menu's exit popup.
    game.h.back();
    ASSERT_TRUE(game.runUntil([&] { return !game.inContest(); }));
    EXPECT_EQ(mvz::engine().activeSceneIndex(), 0);
    EXPECT_EQ(game.h.findTexture("TEX_QUIT_GAME_BG"), nullptr);
}

}  // namespace
}  // namespace contesttest
