#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "field/Umpire.h"
#include "match/InGamecontroller.h"
#include "match/MatchScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "play/BallIndicatorScript.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MainMenuScene.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MatchBoot.h"

// One quick match in the real match scene, started on the pitch view, with
// helpers to tap in design coordinates and to run until something happens.
class DeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.reset();
        harness = std::make_unique<mvz::GameHarness>();
        gm = matchboot::bootMainMenu(harness.get());
        ASSERT_NE(gm, nullptr);
        matchboot::markTutorialsSeen();
    }

    void TearDown() override { harness.reset(); }

    // A one-innings quick match of two overs, the player batting or bowling,
    // on the pitch view with the players bound.
    void startMatch(bool playerBatting, BOWLER_TYPE bowlerType = BOWLER_TYPE::FAST_BOWLER) {
        matchboot::storeQuickMatch(
            *gm, {playerBatting ? matchboot::Kind::BattingOnly : matchboot::Kind::BowlingOnly, playerBatting, 2});
        mvz::prefs().setInt("DifficultyIndex", 1);
        match = matchboot::startMatch(harness.get());
        ASSERT_NE(match, nullptr);
        gm->BowlerIndex = 10;
        gm->BatsManIndex = 0;
        gm->RunnerIndex = 1;
        bowler()->SetBowlerDetailsObject();
        bowler()->BowlerObject->BowlerBowlingType = bowlerType;
        bowler()->SetBowlerType(bowlerType);
        batsman()->setBatsManDetailsObject();
        match->setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
        harness->runFrames(12);
        ASSERT_EQ(match->currentState, INGAME_STATES::SHOW_PITCH);
    }

    // The play tap on the tap-to-play sign.
    void playTap() { harness->tap(870, 600); }

    // Runs frames until `done` holds; false after `maxFrames`.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            harness->runFrames(1);
        }
        return done();
    }

    // Design coordinates (y down) of a point on the ground as the main camera sees it.
    static glm::vec2 designPointOf(mvz::Vec3 world) {
        const mvz::Vec3 s = mvz::Camera::main()->worldToScreenPoint(world);
        const float w = static_cast<float>(mvz::input().screenWidth());
        const float h = static_cast<float>(mvz::input().screenHeight());
        return {s.x * 960.0f / w, (h - s.y) * 640.0f / h};
    }

    BallScript* ball() { return BallScript::SharedInstance(); }
    BowlerScript* bowler() { return BowlerScript::SharedInstance(); }
    BatsmanScript* batsman() { return BatsmanScript::SharedInstance(); }
    BallIndicatorScript* indicator() { return BallIndicatorScript::SharedInstance(); }
    Umpire* umpire() { return Umpire::SharedInstance(); }
    mvz::Vec3 ballPos() { return ball()->transform().position(); }
    mvz::Vec3 cursorPos() { return ball()->BallCursor->transform().position(); }

    // Runs until the ball leaves the straight flight; returns where it was then.
    mvz::Vec3 runToPitch() {
        EXPECT_TRUE(runUntil([this] { return ball()->useTranslate == 1; })) << "no release";
        EXPECT_TRUE(runUntil([this] { return ball()->useTranslate != 1; }, 120)) << "the ball never pitched";
        return ball()->useTranslate == 0 ? ballPos() : ball()->shadowPosition;
    }

    std::unique_ptr<mvz::GameHarness> harness;
    GameManager* gm = nullptr;
    InGamecontroller* match = nullptr;
};
