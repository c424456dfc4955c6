// Hit-and-score: the set-up of a game, the coin payment after the out, the
// result screen with its play-again and main-menu buttons, and the info pages.
#include <string>

#include "field/Effects.h"
#include "field/Umpire.h"
#include "field/WicketKeeper.h"
#include "match/InGamecontroller.h"
#include "platform/anim/Animation.h"
#include "platform/core/Saturating.h"
#include "platform/store/PrefStore.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "screens/FrontEndDrawing.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/Images.h"
#include "shell/gui.h"

namespace {

mvz::PrefStore& prefs() { return mvz::prefs(); }

// The plural starts above 1, so 0 and 1 both read as singular. With 1 run and 6 balls the text is
// " 1 RUN IN 6 BALLS ", including the outer spaces.
std::string runsIn(int runs, int balls) {
    return " " + std::to_string(runs) + (runs > 1 ? " RUNS IN " : " RUN IN ") + std::to_string(balls) +
           (balls > 1 ? " BALLS " : " BALL ");
}

}  // namespace

// Prepares the actors first and then reads the stored game. Its last step may replace the
// SHOW_PITCH request made on the way, so the out test has to stay at the end.
void InGamecontroller::enterSetFunMode() {
    GameManager* gm = GameManager::SharedInstance();
    _instance.clear();
    // A game already in progress has IngameFlag set and keeps its variables; only a new one starts
    // from reset values.
    if (gm != nullptr && !gm->IngameFlag) resetGameStartVariables();
    funGamePaid = false;
    BatsmanScript* batsman = BatsmanScript::SharedInstance();
    if (batsman != nullptr) {
        // The old striker and runner are let go before the indices go back to the first players
        // and new details are set below.
        batsman->BatsmanObject.reset();
        batsman->RunnerObject.reset();
    }
    if (gm != nullptr) {
        gm->BatsManIndex = 0;
        gm->RunnerIndex = 1;
        gm->BowlerIndex = 0;
    }
    setFunTeamTextures();
    ActivateBatsMen();
    if (batsman != nullptr) batsman->setBatsManDetailsObject();
    if (BowlerScript* bowler = BowlerScript::SharedInstance()) bowler->SetBowlerDetailsObject();
    setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
    clearActorsAutoPlay();

    // The best and the running game are read before the out flag is tested,
    // so a game resumed after its out is paid from the game it stored.
    if (prefs().getInt("isLoginAsGuest") == 0) {
        // For a guest the stored best is not read, so the values in memory stay as they are.
        no_oldFunBallPlayed = prefs().getInt("no_oldFunBallPlayedSET");
        no_oldMatchRuns = prefs().getInt("no_oldMatchRunsSET");
    }
    no_FunBallsPlayed = prefs().getInt("no_FunBallsPlayedSET");
    CurrentMatchRuns = prefs().getInt("FunModeCurrentMatchRunsSET");

    const bool out = prefs().getInt(batsManOutKey()) != 0;
    if (batsman != nullptr) batsman->isBatsManOut = out;
    if (out) {
        // This overrides the earlier switch to SHOW_PITCH: a stored game whose batsman is out goes
        // to its payment, not back to the pitch.
        setCurrentInGameStateTo(gm != nullptr && gm->isFunMode ? INGAME_STATES::RESET_FUN_MODE
                                                              : INGAME_STATES::SAVEDATA_GAMEMODE);
    }
}

void InGamecontroller::enterResetFunMode() {
    _instance.clear();
    GameManager* gm = GameManager::SharedInstance();
    // Without a manager there is no wallet to pay into, so the method leaves before touching the
    // store and the unpaid game stays recorded.
    if (gm == nullptr) return;
    mvz::PrefStore& p = prefs();
    gm->GetBatIcon();  // the multiplier of the best bat owned
    // Only a score above the best counts as a new one; an equal score takes the plain payment
    // below. Take a best of 30, a score of 50 and a multiplier of 2: the coins are 2 * 50 + 20 =
    // 120, or 100 if it is the first best.
    if (CurrentMatchRuns > no_oldMatchRuns) {
        facebookpostflag = true;
        // The difference must be taken before no_oldMatchRuns is overwritten further down, or it
        // would be 0.
        HitScoreDifference = CurrentMatchRuns - no_oldMatchRuns;
        if (p.getInt("FirstTimeHITMode") != 0) {
            // The multiplier is widened to 64 bits first, so the product cannot overflow an int
            // before addSaturating receives it.
            mvz::addSaturating(gm->Total_Coins, std::int64_t{gm->BatPowerMultiplier} * CurrentMatchRuns + HitScoreDifference);
        } else {
            // The first best ever earns no difference bonus.
            mvz::addSaturating(gm->Total_Coins, std::int64_t{gm->BatPowerMultiplier} * CurrentMatchRuns);
            p.setInt("FirstTimeHITMode", 1);
        }
        no_oldMatchRuns = CurrentMatchRuns;
        no_oldFunBallPlayed = no_FunBallsPlayed;
        p.setInt("no_oldFunBallPlayedSET", no_oldFunBallPlayed);
        p.setInt("no_oldMatchRunsSET", no_oldMatchRuns);
    } else {
        mvz::addSaturating(gm->Total_Coins, std::int64_t{gm->BatPowerMultiplier} * CurrentMatchRuns);
    }
    p.setInt("Initial_coin", gm->Total_Coins);
    // The paid game leaves nothing a resume could pay again: its out flag and
    // its runs (both stored copies) go in the same flush as the wallet.
    funGamePaid = true;
    p.setInt(batsManOutKey(), 0);
    // Only the stored copies are cleared. CurrentMatchRuns and no_FunBallsPlayed stay in memory,
    // because resetFunMode still shows them and adds the runs to the career total.
    p.setInt("FunModeCurrentMatchRunsSET", 0);
    p.setInt(DataPrefix + "CurrentMatchRuns", 0);
    p.setInt(DataPrefix + "CurrentMatchRunsSET", 0);
    p.setInt("no_FunBallsPlayedSET", 0);
    p.flush();
    // The clock stands still while the result is shown; resetFunMode starts it again when the
    // player leaves.
    gm->setTimeScale(0.0f);
    isDisplayHud = false;
}

void InGamecontroller::SetFunMode() {}

// Shows up to two pages in turn: the high-score page while facebookpostflag is set, then the
// result with its two buttons. The first page returns early, so they are never drawn over each
// other.
void InGamecontroller::resetFunMode() {
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr) return;
    gm->setTimeScale(0.0f);
    if (Effects* effects = Effects::SharedInstance()) effects->DisplayEffect(EFFECTS::NONE);
    const glm::vec4 white = frontend::kWhite;
    const glm::vec4 orange = frontend::toVec4(gm->myOrangeColor);

    if (facebookpostflag) {
        gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEXT_HITPLAY_BG);
        gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_FUNGAME_HIGHSCORE);
        gui::DrawTexture(265, 65, 425, 158, IMAGE_TYPE::TEX_FUNGAME_HIGHSCORE1);
        if (prefs().getInt("isLoginAsFacebookUser") != 0) {
            gui::Label(334, 475, 600, 300, "Post your score on facebook? ", 24, white);
            // Posting the score is not offered by this game: Yes does nothing.
            gui::Button(307, 480, 152, 68, IMAGE_TYPE::BTN_YES_NORMAL, IMAGE_TYPE::BTN_YES_ACTIVE);
            if (gui::Button(490, 480, 151, 68, IMAGE_TYPE::BTN_NO_NORMAL, IMAGE_TYPE::BTN_NO_ACTIVE)) {
                facebookpostflag = false;
            }
        } else if (gui::Button(390, 480, 151, 68, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE)) {
            // Clearing the flag in the same step as the payment means the extra 500 coins are
            // added once, since this page is not shown again for this game.
            facebookpostflag = false;
            mvz::addSaturating(gm->Total_Coins, 500);
            prefs().setInt("Initial_coin", gm->Total_Coins);
        }
        return;
    }

    gui::DrawTexture(74, 20, 814, 525, IMAGE_TYPE::TEXT_HITPLAY_BG);
    gui::DrawTexture(144, 225, 670, 72, IMAGE_TYPE::TEX_HITPLAY_BACKSTRIP);
    const mvz::TextAnchor centre = mvz::TextAnchor::MiddleCenter;
    // This line is the game just played; the strip below it shows the best, which
    // enterResetFunMode has already raised if it was beaten.
    gui::Label(92, 100, 806, 50, runsIn(CurrentMatchRuns, no_FunBallsPlayed), 28, frontend::toVec4(fumModeColor), centre);
    gui::Label(300, 40, 400, 300, "SUPER SCORE", 60, orange, centre);
    gui::Label(250, 225, 250, 80, std::to_string(no_oldMatchRuns) + (no_oldMatchRuns > 1 ? " RUNS " : " RUN "), 28,
               white, centre);
    gui::Label(345, 225, 250, 80, "IN", 40, orange, centre);
    gui::Label(440, 225, 250, 80, std::to_string(no_oldFunBallPlayed) + (no_oldFunBallPlayed > 1 ? " BALLS " : " BALL "),
               28, white, centre);
    gui::Label(240, 290, 500, 100, "You Can Play Better", 26, white, centre);
    gui::Label(240, 340, 500, 100, "Play Again ?", 26, white, centre);

    const bool again = gui::Button(291, 405, 152, 68, IMAGE_TYPE::BTN_YES_NORMAL, IMAGE_TYPE::BTN_YES_ACTIVE);
    // The No button is called only if Yes was not pressed, so one run cannot take both ways out.
    const bool menu = !again && gui::Button(535, 405, 151, 68, IMAGE_TYPE::BTN_NO_NORMAL, IMAGE_TYPE::BTN_NO_ACTIVE);
    if (!again && !menu) return;
    gm->setTimeScale(1.0f);
    // The career total grows only on leaving the page, so a game is added once however long the
    // page is open. It has to happen before the runs are set to 0.
    mvz::addSaturating(gm->Total_Runs, CurrentMatchRuns);
    gm->SetGameLevel();
    gm->SavePlayerDataToServer();
    CurrentMatchRuns = 0;
    no_FunBallsPlayed = 0;
    if (again) {
        // enterSetFunMode reads these values back. With the out flag still set it would return
        // straight to the result instead of starting a new game.
        prefs().setInt("FunModeCurrentMatchRunsSET", 0);
        prefs().setInt("no_FunBallsPlayedSET", 0);
        prefs().setInt(batsManOutKey(), 0);
        setCurrentInGameStateTo(INGAME_STATES::SET_FUN_MODE);
        return;
    }
    prefs().setInt(DataPrefix + "isShowGameSaveDataPopup", 0);
    gm->isFunMode = false;
    // With this flag down, the next enterSetFunMode resets the start variables instead of
    // continuing this game.
    gm->IngameFlag = false;
    prefs().setInt(batsManOutKey(), 0);
    gm->isShowPlayLive_PopUp = true;
    GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
    setCurrentInGameStateTo(INGAME_STATES::MATCH_END);
}

void InGamecontroller::PopupShowinfoFunMode() {
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr) return;
    const int first = static_cast<int>(IMAGE_TYPE::TEX_GUIDE_1);
    // The page number is added to the first guide image, so the guide images must stay consecutive
    // in IMAGE_TYPE.
    const auto page = static_cast<IMAGE_TYPE>(first + gm->battingScreenCount);
    auto tex = Images::getTexture(page);
    // A texture that cannot be had counts as 0 by 0, so the layout stays defined and the buttons
    // gather around the middle of the screen.
    const int w = tex ? tex->width : 0;
    const int h = tex ? tex->height : 0;
    // Centres the page on (480, 320). A page 700 wide starts at x 130, and an odd size loses its
    // half unit in the integer division.
    const float x0 = 480.0f - static_cast<float>(w / 2);
    const float y0 = 320.0f - static_cast<float>(h / 2);
    gui::DrawTexture(x0 + 8, y0, static_cast<float>(w), static_cast<float>(h), page);
    if (gui::Button(x0 + w - 295, y0 + h - 88, 125, 53, IMAGE_TYPE::BTN_BACK_HELP_NORMAL,
                    IMAGE_TYPE::BTN_BACK_HELP_ACTIVE)) {
        // Back stops at page 1 and does not close the guide.
        if (gm->battingScreenCount > 1) gm->battingScreenCount -= 1;
    }
    if (gui::Button(x0 + w - 160, y0 + h - 88, 125, 53, IMAGE_TYPE::BTN_NEXT_NORMAL, IMAGE_TYPE::BTN_NEXT_ACTIVE)) {
        gm->battingScreenCount += 1;
        // Next on page 5 makes the count 6, which ends the guide the same way as the close button:
        // clock restored, then the pitch.
        if (gm->battingScreenCount >= 6) {
            gm->setTimeScale(1.0f);
            setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
        }
    }
    // The button is 67 wide, so its right edge falls on the right edge of the centred page.
    if (gui::Button(480.0f + w * 0.5f - 67.0f, y0, 67, 69, IMAGE_TYPE::BTN_CLOSE_NORMAL, IMAGE_TYPE::BTN_CLOSE_ACTIVE)) {
        gm->setTimeScale(1.0f);
        setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
    }
}
