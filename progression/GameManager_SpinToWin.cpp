// The spin-to-win package screen: six ball packages, one ticked at a time;
// Continue checks the package's price against the wallet and opens the mini
// game's scene.
#include <cstdlib>
#include <string>

#include "platform/gui/Gui.h"
#include "platform/gui/GuiStyle.h"
#include "platform/gui/TextAnchor.h"
#include "platform/store/PrefStore.h"
#include "progression/MiniGameScene.h"
#include "screens/FrontEndDrawing.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/gui.h"

// Draws the whole package screen and handles its taps in one pass, so each tap takes effect in the
// frame that sees it. The rows come first and settle purchasedBalls and currentIndex from the
// ticked package; Back and Continue then act on that result. showppopupflag is the shared gate:
// while it is up, rows, Back and Continue ignore taps, and
// PopUp_Insufficient_Coins_Quick_Challenges, drawn last and so on top, takes the OK.
void GameManager::Spin_To_Win() {
    isgatchGame = true;
    // The back key takes the Back button below; the coins notice drops it.
    if (showppopupflag) gui::isBackKeyPressed = false;
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(108, 108, 760, 434, IMAGE_TYPE::TEX_SPINTOWIN_BG);

    static const mvz::GuiStyle kToggle = mvz::GuiStyle::none();
    bool anyTicked = false;
    const std::size_t packages = buttonList.size();
    // The loop stops at the shortest of the three lists. Rows are 34 units apart, so row 0 sits at
    // y 248 and row 5 at 418.
    for (std::size_t i = 0; i < packages && i < DeductCoins.size() && i < rewardList.size(); ++i) {
        const float y = 248.0f + 34.0f * static_cast<float>(i);
        gui::Label(282, y, 100, 25, std::to_string(DeductCoins[i]), 20, frontend::kWhite);
        gui::Label(449, y, 100, 25, std::to_string(ballCount[i]), 20, frontend::kWhite);
        gui::Label(567, y, 250, 25, "Runs x " + std::to_string(rewardList[i]) + " Coins", 20, frontend::kWhite);
        gui::DrawTexture(230, y, 21, 21, IMAGE_TYPE::TEX_SPINTOWIN_CHECKBOX_BG);
        ToggleAction& toggle = buttonList[i];
        const mvz::Rect& r = toggle.position;
        // Under the popup the rows take no tap (its OK lies over a row).
        if (!showppopupflag && gui::Button(r.x, r.y, r.width, r.height, "", kToggle)) {
            toggle.isSelected = !toggle.isSelected;
        }
        // The row just tapped wins whichever side the old tick is on. With row 1 ticked and row 4
        // tapped, row 1 sets purchasedBalls first, then row 4 overwrites it and unticks row 1.
        // With row 4 ticked and row 1 tapped, row 4 is cleared before the loop reaches it.
        if (toggle.isSelected) {
            gui::DrawTexture(230, y, 21, 21, IMAGE_TYPE::TEX_SPINTOWIN_TICK_SIGN);
            purchasedBalls = std::atoi(toggle.currentValue.c_str());
            currentIndex = static_cast<int>(i);
            resetOtherButtons(static_cast<int>(i));
            anyTicked = true;
        }
    }
    isAllowContinue = anyTicked;

    if (gui::Button(93, 542, 162, 83, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE) && !showppopupflag) {
        GameStates::SetCurrent_State_TO(GAME_STATE::HIT_N_SCORE_SUB_MENU);
        return;
    }
    // Continue is drawn disabled while no package is ticked. The earlier enabled state is put back
    // straight after, or the popup's OK below would inherit the disabling.
    mvz::Gui& g = mvz::gui();
    const bool wasEnabled = g.enabled();
    if (!isAllowContinue) g.setEnabled(false);
    const bool go =
        gui::Button(670, 542, 211, 83, IMAGE_TYPE::BTN_CONTINUE_NORMAL, IMAGE_TYPE::BTN_CONTINUE_ACTIVE);
    g.setEnabled(wasEnabled);
    // currentIndex keeps its last value after a row is unticked, so isAllowContinue must be tested
    // as well as the index range.
    if (go && isAllowContinue && !showppopupflag && currentIndex >= 0 &&
        currentIndex < static_cast<int>(DeductCoins.size())) {
        if (Total_Coins < DeductCoins[static_cast<std::size_t>(currentIndex)]) {
            showppopupflag = true;
        } else {
            // The price must be in the wallet; the game itself costs nothing.
            mvz::PrefStore& p = mvz::prefs();
            p.setInt("Initial_coin", Total_Coins);
            p.setInt("totalBalls", purchasedBalls);
            GameStates::SetCurrent_State_TO(GAME_STATE::NONE);
            isLoading = true;
            LoadLevel(kMiniGameScene);
            return;
        }
    }
    if (showppopupflag) PopUp_Insufficient_Coins_Quick_Challenges();
}

void GameManager::resetOtherButtons(int ignoreThisNumber) {
    for (std::size_t i = 0; i < buttonList.size(); ++i)
        if (static_cast<int>(i) != ignoreThisNumber) buttonList[i].isSelected = false;
}

void GameManager::PopUp_Insufficient_Coins_Quick_Challenges() {
    gui::isBackKeyPressed = false;
    gui::DrawTexture(0, 0, 960, 670, IMAGE_TYPE::TEX_PAUSE_MENU_BG);
    gui::Label(355, 270, 600, 150, "  Insufficient coins !\n\nBuy or Win more Coins ! ", 26, frontend::kWhite);
    if (gui::Button(400, 370, 151, 69, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE)) {
        // OK leads to the store and lowers the flag, so the package screen opens without the popup
        // next time.
        GameStates::SetCurrent_State_TO(GAME_STATE::STORE);
        showppopupflag = false;
    }
}
