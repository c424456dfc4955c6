#pragma once
// The real match scene at its pitch view, for headless pictures of what the
// match screen draws over it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "match/InGamecontroller.h"
#include "match/MatchScene.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MainMenuScene.h"
#include "tests/support/GameHarness.h"

struct MatchSceneShot {
    mvz::GameHarness h;
    GameManager* gm = nullptr;
    InGamecontroller* match = nullptr;

    // A batting-only quick match, openers in, waiting for the play tap.
    bool toPitchView() {
        mvz::engine().registerScene("MainMenu", 0, [] { buildMainMenuSceneObjects(); });
        registerMatchScenes();
        if (!mvz::engine().loadSceneImmediate("MainMenu")) return false;
        h.runFrames(1);
        gm = GameManager::SharedInstance();
        if (gm == nullptr) return false;
        mvz::PrefStore& p = mvz::prefs();
        for (const char* k : {"showBattingtutorial", "showBowlingTutorial", "showFunModeTutorial"}) p.setInt(k, 1);
        gm->DataPrefix = "Q";
        p.setString("DataPrefix", "Q");
        p.setInt("QisBattingOnly", 1);
        p.setInt("QisPlayerBatting", 1);
        p.setInt("QTotalOversToPlay", 2);
        p.setInt("QGroundIndex", 0);
        p.setInt("GroupNormal", 1);
        gm->playerTeamIndex = 0;
        gm->opponentTeamIndex = 1;
        gm->PlayerTeam = gm->GetTeamInfo(0);
        gm->OpponentTeam = gm->GetTeamInfo(1);
        if (!mvz::engine().loadSceneImmediate(kInGameScene)) return false;
        match = InGamecontroller::SharedInstance();
        if (match == nullptr) return false;
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        h.runFrames(1);
        match->setCurrentInGameStateTo(INGAME_STATES::START_BATSMAN_SELECT_SCREEN);
        h.runFrames(1);
        h.tap(852, 114);  // the line-up's Continue
        h.runFrames(1);
        GameStates::SetCurrent_State_TO(GAME_STATE::BOWLER_SELECT_SCREEN);
        h.runFrames(1);
        h.tap(852, 114);
        h.runFrames(1);
        if (match->currentState != INGAME_STATES::SHOW_PITCH) return false;
        BowlerScript::SharedInstance()->SetBowlerDetailsObject();
        BatsmanScript::SharedInstance()->setBatsManDetailsObject();
        h.runSeconds(1.0);  // the camera settles on the pitch
        return match->currentState == INGAME_STATES::SHOW_PITCH;
    }

    // How many pixels of a design rectangle differ between two pictures.
    static int changedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int w,
                             int hgt) {
        if (a.size() != b.size() || a.empty()) return -1;
        int n = 0;
        for (int y = y0; y < y0 + hgt; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const size_t i = (static_cast<size_t>(y) * 960 + static_cast<size_t>(x)) * 4;
                if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
            }
        }
        return n;
    }
};
