// The weekly tournament's terms screen and its reward hall: the player ticks
// the box and agrees, sees the week's run total, and starts the weekly match
// with enough coins or sees the notice plate.
#include <string>

#include <glm/vec2.hpp>

#include "platform/gui/Gui.h"
#include "platform/gui/GuiStyle.h"
#include "platform/store/PrefStore.h"
#include "screens/FrontEndDrawing.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/IGameLoading.h"
#include "shell/gui.h"

namespace {

void setOverlay(bool shown) {
    if (IGameLoading* overlay = IGameLoading::loadingManager()) overlay->SetLoader(shown);
}

// The weekly entry fee.
constexpr int kWeeklyFee = 5000;

}  // namespace

void GameManager::TermsCon() {
    // The back key answers Disagree.
    const bool backPressed = gui::isBackKeyPressed;
    gui::isBackKeyPressed = false;
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::BG_TERMS);
    mvz::Gui& g = mvz::gui();
    g.setEnabled(true);

    // The terms themselves are printed on the screen; the button opens nothing.
    gui::Button(450, 219, 313, 23, IMAGE_TYPE::BTN_TERMS_NORMAL, IMAGE_TYPE::BTN_TERMS_ACTIVE);

    if (gui::Button(585, 310, 158, 43, IMAGE_TYPE::BTN_DISAGREE_NORMAL, IMAGE_TYPE::BTN_DISAGREE_ACTIVE) ||
        backPressed) {
        frontend::returnToMainMenu(*this);
        setOverlay(false);
        return;
    }

    // The box: a faint square where the tick goes, and what ticking it means.
    static const mvz::GuiStyle box = [] {
        mvz::GuiStyle s = mvz::GuiStyle::empty("terms box");
        s.normalFill = {1.0f, 1.0f, 1.0f, 0.25f};
        return s;
    }();
    g.box({250, 215, 30, 29}, "", box);
    gui::Label(290, 212, 160, 35, "I accept the", 22, frontend::kWhite, mvz::TextAnchor::MiddleCenter);
    if (isAcceptedTerms) gui::DrawTexture(252, 217, 26, 25, IMAGE_TYPE::TEX_CHECKARROW);
    if (gui::Button(252, 217, 50, 50, "", mvz::GuiStyle::none())) isAcceptedTerms = !isAcceptedTerms;

    g.setEnabled(isAcceptedTerms);
    if (gui::Button(235, 310, 158, 43, IMAGE_TYPE::BTN_AGREE_NORMAL, IMAGE_TYPE::BTN_AGREE_ACTIVE)) {
        scrollPosition_leaderboard = glm::vec2(0.0f, 166.0f);
        GameStates::SetCurrent_State_TO(GAME_STATE::REWARDHALL);
        setOverlay(true);
        GetRewardDatafromServer();
    }
}

void GameManager::RewardManager() {
    mvz::PrefStore& prefs = mvz::prefs();
    TimeChecker += 1;
    if (TimeChecker > 300) {
        TimeChecker = 0;
        GetRewardDatafromServer();
    }

    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_HALLOFFAME);
    const glm::vec4 orange = frontend::toVec4(myOrangeColor);
    gui::Label(-92.38f, -172, 400, 400, "Score", 34, orange, mvz::TextAnchor::MiddleCenter);
    const long long weekRuns =
        static_cast<long long>(prefs.getInt("Weekly_Tournament_TotalRuns")) + prefs.getInt("WCurrentMatchRunsSET");
    gui::Label(-105, -134, 500, 400, std::to_string(weekRuns), 34, orange, mvz::TextAnchor::MiddleCenter);
    gui::BeginGroup(0, -3.45f, 637.1f, 562);
    gui::EndGroup();

    if (GameStates::previousState != GAME_STATE::PAUSE_MENU &&
        gui::Button(785, 566, 163, 68, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE)) {
        setOverlay(false);
        if (Total_Coins >= kWeeklyFee) {
            GameStates::SetCurrent_State_TO(GAME_STATE::WEEKLY_TOURNAMENT);
            return;
        }
        // A plate already sliding goes on as it is.
        if (PlateOffset <= 0.0f) isInsufficientBal = true;
        isInsufficientBal1 = false;
    }

    if (gui::Button(17.5f, 563.5f, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE)) {
        setOverlay(false);
        if (GameStates::previousState == GAME_STATE::TERMS || GameStates::previousState == GAME_STATE::MAIN_MENU) {
            frontend::returnToMainMenu(*this);
        } else {
            GameStates::SetCurrent_State_TO(GameStates::previousState);
        }
        return;
    }

    gui::Label(a, b, 600, 600, about, size);

    if (isInsufficientBal) {
        frontend::drawNoticePlate(261.5f, PlateOffset,
                                  isPlayingWeekly_Tournament
                                      ? "You Need To Have Mininum 5000 Coins To Play Weekly Tournament"
                                      : "You Need To Have Mininum 100 Coins To Play Quick Match ");
        moveBanner();
    }
}
