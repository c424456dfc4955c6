// The words the screens reached from the main menu carry in their pictures:
// what each panel holds, read in the gold of the game's captions where the
// player looks for it.
#include <gtest/gtest.h>

#include <string>

#include "tests/screens/menus/FrontEndRun.h"
#include "tests/support/FramePixels.h"

namespace {

using menustest::FrontEndRun;

struct Caption {
    const char* what;
    void (*reach)(FrontEndRun&);
    GAME_STATE screen;
    int x, y, w, h;  // where the words stand
    int minGold;
};

void quickMatch(FrontEndRun& run) { run.tapRect(80, 164, 309, 70); }
void quickChallenge(FrontEndRun& run) { run.tapRect(110, 243, 306, 72); }
void store(FrontEndRun& run) { run.tapRect(123, 550, 84, 85); }
// No menu leads to the mini game's package screen (the game opens it itself).
void spinToWin(FrontEndRun& run) { run.openScreen(GAME_STATE::SPIN_TO_WIN); }
// The innings break as the developer's --screen opens it (a match shows it the same).
void inningsBreak(FrontEndRun& run) { run.openScreen(GAME_STATE::INNINGS_END); }

const Caption kCaptions[] = {
    {"quick match: its title", quickMatch, GAME_STATE::SELECT_TEAM, 360, 75, 270, 40, 1500},
    {"quick match: VS between the two teams", quickMatch, GAME_STATE::SELECT_TEAM, 476, 182, 36, 24, 150},
    {"quick match: YOUR TEAM over the player's team", quickMatch, GAME_STATE::SELECT_TEAM, 229, 264, 124, 20, 500},
    {"quick match: OPPONENT over the opponent", quickMatch, GAME_STATE::SELECT_TEAM, 626, 264, 118, 20, 500},
    {"quick challenge: YOUR TEAM by the team", quickChallenge, GAME_STATE::SELECT_TEAM_TOUR, 172, 364, 164, 26, 700},
    {"spin to win: the columns' headings", spinToWin, GAME_STATE::SPIN_TO_WIN, 270, 210, 430, 22, 1000},
    {"spin to win: what to do", spinToWin, GAME_STATE::SPIN_TO_WIN, 290, 482, 395, 22, 1000},
    {"store: where coins come from", store, GAME_STATE::STORE, 50, 558, 640, 26, 2000},
    {"innings break: RUN RATE over its figure", inningsBreak, GAME_STATE::INNINGS_END, 70, 292, 96, 16, 300},
    {"innings break: REQUIRED RATE over its figure", inningsBreak, GAME_STATE::INNINGS_END, 712, 292, 136, 16, 400},
};

TEST(MenuCaptions, EachPanelSaysWhatItHolds) {
    for (const Caption& c : kCaptions) {
        SCOPED_TRACE(c.what);
        FrontEndRun run;
        run.dismissPlayLive();
        c.reach(run);
        run.h.runFrames(2);
        ASSERT_EQ(GameStates::currentState, c.screen);
        EXPECT_GT(framepixels::goldPixels(run.h, c.x, c.y, c.w, c.h), c.minGold);
    }
}

}  // namespace
