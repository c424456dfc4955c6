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
#include "tests/support/MatchBoot.h"

struct MatchSceneShot {
    mvz::GameHarness h;
    GameManager* gm = nullptr;
    InGamecontroller* match = nullptr;

    // A batting-only quick match, openers in, waiting for the play tap.
    bool toPitchView() {
        match = matchboot::battingAtThePitch(&h);
        if (match == nullptr) return false;
        gm = GameManager::SharedInstance();
        matchboot::bindChosenPlayers();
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
