#pragma once
// A scripted player for a game started from the main menu: a quick match
// (main menu -> set-up -> tutorial -> toss -> line-ups -> batting and bowling
// -> innings break -> result -> main menu), a hit-and-score game (main menu
// -> Fun-n-earn -> its introduction and tutorial -> balls until the out ->
// result -> main menu) or a spin-to-win game (the package screen, which the
// game opens in place of the menu -> a spin per ball -> the end popup ->
// hit-and-score menu -> main menu) or a quick challenge (main menu -> the
// player's team -> the first challenge -> its first round -> the fee -> the
// round batted -> the result with its stars -> back out to the main menu). Each frame it looks at what the screen shows (the
// screen in force, the in-match state, the buttons and pictures of the last
// GUI pass, the ball and the pitch marker as the match camera sees them) and
// answers with one finger at design coordinates through the input model, as
// a person would. It reads nothing it could not see and writes no game
// variable, except at the tournament's way in, which no menu offers (see
// Game). The same seed gives the same run.
//
// The eight-team tournament: the points table, then the set-up and ground
// screens and a full match for each of the three group rounds, the
// semi-final and the final, as far as the results take the side; the result
// screen's continue (or the not-qualified popup's OK) leads on, and the
// tournament ends on the main menu.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mvz {

class AutoPlayer {
public:
    // What it plays from the main menu (`mvz --autoplay NAME`). A new game
    // gets a member here, its name in the table of names and its way in from
    // the menu (AutoPlayer.cpp); the screens on the way are played as seen.
    // The tournament has no way in from the menu: the player sets its key,
    // team and mode as a test does and enters through the saved-mode loader.
    enum class Game { Quick, HitNScore, Spin, Tournament, Challenge };
    static std::optional<Game> gameNamed(std::string_view name);
    static const char* gameName(Game game);
    static std::string gameNames();  // every name, separated by ", "

    // The play modes of the set-up carousel, in its order.
    enum class Mode { BowlOnly = 0, BatAndBowl = 1, BatOnly = 2 };

    struct Options {
        Game game = Game::Quick;
        int overs = 3;                      // one of the set-up screen's choices: 3, 5, 10, 20
        Mode mode = Mode::BatAndBowl;
        int tournamentTeam = 0;             // the tournament side, a team id 0 to 7
        int64_t maxFrames = 60 * 60 * 60;   // stuck when not back on the menu by then
        int64_t stillFrames = 60 * 60;      // stuck when nothing changes on screen this long
    };

    AutoPlayer();
    explicit AutoPlayer(const Options& options);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Looks at what the last frame showed and hands this frame's input to
    // mvz::input(). Call once before each frame.
    void beforeFrame();

    bool done() const;   // the result was shown and the main menu is back
    bool stuck() const;  // no way on, or out of frames
    bool finished() const { return done() || stuck(); }
    std::string status() const;  // what it is doing, or why it is stuck

    // The screens shown, in order (a screen shown again is listed again).
    const std::vector<std::string>& screens() const;
    // Non-empty in the frame a newly shown screen has settled: its name,
    // numbered by order ("07_TOSS_RESULT"), for a screenshot.
    const std::string& screenshotDue() const;
    // The coins the result panel showed as earned ("... Coins", or the spin
    // game's "runs x rate = coins"); -1 when it showed none (the quick
    // match's panel shows no figure).
    int coinsShown() const;
    // The line of runs and balls the hit-and-score result showed
    // (" 12 RUNS IN 9 BALLS "); empty when none was shown.
    const std::string& resultShown() const;
    // Each match's result as its result screen showed it, in order:
    // "YOU WON", "YOU LOST" or "TIE".
    const std::vector<std::string>& resultsShown() const;
    // The stars the quick-challenge result panel showed when it was left.
    int starsShown() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace mvz
