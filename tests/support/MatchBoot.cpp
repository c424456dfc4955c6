/*
 * Takes a test from an empty engine to a running match through the game's own scenes, stored
 * preferences and screen taps. The menu comes first, because its manager holds the teams that
 * storeQuickMatch fills in; the match scene is loaded after that and picks up the stored data
 * prefix. The remaining steps move the match on by setting states and tapping buttons, with frames
 * run between them so the game can react.
 */
#include "tests/support/MatchBoot.h"

#include "match/InGamecontroller.h"
#include "match/MatchScene.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "progression/MiniGameScene.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MainMenuScene.h"
#include "tests/support/GameHarness.h"

namespace matchboot {

namespace {

// Going through the harness keeps its framesRun() count right; the engine alone would not raise
// it.
void frame(mvz::GameHarness* h) {
    if (h != nullptr) {
        h->runFrames(1);
    } else {
        mvz::engine().runFrame();
    }
}

}  // namespace

void registerScenes() {
    mvz::engine().registerScene("MainMenu", 0, [] { buildMainMenuSceneObjects(); });
    registerMatchScenes();
    registerMiniGameScene();
}

GameManager* bootMainMenu(mvz::GameHarness* h) {
    registerScenes();
    // Loading goes by name, so the scenes must be registered before this.
    if (!mvz::engine().loadSceneImmediate("MainMenu")) return nullptr;
    frame(h);
    return GameManager::SharedInstance();
}

void markTutorialsSeen() {
    for (const char* key : {"showBattingtutorial", "showBowlingTutorial", "showFunModeTutorial"}) {
        mvz::prefs().setInt(key, 1);
    }
}

void storeQuickMatch(GameManager& gm, const QuickMatch& q) {
    mvz::PrefStore& p = mvz::prefs();
    // The prefix is kept in two places: the manager's field, and the preference that loadMatch
    // copies into the match. The keys below start with the same "Q".
    gm.DataPrefix = "Q";
    p.setString("DataPrefix", "Q");
    // Exactly one of the three kind flags is 1. Kind::Full with 5 overs stores 0, 0, 1 and
    // QTotalOversToPlay 5.
    p.setInt("QisBattingOnly", q.kind == Kind::BattingOnly ? 1 : 0);
    p.setInt("QisBowlingOnly", q.kind == Kind::BowlingOnly ? 1 : 0);
    p.setInt("QisBattingBowling", q.kind == Kind::Full ? 1 : 0);
    p.setInt("QisPlayerBatting", q.playerBatting ? 1 : 0);
    p.setInt("QTotalOversToPlay", q.overs);
    p.setInt("QGroundIndex", 0);
    p.setInt("GroupNormal", 1);  // as the match start writes it
    gm.playerTeamIndex = 0;
    gm.opponentTeamIndex = 1;
    gm.PlayerTeam = gm.GetTeamInfo(0);
    gm.OpponentTeam = gm.GetTeamInfo(1);
}

InGamecontroller* loadMatch() {
    if (!mvz::engine().loadSceneImmediate(kInGameScene)) return nullptr;
    InGamecontroller* match = InGamecontroller::SharedInstance();
    // Set before any frame runs, so the prefix is in place when the scene's objects start.
    if (match != nullptr) match->DataPrefix = mvz::prefs().getString("DataPrefix");
    return match;
}

InGamecontroller* startMatch(mvz::GameHarness* h) {
    if (loadMatch() == nullptr) return nullptr;
    // The state is set before the first frame, so that frame already runs as INGAME.
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    frame(h);
    skipGroundView(h);
    return InGamecontroller::SharedInstance();
}

void skipGroundView(mvz::GameHarness* h) {
    InGamecontroller* match = InGamecontroller::SharedInstance();
    // Outside the fly-over this does nothing, so no stray tap reaches another screen.
    if (match == nullptr || match->currentState != INGAME_STATES::SHOW_ENTIRE_GROUND_VIEW) return;
    if (h != nullptr) {
        // The same point as in the direct branch below: 597 from the top is 640 - 597 = 43 from
        // the bottom.
        h->tap(148, 597);
        return;
    }
    // The press and the release a frame apart, as the harness taps.
    mvz::input().pushPointerDown(0, {148.0f, 43.0f});
    mvz::engine().runFrame();
    mvz::input().pushPointerUp(0, {148.0f, 43.0f});
    mvz::engine().runFrame();
}

void lineUpContinue(mvz::GameHarness* h) {
    // Gives the screen whose state was just set a frame to appear before it is tapped.
    frame(h);
    if (h != nullptr) {
        h->tap(852, 114);
    } else {
        // Pixels count y from the bottom of the 640-high screen.
        mvz::input().pushPointerDown(0, {852.0f, 526.0f});
        mvz::engine().runFrame();
        mvz::input().pushPointerUp(0, {852.0f, 526.0f});
    }
    // Without a harness the release is still only queued, and this frame delivers it. That path
    // takes three frames in all, the harness path four.
    frame(h);
}

void confirmLineUps(InGamecontroller& match, mvz::GameHarness* h) {
    // The batsmen's screen is a state of the match, while the bowler's is set on the global game
    // state.
    match.setCurrentInGameStateTo(INGAME_STATES::START_BATSMAN_SELECT_SCREEN);
    lineUpContinue(h);
    GameStates::SetCurrent_State_TO(GAME_STATE::BOWLER_SELECT_SCREEN);
    lineUpContinue(h);
}

void bindChosenPlayers() {
    // A script that is not in the scene is skipped.
    if (BowlerScript* b = BowlerScript::SharedInstance()) b->SetBowlerDetailsObject();
    if (BatsmanScript* b = BatsmanScript::SharedInstance()) b->setBatsManDetailsObject();
}

InGamecontroller* battingAtThePitch(mvz::GameHarness* h, int overs) {
    GameManager* gm = bootMainMenu(h);
    if (gm == nullptr) return nullptr;
    markTutorialsSeen();
    storeQuickMatch(*gm, {Kind::BattingOnly, true, overs});
    InGamecontroller* match = startMatch(h);
    if (match == nullptr) return nullptr;
    confirmLineUps(*match, h);
    // A match that exists but stands in another state also gives null. The chosen players are not
    // bound here; a caller that needs them calls bindChosenPlayers.
    return match->currentState == INGAME_STATES::SHOW_PITCH ? match : nullptr;
}

}  // namespace matchboot
