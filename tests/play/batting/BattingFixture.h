#pragma once

#include <functional>
#include <string>
#include <vector>

#include "match/InGamecontroller.h"
#include "play/BallIndicatorScript.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/BatsmanShots.h"
#include "play/Runner.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationState.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "tests/match/MatchFixture.h"

// A quick match in the real "InGame" scene, driven to a delivery in flight.
class BattingTest : public MatchTest {
protected:
    // The line-up screen's Continue.
    static void lineUpContinue() { matchboot::lineUpContinue(); }
    using IS = INGAME_STATES;
    using BS = BATSMAN_STATES;

    void startMatch(bool playerBatting, int controlCount = 0) {
        prefs().setInt("controlCount", controlCount);
        prefs().setInt("cameraCount", 0);
        gm->controlCount = controlCount;
        gm->cameraCount = 0;
        setQuickMatch(Kind::BattingOnly, playerBatting, 2);
        start();
        ASSERT_NE(match, nullptr);
        ASSERT_TRUE(reaches(IS::TARGET_SCREEN, 1));
        match->setCurrentInGameStateTo(IS::START_BATSMAN_SELECT_SCREEN);
        lineUpContinue();
        ASSERT_EQ(match->currentState, IS::BATSMAN_ENTERING_GROUND);
        GameStates::SetCurrent_State_TO(GAME_STATE::BOWLER_SELECT_SCREEN);
        lineUpContinue();
        ASSERT_EQ(match->currentState, IS::SHOW_PITCH);
        matchboot::bindChosenPlayers();
    }

    static void runFrames(int n) {
        for (int i = 0; i < n; ++i) mvz::engine().runFrame();
    }
    static bool runUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            mvz::engine().runFrame();
        }
        return done();
    }
    bool reaches(IS state, double seconds = 20) {
        return runUntil([&] { return match->currentState == state; }, seconds);
    }

    // The play tap, then the delivery up to the ball leaving the hand.
    void bowlToRelease() {
        const int thrown = match->NoOfBallsThrown;
        runFrames(12);
        mvz::input().pushPointerDown(0, {870.0f, 40.0f});
        runFrames(1);
        mvz::input().pushPointerUp(0, {870.0f, 40.0f});
        ASSERT_TRUE(reaches(IS::READY_TO_PLAY));
        ASSERT_TRUE(runUntil([&] { return match->NoOfBallsThrown == thrown + 1; }, 3));
    }

    static BallScript* ball() { return BallScript::SharedInstance(); }
    static Runner* runner() { return Runner::SharedInstance(); }

    // A one-finger swipe in screen pixels (y up): down, one move, lift.
    static void swipe(mvz::Vec2 from, mvz::Vec2 to, int finger = 0) {
        mvz::input().pushPointerDown(finger, from);
        runFrames(1);
        mvz::input().pushPointerMove(finger, (from + to) * 0.5f);
        runFrames(1);
        mvz::input().pushPointerUp(finger, to);
        runFrames(2);  // a frame may hold no physics step: the lift then reaches the next one
    }

    float clipTime(BS state) {
        mvz::AnimationState* s = batsman()->clipState(state);
        return s != nullptr ? s->normalizedTime() : -1.0f;
    }
};
