// The over grid, the ball-by-ball strip and its countdown.

#include "ContestFixture.h"

#include "online/ThisBall.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiButton.h"

namespace contesttest {
namespace {

// A player on the ball-by-ball strip of over 5 of a match before its first ball.
struct OnTheStrip : EmbeddedContest {
    void SetUp() override {
        returnTo(mvz::startedDocument(), paidWithPicks());
        // A failed ASSERT inside returnTo() leaves just that helper and not SetUp(), so the screen
        // is checked here before anything is pressed on it.
        ASSERT_TRUE(ui.shown("OverSelection"));
        ASSERT_TRUE(ui.press(std::string(kGrid1) + "Over5")) << ui.why();
        ASSERT_TRUE(ui.shown("BallByBall"));
    }
    // Taps a cell of the strip, then a value button.
    void set(int cell, const char* value) {
        // Pressing the cell selects it, and the value button then acts on the selected cell. The
        // order matters: a value pressed first would go to whichever cell was selected before.
        ASSERT_TRUE(ui.press("PlayLive/Prediction/BallByBall/Strip/" + cellName(cell))) << ui.why();
        ASSERT_TRUE(ui.press(value)) << ui.why();
    }
    // Cells 7 to 10 are copies of the cell they were added from.
    std::string cellName(int cell) {
        // Cells are numbered from 1 and children from 0. The name is looked up by position,
        // because a copied cell's name cannot be worked out from its number.
        mvz::GameObject* strip = ui.find("PlayLive/Prediction/BallByBall/Strip");
        return strip->child(cell - 1)->name();
    }
    int cells() { return ui.find("PlayLive/Prediction/BallByBall/Strip")->childCount(); }
    // Gives the number of the selected cell counted from 1, 0 when none is selected, and -1 when
    // several are, so a comparison with a cell number also proves that the selection is unique.
    int selected() {
        int found = 0;
        for (std::size_t i = 0; i < pm()._balls.size(); ++i)
            if (pm()._balls[i]->isSelected) found = found ? -1 : static_cast<int>(i) + 1;
        return found;
    }
};

TEST_F(OnTheStrip, WidesAddABallEachUpToTenCells) {
    // The strip starts with six cells and each of the four wides adds one, which fills it to its
    // limit of ten.
    for (int cell = 1; cell <= 4; ++cell) set(cell, "ValueWd");
    EXPECT_EQ(cells(), 10);
    EXPECT_EQ(pm()._balls.size(), 10u);
    set(5, "ValueWd");
    EXPECT_EQ(cells(), 10) << "a fifth wide adds none";
    // The fifth wide is still recorded as a value even though no cell could be added for it: five
    // times 97, then the five cells left at 0.
    EXPECT_EQ(pm().GetBallDetail(), "97,97,97,97,97,0,0,0,0,0");
    game.h.runFrames(1);
    EXPECT_EQ(ui.text("PlayLive/Prediction/BallByBall/Strip/Ball1/Label"), "Wd");
}

TEST_F(OnTheStrip, TurningAnExtraBackToARunTakesTheLastCellAway) {
    struct Case {
        const char* label;
        int cell;
        const char* first;
        const char* then;
        int cellsAfter;
        const char* detail;
    };
    // A wide or no-ball on a cell lengthens the strip to seven, and changing it to a run or a
    // wicket shortens it to six again. Going from a wide to a no-ball keeps the extra, so the
    // seventh cell stays and is not added twice. Going from a four to a six never changes the
    // length.
    const Case cases[] = {
        {"wide on cell 3 then four", 3, "ValueWd", "Value4", 6, "0,0,4,0,0,0"},
        {"wide on cell 1 then four", 1, "ValueWd", "Value4", 6, "4,0,0,0,0,0"},
        {"no-ball then wicket", 2, "ValueNb", "ValueWkt", 6, "0,99,0,0,0,0"},
        {"wide then no-ball", 6, "ValueWd", "ValueNb", 7, "0,0,0,0,0,98,0"},
        {"four then six", 4, "Value4", "Value6", 6, "0,0,0,6,0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(ui.press("BallByBallBack"));
        ASSERT_TRUE(ui.press(std::string(kGrid1) + "Over5"));  // a fresh strip of six zeros
        ASSERT_EQ(cells(), 6);
        set(c.cell, c.first);
        set(c.cell, c.then);
        EXPECT_EQ(cells(), c.cellsAfter);
        EXPECT_EQ(pm().GetBallDetail(), c.detail);
        // The cell that goes is the last one, not the edited one, so the selection stays where the
        // player put it.
        EXPECT_EQ(selected(), c.cell);
    }
}

TEST_F(OnTheStrip, TheSelectionMovesOffALastCellThatIsTakenAway) {
    for (int cell = 1; cell <= 4; ++cell) set(cell, "ValueWd");
    ASSERT_EQ(cells(), 10);
    set(10, "ValueWd");  // the strip is full: no cell added
    ASSERT_EQ(cells(), 10);
    // Cell 10 holds a wide, so turning it into a four takes away the last cell, which is cell 10
    // itself. The four goes with it and does not appear in the detail below.
    ASSERT_TRUE(ui.press("Value4"));  // the selected last cell goes
    EXPECT_EQ(cells(), 9);
    EXPECT_EQ(selected(), 9);
    // The component's own reference must move to the new last cell together with the highlight,
    // since the next value button works through it.
    EXPECT_EQ(pm()._selectedBall.get(), pm()._balls.back());
    ASSERT_TRUE(ui.press("Value2"));  // goes to the new last cell, nothing destroyed is touched
    EXPECT_EQ(pm().GetBallDetail(), "97,97,97,97,0,0,0,0,2");
    game.h.runFrames(1);
    EXPECT_TRUE(ui.shown("PlayLive/Prediction/BallByBall/Strip/" + cellName(9) + "/Selected"));
}

TEST_F(OnTheStrip, TheCountdownShowsTheSecondsLeftAndSubmitsTheStripAsItIs) {
    EXPECT_EQ(ui.text("Timer"), "59  Seconds");
    set(2, "Value6");
    game.h.runSeconds(30.0 - 4.0 / 60.0);  // the taps took four frames
    EXPECT_EQ(ui.text("Timer"), "29  Seconds");
    // Zero is shown for a full second before the strip is submitted, so the strip is still open
    // here and closes during the next second, about 60 seconds after it was opened.
    game.h.runSeconds(29.0);
    EXPECT_EQ(ui.text("Timer"), "0  Seconds");
    EXPECT_TRUE(ui.shown("BallByBall"));
    game.h.runSeconds(1.0);
    EXPECT_TRUE(game.waitShown("OverSelection"));
    const auto entry = MyMatchDetails::FromJson(game.storedEntry(3));
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->Overs.size(), 1u);
    EXPECT_EQ(entry->Overs[0].OverId, 5);
    // The player never pressed the submit button. The value set before the time ran out is kept,
    // and the untouched cells count as 0.
    EXPECT_EQ(entry->Overs[0].OverDetail, "0,6,0,0,0,0");
    EXPECT_EQ(ui.text("Timer"), "");
}

TEST_F(OnTheStrip, BackReturnsToTheGridStoringNothingAndKeepsThePollStopped) {
    set(1, "Value4");
    // Polling is off while the strip is open, and going back to the grid does not start it again.
    EXPECT_FALSE(pm().IsPolling());
    ASSERT_TRUE(ui.press("BallByBallBack"));
    EXPECT_TRUE(ui.shown("OverSelection"));
    EXPECT_FALSE(ui.shown("BallByBall"));
    EXPECT_EQ(ui.text("Timer"), "");
    EXPECT_FALSE(pm().IsPolling());
    EXPECT_TRUE(MyMatchDetails::FromJson(game.storedEntry(3))->Overs.empty());
    // Longer than the whole countdown of about 60 seconds. A countdown left running behind the
    // grid would have submitted the strip and stored an over by now.
    game.h.runSeconds(61.0);
    EXPECT_TRUE(MyMatchDetails::FromJson(game.storedEntry(3))->Overs.empty()) << "the countdown was stopped";
}

TEST_F(OnTheStrip, AnOverSubmittedTwiceKeepsOnlyTheLaterEntryAtTheEnd) {
    set(1, "Value1");
    ASSERT_TRUE(ui.press("Submit"));
    ASSERT_TRUE(game.waitShown("OverSelection"));
    ASSERT_TRUE(ui.press(std::string(kGrid1) + "Over9"));
    set(1, "Value2");
    ASSERT_TRUE(ui.press("Submit"));
    ASSERT_TRUE(game.waitShown("OverSelection"));
    ASSERT_TRUE(ui.press(std::string(kGrid1) + "Over5"));
    set(1, "ValueWd");
    ASSERT_TRUE(ui.press("Submit"));
    ASSERT_TRUE(game.waitShown("OverSelection"));
    const auto entry = MyMatchDetails::FromJson(game.storedEntry(3));
    ASSERT_TRUE(entry);
    // Three submissions leave two entries. The second one for over 5 removes the first and is
    // added at the end, which gives the order 9, 5.
    ASSERT_EQ(entry->Overs.size(), 2u);
    EXPECT_EQ(entry->Overs[0].OverId, 9);
    EXPECT_EQ(entry->Overs[1].OverId, 5);
    // The wide on the first ball brought a seventh cell, so seven values are stored.
    EXPECT_EQ(entry->Overs[1].OverDetail, "97,0,0,0,0,0,0");
    // The grid's row shows the seven balls.
    EXPECT_EQ(ui.find(std::string(kGrid1) + "Over5/Cells")->childCount(), 7);
    EXPECT_EQ(ui.text(std::string(kGrid1) + "Over5/Cells/Cell1/Value"), "Wd");
}

TEST(ContestOverGrid, RowsOpenTwoOversAheadOfPlayInTheInningsBeingPlayed) {
    struct Case {
        int inning;
        int over;
        int firstOpen1;  // first over of innings 1 that can be picked (0: none)
        int firstOpen2;
    };
    // With play in over 3 of innings 1, overs 4 and 5 are closed and picking starts at 6. From
    // over 18 the first open one would be 21, past the last row, so none is left. In innings 2,
    // over 5 opens 8 in the same way, while the rows of innings 1 are all closed.
    const Case cases[] = {
        {1, 3, 6, 0}, {1, 0, 1, 0}, {1, -1, 1, 0}, {1, 18, 0, 0},
        {2, -1, 0, 2}, {2, 0, 0, 1}, {2, 5, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "innings " << c.inning << ", over " << c.over);
        mvz::ContestGame game(mvz::embeddedContestBackend());
        MatchDetails doc = mvz::startedDocument();
        doc.CurrentInning = c.inning;
        doc.CurrentOver = c.over;
        ASSERT_TRUE(returnTo(game, published(doc), paidWithPicks()));
        ASSERT_TRUE(game.ui.shown("OverSelection"));
        const int open1 = c.firstOpen1, open2 = c.firstOpen2;
        for (int over = 1; over <= 20; ++over) {
            SCOPED_TRACE(over);
            // A first over of 0 makes the whole condition false, so the grid is then expected to
            // be closed in all its 20 rows.
            EXPECT_EQ(game.ui.canPress(std::string(kGrid1) + "Over" + std::to_string(over)), open1 && over >= open1);
            EXPECT_EQ(game.ui.canPress(std::string(kGrid2) + "Over" + std::to_string(over)), open2 && over >= open2);
        }
    }
}

TEST_F(EmbeddedContest, PicksAreStoredAsTheyAreMade) {
    ASSERT_TRUE(game.publish(mvz::startedDocument()));
    ASSERT_TRUE(game.openContest());
    ASSERT_TRUE(game.logIn("Asha", "9876543210") && game.waitShown("AgreeButton"));
    ASSERT_TRUE(ui.press("AgreeButton") && game.waitShown("PayButton"));
    ASSERT_TRUE(ui.press("PayButton") && game.waitShown("TossPredictOpponent"));
    ASSERT_TRUE(ui.press("TossPredictOpponent"));
    // The entry is read back before another frame runs, so the pick has to be stored by the tap
    // itself and not when the next page appears.
    EXPECT_EQ(MyMatchDetails::FromJson(game.storedEntry(3))->TossWinner, "FW");
    game.h.runFrames(1);
    EXPECT_TRUE(ui.shown("WinPredict"));
    EXPECT_FALSE(ui.shown("TossPredict"));
    game.picture("contest_winner_pick");
    ASSERT_TRUE(ui.press("WinPredictMVZ"));
    EXPECT_EQ(MyMatchDetails::FromJson(game.storedEntry(3))->MatchWinner, "MVZ");
    game.h.runFrames(1);
    EXPECT_TRUE(ui.shown("OverSelection"));
    // Both picks are made and no strip has been opened, so the match document is still being
    // polled while the grid is shown.
    EXPECT_TRUE(pm().IsPolling());
}

}  // namespace
}  // namespace contesttest
