#pragma once
// A match the scripted player plays from the main menu on a real store, which
// the test then leaves and comes back to as a player does: the back key or
// the pause menu, the confirmations' Yes and No, the menu's resume offer.
//
//   matchtrip::Trip t(5);                  // seed 5, a fresh data folder
//   ASSERT_TRUE(t.playBalls(3));            // three balls, then waiting at the pitch
//   t.back();                               // the confirmation shows
//   ASSERT_TRUE(t.press("BTN_YES_NORMAL")); // saved, on the main menu
//   auto disk = t.onDisk();                 // what the store's file holds
//
// The player plays; the test only presses what a person would press to
// leave or come back. Nothing of the match is set by hand.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqlitePrefStore.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "tests/support/AutoMatch.h"

namespace matchtrip {

inline constexpr const char* kLeaveQuestion = "DO YOU WANT TO RETURN \nTO\nMAIN MENU?";
inline constexpr const char* kPauseQuestion = "Do you want to return \n\nto main menu?";
inline std::string resumeQuestion(const std::string& mode) {
    return "Do You Want to Continue with \n\n\n previous " + mode + " played?";
}

// What the player sees of a running match at the pitch: teams, ground,
// score, batsmen, bowler, over and the figures of the three men in play.
struct MatchView {
    int playerTeam = -1, opponentTeam = -1, ground = -1;
    bool playerBatting = false, secondInnings = false;
    int runs = 0, wickets = 0, target = 0, extras = 0, overs = 0, goodBalls = 0, balls = 0;
    int striker = -1, nonStriker = -1, bowler = -1;
    std::string strikerName, bowlerName;
    int strikerRuns = 0, strikerBalls = 0, bowlerRuns = 0, bowlerGoodBalls = 0, bowlerWickets = 0;

    static MatchView of(const GameManager& gm, const InGamecontroller& m) {
        MatchView v;
        v.playerTeam = gm.playerTeamIndex;
        v.opponentTeam = gm.opponentTeamIndex;
        v.ground = gm.GroundIndex;
        v.playerBatting = m.isPlayerBatting;
        v.secondInnings = m.inningChange;
        v.runs = m.CurrentMatchRuns;
        v.wickets = m.WicketCount;
        v.target = m.TargetRuns;
        v.extras = m.TotalGameExtras;
        v.overs = m.NoOfOversDone;
        v.goodBalls = m.goodBallCnt;
        v.balls = m.NoOfBallsThrown;
        v.striker = gm.BatsManIndex;
        v.nonStriker = gm.RunnerIndex;
        v.bowler = gm.BowlerIndex;
        if (const BatsmanScript* b = BatsmanScript::SharedInstance(); b != nullptr && b->BatsmanObject) {
            v.strikerName = b->BatsmanObject->Name;
            v.strikerRuns = b->BatsmanObject->BatsmanRuns;
            v.strikerBalls = b->BatsmanObject->BallsPlayed;
        }
        if (const BowlerScript* b = BowlerScript::SharedInstance(); b != nullptr && b->BowlerObject) {
            v.bowlerName = b->BowlerObject->Name;
            v.bowlerRuns = b->BowlerObject->BowlerRuns;
            v.bowlerGoodBalls = b->BowlerObject->goodBallsThrown;
            v.bowlerWickets = b->BowlerObject->Wickets;
        }
        return v;
    }

    std::string text() const {
        return "teams " + std::to_string(playerTeam) + "v" + std::to_string(opponentTeam) + " ground " +
               std::to_string(ground) + (playerBatting ? " batting" : " bowling") + (secondInnings ? " 2nd" : " 1st") +
               " " + std::to_string(runs) + "/" + std::to_string(wickets) + " target " + std::to_string(target) +
               " extras " + std::to_string(extras) + " overs " + std::to_string(overs) + "." +
               std::to_string(goodBalls) + " (" + std::to_string(balls) + " balls) striker " +
               std::to_string(striker) + " " + strikerName + " " + std::to_string(strikerRuns) + "(" +
               std::to_string(strikerBalls) + ") non-striker " + std::to_string(nonStriker) + " bowler " +
               std::to_string(bowler) + " " + bowlerName + " " + std::to_string(bowlerRuns) + " runs " +
               std::to_string(bowlerGoodBalls) + " balls " + std::to_string(bowlerWickets) + " wkts";
    }
    bool operator==(const MatchView&) const = default;
};

struct Trip {
    using Options = mvz::AutoPlayer::Options;

    std::filesystem::path dir;  // the data folder
    bool ownsDir;               // made for this trip, and removed after it
    mvz::GameHarness h;
    // Balls bowled so far (a release seen as the ball's flight starting).
    int balls = 0;
    bool inFlight = false;
    std::unique_ptr<mvz::AutoPlayer> playing;  // the player of the part being played

    // A fresh install in a new data folder.
    explicit Trip(uint64_t seed, const Options& options = {}, const std::string& tag = "")
        : Trip(seed, options, automatch::AutoMatch::freshDir(seed, "trip" + tag), true) {}
    // The game started on the data folder a trip before left behind.
    Trip(uint64_t seed, const Options& options, std::filesystem::path dataDir, bool ownsFolder)
        : dir(std::move(dataDir)), ownsDir(ownsFolder), h(automatch::seeded(seed)), options_(options) {
        mvz::logger().setStderrEnabled(false);
        mvz::setPrefs(mvz::openPrefsInDataDir(dir));
        mvz::registerGameScenes();
        h.bootScene("MainMenu");
    }
    // A fresh install on the harness's memory store (h.store()), no folder.
    struct InMemory {};
    Trip(uint64_t seed, const Options& options, InMemory)
        : ownsDir(false), h(automatch::seeded(seed)), options_(options) {
        mvz::logger().setStderrEnabled(false);
        mvz::registerGameScenes();
        h.bootScene("MainMenu");
    }
    ~Trip() {
        if (!dir.empty()) mvz::setPrefs(nullptr);
        std::error_code ec;
        if (ownsDir) std::filesystem::remove_all(dir, ec);
    }
    Trip(const Trip&) = delete;
    Trip& operator=(const Trip&) = delete;

    static InGamecontroller* match() { return InGamecontroller::SharedInstance(); }
    static GameManager* gm() { return GameManager::SharedInstance(); }
    static GAME_STATE screen() { return GameStates::currentState; }

    // One frame without the player's input, counting releases.
    void frame() {
        h.runFrames(1);
        const BallScript* ball = BallScript::SharedInstance();
        const bool flying = match() != nullptr && ball != nullptr && ball->useTranslate == 1;
        if (flying && !inFlight) ++balls;
        inFlight = flying;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // The player plays (a new one takes over from what the screen shows)
    // until `until` holds after a frame; false when it never does.
    bool playUntil(const std::function<bool()>& until, int maxFrames = 60 * 60 * 15) {
        if (!playing) playing = std::make_unique<mvz::AutoPlayer>(options_);
        for (int i = 0; i < maxFrames && !playing->finished(); ++i) {
            playing->beforeFrame();
            frame();
            if (until()) return true;
        }
        return false;
    }
    // A new player for the next part (after the test pressed its own way).
    void newPlayer() { playing.reset(); }

    // At the pitch before the next ball: the tap to play it is taken (a
    // hit-and-score game, once started, goes on to each ball by itself).
    static bool atPitch() {
        const InGamecontroller* m = match();
        if (screen() != GAME_STATE::INGAME || m == nullptr || m->currentState != INGAME_STATES::SHOW_PITCH) return false;
        const GameManager* g = gm();
        return g != nullptr && g->isFunMode ? m->isStartPlayingFunMode : m->waittoTap >= 11;
    }
    // Plays until `n` balls in all have been bowled and the match waits at
    // the pitch for the next.
    bool playBalls(int n) {
        return playUntil([this, n] { return balls >= n && atPitch(); });
    }
    // Plays the rest of the game to its result and back on the menu.
    bool playToTheEnd() {
        if (!playing) playing = std::make_unique<mvz::AutoPlayer>(options_);
        playUntil([] { return false; }, 60 * 60 * 40);
        return playing->done();
    }

    // The back key, then two frames.
    void back() {
        h.back();
        frames(2);
    }
    // A tap on the control drawn with this picture, then a few frames.
    bool press(std::string_view picture, int settle = 3) {
        if (!h.clickControl(picture)) return false;
        frames(settle);
        return true;
    }
    // Frames until the scene is `name` and the screen `state` (false if never).
    bool waitFor(std::string_view name, GAME_STATE state, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (mvz::engine().activeSceneName() == name && screen() == state && !mvz::engine().isLoading()) return true;
            frame();
        }
        return false;
    }
    // On the main menu, its "Play Live" popup closed.
    bool menuReady() {
        if (!waitFor("MainMenu", GAME_STATE::MAIN_MENU)) return false;
        frames(10);
        if (h.findControl("BTN_OK_NORMAL") != nullptr) press("BTN_OK_NORMAL", 10);
        return gm() != nullptr && !gm()->isShowPlayLive_PopUp;
    }
    // Back key, then Yes: saved and back on the main menu.
    bool leaveByTheBackKey() {
        back();
        if (h.findText(kLeaveQuestion) == nullptr) return false;
        return press("BTN_YES_NORMAL") && menuReady();
    }

    // The store's file as another reader sees it now (null on a memory store).
    std::unique_ptr<mvz::SqlitePrefStore> onDisk() const {
        if (dir.empty()) return nullptr;
        return mvz::SqlitePrefStore::open(dir / mvz::kPrefsFileName);
    }

    const Options& options() const { return options_; }

private:
    Options options_;
};

}  // namespace matchtrip
