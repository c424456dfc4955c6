// The line-up screens: the player's taps choose, the computer chooses at
// random after its delay, and a bowler at his over limit is never chosen.
#include <gtest/gtest.h>

#include <set>

#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "tests/screens/inmatch/InMatchRun.h"
#include "tests/support/FramePixels.h"

namespace {

using inmatchtest::InMatchRun;

// Screen centres of the rows, given each list's scroll offset. The lists sit
// in a group at (19, 111); the scroll views start at (17, 100) for the
// opening and bowler lists and at (-32, 63) for the next-batsman list.
glm::vec2 openingRow(int i, float scroll) { return {516.0f, 211.0f + 348.0f + 82.0f * i - scroll + 37.0f}; }
// The y base 174 is the group's 111 plus the view's 63. Row 4 at scroll 400 gives 174 + 348 + 328
// - 400 + 37 = 487, while unscrolled it would be at 887, below the 640-high screen.
glm::vec2 afterOutRow(int i, float scroll) { return {467.0f, 174.0f + 348.0f + 82.0f * i - scroll + 37.0f}; }
// Here k counts the bowlers shown, not places in the team, since players who don't bowl have no
// row. Row 3 at scroll 300 gives 211 + 310 + 240 - 300 + 37 = 498.
glm::vec2 bowlerRow(int k, float scroll) { return {516.0f, 211.0f + 310.0f + 80.0f * k - scroll + 37.0f}; }

// Raises both selection flags before the switch, so one helper serves the batsman and the bowler
// screens and can be called again for a new choice. When it returns, the screen's own first choice
// can be read from BatsManIndex or BowlerIndex.
void showScreen(InMatchRun& run, GAME_STATE screen) {
    run.gm->selectBatsman = true;
    run.gm->selectBowler = true;
    GameStates::SetCurrent_State_TO(screen);
    run.h.runFrames(1);
}

TEST(LineUp, PlayersOpenersAreChosenByTapsAndBoundOnContinue) {
    InMatchRun run(true);
    // Only the match's own state is set here; the game state follows it to the selection screen,
    // as the assertion after the frame checks.
    run.match->setCurrentInGameStateTo(INGAME_STATES::START_BATSMAN_SELECT_SCREEN);
    run.h.runFrames(1);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::START_BATSMAN_SELECT_SCREEN);
    EXPECT_EQ(run.gm->BatsManIndex, 0);
    EXPECT_EQ(run.gm->RunnerIndex, 1);
    EXPECT_NE(run.h.findText("EXTRAS : 0"), nullptr);

    // Must equal the scroll value passed to openingRow below. Without scrolling, row 3 would be
    // centred at y 842, off the screen; with 400 it is at 442.
    run.gm->scrollPosition_Player.y = 400.0f;
    run.h.runFrames(1);
    run.h.tap(openingRow(1, 400));  // the non-striker's row: no change
    EXPECT_EQ(run.gm->BatsManIndex, 0);
    run.h.tap(openingRow(3, 400));
    EXPECT_EQ(run.gm->BatsManIndex, 3);
    EXPECT_EQ(run.gm->RunnerIndex, 1);

    // This switches which of the two openers a tap changes. The striker picked before must survive
    // it, so both indexes are checked after the next valid tap.
    run.tapRect(560, 107, 237, 35);  // taps now choose the non-striker
    EXPECT_FALSE(run.gm->selectOpener);
    run.h.tap(openingRow(3, 400));  // the striker's row: no change
    EXPECT_EQ(run.gm->RunnerIndex, 1);
    run.h.tap(openingRow(5, 400));
    EXPECT_EQ(run.gm->RunnerIndex, 5);
    EXPECT_EQ(run.gm->BatsManIndex, 3);

    run.tapRect(747, 80, 211, 68);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_EQ(run.match->currentState, INGAME_STATES::BATSMAN_ENTERING_GROUND);
    EXPECT_EQ(run.gm->BatsManIndex, 3);
    EXPECT_EQ(run.gm->RunnerIndex, 5);
}

// The computer opens with its first two and binds them at once; its list
// then ignores taps, so the indexes keep naming the players bound.
// The opening list shows its panels whole, their right frame inside the
// screen, and the opener/runner plate ends left of Continue.
TEST(LineUp, TheOpeningListsPanelsAndTheRunnerPlateShowWhole) {
    InMatchRun run(true);
    run.match->setCurrentInGameStateTo(INGAME_STATES::START_BATSMAN_SELECT_SCREEN);
    run.h.runFrames(2);
    ASSERT_NE(run.h.findTexture("BTN_SELECT_RUNNER_UP"), nullptr);
    EXPECT_GT(framepixels::goldPixels(run.h, 890, 250, 49, 120), 100) << "the header's right frame";
    EXPECT_GT(framepixels::goldPixels(run.h, 890, 500, 49, 120), 100) << "the list's right frame";
    // Continue starts at x 747. Gold must be found in x 732 to 740 and none in 743 to 747, so the
    // plate has to end between the two strips.
    EXPECT_GT(framepixels::goldPixels(run.h, 732, 100, 8, 50), 12) << "the plate's right end, left of Continue";
    EXPECT_EQ(framepixels::goldPixels(run.h, 743, 100, 4, 50), 0) << "no plate running on under Continue";
}

TEST(LineUp, ComputersOpenersAreBoundAtOnceAndTheMatchGoesOnAfterItsDelay) {
    InMatchRun run(false);
    run.match->setCurrentInGameStateTo(INGAME_STATES::START_BATSMAN_SELECT_SCREEN);
    run.h.runFrames(1);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::START_BATSMAN_SELECT_SCREEN);
    ASSERT_NE(BatsmanScript::SharedInstance(), nullptr);
    // Checked before any delay has run out: the computer's striker is bound by the first frame of
    // the screen, with no Continue tap.
    EXPECT_EQ(BatsmanScript::SharedInstance()->BatsmanObject, run.gm->OpponentTeam[0]);
    run.h.tap(openingRow(0, 0) + glm::vec2(0.0f, 0.0f));
    run.h.tap(516.0f, 600.0f);
    EXPECT_EQ(run.gm->BatsManIndex, 0);
    EXPECT_EQ(run.gm->RunnerIndex, 1);
    // Long enough for the computer's delay at the opening, which is shorter than the one the
    // next-batsman and bowler tests wait out with 4.1 seconds.
    run.h.runSeconds(1.3);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_NE(run.match->currentState, INGAME_STATES::START_BATSMAN_SELECT_SCREEN);
}

TEST(LineUp, PlayersNextBatsmanIsTheFirstAvailableUntilATapChoosesAnother) {
    InMatchRun run(true);
    run.atPitch();
    auto& team = run.gm->PlayerTeam;
    // Player 0 is out with his record complete, player 1 is unavailable because he is batting at
    // the other end, and player 2 is out but has no status text yet. The first available one is
    // therefore number 3.
    team[0]->isOut = true;
    team[0]->outStatus = "Bowled out";
    team[0]->isAvailable = false;
    team[1]->isAvailable = false;
    team[2]->isAvailable = false;  // out too, his record updated later
    team[2]->isOut = true;
    run.gm->RunnerIndex = 1;
    // With no over change pending, Continue goes back to the pitch; otherwise the bowler choice
    // could come next.
    run.gm->OverChange = false;
    showScreen(run, GAME_STATE::BATSMAN_SELECT_SCREEN);
    EXPECT_EQ(run.gm->BatsManIndex, 3);
    EXPECT_NE(run.h.findText("Bowled out"), nullptr);
    EXPECT_NE(run.h.findText("Not out"), nullptr);

    run.h.tap(afterOutRow(0, 0));  // an out player has no tap area
    EXPECT_EQ(run.gm->BatsManIndex, 3);
    // Row 4 lies below the screen until the list is scrolled; the same 400 goes into afterOutRow.
    run.gm->scrollPosition_PlayerAfterOut.y = 400.0f;
    run.h.runFrames(1);
    run.h.tap(afterOutRow(4, 400));
    EXPECT_EQ(run.gm->BatsManIndex, 4);
    run.tapRect(747, 80, 211, 68);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_EQ(run.match->currentState, INGAME_STATES::SHOW_PITCH);
    // Continue must bind the batsman tapped, number 4, and not number 3, who was chosen
    // automatically.
    EXPECT_EQ(BatsmanScript::SharedInstance()->BatsmanObject, team[4]);
}

TEST(LineUp, AWicketOnTheOversLastBallLeadsOnToTheBowlerChoice) {
    struct Case {
        bool weekly;
        GAME_STATE next;
    };
    // Both cases end the over with a wicket. An ordinary match asks for the next bowler, while the
    // weekly tournament skips that list and returns to play.
    for (const Case c : {Case{false, GAME_STATE::BOWLER_SELECT_SCREEN}, Case{true, GAME_STATE::INGAME}}) {
        SCOPED_TRACE(c.weekly);
        InMatchRun run(true);
        run.atPitch();
        run.gm->isPlayingWeekly_Tournament = c.weekly;
        run.gm->PlayerTeam[0]->isAvailable = false;
        run.gm->PlayerTeam[1]->isAvailable = false;
        run.gm->OverChange = true;
        showScreen(run, GAME_STATE::BATSMAN_SELECT_SCREEN);
        run.tapRect(747, 80, 211, 68);
        EXPECT_EQ(GameStates::currentState, c.next);
    }
}

TEST(LineUp, InTheTournamentThePlayersNextBatsmanComesInWithoutAList) {
    InMatchRun run(true);
    run.atPitch();
    run.gm->isPlayingTournament = true;
    run.gm->PlayerTeam[0]->isAvailable = false;
    run.gm->PlayerTeam[1]->isAvailable = false;
    run.gm->OverChange = false;
    showScreen(run, GAME_STATE::BATSMAN_SELECT_SCREEN);
    // The selection screen has been entered and left within showScreen's single frame, with no tap
    // on Continue. Player 2 is the first one still available.
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_EQ(run.gm->BatsManIndex, 2);
    EXPECT_EQ(run.match->currentState, INGAME_STATES::SHOW_PITCH);
}

// Any available batsman may come in, not only the next in order; the list
// takes no taps; the delay moves on to the match.
TEST(LineUp, ComputersNextBatsmanIsAnyAvailablePlayer) {
    InMatchRun run(false);
    run.atPitch();
    auto& team = run.gm->OpponentTeam;
    // Leaves a gap at 4 as well as at the front, so a draw that merely skipped the first two would
    // be caught.
    for (int i : {0, 1, 4}) team[static_cast<std::size_t>(i)]->isAvailable = false;
    run.gm->OverChange = false;
    std::set<int> picks;
    // Repeated because the choice is random. Each pass raises the selection flags again through
    // showScreen, and the batsman bound must match the index on every draw.
    for (int n = 0; n < 30; ++n) {
        showScreen(run, GAME_STATE::BATSMAN_SELECT_SCREEN);
        picks.insert(run.gm->BatsManIndex);
        EXPECT_EQ(BatsmanScript::SharedInstance()->BatsmanObject, team[static_cast<std::size_t>(run.gm->BatsManIndex)]);
    }
    EXPECT_EQ(picks.count(0) + picks.count(1) + picks.count(4), 0u);
    // More than two different players must turn up, which rules out a fixed choice or one that
    // only alternates between two.
    EXPECT_GT(picks.size(), 2u);

    const int chosen = run.gm->BatsManIndex;
    run.h.tap(afterOutRow(0, 0));
    EXPECT_EQ(run.gm->BatsManIndex, chosen);
    // Lets the computer's delay run out, after which the match goes on without a tap.
    run.h.runSeconds(4.1);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_EQ(run.match->currentState, INGAME_STATES::SHOW_PITCH);
}

TEST(LineUp, PlayersBowlerIsTheFirstAvailableAndATapOnABowledOutBowlerChangesNothing) {
    InMatchRun run(false);
    run.atPitch();
    auto& team = run.gm->PlayerTeam;
    // The bowlers of the side, in list order.
    std::vector<int> bowlers;
    // Keeps team indexes in list order, so bowlers[k] turns a row number of the bowler list into
    // the player's place in the team.
    for (std::size_t i = 0; i < team.size(); ++i) {
        if (team[i]->BowlerBowlingType != BOWLER_TYPE::NONE) bowlers.push_back(static_cast<int>(i));
    }
    // Four are needed: two at their limit, one for the automatic choice and one for the tap.
    ASSERT_GE(bowlers.size(), 4u);
    for (int k : {0, 1}) {
        auto& p = *team[static_cast<std::size_t>(bowlers[static_cast<std::size_t>(k)])];
        // The over count and the availability flag are set together, so that the player's record
        // agrees with his being bowled out.
        p.OverCount = static_cast<float>(run.gm->OverLimit);
        p.isBowlerAvailable = false;
    }
    // Marks the over as ended; confirming the new bowler has to clear it again, as the last check
    // shows.
    run.gm->OverChange = true;
    showScreen(run, GAME_STATE::BOWLER_SELECT_SCREEN);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::BOWLER_SELECT_SCREEN);
    EXPECT_EQ(run.gm->BowlerIndex, bowlers[2]);
    run.h.runFrames(1);
    run.screenshot("bowler_choice");

    run.gm->scrollPosition_PlayerBowling.y = 300.0f;
    run.h.runFrames(1);
    // Row 0 is at y 211 + 310 - 300 + 37 = 258, on the screen, so the tap does reach the
    // bowled-out bowler's place.
    run.h.tap(bowlerRow(0, 300));
    EXPECT_EQ(run.gm->BowlerIndex, bowlers[2]) << "a bowler at his over limit is not offered";
    run.h.tap(bowlerRow(3, 300));
    EXPECT_EQ(run.gm->BowlerIndex, bowlers[3]);

    run.tapRect(747, 80, 211, 68);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_EQ(run.match->currentState, INGAME_STATES::SHOW_PITCH);
    ASSERT_NE(BowlerScript::SharedInstance(), nullptr);
    EXPECT_EQ(BowlerScript::SharedInstance()->BowlerObject, team[static_cast<std::size_t>(bowlers[3])]);
    EXPECT_FALSE(run.gm->OverChange);
}

// The computer's draw never names a bowler at his limit, but may name the
// bowler of the over just ended.
TEST(LineUp, ComputersBowlerIsDrawnAmongTheAvailableThePreviousOnesIncluded) {
    InMatchRun run(true);
    run.atPitch();
    auto& team = run.gm->OpponentTeam;
    std::vector<int> bowlers;
    for (std::size_t i = 0; i < team.size(); ++i) {
        if (team[i]->BowlerBowlingType != BOWLER_TYPE::NONE) bowlers.push_back(static_cast<int>(i));
    }
    ASSERT_GE(bowlers.size(), 3u);
    // Only the first two bowlers stay available, which makes the full set of allowed draws known.
    for (std::size_t k = 2; k < bowlers.size(); ++k) team[static_cast<std::size_t>(bowlers[k])]->isBowlerAvailable = false;
    const int previous = bowlers[0];
    std::set<int> picks;
    for (int n = 0; n < 30; ++n) {
        // Put back before each draw, or the previous bowler would be whoever the last pass picked.
        run.gm->BowlerIndex = previous;
        showScreen(run, GAME_STATE::BOWLER_SELECT_SCREEN);
        picks.insert(run.gm->BowlerIndex);
        EXPECT_EQ(BowlerScript::SharedInstance()->BowlerObject, team[static_cast<std::size_t>(run.gm->BowlerIndex)]);
    }
    // Equality asks for both bowlers, not just for no others. If the draw is even, thirty tries
    // miss one of them about once in 500 million runs.
    EXPECT_EQ(picks, (std::set<int>{bowlers[0], bowlers[1]}));
    run.h.runSeconds(4.1);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_EQ(run.match->currentState, INGAME_STATES::SHOW_PITCH);
}

TEST(LineUp, DraggingAListRestartsAStoppedClock) {
    InMatchRun run(true);
    run.atPitch();
    run.gm->PlayerTeam[0]->isAvailable = false;
    showScreen(run, GAME_STATE::BATSMAN_SELECT_SCREEN);
    // Stopped after the screen is up, so that opening it can't be what restarts the clock.
    mvz::time().setTimeScale(0.0f);
    run.h.press(480, 400);
    run.h.moveTo(480, 300);
    run.h.moveTo(480, 200);
    // Read while the finger is still down: the drag itself restarts the clock, not the release.
    EXPECT_FLOAT_EQ(InMatchRun::timeScale(), 1.0f);
    run.h.release(480, 200);
}

}  // namespace
