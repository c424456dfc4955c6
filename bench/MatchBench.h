#pragma once
// The match benchmarks' running delivery: a quick match of many overs on the
// pitch view, the player batting and playing no shot, the computer bowling.
// The deliveries play out by themselves; the driver taps the play sign and
// each line-up's Continue as a person would, and stops at the next ball in
// flight: from the bowler's release until the umpire's decision.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchFailure.h"

#include "match/InGamecontroller.h"
#include "platform/core/Log.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MatchBoot.h"

namespace mvz::bench {

class RunningDelivery {
public:
    RunningDelivery() : h_(std::make_unique<GameHarness>()) {}

    // The main menu, then the match scene with the players bound. False when
    // a scene or a singleton is missing.
    bool start() {
        logger().setStderrEnabled(false);  // keep the benchmark's table readable
        GameManager* gm = matchboot::bootMainMenu(h_.get());
        if (gm == nullptr) return false;
        matchboot::markTutorialsSeen();
        matchboot::storeQuickMatch(*gm, {matchboot::Kind::BattingOnly, true, 50});
        InGamecontroller* match = matchboot::startMatch(h_.get());
        if (match == nullptr || BowlerScript::SharedInstance() == nullptr || BatsmanScript::SharedInstance() == nullptr)
            return false;
        matchboot::confirmLineUps(*match, h_.get());
        matchboot::bindChosenPlayers();
        return true;
    }

    // The ball has left the bowler's hand and the delivery is still running.
    bool ballInFlight() const {
        const InGamecontroller* match = InGamecontroller::SharedInstance();
        return released_ && match != nullptr && match->currentState == INGAME_STATES::READY_TO_PLAY;
    }

    // Notes the release or the end of a delivery after each frame run.
    void observe() {
        const InGamecontroller* match = InGamecontroller::SharedInstance();
        const BallScript* ball = BallScript::SharedInstance();
        if (match == nullptr || match->currentState != INGAME_STATES::READY_TO_PLAY) released_ = false;
        else if (ball != nullptr && ball->useTranslate == 1) released_ = true;
    }

    // The next ball in flight; when the match has ended (the batsman plays
    // no shot, so the wickets fall fast), a new match in a fresh harness.
    // False when neither gives one.
    bool next() {
        if (toBallInFlight()) return true;
        h_.reset();
        h_ = std::make_unique<GameHarness>();
        released_ = false;
        return start() && toBallInFlight();
    }

    // Before a timed frame: when the last delivery has ended, the next ball
    // in flight, found with the timers paused. False (the run failed) when
    // the deliveries stopped.
    bool keepInFlight(benchmark::State& state) {
        if (ballInFlight()) return true;
        state.PauseTiming();
        const bool more = next();
        state.ResumeTiming();
        if (!more) failRun(state, "the deliveries stopped");
        return more;
    }

    GameHarness& harness() { return *h_; }

    // Frames, with the taps a person gives, until the next ball is in flight.
    // False when none comes within `maxFrames` (the match ended or stuck).
    bool toBallInFlight(int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            InGamecontroller* match = InGamecontroller::SharedInstance();
            if (match == nullptr) return false;
            if (GameStates::currentState == GAME_STATE::BATSMAN_SELECT_SCREEN ||
                GameStates::currentState == GAME_STATE::BOWLER_SELECT_SCREEN) {
                matchboot::lineUpContinue(h_.get());
            } else if (match->currentState == INGAME_STATES::SHOW_PITCH && match->waittoTap >= 11) {
                h_->tap(870.0f, 600.0f);  // the tap-to-play sign
            } else {
                h_->runFrames(1);
            }
            observe();
            if (ballInFlight()) return true;
        }
        return false;
    }

private:
    std::unique_ptr<GameHarness> h_;
    bool released_ = false;
};

}  // namespace mvz::bench
