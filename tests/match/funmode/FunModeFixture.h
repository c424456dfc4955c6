#pragma once
// A hit-and-score game in the real "FunGame" scene, driven through the harness
// so the result screen's buttons can be pressed.

#include <gtest/gtest.h>

#include "match/InGamecontroller.h"
#include "match/MatchScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "play/BatsmanScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MainMenuScene.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MatchBoot.h"

struct FunGame {
    mvz::GameHarness h;
    GameManager* gm = nullptr;
    InGamecontroller* match = nullptr;

    static mvz::PrefStore& prefs() { return mvz::prefs(); }

    // The main menu, then (unless `tutorials`) every tutorial marked as seen.
    bool toMainMenu(bool tutorials = false) {
        gm = matchboot::bootMainMenu(&h);
        if (gm == nullptr) return false;
        if (!tutorials) matchboot::markTutorialsSeen();
        return true;
    }

    // What the mode entry stores before it loads the hit-and-score scene,
    // then the scene started: the game waits at its first ball.
    bool startGame() {
        gm->DataPrefix = "H";
        prefs().setString("DataPrefix", "H");
        prefs().setInt("HisBattingOnly", 1);
        prefs().setInt("HisPlayerBatting", 1);
        prefs().setInt("HGroundIndex", 0);
        gm->isFunMode = true;
        gm->showstartfunmodeinfo = false;
        gm->playerTeamIndex = 0;
        gm->opponentTeamIndex = 1;
        gm->PlayerTeam = gm->GetTeamInfo(0);
        gm->OpponentTeam = gm->GetTeamInfo(1);
        if (!mvz::engine().loadSceneImmediate(kFunGameScene)) return false;
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        h.runFrames(1);
        match = InGamecontroller::SharedInstance();
        return match != nullptr;
    }

    // The umpire's out signal after `runs` in `balls`: the game goes to its payment.
    void outAfter(int runs, int balls) {
        match->CurrentMatchRuns = runs;
        match->no_FunBallsPlayed = balls;
        prefs().setInt(match->batsManOutKey(), 1);
        match->setCurrentInGameStateTo(INGAME_STATES::RESET_FUN_MODE);
    }

    static float timeScale() { return mvz::time().timeScale(); }
};
