// The result screen: the match's one credit on the first pass (still in the
// match scene, before the menu scene replaces it), the result staged with its
// cameras, fireworks and sounds, and the result panel 3 s later.
#include <string>

#include "field/ChallengesEffects.h"
#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "screens/FrontEndDrawing.h"
#include "screens/InMatchScreens.h"
#include "screens/ResultScene.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MySound.h"
#include "shell/SwipeScrollableObjects1.h"
#include "shell/SwipeScrollableObjects2.h"
#include "shell/gui.h"

namespace {

// The scene objects the screen keeps. A kept object that a scene change
// destroyed counts as unset, so it is looked up again.
struct Kept {
    // The field by itself cannot tell a destroyed object from a live one; the handle can. The two
    // therefore change together, in live() and keep().
    mvz::Handle<mvz::GameObject> handle;

    // The field's object when it is still the live one; otherwise clears the field.
    bool live(mvz::GameObject*& field) {
        // Two cases fail here: the handle no longer holds an object, or the field was changed
        // elsewhere since keep(). The second covers a GameManager whose field is still null while
        // these file-wide records hold an older object.
        if (!handle || field != handle.get()) {
            field = nullptr;
            handle = nullptr;
        }
        return field != nullptr;
    }
    // Set a kept field through this call only. A field assigned directly differs from the handle,
    // so the next live() would clear it and the object would count as not yet found.
    void keep(mvz::GameObject*& field, mvz::GameObject* obj) {
        field = obj;
        handle = obj;
    }
};

// One record for each of GroundObject, YouWin_CheerGirl_Camera, LoseGround_Camera and
// TieTexture_Camera. Always pair a record with its own field, since live() compares the two.
Kept keptGround, keptCheerCamera, keptLoseCamera, keptTieCamera;

// The object must not be null; one without a Camera component is left as it is.
void enableCamera(mvz::GameObject* obj) {
    if (auto* camera = obj->getComponent<mvz::Camera>()) camera->setEnabled(true);
}

mvz::Transform* mainCameraTransform() {
    mvz::Camera* camera = mvz::Camera::main();
    return camera != nullptr ? &camera->transform() : nullptr;
}

// Looks up the lose camera while it is unset; true when it was found now.
bool findLoseCamera(GameManager& gm) {
    // An object already kept answers false, so callers can hang one-time work on a true result.
    // Without this the lost commentary would start again on every pass.
    if (keptLoseCamera.live(gm.LoseGround_Camera)) return false;
    mvz::GameObject* obj = mvz::engine().find("LoseGround_Camera");
    if (obj == nullptr) return false;
    keptLoseCamera.keep(gm.LoseGround_Camera, obj);
    return true;
}

// Used by the two exits that load the menu scene. Replay does not call it and clears
// isQuickChallengeWin itself.
void clearResultFields(GameManager& gm) {
    gm.isQuickChallengeWin = false;
    gm.resetInGameVariables();
}

// Leaving a quick-challenge result: its timed calls and once-flags go with it.
void leaveQuickChallengeResult(GameManager& gm) {
    // With this flag down the next result can start its own lead-in; while it is up, GameDecision
    // starts no WaitForSomeTimeWin.
    gm.CallWinOnce = false;
    gm.showWinScreen = false;
    gm.isResultAnimationScheduled = false;
    gm.cancelInvoke("LoadAnimation");
    gm.cancelInvoke("loadstamp");
    // The running WaitForSomeTimeWin is not cancelled by name here. The new serial makes it stale:
    // started under serial 4, it wakes to find 5 and ends without showing the panel.
    ++gm.resultSerial;
}

}  // namespace

// Runs again on every pass while the result shows, so each step carries its own once-only guard:
// the stored CoinsAdded value for the credit, the kept objects for cameras and sounds, and
// CallWinOnce for the lead-in.
void GameManager::GameDecision() {
    mvz::PrefStore& p = mvz::prefs();

    if (!keptGround.live(GroundObject)) {
        if (mvz::GameObject* ground = mvz::engine().find("BRIT OVAL")) {
            keptGround.keep(GroundObject, ground);
            ground->setActive(true);
        }
    }

    // The credit, once per match. Every value it changes reaches the store in
    // one flush together with the guard, so a stop at any moment leaves the
    // match either credited in full or not at all.
    if (p.getInt(DataPrefix + "CoinsAdded") == 0) {
        // The check comes before the pay-out because the pay-out reads the star counters and
        // objective flags from the same match object.
        if (isPlayingQuickChallenges) {
            if (InGamecontroller* match = InGamecontroller::SharedInstance()) match->checkForQuickChallenges();
            Quick_Challenge_CoinsEarned();
        } else {
            // GetBatCoins picks the multiplier itself before it pays: a match won while batting
            // with 50 runs and bat 1 earns 50 x 4 = 200 coins. Weekly runs go to their own total
            // there, so GetTotalRuns is skipped for that mode.
            GetBatCoins();
            if (!isPlayingWeekly_Tournament && !isPlayingZCT) GetTotalRuns();
        }
        p.setInt(DataPrefix + "CoinsAdded", 1);
        p.flush();
        // Quick challenges have already sent their data from Quick_Challenge_CoinsEarned, so only
        // the other modes send it here, after the credit is in the store.
        if (!isPlayingQuickChallenges) {
            SetGameLevel();
            SavePlayerDataToServer();
        }
    }

    // The press is dropped on each pass, so the back key does not leave the result and is not
    // carried over to a later screen; the panel's own buttons are the way out.
    gui::isBackKeyPressed = false;

    const bool won = isPlayerTeamWin && !isMatchDraw;
    // A quick challenge uses this camera for a win and a loss alike. The mode is tested first so
    // that other modes do not use up the one true answer of findLoseCamera, which their branch
    // below needs.
    if (isPlayingQuickChallenges && findLoseCamera(*this)) enableCamera(LoseGround_Camera);
    if (won) {
        // The scene itself is the guard: nothing is instantiated while an object of the clone's
        // name exists. The template has to be registered before it can be instantiated.
        if (mvz::engine().find(kFireworksCloneName) == nullptr) {
            registerFireworksTemplate();
            mvz::engine().instantiate(kFireworksTemplate);
        }
        // Both sounds and the camera switch belong to the pass that first finds the object. While
        // it is not found, the lookup is repeated on the next pass.
        if (!keptCheerCamera.live(YouWin_CheerGirl_Camera)) {
            if (mvz::GameObject* obj = mvz::engine().find("YouWin_CheerGirl_Camera")) {
                keptCheerCamera.keep(YouWin_CheerGirl_Camera, obj);
                MySound::playSound(SOUND_CLIP::YOU_WIN, &obj->transform(), false);
                enableCamera(obj);
                if (mvz::Transform* main = mainCameraTransform()) {
                    MySound::playSound(SOUND_CLIP::YOUWIN_CROWD, main, true);
                }
            }
        }
    } else if (!isMatchDraw && !isPlayingQuickChallenges) {
        // A drawn match gets neither branch. The weekly and ZCT modes switch the camera on without
        // commentary; the other modes play the commentary and leave the camera as it is.
        if (isPlayingWeekly_Tournament || isPlayingZCT) {
            if (findLoseCamera(*this)) enableCamera(LoseGround_Camera);
        } else if (findLoseCamera(*this)) {
            MySound::playCommentary(SOUND_CLIP::YOU_LOST, &LoseGround_Camera->transform(), false);
        }
    }

    // The flag goes up before the coroutine starts, so later passes cannot start a second one.
    if (!CallWinOnce) {
        CallWinOnce = true;
        startCoroutine("WaitForSomeTimeWin", WaitForSomeTimeWin());
    }

    // Until WaitForSomeTimeWin sets this flag only the staging shows and no result button exists.
    if (showWinScreen) {
        if (isPlayingQuickChallenges) {
            QuickChallengesAftergamedecision();
        } else {
            mvz::logInfo("Call This at Decision");
            Aftergamedecision();
        }
    }
}

mvz::Task GameManager::WaitForSomeTimeWin() {
    // Taken before the first wait, so it names the result that started the coroutine and not one
    // that follows during the wait.
    const int serial = resultSerial;
    co_await mvz::nextFrame();
    co_await mvz::waitSeconds(3.0f);
    // Only for the result that started it, and only over that result.
    if (serial != resultSerial || GameStates::currentState != GAME_STATE::GAME_DECISION) co_return;
    showWinScreen = true;
    if (mvz::Transform* main = mainCameraTransform()) MySound::playSound(SOUND_CLIP::COINS_COLLECT, main, false);
}

mvz::Task GameManager::WaitForYouWin(float) {
    co_await mvz::waitSeconds(5.0f);
    isYouWin = true;
}

void GameManager::loadRoundGemsEarned() {
    mvz::PrefStore& p = mvz::prefs();
    // The field is read back from the store, so the two agree. Nothing is flushed here.
    p.setInt("gemsRoundCount", p.getInt("gemsRoundCount") + 1);
    gemsRoundCount = p.getInt("gemsRoundCount");
    isGemsEarned = false;
}

void GameManager::Aftergamedecision() {
    inmatch::cancelPendingDelays(*this);
    mvz::PrefStore& p = mvz::prefs();

    const bool won = isPlayerTeamWin && !isMatchDraw;
    // The tie panel uses this position unchanged; each of the other three branches sets its own.
    float buttonX = 413.0f, buttonY = 450.0f;
    if (won) {
        if (!keptTieCamera.live(TieTexture_Camera)) {
            if (mvz::GameObject* obj = mvz::engine().find("TieTexture_Camera")) {
                keptTieCamera.keep(TieTexture_Camera, obj);
                MySound::playSound(SOUND_CLIP::COINS_COLLECT, &obj->transform(), false);
            }
        }
        gui::DrawTexture(125, 0, 724, 235, IMAGE_TYPE::TEX_LOSE);
        gui::Label(325 + TempX, 51 + TempY, 500, 500, "YOU WON !", 65, frontend::toVec4(myOrangeColor));
        // The group is one cell wide and clips a strip of three. BatNo 2 shifts the strip by -44,
        // which leaves its third cell, 44 to 66, in view.
        gui::BeginGroup(83, 516, 22, 27);
        gui::DrawTexture(-22.0f * static_cast<float>(BatNo), 0, 66, 27, IMAGE_TYPE::TEX_SPRITE_BAT);
        gui::EndGroup();
        if (!isPlayingTournament) mvz::logInfo("Call This at Decision 1");
        // Waits for the credit because it overwrites BatPowerMultiplier and BatNo. The icon above
        // has been drawn by now, so a changed BatNo shows from the next pass.
        if (p.getInt(DataPrefix + "CoinsAdded") == 1) CalculateBatPowerMultiplier();
        buttonX = p.getInt("isLoginAsFacebookUser") == 1 ? 475.0f : 419.0f;
        buttonY = 520.0f;
    } else if (!isMatchDraw && (isPlayingWeekly_Tournament || isPlayingZCT)) {
        gui::DrawTexture(33.2f, 0, 960, 640, IMAGE_TYPE::TEX_WEEKLY_TOUR_BG);
        buttonX = 389.2f;
        buttonY = 510.0f;
    } else if (!isMatchDraw) {
        mvz::logInfo("Call This at Decision 2");
        gui::DrawTexture(125, 0, 724, 235, IMAGE_TYPE::TEX_LOSE);
        gui::DrawTexture(223, 233, 380, 365, IMAGE_TYPE::TEX_LOSE1);
        // Wide enough for the two words on one line.
        gui::Label(347, 55, 400, 65, "YOU LOST", 65, frontend::toVec4(myBlueColor));
        buttonX = 420.0f;
        buttonY = 522.0f;
    } else {
        gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
        gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_LOSE);
        gui::DrawTexture(395, 50, 154, 78, IMAGE_TYPE::TEX_MATCH_TIE);
    }

    // The order of the tests matters: during a scene load the button is not drawn at all, while
    // under a popup it is still drawn but its press has no effect.
    if (!mvz::engine().isLoading() &&
        gui::Button(buttonX, buttonY, 162, 79, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE) &&
        !TournamentLoseFlag && !store_popup_insufficient_coins) {
        // Opens the guard for the next match. It is cleared together with the finished match's
        // data, since a cleared guard with the old result still in place would credit that result
        // twice.
        p.setInt(DataPrefix + "CoinsAdded", 0);
        if (isPlayingWeekly_Tournament) {
            p.setInt("WisShowGameSaveDataPopup", 0);
            // GetBatCoins adds the stored score to the weekly total, so the field and its stored
            // copy both return to 0 once that score has been counted.
            CurrentMatchRuns = 0;
            p.setInt("WCurrentMatchRunsSET", 0);
            SaveRewardDataToServer();
            ResetWeeklyMatchPrefs();
        } else if (isPlayingZCT) {
            p.setInt("ZCTisShowGameSaveDataPopup", 0);
            p.setString("isPlayedCurrentT20", "yes");
            ResetWeeklyMatchPrefs();
        } else {
            mvz::logInfo("Call This at Decision 3");
            p.setInt(DataPrefix + "isShowGameSaveDataPopup", 0);
            // Holds during ResetNormalMatchPrefs only; it is false again right after the branches.
            IngameFlag = true;
            ResetNormalMatchPrefs();
        }
        IngameFlag = false;
        // Makes a lead-in still waiting for this result stale before the screen is left.
        ++resultSerial;
        skipButton();
        p.flush();
    }

    // Drawn after the panel so that it lies on top. The other store popups are switched off first,
    // leaving just one to show.
    if (store_popup_insufficient_coins) {
        store_popup = false;
        store_popup_success = false;
        store_popup_Not_Succesfull = false;
        PopUp_Insufficient_Coins();
    }
    if (TournamentLoseFlag) Tournament_Lose_PopUp();
}

// Draws the figures first, then offers the exits, then schedules the animation. Each exit returns
// at once, because it has just cleared isResultAnimationScheduled and falling through would
// schedule the plane for the result being left.
void GameManager::QuickChallengesAftergamedecision() {
    inmatch::cancelPendingDelays(*this);

    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_QUICKCHALLENGE_WIN_BG);
    const glm::vec4 white(1.0f);
    // The balls left less one, never below none (the award counts the same).
    const int balls = ballsRemaining > 0 ? ballsRemaining : 0;
    // These three amounts were set by payStars during the credit, for the objectives that were
    // met.
    gui::Label(734, 278, 500, 500, std::to_string(primaryCoins), 20, white);
    gui::Label(734, 316, 500, 500, std::to_string(secondary1Coins), 20, white);
    gui::Label(734, 350, 500, 500, std::to_string(secondary2Coins), 20, white);
    gui::Label(450, 386, 500, 500, " " + std::to_string(balls) + " x 10", 20, white);
    gui::Label(734, 386, 500, 500, std::to_string(balls * 10), 20, white);
    // With 250 for the primary objective, 250 for the first secondary, 0 for the second and 12
    // balls, the line reads 250 + 250 + 0 + 120 = 620.
    gui::Label(702, 421, 500, 500,
               "=    " + std::to_string(primaryCoins + secondary1Coins + secondary2Coins + balls * 10) + "  Coins", 20,
               white);
    IngameFlag = false;

    if (isQuickChallengeWin) {
        gui::DrawTexture(462, 277, 38, 27, IMAGE_TYPE::TEX_LIVE_SCORE_STAR);
        if (gui::Button(728, 480, 137, 38, IMAGE_TYPE::BTN_QUICKCHALLENGE_NEXT_NORMAL,
                        IMAGE_TYPE::BTN_QUICKCHALLENGE_NEXT_ACTIVE)) {
            leaveQuickChallengeResult(*this);
            const InGamecontroller* match = InGamecontroller::SharedInstance();
            switch (LeagueSelectedNo) {
                case 1: {
                    // The rounds count from 0, so 14 is the fifteenth. League 1 moves on to the
                    // second list only after that round and with all its sub-challenges unlocked;
                    // without a match object it stays on the first list.
                    const bool lastRound = SwipeScrollableObjects2::currentSelectedOption == 14 && match != nullptr &&
                                           match->isAllSubChallengeUnlock;
                    GameStates::SetCurrent_State_TO(lastRound ? GAME_STATE::SUB_CHALLANGES_TWO
                                                              : GAME_STATE::SUB_CHALLANGES_ONE);
                    break;
                }
                case 2: GameStates::SetCurrent_State_TO(GAME_STATE::SUB_CHALLANGES_TWO); break;
                case 3: GameStates::SetCurrent_State_TO(GAME_STATE::SUB_CHALLANGES_THREE); break;
                case 4: GameStates::SetCurrent_State_TO(GAME_STATE::SUB_CHALLANGES_FOUR); break;
                case 5: GameStates::SetCurrent_State_TO(GAME_STATE::SUB_CHALLANGES_FIVE); break;
                default: break;
            }
            clearResultFields(*this);
            mvz::engine().loadScene("MainMenu");
            showStamp = false;
            return;
        }
    } else if (gui::Button(728, 460, 146, 63, IMAGE_TYPE::BTN_PAUSE_MAIN_MENU_NORMAL,
                           IMAGE_TYPE::BTN_PAUSE_MAIN_MENU_ACTIVE)) {
        leaveQuickChallengeResult(*this);
        clearResultFields(*this);
        isShowPlayLive_PopUp = true;
        GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
        mvz::engine().loadScene("MainMenu");
        // LoadAnimation does nothing while the plane is active, so it is put away here for the
        // next result.
        if (ChallengesEffects* plane = ChallengesEffects::SharedInstance();
            plane != nullptr && plane->gameObject().activeSelf()) {
            plane->gameObject().setActive(false);
        }
        showStamp = false;
        return;
    }

    // An amount above 0 doubles as the sign that the objective was met, since payStars sets it in
    // that case only. The primary star above follows isQuickChallengeWin instead.
    if (secondary1Coins > 0) gui::DrawTexture(462, 313, 38, 27, IMAGE_TYPE::TEX_LIVE_SCORE_STAR);
    if (secondary2Coins > 0) gui::DrawTexture(462, 349, 38, 27, IMAGE_TYPE::TEX_LIVE_SCORE_STAR);

    if (gui::Button(92, 480, 137, 38, IMAGE_TYPE::BTN_QUICKCHALLENGE_REPLAY_NORMAL,
                    IMAGE_TYPE::BTN_QUICKCHALLENGE_REPLAY_ACTIVE)) {
        // The next result starts again from its lead-in.
        leaveQuickChallengeResult(*this);
        CheckCoinsForQuickChallenges();
        SwipeScrollableObjects1::currentSelectedOption = 0;
        isQuickChallengeWin = false;
        showStamp = false;
        return;
    }

    // The result plane follows once per result, not once per pass.
    if (!isResultAnimationScheduled) {
        isResultAnimationScheduled = true;
        const int serial = resultSerial;
        // The plane comes 3 s after the panel, which itself follows a 3 s lead-in, and the stamp
        // 2.5 s after the plane: about 8.5 s in all. The serial test holds even if a call outlives
        // its result.
        invoke("LoadAnimation", [this, serial] { if (serial == resultSerial) LoadAnimation(); }, 3.0f);
    }
    if (showStamp) Load_ChallengeEffects();
}

void GameManager::LoadAnimation() {
    if (GameStates::currentState != GAME_STATE::GAME_DECISION || !showWinScreen) return;
    ChallengesEffects* plane = ChallengesEffects::SharedInstance();
    // A plane that is already active ends the call here, so no second stamp is queued.
    if (plane == nullptr || plane->gameObject().activeSelf()) return;
    plane->gameObject().setActive(true);
    const int serial = resultSerial;
    invoke("loadstamp", [this, serial] { if (serial == resultSerial) loadstamp(); }, 2.5f);
}

void GameManager::loadstamp() {
    if (GameStates::currentState != GAME_STATE::GAME_DECISION || !showWinScreen) return;
    // Only raises the flag. The drawing has to be repeated on each pass, which
    // QuickChallengesAftergamedecision does through Load_ChallengeEffects.
    showStamp = true;
}

void GameManager::Load_ChallengeEffects() {
    if (isQuickChallengeWin) {
        gui::DrawTexture(290, 165, 396, 39, IMAGE_TYPE::TEX_QUICKCHALLENGE_LEVEL_COMPLETE);
    } else {
        gui::DrawTexture(290, 165, 344, 39, IMAGE_TYPE::TEX_QUICKCHALLENGE_LEVEL_FAIL);
    }
}
