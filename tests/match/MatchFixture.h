#pragma once

#include <gtest/gtest.h>

#include <string>

#include "match/InGamecontroller.h"
#include "match/MatchScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MainMenuScene.h"
#include "tests/support/MatchBoot.h"

// The game started on the main menu, then the match scene built. Tests that
// call the rules directly use build(); tests of the match's course use
// start(), which also runs the frame in which the match starts.
class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        mvz::engine().reset();
        mvz::engine().setFixedFrameTime(1.0 / 60.0);
        gm = matchboot::bootMainMenu();
        ASSERT_NE(gm, nullptr);
        matchboot::markTutorialsSeen();
    }

    void TearDown() override { mvz::engine().reset(); }

    static void registerScenes() { matchboot::registerScenes(); }

    static mvz::PrefStore& prefs() { return mvz::prefs(); }

    using Kind = matchboot::Kind;

    // What the quick-match set-up screen stores before it loads the match.
    void setQuickMatch(Kind kind, bool playerBatting, int overs) {
        matchboot::storeQuickMatch(*gm, {kind, playerBatting, overs});
    }

    // The match scene, built; its objects have woken but not started.
    InGamecontroller* build() {
        match = matchboot::loadMatch();
        EXPECT_NE(match, nullptr);
        return match;
    }

    // The match scene, built and started (the controller's first frame ran).
    InGamecontroller* start() {
        match = matchboot::startMatch();
        EXPECT_NE(match, nullptr);
        return match;
    }

    BowlerScript* bowler() { return BowlerScript::SharedInstance(); }
    BatsmanScript* batsman() { return BatsmanScript::SharedInstance(); }

    // Binds the bowler and the batsmen the line-up screens would choose.
    void bindPlayers() {
        gm->BowlerIndex = 10;
        gm->BatsManIndex = 0;
        gm->RunnerIndex = 1;
        bowler()->SetBowlerDetailsObject();
        batsman()->setBatsManDetailsObject();
    }

    // The bowler's release of one delivery: counted and classed.
    void release(BALL_TYPE type = BALL_TYPE::GOOD_BALL) {
        match->NoOfBallsThrown += 1;
        match->BallsTypeList.push_back(type);
        if (type != BALL_TYPE::GOOD_BALL) {
            match->TotalGameExtras += 1;
            match->CurrentMatchRuns += 1;
        }
    }

    GameManager* gm = nullptr;
    InGamecontroller* match = nullptr;
};
