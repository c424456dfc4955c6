// The in-match HUD: the loft payment, the score strip, the tap-to-play sign,
// the loft and run-up side toggles, the field setting, the rewarded video and
// the store's power-up buttons.
#include <string>

#include <glm/vec4.hpp>

#include "match/HudRules.h"
#include "match/InGamecontroller.h"
#include "online/PluginManager.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/gui/GuiStyle.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefStore.h"
#include "play/BallIndicatorScript.h"
#include "play/BatsmanScript.h"
#include "play/Runner.h"
#include "progression/Store.h"
#include "shell/GameManager.h"
#include "shell/MySound.h"
#include "shell/NoticePlate.h"
#include "shell/gui.h"

namespace {

const glm::vec4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);

}  // namespace

// Charges the player for one lofted shot. payLoft decides which balance pays, and this method
// writes that balance to both the manager and the preferences so the two agree. Nothing happens
// without a manager, when loft is off, or when this loft has already been charged.
void InGamecontroller::DisplayCoins() {
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr || !isLaftShot || isLaftButtonClicked) return;
    // Set before the payment, so repeated calls while the loft stays selected cannot charge twice.
    isLaftButtonClicked = true;
    // A working copy of the balances: only the one that payLoft names is written back below.
    HudRules::Wallet w = HudRules::walletOf(*gm);
    switch (HudRules::payLoft(w, gm->isPlayingWeekly_Tournament, gm->isPlayingZCT)) {
        case HudRules::LoftCharge::LeaguePowerUp:
            gm->ZCT_Total_PowerUp = w.ZCT_Total_PowerUp;
            mvz::prefs().setInt("ZCTTotal_PowerUp", w.ZCT_Total_PowerUp);
            break;
        case HudRules::LoftCharge::WeeklyPowerUp:
            gm->Weekly_Total_PowerUp = w.Weekly_Total_PowerUp;
            mvz::prefs().setInt("WPowerUp", w.Weekly_Total_PowerUp);
            break;
        case HudRules::LoftCharge::PowerUp:
            gm->Total_PowerUp = w.Total_PowerUp;
            mvz::prefs().setInt("Total_PowerUp", w.Total_PowerUp);
            break;
        case HudRules::LoftCharge::Coins:
            gm->Total_Coins = w.Total_Coins;
            mvz::prefs().setInt("Initial_coin", w.Total_Coins);
            break;
        // No balance changed, so there is nothing to store.
        case HudRules::LoftCharge::Free:
            break;
    }
}

// Runs one pass of the HUD. Drawing and input share the same calls, so a button both appears and
// reports its press here, and the counters below advance by passes, not by seconds. Without a
// GameManager nothing is drawn.
void InGamecontroller::DisplayHUD() {
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr) return;
    if (isShowTapToPlay) gui::DrawTexture(781, 560, 179, 80, IMAGE_TYPE::TEX_TAP_TO_PLAY);
    // The ball indicator is left out while the umpire's decision is on show.
    if (currentState != INGAME_STATES::UMPIRE_DECISION) {
        if (BallIndicatorScript* ind = BallIndicatorScript::SharedInstance()) ind->DisplayIndicator();
    }
    // The run-rate plate's offset: down 2 a pass to its travel while shown,
    // else back up to just above its rest.
    if (moveDown) {
        // The limit is tested before the step, so a travel that is not a multiple of 2 is overshot
        // a little: with a travel of 5 the offset goes 0, 2, 4, 6 and stays there.
        if (runRateOffset < runrateplatemovement) runRateOffset += 2.0f;
    } else if (runRateOffset > -2.0f) {
        // From 6 the way back is 4, 2, 0, -2, where the test stops it.
        runRateOffset -= 2.0f;
    }
    // Fun mode has only its own labels. The return below keeps the toggles, score strip, field
    // setting, power-ups and video out of it.
    if (gm->isFunMode) {
        gui::Label(630, 45, 500, 200, HudRules::funCurrentLabel(no_FunBallsPlayed, CurrentMatchRuns), 20);
        // The earlier best needs at least one ball and one run, so a scoreless one is not shown.
        if (no_oldFunBallPlayed >= 1 && no_oldMatchRuns >= 1) {
            gui::Label(630, 20, 500, 200, HudRules::funBestLabel(no_oldFunBallPlayed, no_oldMatchRuns), 20);
        }
        return;
    }

    // The loft toggle.
    if (isPlayerBatting && showLaftButton) {
        // Counts passes in which the toggle could show; the 41st is the first to get through the
        // test below.
        waitforsometime += 1;
        if (waitforsometime > 40) {
            showStrokeButton = true;
            if (HudRules::canOfferLoft(*gm)) {
                if (gm->isShowPowerTip) gui::DrawTexture(680, 490, 250, 83, IMAGE_TYPE::TEX_POWER_TIP);
                // In joystick mode the toggle is not drawn, and isLaftShot keeps the value it
                // already has.
                if (!gm->isJoyStickMode) {
                    isLaftShot = gui::ToggleButton(790, 552, 82, 84, IMAGE_TYPE::BTN_LOFT_NORMAL,
                                                   IMAGE_TYPE::BTN_LOFT_ACTIVE, isLaftShot);
                }
                // The sound plays on the first pass with loft on. Switching loft off and on again
                // does not repeat it; playSoundOnce is cleared only once the player is no longer
                // batting or showLaftButton goes off.
                if (isLaftShot && !playSoundOnce) {
                    playSoundOnce = true;
                    MySound::playSoundOneShot(gm->Total_PowerUp < 1 ? SOUND_CLIP::COINS_LOST : SOUND_CLIP::POWERUP_LOST);
                }
            }
        }
    } else {
        playSoundOnce = false;
    }

    // The run-up side toggle.
    if (!isPlayerBatting && showSideSelectionBtn && gm->moveOut == -1) {
        waittoChangeSide += 1;
        // The first ten passes are skipped, so the toggle appears on the eleventh.
        if (waittoChangeSide > 10) {
            isLeftSideBowler = gui::ToggleButton(795, 560, 341, 80, IMAGE_TYPE::BTN_RIGHT_SIDE_ACTIVE,
                                                 IMAGE_TYPE::BTN_LEFT_SIDE_ACTIVE, isLeftSideBowler);
        }
    }

    // The score strip.
    const bool targetMatch = !gm->isPlayingWeekly_Tournament && !gm->isPlayingZCT &&
                             ((isBattingBowling && inningChange) || isBattingOnly || isBowlingOnly);
    // Only a match with a target has balls to count down: the second innings of a bat-and-bowl
    // match, or a batting-only or bowling-only one, outside the weekly and ZCT modes. This is done
    // even with the strip hidden, because CheckGameStatus also reads ballsRemaining.
    if (targetMatch) ballsRemaining = HudRules::ballsRemaining(TotalOversToPlay, NoOfOversDone, goodBallCnt);
    if (ishudenable) {
        BatsmanScript* bat = BatsmanScript::SharedInstance();
        // The strip describes whichever side is batting, so the index switches with
        // isPlayerBatting.
        const int battingTeam = isPlayerBatting ? gm->playerTeamIndex : gm->opponentTeamIndex;
        // Portraits are drawn only for the team at index 0; other teams show names and figures
        // alone.
        const bool teamZero = battingTeam == 0;
        // Positions up to EndGroup are relative to this group, so changing HUD_Movement slides the
        // whole strip together.
        gui::BeginGroup(0, static_cast<float>(HUD_Movement), 960, 75);
        for (float x : {73.0f, 285.0f, 505.0f, 723.0f}) gui::DrawTexture(x, 0, 201, 27, IMAGE_TYPE::TEX_INGAME_HUD_BAR_NEW);
        // Either batsman may be unset, for example after SetInningEndVariables has released both.
        // Each label and portrait therefore checks its own pointer, and the rest of the strip
        // still draws.
        const Player_Details* striker = bat != nullptr ? bat->BatsmanObject.get() : nullptr;
        const Player_Details* other = bat != nullptr ? bat->RunnerObject.get() : nullptr;
        if (teamZero && striker != nullptr) gui::DrawTexture(0, 0, 79, 67, HudRules::portrait(true, striker->PlayerId));
        if (striker != nullptr) {
            gui::Label(80, 1, 200, 50, HudRules::strikerLabel(striker->Name, striker->BatsmanRuns, striker->BallsPlayed),
                       18, kWhite);
        }
        // An index outside CountryNames gives no name instead of reading past the list.
        const std::string country =
            battingTeam >= 0 && battingTeam < static_cast<int>(CountryNames.size()) ? CountryNames[static_cast<size_t>(battingTeam)] : "";
        gui::Label(295, 1, 400, 50, HudRules::scoreLabel(country, CurrentMatchRuns, WicketCount, NoOfOversDone, goodBallCnt),
                   18, kWhite);
        if (other != nullptr) {
            gui::Label(735, 1, 200, 50, HudRules::nonStrikerLabel(other->Name, other->BatsmanRuns, other->BallsPlayed), 18,
                       kWhite);
        }
        if (teamZero && other != nullptr) gui::DrawTexture(880, 0, 79, 67, HudRules::portrait(false, other->PlayerId));
        if (targetMatch) {
            gui::Label(520, 1, 400, 50, HudRules::objectiveLabel(TargetRuns, CurrentMatchRuns, ballsRemaining), 18, kWhite);
        }
        gui::EndGroup();
    }

    // The field setting.
    if (!isPlayerBatting && isEnableFieldingSelection) {
        gui::DrawTexture(858, 426, 107, 73, IMAGE_TYPE::TEX_GROUNDSELECTIONBG);
        if (FieldingIndex >= 0 && FieldingIndex < static_cast<int>(FieldingType.size())) {
            gui::Label(885, 448, 100, 100, FieldingType[static_cast<size_t>(FieldingIndex)], 16, kWhite);
        }
        static const mvz::GuiStyle kEmpty{};
        if (gui::Button(767, 412, 100, 100, "", kEmpty)) {
            // spawnFielders takes no argument, so the new index has to be in place before it is
            // called.
            FieldingIndex = HudRules::nextFieldingIndex(FieldingIndex);
            spawnFielders();
        }
    }

    displayStorePowersBtn();

    // The rewarded video. Its rectangle covers most of the first power-up
    // button; drawn after them, the power-ups take the presses where the two
    // overlap and the video keeps its free top and left edges.
    if (gui::Button(870, 70, 84, 85, IMAGE_TYPE::BTN_WATCH_VIDEO_INGAME, IMAGE_TYPE::BTN_WATCH_VIDEO_ACTIVE, false)) {
        // A press only asks for the video; no reward is granted here.
        if (PluginManager* plugins = PluginManager::SharedInstance()) plugins->ShowRewarded();
    }
}

// Draws the power-ups for the current side and spends the one pressed. The list is a reference
// into the Store, so erasing an entry here removes it from the Store's own list.
void InGamecontroller::displayStorePowersBtn() {
    Store* store = Store::SharedInstance();
    if (store == nullptr) return;
    std::vector<STORE>& list = isPlayerBatting ? store->StoreBattingUnLockList : store->StoreBowlingUnLockList;
    // An entry spent in this pass is removed at once; the entry that takes its
    // place is drawn at the same index, so none is skipped or drawn twice.
    size_t i = 0;
    while (i < list.size()) {
        // Copied out, because the value is still needed while the list changes under it.
        const STORE value = list[i];
        const bool pressed = gui::Button(HudRules::powerUpButtonX(static_cast<int>(i)), 96, 55, 55,
                                         HudRules::powerUpPicture(value, false),
                                         HudRules::powerUpPicture(value, isSelectPowerUp), false);
        // isSelectPowerUp is a permission for one power-up. It is cleared on use, so any later
        // press in this pass or the next does nothing until it is set again.
        if (pressed && isSelectPowerUp) {
            isSelectPowerUp = false;
            enableStorePower(value);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// Switches on the match effect of a power-up and then locks it in the store. Each flag takes the
// ownership value, so a power-up that is not unlocked, or a missing Store, leaves its flag false.
void InGamecontroller::enableStorePower(STORE storeId) {
    Store* store = Store::SharedInstance();
    // Read before the Lock call at the end, which would otherwise decide the answer.
    const bool owned = store != nullptr && store->isUnLock(storeId);
    switch (storeId) {
        case STORE::SPRING_BAT: use_Power_SpringBat = owned; break;
        case STORE::VAMPIRE_BATSMAN: {
            use_Power_VampireBatsMan = owned;
            // This power-up also acts on the runner's body: its colliders and character
            // controllers are disabled at once, if a Runner exists.
            if (Runner* runner = Runner::SharedInstance()) {
                for (mvz::Collider* c : runner->gameObject().getComponents<mvz::Collider>()) c->setEnabled(false);
                for (mvz::CharacterController* c : runner->gameObject().getComponents<mvz::CharacterController>()) {
                    c->setEnabled(false);
                }
            }
            break;
        }
        case STORE::BAT_MAD_UMPIRE: use_Power_BatMadUmpire = owned; break;
        case STORE::FIRE_BALL: use_Power_FireBall = owned; break;
        case STORE::SPEED_BALL: use_Power_SpeedBall = owned; break;
        case STORE::BALL_MAD_UMPIRE: use_Power_BallMadUmpire = owned; break;
        // Has no flag to set during a match, but is still locked below.
        case STORE::JUMP_TO_SEMIFINAL: break;
    }
    if (store != nullptr) store->Lock(storeId);
}

// Draws the gem notice with the count saved in preferences by Total_Runs_GemsCount. OK reverses
// the two popup flags which that method set.
void InGamecontroller::ShowGemsPopUp() {
    gui::DrawTexture(110, 210, 745, 345, IMAGE_TYPE::TEX_PAUSE_FUN_BG);
    gui::DrawTexture(420, 305, 103, 89, IMAGE_TYPE::TEX_QUICKCHALLENGE_LEVEL_COMPLETE_GEM);
    gui::Label(360, 255, 212, 200, " You Have Received" + std::to_string(mvz::prefs().getInt("Runs_GemCount")), 24,
               kWhite);
    if (gui::Button(400, 445, 162, 79, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE)) {
        isGemsPopupShown = false;
        isGemsPopupClosed = true;
    }
}

// Awards gems once at least 500 runs have been added since the last award. With 450 saved runs, 70
// in this match and no earlier award, the total is 520 and the count 1. The next award then needs
// a total of 1020, which gives 2.
void InGamecontroller::Total_Runs_GemsCount() {
    mvz::logInfo("Previous_Runs " + std::to_string(Previous_Runs) + ":: Current Match Runs " +
                 std::to_string(CurrentMatchRuns));
    mvz::PrefStore& p = mvz::prefs();
    const int total = p.getInt("Total_Runs") + CurrentMatchRuns;
    // The saved Previous_Runs decides this, not the member logged above. After an award it equals
    // the total, so a second call with the same runs returns here.
    if (total - p.getInt("Previous_Runs") < 500) return;
    isGemsPopupShown = true;
    isGemsPopupClosed = false;
    p.setInt("Previous_Runs", total);
    Runs_GemCount = total / 500;  // one gem for every 500 runs in all
    p.setInt("Runs_GemCount", Runs_GemCount);
}

// Advances the live-score plate by the current clock. isshowLiveScore goes in by pointer so that
// the step can change it.
void InGamecontroller::moveBannerLiveMatchScore() {
    NoticePlate::step({PlateOffset, PlateMovement, reverse, StartTime}, mvz::time().time(), &isshowLiveScore);
}

// Starts the run-rate plate from its rest position with fresh figures; DisplayHUD then moves it a
// step on each pass.
void InGamecontroller::movedownRunRate() {
    showRunRate = true;
    moveDown = true;
    runRateOffset = 0.0f;
    CalculateRequiredRunRate();
}

// Only reverses the direction. DisplayHUD brings the plate back up, and showRunRate stays set.
void InGamecontroller::moveUpRunRate() { moveDown = false; }
