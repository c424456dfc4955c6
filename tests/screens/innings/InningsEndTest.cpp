// The innings break: its texts for known first innings, and Continue into
// the second innings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/PrefStore.h"
#include "tests/screens/inmatch/InMatchRun.h"

namespace {

using inmatchtest::InMatchRun;

// Puts a finished first innings on the match and checks what the innings break shows and where its
// Continue button leads. The helper writes the score fields first and switches to INNINGS_END
// afterwards, so the one frame it runs already draws the given figures. No ball is bowled: the
// tests depend only on these fields and on which side batted first, which the InMatchRun argument
// decides.
void endFirstInnings(InMatchRun& run, int overs, int runs, int wickets, int oversDone, int balls) {
    run.match->TotalOversToPlay = overs;
    run.match->CurrentMatchRuns = runs;
    run.match->WicketCount = wickets;
    run.match->NoOfOversDone = oversDone;
    run.match->goodBallCnt = balls;
    GameStates::SetCurrent_State_TO(GAME_STATE::INNINGS_END);
    run.h.runFrames(1);
}

TEST(InningsEnd, TheTextsOfKnownFirstInnings) {
    struct Case {
        int overs, runs, wickets, oversDone, balls;
        std::vector<std::string> texts;
    };
    // In the first case 88 runs in a 10-over match give a rate of 8.8, a target of 89 and a
    // required rate of 89 / 10 = 8.9. In the second the side is all out after 12.3 overs, yet the
    // rate is 90 / 20 = 4.5: it divides by the match's overs, not by those faced. The last gives 0
    // / 5 = 0.0 and 1 / 5 = 0.2.
    const Case cases[] = {
        {10, 88, 6, 10, 0,
         {" 10 OVERS MATCH ", "YOUR TEAM ", "OPPONENT TEAM ", "  TESSORA VORNIX", "  88/6 of  10.0  overs", "8.8",
          "OSTRAVEL TEAM", "  0/0 of 0 overs", "8.9", " OSTRAVEL TEAM Needs 89 Runs to Win"}},
        {20, 90, 10, 12, 3, {" 20 OVERS MATCH ", "  90/10 of  12.3  overs", "4.5", " OSTRAVEL TEAM Needs 91 Runs to Win"}},
        {5, 0, 0, 5, 0, {"  0/0 of  5.0  overs", "0.0", "0.2", " OSTRAVEL TEAM Needs 1 Runs to Win"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs);
        InMatchRun run(true);
        endFirstInnings(run, c.overs, c.runs, c.wickets, c.oversDone, c.balls);
        for (const std::string& text : c.texts) {
            EXPECT_NE(run.h.findText(text), nullptr) << '"' << text << '"';
        }
        if (c.runs == 88) run.screenshot("innings_break");
    }
}

TEST(InningsEnd, WhenTheComputerBattedFirstItStandsOnTheLeft) {
    InMatchRun run(false);
    endFirstInnings(run, 5, 40, 3, 5, 0);
    const auto* opponent = run.h.findText("OPPONENT TEAM ");
    const auto* yours = run.h.findText("YOUR TEAM ");
    ASSERT_NE(opponent, nullptr);
    ASSERT_NE(yours, nullptr);
    // The left column starts at x 51 and the right one at 754; the side that batted first takes
    // the left.
    EXPECT_FLOAT_EQ(opponent->rect.x, 51.0f);
    EXPECT_FLOAT_EQ(yours->rect.x, 754.0f);
    EXPECT_NE(run.h.findText("  OSTRAVEL TEAM"), nullptr);
    EXPECT_NE(run.h.findText(" TESSORA VORNIX Needs 41 Runs to Win"), nullptr);
}

TEST(InningsEnd, ContinueStartsTheChase) {
    InMatchRun run(true);
    endFirstInnings(run, 10, 88, 6, 10, 0);
    run.tapRect(747, 9, 211, 68);
    // The chase needs one run more than the 88 scored, and the stored batting side flips because
    // the player has just batted.
    EXPECT_EQ(run.match->TargetRuns, 89);
    EXPECT_EQ(mvz::prefs().getInt("QisPlayerBatting"), 0);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::START_BATSMAN_SELECT_SCREEN);
}

}  // namespace
