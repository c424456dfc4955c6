// The first-time tutorials of batting, bowling and hit-and-score, shown over
// a frozen match before the first play tap.
#include "match/InGamecontroller.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "play/BallScript.h"
#include "screens/HelpViewer.h"
#include "shell/GameManager.h"
#include "shell/ImageDisplay.h"
#include "shell/gui.h"

namespace {

// The pitch marker is the renderer of the first child of the ball's cursor.
void showPitchMarker(bool on) {
    BallScript* ball = BallScript::SharedInstance();
    if (ball == nullptr || ball->BallCursor == nullptr || ball->BallCursor->childCount() == 0) return;
    if (auto* r = ball->BallCursor->child(0)->getComponent<mvz::MeshRenderer>()) r->setEnabled(on);
}

}  // namespace

void InGamecontroller::enterTutorial(INGAME_STATES state) {
    GameManager* gm = GameManager::SharedInstance();
    mvz::PrefStore& p = mvz::prefs();
    const bool batting = state == INGAME_STATES::TUTORIAL_BATTING;
    const bool bowling = state == INGAME_STATES::TUTORIAL_BOWLING;
    if (batting || bowling) {
        ImageDisplay::RegisterTemplate();
        openHelpViewer(batting ? 8 : 5, false);
        if (gm != nullptr) gm->isShow_Zct_LiveScore = false;
    }
    // The key is written at the entry: leaving the app during the tutorial
    // does not show it again.
    if (batting) {
        if (gm != nullptr) gm->battingScreenCount = 1;
        p.setInt("showBattingtutorial", -1);
        showBattingtutorial = p.getInt("showBattingtutorial") == 0;
    } else if (bowling) {
        if (gm != nullptr) gm->bowlingScreenCount = 6;
        p.setInt("showBowlingTutorial", -1);
        showBowlingTutorial = p.getInt("showBowlingTutorial") == 0;
    } else {
        if (gm != nullptr) gm->battingScreenCount = 4;
        p.setInt("showFunModeTutorial", -1);
        showFunModeTutorial = p.getInt("showFunModeTutorial") == 0;
    }
    isDisplayHud = false;
    stopAllCoroutines();
    showPitchMarker(bowling);
    if (gm != nullptr) gm->setTimeScale(0.0f);
}

// The tutorial holds the clock at 0 on every pass it shows, whatever else
// set it running in between.
void InGamecontroller::battingTutorial() {
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr) return;
    gm->setTimeScale(0.0f);
    gm->helpCount = 1;
    gm->help();
}

void InGamecontroller::bowlingTutorial() {
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr) return;
    gm->setTimeScale(0.0f);
    gm->helpCount = 2;
    gm->help();
}

void InGamecontroller::funModeTutorial() {
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr) return;
    gm->setTimeScale(0.0f);
    gui::DrawTexture(74, 48, 814, 558, IMAGE_TYPE::TEXT_HITPLAY_BG);
    gui::DrawTexture(160, 130, 670, 386, IMAGE_TYPE::TEX_GUIDE_10);
    if (gui::Button(399, 486, 162, 79, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE)) {
        gm->setTimeScale(1.0f);
        setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
    }
}
