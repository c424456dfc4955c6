#include <string>

#include "field/Fielder.h"
#include "field/Umpire.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/Gui.h"
#include "tests/play/batting/BattingFixture.h"

namespace {


// Whether the last GUI pass drew a text containing `part`.
bool drewText(const std::string& part) {
    for (const mvz::DrawCommand& c : mvz::gui().drawList().commands) {
        if (c.kind == mvz::DrawCommand::Kind::Text && c.text.find(part) != std::string::npos) return true;
    }
    return false;
}

// One over against the computer's bowling, batted by swipes alone, with the
// scene's own fielders, keeper and umpire finishing every ball. The score is
// what the umpire's decisions gave.
TEST_F(BattingTest, AnOverBattedBySwipesEndsWithTheHudShowingWhatTheDecisionsGave) {
    startMatch(true);
    Umpire* umpire = Umpire::SharedInstance();
    ASSERT_NE(umpire, nullptr);
    int runs = match->CurrentMatchRuns;
    int wickets = match->WicketCount;
    int swiped = 0;
    const mvz::Vec2 ends[] = {{480, 220}};  // straight down: a right-hander's straight drive
    for (int n = 0; n < 6 && match->NoOfOversDone == 0; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(reaches(IS::SHOW_PITCH, 30)) << static_cast<int>(match->currentState);
        bowlToRelease();
        ASSERT_TRUE(runUntil([] { return ball()->isInAccuracyZone && ball()->transform().position().z > 0.0f; }, 3));
        // at once, as the ball comes into reach
        swipe({480, 420}, ends[0]);
        if (BatsmanShots::isShot(batsman()->currentState)) ++swiped;
        else ADD_FAILURE() << "no shot on ball " << n << ": state " << static_cast<int>(batsman()->currentState)
                           << " match " << static_cast<int>(match->currentState) << " ball z " << ball()->transform().position().z;
        // Follow the ball to its end, booking each decision as the umpire makes it.
        UMPIRE_DECISION seen = UMPIRE_DECISION::IDLE;
        const bool done = runUntil([&] {
            if (umpire->currentDecision != seen) {
                seen = umpire->currentDecision;
                if (seen == UMPIRE_DECISION::FOUR) runs += 4;
                if (seen == UMPIRE_DECISION::SIX) runs += 6;
                if (seen == UMPIRE_DECISION::WIDE || seen == UMPIRE_DECISION::NO_BALL) runs += 1;
                if (seen == UMPIRE_DECISION::OUT) wickets += 1;
            }
            return match->currentState == IS::SHOW_PITCH || match->currentState == IS::BATSMAN_EXIT_GROUND ||
                   match->currentState == IS::BOWLER_SELECT_SCREEN;
        }, 30);
        ASSERT_TRUE(done) << static_cast<int>(match->currentState) << " ball " << ball()->transform().position().x << ","
                          << ball()->transform().position().y << "," << ball()->transform().position().z
                          << " hit " << ball()->isHitToBat << " body " << ball()->isHitToBody << " keeper "
                          << ball()->isBallAtWicketKeeper << " hand " << ball()->isBallInFielderHand << " shot "
                          << static_cast<int>(batsman()->currentState) << " fielding " << Fielder::fieldingActivated;
        if (match->currentState == IS::BATSMAN_EXIT_GROUND) {
            // The next batsman is chosen and walks in.
            ASSERT_TRUE(runUntil([] { return GameStates::currentState == GAME_STATE::BATSMAN_SELECT_SCREEN; }, 10));
            lineUpContinue();
            ASSERT_TRUE(runUntil([] { return GameStates::previousState == GAME_STATE::BATSMAN_SELECT_SCREEN; }, 1));
        }
        if (match->currentState == IS::BOWLER_SELECT_SCREEN) break;
    }
    EXPECT_EQ(swiped, 6);
    // The HUD is back once the next over's bowler is chosen.
    runUntil([&] { return match->currentState == IS::SHOW_PITCH && GameStates::currentState == GAME_STATE::INGAME; }, 10);
    runFrames(2);
    EXPECT_EQ(match->CurrentMatchRuns, runs);
    EXPECT_EQ(match->WicketCount, wickets);
    EXPECT_TRUE(drewText(std::to_string(runs) + "/" + std::to_string(wickets)))
        << "expected " << runs << "/" << wickets;
}

}  // namespace
