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

// The game started on the main menu, then the match scene built. Tests that
// call the rules directly use build(); tests of the match's course use
// start(), which also runs the frame in which the match starts.
class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        mvz::engine().reset();
        mvz::engine().setFixedFrameTime(1.0 / 60.0);
        registerScenes();
        ASSERT_TRUE(mvz::engine().loadSceneImmediate("MainMenu"));
        mvz::engine().runFrame();
        gm = GameManager::SharedInstance();
        ASSERT_NE(gm, nullptr);
        prefs().setInt("showBattingtutorial", 1);
        prefs().setInt("showBowlingTutorial", 1);
        prefs().setInt("showFunModeTutorial", 1);
    }

    void TearDown() override { mvz::engine().reset(); }

    static void registerScenes() {
        mvz::engine().registerScene("MainMenu", 0, [] { buildMainMenuSceneObjects(); });
        registerMatchScenes();
    }

    static mvz::PrefStore& prefs() { return mvz::prefs(); }

    enum class Kind { BattingOnly, BowlingOnly, Full };

    // What the quick-match set-up screen stores before it loads the match.
    void setQuickMatch(Kind kind, bool playerBatting, int overs) {
        gm->DataPrefix = "Q";
        prefs().setString("DataPrefix", "Q");
        prefs().setInt("QisBattingOnly", kind == Kind::BattingOnly ? 1 : 0);
        prefs().setInt("QisBowlingOnly", kind == Kind::BowlingOnly ? 1 : 0);
        prefs().setInt("QisBattingBowling", kind == Kind::Full ? 1 : 0);
        prefs().setInt("QisPlayerBatting", playerBatting ? 1 : 0);
        prefs().setInt("QTotalOversToPlay", overs);
        prefs().setInt("QGroundIndex", 0);
        prefs().setInt("GroupNormal", 1);  // as the match start writes it
        gm->playerTeamIndex = 0;
        gm->opponentTeamIndex = 1;
        gm->PlayerTeam = gm->GetTeamInfo(0);
        gm->OpponentTeam = gm->GetTeamInfo(1);
    }

    // The match scene, built; its objects have woken but not started.
    InGamecontroller* build() {
        EXPECT_TRUE(mvz::engine().loadSceneImmediate(kInGameScene));
        match = InGamecontroller::SharedInstance();
        if (match != nullptr) match->DataPrefix = prefs().getString("DataPrefix");
        return match;
    }

    // The match scene, built and started (the controller's first frame ran).
    InGamecontroller* start() {
        build();
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        mvz::engine().runFrame();
        match = InGamecontroller::SharedInstance();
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
