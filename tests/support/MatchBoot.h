#pragma once
// The way into the real match scene that match tests share:
//
//   GameManager* gm = matchboot::bootMainMenu(&h);   // scenes registered, menu's first frame
//   matchboot::markTutorialsSeen();
//   matchboot::storeQuickMatch(*gm, {matchboot::Kind::BattingOnly, true, 2});
//   InGamecontroller* match = matchboot::startMatch(&h);   // loaded, INGAME, one frame
//   matchboot::confirmLineUps(*match, &h);               // both line-ups' Continue
//   matchboot::bindChosenPlayers();
//
// With a harness, frames and taps go through it; without one (nullptr),
// straight through the engine and the input model.

class GameManager;
class InGamecontroller;

namespace mvz {
class GameHarness;
}

namespace matchboot {

enum class Kind { BattingOnly, BowlingOnly, Full };

// What the quick-match set-up screen stores before it loads the match.
struct QuickMatch {
    Kind kind = Kind::BattingOnly;
    bool playerBatting = true;
    int overs = 2;
};

// The main menu at build index 0, then the match scenes.
void registerScenes();
// Registers the scenes, loads the main menu and runs its first frame, in
// which the game starts. Null when the menu or its manager is missing.
GameManager* bootMainMenu(mvz::GameHarness* h = nullptr);
// Every tutorial already seen, so that none takes a match over.
void markTutorialsSeen();
void storeQuickMatch(GameManager& gm, const QuickMatch& q);
// The match scene, built: its objects have woken but not started.
InGamecontroller* loadMatch();
// The match scene built and started: the game state INGAME, one frame run,
// then the opening fly-over skipped (two frames), so that the match stands
// on the toss or the target.
InGamecontroller* startMatch(mvz::GameHarness* h = nullptr);
// The skip button's tap, while the match shows the fly-over.
void skipGroundView(mvz::GameHarness* h = nullptr);
// A frame, the line-up screen's Continue at (852, 114) from the top, a frame.
void lineUpContinue(mvz::GameHarness* h = nullptr);
// The batsmen's line-up, then the bowler's, each confirmed.
void confirmLineUps(InGamecontroller& match, mvz::GameHarness* h = nullptr);
// The bowler and batsmen the line-ups chose, bound to their scripts.
void bindChosenPlayers();
// From a fresh start to a batting-only quick match of `overs` at the pitch,
// tutorials seen, both line-ups confirmed: the match waits for the play tap.
// Null when it does not get there.
InGamecontroller* battingAtThePitch(mvz::GameHarness* h, int overs = 2);

}  // namespace matchboot
