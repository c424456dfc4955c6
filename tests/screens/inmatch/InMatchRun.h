#pragma once
// A quick match loaded in the test harness from the main menu, with its
// players bound, so that the in-match screens can be driven by taps.

#include <gtest/gtest.h>

#include <string>

#include "match/InGamecontroller.h"
#include "match/MatchScene.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MainMenuScene.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MatchBoot.h"

namespace inmatchtest {

struct InMatchRun {
    mvz::GameHarness h;
    GameManager* gm = nullptr;
    InGamecontroller* match = nullptr;

    // A quick match: full (both innings) unless `full` is false, the player's
    // side batting when `playerBatting`.
    explicit InMatchRun(bool playerBatting = true, bool full = true, int overs = 5) {
        gm = matchboot::bootMainMenu(&h);
        EXPECT_NE(gm, nullptr);
        if (gm == nullptr) return;
        matchboot::markTutorialsSeen();
        const matchboot::Kind kind = full            ? matchboot::Kind::Full
                                     : playerBatting ? matchboot::Kind::BattingOnly
                                                     : matchboot::Kind::BowlingOnly;
        matchboot::storeQuickMatch(*gm, {kind, playerBatting, overs});
        match = matchboot::startMatch(&h);
        EXPECT_NE(match, nullptr);
    }

    // The batsmen and the bowler bound, the match at the pitch with its HUD.
    void atPitch() {
        gm->BowlerIndex = 10;
        gm->BatsManIndex = 0;
        gm->RunnerIndex = 1;
        if (BowlerScript* b = BowlerScript::SharedInstance()) b->SetBowlerDetailsObject();
        if (BatsmanScript* b = BatsmanScript::SharedInstance()) b->setBatsManDetailsObject();
        match->showPlayerSelectScreenAtStart = false;  // the openers have walked in
        match->setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        h.runFrames(2);
    }

    // A tap at the centre of a design rectangle, then one frame to settle.
    void tapRect(float x, float y, float w, float hgt) {
        h.tap(x + w / 2.0f, y + hgt / 2.0f);
        h.runFrames(1);
    }

    static bool audioPaused() { return mvz::audio().listenerPaused(); }
    static float timeScale() { return mvz::time().timeScale(); }

    // Writes the last GUI pass as a PNG into the build folder's screenshots.
    std::string screenshot(const std::string& name) {
        std::string path;
        EXPECT_TRUE(h.saveBuildScreenshot(name, &path)) << path;
        return path;
    }
};

}  // namespace inmatchtest
