#pragma once
// A quick match played from its stored parameters to its result by input
// alone: taps, swipes and drags at design coordinates, each timed from what a
// player sees (a screen, the ball leaving the bowler's hand). It records the
// in-match states and the screens in order, and the cards of each innings.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "match/InGamecontroller.h"
#include "match/MatchScene.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MatchBoot.h"

namespace flowtest {

using S = INGAME_STATES;

// Where the buttons are (design centres, y from the top).
inline constexpr glm::vec2 kSkip{148, 597};
inline constexpr glm::vec2 kTossContinue{775.5f, 564};  // the toss result's and the target's
inline constexpr glm::vec2 kTossRightArrow{618, 406};
inline constexpr glm::vec2 kLineUpContinue{852.5f, 114};
inline constexpr glm::vec2 kInningsContinue{852.5f, 43};
inline constexpr glm::vec2 kPlay{870, 600};
inline constexpr glm::vec2 kGaugeStop{480, 300};
inline constexpr glm::vec2 kSpinLeft{105, 600};
inline constexpr glm::vec2 kSpinRight{255, 600};

// One innings as its cards and the scoreboard left it.
struct Innings {
    bool playerBatted = false;
    int runs = 0, extras = 0, wickets = 0, oversDone = 0, balls = 0;
    int battingCardRuns = 0;   // the batting side's runs, batsman by batsman
    int bowlingCardBalls = 0;  // the bowling side's legal balls, bowler by bowler
    int bowlingCardRuns = 0;   // the runs the bowlers gave
    int bowlingCardWickets = 0;
    int battingCardOut = 0;    // the batsmen out
};

// What the scripted player does where the match offers a choice.
struct Plan {
    bool skipGroundView = true;
    bool skipToss = true;
    std::vector<double> tossDraws;  // the toss's draws, queued just before its result
    bool chooseBat = true;          // after a won toss
    bool skipEntries = true;        // the batsmen walking in and out
    int swipeFrames = 12;           // from the release to the start of the striker's swipe
    bool swipe = true;              // the player's striker plays at every ball
    std::string screenshots;        // a name prefix: pictures of the toss, the target and the entry
};

// The two batsmen as one ball starts, with what they had scored.
struct Ball {
    size_t innings = 0;
    int striker = -1, nonStriker = -1, strikerRuns = 0, nonStrikerRuns = 0;
    int oversDone = 0, wickets = 0;
    bool runCalled = false;  // the player called a run off this ball
};

struct FlowRun {
    mvz::GameHarness h;
    GameManager* gm = nullptr;
    InGamecontroller* match = nullptr;
    std::vector<std::string> trace;  // "S:<state>" and "G:<screen>", in order
    std::vector<Innings> innings;
    std::vector<Ball> balls;
    std::vector<float> stadiumX;  // where the stadium stood at the toss's result and at each innings' first ball
    bool playerWon = false, drawn = false;
    int target = 0;  // the last innings' target
    int swipes = 0, bowled = 0;  // the striker's swipes, the player's deliveries

    // A quick match from the parameters the set-up screens store: both innings
    // when `full`, the player's side batting first in a one-innings match.
    void start(bool full, int overs) {
        // The stored settings: swipe batting, the front camera.
        mvz::prefs().setInt("controlCount", 0);
        mvz::prefs().setInt("cameraCount", 0);
        gm = matchboot::bootMainMenu(&h);
        ASSERT_NE(gm, nullptr);
        matchboot::markTutorialsSeen();
        matchboot::storeQuickMatch(*gm, {full ? matchboot::Kind::Full : matchboot::Kind::BattingOnly, true, overs});
        mvz::logger().setStderrEnabled(false);
        match = matchboot::loadMatch();
        ASSERT_NE(match, nullptr);
        match->stateEntered.add([this](S s) {
            harvestScreens();
            trace.push_back(std::string("S:") + stateName(s));
            // The innings end may be entered twice in a row; each card is taken once.
            if (s == S::INNING_END && innings.empty()) innings.push_back(card());
            if (s == S::MATCH_END && !ended) {
                ended = true;
                innings.push_back(card());
                // The match end books its last figures as it is entered: the cards are read again after it.
                lastCardOpen = true;
                playerWon = match->isPlayerTeamWin;
                drawn = match->isMatchDraw;
                target = match->TargetRuns;
            }
        });
        mvz::logger().clearCapture();
        // The match starts on its fly-over.
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        h.runFrames(1);
        harvestScreens();
    }

    // Plays on until the result screen shows; false when it never does.
    bool playToResult(const Plan& plan, double maxSeconds = 900) {
        return playUntil(plan, [] { return GameStates::currentState == GAME_STATE::GAME_DECISION; }, maxSeconds);
    }

    // Plays on, frame by frame, until `done` holds; false when it never does.
    bool playUntil(const Plan& plan, const std::function<bool()>& done, double maxSeconds = 900) {
        const int64_t end = h.framesRun() + static_cast<int64_t>(maxSeconds * 60);
        while (h.framesRun() < end) {
            harvestScreens();
            if (lastCardOpen) {
                readCards(innings.back());
                lastCardOpen = false;
            }
            if (done()) return true;
            const GAME_STATE screen = GameStates::currentState;
            screenFrames = screen == lastScreen ? screenFrames + 1 : 0;
            lastScreen = screen;
            match = InGamecontroller::SharedInstance();
            if (match == nullptr) return false;
            const S state = match->currentState;
            stateFrames = state == lastState ? stateFrames + 1 : 0;
            lastState = state;
            act(plan, screen, screenFrames, state, stateFrames);
        }
        harvestScreens();
        return done();
    }

    // The screen switches logged since the last look join the trace.
    void harvestScreens() {
        const std::vector<std::string> lines = mvz::logger().capturedTexts();
        mvz::logger().clearCapture();
        for (const std::string& line : lines) {
            if (line.rfind("screen ", 0) == 0) trace.push_back("G:" + line.substr(7));
        }
    }

    // The trace without the delivery cycle: the flow states and the screens.
    std::vector<std::string> flow() const {
        static const std::vector<std::string> kCycle = {
            "S:SHOW_PITCH", "S:SET_GAMEPLAY", "S:SET_BALL_CURSOR", "S:SET_BOWLING_SPEED", "S:SET_SPIN_DIR",
            "S:READY_TO_PLAY", "S:START_BOWLING", "S:UMPIRE_DECISION", "S:BOWLER_RETURN_BACK"};
        std::vector<std::string> out;
        for (const std::string& t : trace) {
            if (std::find(kCycle.begin(), kCycle.end(), t) != kCycle.end()) continue;
            if (!out.empty() && out.back() == t) continue;
            out.push_back(t);
        }
        return out;
    }

    // Who faced each ball, against the runs the striker made off the one
    // before, the over's end and the wickets: an odd number of runs crosses
    // the batsmen, the over's end crosses them again, a new batsman takes the
    // place of the one out. Returns the faults; counts the balls checked.
    std::vector<std::string> strikeFaults(int* checked = nullptr, int* wicketsChecked = nullptr) const {
        std::vector<std::string> faults;
        int n = 0, w = 0;
        for (size_t i = 1; i < balls.size(); ++i) {
            const Ball& a = balls[i - 1];
            const Ball& b = balls[i];
            if (a.innings != b.innings) continue;
            const bool overEnded = b.oversDone > a.oversDone;
            const std::string where = "ball " + std::to_string(i) + " of innings " + std::to_string(a.innings + 1) +
                                      ": " + std::to_string(a.striker) + " facing, " + std::to_string(a.nonStriker) +
                                      " backing up; next " + std::to_string(b.striker) + " facing, " +
                                      std::to_string(b.nonStriker) + " backing up";
            if (b.wickets == a.wickets) {
                // The striker's runs off the ball, wherever he stands now.
                const int now = b.striker == a.striker ? b.strikerRuns : b.nonStriker == a.striker ? b.nonStrikerRuns : -1;
                if (now < 0) {
                    faults.push_back(where + ": a batsman changed without a wicket");
                    continue;
                }
                const int made = now - a.strikerRuns;
                const bool crossed = (made % 2 == 1) != overEnded;
                if (b.striker != (crossed ? a.nonStriker : a.striker) || b.nonStriker != (crossed ? a.striker : a.nonStriker)) {
                    faults.push_back(where + " after " + std::to_string(made) + " runs" + (overEnded ? " and the over's end" : ""));
                }
                ++n;
                continue;
            }
            const bool strikerStays = b.striker == a.striker || b.nonStriker == a.striker;
            const bool partnerStays = b.striker == a.nonStriker || b.nonStriker == a.nonStriker;
            if (b.wickets == a.wickets + 1 && strikerStays && !partnerStays) {
                // The partner was run out: the striker stays, a new man comes in at either end.
                ++n;
                ++w;
                continue;
            }
            const Player_Details* out = at(battingSide(a.innings), a.striker);
            if (b.wickets != a.wickets + 1 || out == nullptr || !out->isOut || out->BatsmanRuns != a.strikerRuns) continue;
            // Bowled, caught or stumped with no run: the new man takes the striker's end.
            const int fresh = b.striker == a.nonStriker ? b.nonStriker : b.striker;
            if (fresh == a.striker || fresh == a.nonStriker || (b.striker != a.nonStriker && b.nonStriker != a.nonStriker)) {
                faults.push_back(where + ": the wrong pair after the wicket");
            } else if (!a.runCalled && b.striker != (overEnded ? a.nonStriker : fresh)) {
                // (Out while they ran, the ends depend on whether they had crossed.)
                faults.push_back(where + " after a wicket (" + out->outStatus + ")" + (overEnded ? " off the over's last ball" : ""));
            }
            ++n;
            ++w;
        }
        if (checked != nullptr) *checked = n;
        if (wicketsChecked != nullptr) *wicketsChecked = w;
        return faults;
    }

    std::string joined(const std::vector<std::string>& v) const {
        std::string s;
        for (const std::string& t : v) s += t + " ";
        return s;
    }

    std::string screenshot(const std::string& name) {
        std::string path;
        EXPECT_TRUE(h.saveBuildScreenshot(name, &path)) << path;
        return path;
    }

    static const char* stateName(S s) {
        static const char* const kNames[] = {
            "SAVEDATA_FUNGAME_MODE", "SAVEDATA_GAMEMODE", "SHOW_ENTIRE_GROUND_VIEW", "SHOW_PITCH", "TOSS_SCREEN",
            "TOSS_RESULT", "SET_GAMEPLAY", "SET_BALL_CURSOR", "SET_BOWLING_SPEED", "SET_SPIN_DIR", "READY_TO_PLAY",
            "START_BOWLING", "UMPIRE_DECISION", "BATSMAN_DISSAPOINTMENT_STATE", "BATSMAN_EXIT_GROUND",
            "BATSMAN_ENTERING_GROUND", "TARGET_SCREEN", "BOWLER_RETURN_BACK", "SHOW_CHEERS_GIRLS",
            "BOWLER_SELECT_SCREEN", "BATSMAN_SELECT_SCREEN", "START_BATSMAN_SELECT_SCREEN", "INNING_END",
            "MATCH_END", "TUTORIAL_BATTING", "TUTORIAL_BOWLING", "SET_FUN_MODE", "RESET_FUN_MODE",
            "TUTORIAL_FUNMODE", "SET_WEEKELY_TOURNAMENT", "SAVEDATA_WEEKELY_TOURNAMENT", "SET_ZCT", "NONE"};
        return kNames[static_cast<int>(s)];
    }

    // Design coordinates of a point on the ground as the main camera shows it.
    static glm::vec2 designPointOf(mvz::Vec3 world) {
        const mvz::Vec3 s = mvz::Camera::main()->worldToScreenPoint(world);
        const float w = static_cast<float>(mvz::input().screenWidth());
        const float hgt = static_cast<float>(mvz::input().screenHeight());
        return {s.x * 960.0f / w, (hgt - s.y) * 640.0f / hgt};
    }

private:
    Innings card() const {
        Innings in;
        in.playerBatted = match->isPlayerBatting;
        in.runs = match->CurrentMatchRuns;
        in.extras = match->TotalGameExtras;
        in.wickets = match->WicketCount;
        in.oversDone = match->NoOfOversDone;
        in.balls = match->goodBallCnt;
        readCards(in);
        return in;
    }

    // The batting side's and the bowling side's cards, summed.
    void readCards(Innings& in) const {
        in.battingCardRuns = in.battingCardOut = in.bowlingCardBalls = in.bowlingCardRuns = in.bowlingCardWickets = 0;
        const Player_DetailsList& batting = in.playerBatted ? gm->PlayerTeam : gm->OpponentTeam;
        const Player_DetailsList& bowling = in.playerBatted ? gm->OpponentTeam : gm->PlayerTeam;
        for (const auto& p : batting) {
            if (!p) continue;
            in.battingCardRuns += p->BatsmanRuns;
            in.battingCardOut += p->isOut ? 1 : 0;
        }
        for (const auto& p : bowling) {
            if (!p) continue;
            in.bowlingCardBalls += 6 * static_cast<int>(p->OverCount) + p->goodBallsThrown;
            in.bowlingCardRuns += p->BowlerRuns;
            in.bowlingCardWickets += p->Wickets;
        }
    }

    static const Player_Details* at(const Player_DetailsList& side, int id) {
        for (const auto& p : side) {
            if (p && p->PlayerId == id) return p.get();
        }
        return nullptr;
    }

    // Which side batted in innings `i` (0 or 1): the player's side bats in the
    // second innings when it did not in the first.
    const Player_DetailsList& battingSide(size_t i) const {
        const bool playerFirst = firstInningsPlayerBats;
        return (i == 0) == playerFirst ? gm->PlayerTeam : gm->OpponentTeam;
    }

    void noteBall() {
        BatsmanScript* bat = BatsmanScript::SharedInstance();
        if (bat == nullptr || !bat->BatsmanObject || !bat->RunnerObject) return;
        if (balls.empty() && innings.empty()) firstInningsPlayerBats = match->isPlayerBatting;
        Ball b;
        b.innings = innings.empty() ? 0 : 1;
        if (balls.empty() || balls.back().innings != b.innings) noteStadium();
        b.striker = bat->BatsmanObject->PlayerId;
        b.nonStriker = bat->RunnerObject->PlayerId;
        b.strikerRuns = bat->BatsmanObject->BatsmanRuns;
        b.nonStrikerRuns = bat->RunnerObject->BatsmanRuns;
        b.oversDone = match->NoOfOversDone;
        b.wickets = match->WicketCount;
        balls.push_back(b);
    }

    void noteStadium() {
        mvz::GameObject* stadium = mvz::engine().findWithTag("Stadium");
        stadiumX.push_back(stadium != nullptr ? stadium->transform().position().x : 1e9f);
    }

    void shoot(const Plan& plan, const char* what) {
        if (!plan.screenshots.empty()) screenshot(plan.screenshots + "_" + what);
    }

    bool playerChooses(GAME_STATE screen) const {
        const bool bats = mvz::prefs().getInt("QisPlayerBatting") != 0;
        return screen == GAME_STATE::BOWLER_SELECT_SCREEN ? !bats : bats;
    }

    void act(const Plan& plan, GAME_STATE screen, int screenFrames, S state, int stateFrames) {
        switch (screen) {
            case GAME_STATE::START_BATSMAN_SELECT_SCREEN:
            case GAME_STATE::BATSMAN_SELECT_SCREEN:
            case GAME_STATE::BOWLER_SELECT_SCREEN:
                // The player confirms his side's choice; the computer's moves on by itself.
                if (screenFrames == 20 && playerChooses(screen)) return h.tap(kLineUpContinue);
                return h.runFrames(1);
            case GAME_STATE::INNINGS_END:
                if (screenFrames == 30) return h.tap(kInningsContinue);
                return h.runFrames(1);
            case GAME_STATE::INGAME: break;
            default: return h.runFrames(1);
        }
        switch (state) {
            case S::SHOW_ENTIRE_GROUND_VIEW:
                if (plan.skipGroundView && stateFrames == 30) return h.tap(kSkip);
                break;
            case S::TOSS_SCREEN:
                if (plan.skipToss && stateFrames == 30) {
                    queueToss(plan);
                    return h.tap(kSkip);
                }
                // The toss acts to its end: its draws stay queued for the frame it closes in.
                if (!plan.skipToss) queueToss(plan);
                break;
            case S::TOSS_RESULT:
                if (stateFrames == 1) noteStadium();
                if (stateFrames == 29) shoot(plan, match->playerWinToss ? "toss_won" : "toss_lost");
                if (match->playerWinToss && stateFrames == 30) {
                    if (!plan.chooseBat) h.tap(kTossRightArrow);
                    return h.tap(kTossContinue);
                }
                break;
            case S::TARGET_SCREEN:
                if (stateFrames == 29) shoot(plan, "target");
                if (stateFrames == 30) return h.tap(kTossContinue);
                break;
            case S::BATSMAN_ENTERING_GROUND:
                if (stateFrames == 29 && balls.empty()) shoot(plan, "batsmen_entering");
                [[fallthrough]];
            case S::BATSMAN_EXIT_GROUND:
                if (plan.skipEntries && stateFrames == 30) return h.tap(kSkip);
                break;
            case S::SHOW_PITCH:
                if (stateFrames == 15) {
                    noteBall();
                    return h.tap(kPlay);
                }
                break;
            case S::SET_BALL_CURSOR:
                if (stateFrames == 3) return placeMarker();
                break;
            case S::SET_BOWLING_SPEED:
                // A different stop of the gauge each ball, all short of a no-ball.
                if (stateFrames == 8 + 3 * (bowled % 4)) return h.tap(kGaugeStop);
                break;
            case S::SET_SPIN_DIR:
                if (stateFrames == 3) {
                    h.tap(bowled % 2 == 0 ? kSpinLeft : kSpinRight);
                    ++bowled;
                    return h.tap(kPlay);
                }
                break;
            default: break;
        }
        // The striker swipes a fixed time after the ball leaves the bowler's hand.
        // (The count of the over's balls grows by one at each release and starts again with each over.)
        const int thrown = match->NoOfBallsThrown;
        if (thrown != lastThrown) {
            if (thrown > lastThrown) releaseFrame = h.framesRun();
            lastThrown = thrown;
        }
        if (plan.swipe && match->isPlayerBatting && releaseFrame >= 0 &&
            h.framesRun() - releaseFrame == plan.swipeFrames && state == S::READY_TO_PLAY) {
            releaseFrame = -1;
            ++swipes;
            h.swipe({480, 220 + 10.0f * static_cast<float>(swipes % 3)}, {480 - 40.0f * (swipes % 5 - 2), 420}, 0.1);
            // Every other hit, one run: the run button shows where the play sign was.
            if (swipes % 2 == 1) runTapFrame = h.framesRun() + 30;
            return;
        }
        if (runTapFrame >= 0 && h.framesRun() >= runTapFrame) {
            runTapFrame = -1;
            if (state == S::READY_TO_PLAY && match->takeRunDecision) {
                if (!balls.empty()) balls.back().runCalled = true;
                return h.tap(kPlay);
            }
        }
        h.runFrames(1);
    }

    static void queueToss(const Plan& plan) {
        mvz::rng().clearScript();
        for (double v : plan.tossDraws) mvz::rng().script({v});
    }

    // A short drag of the pitch marker towards the batsman, then a tap on the
    // ground to confirm it.
    void placeMarker() {
        const glm::vec2 from = designPointOf(mvz::Vec3(0, 0, -4));
        h.drag(from, from + glm::vec2(10.0f * static_cast<float>(bowled % 3 - 1), -20), 0.3);
        h.runFrames(3);
        h.tap(designPointOf(mvz::Vec3(-7, 0, -12)));
    }

    int screenFrames = 0, stateFrames = 0;
    GAME_STATE lastScreen = GAME_STATE::LOADING;
    S lastState = S::NONE;
    int lastThrown = 0;
    int64_t releaseFrame = -1;
    int64_t runTapFrame = -1;
    bool firstInningsPlayerBats = true;
    bool lastCardOpen = false;
    bool ended = false;
};

}  // namespace flowtest
