// The states of one delivery: the per-ball reset and the play tap, the bowling
// inputs, the run-up, the run button and the return to the next ball.
#include <initializer_list>

#include "field/Banners.h"
#include "field/CameraManager.h"
#include "field/Effects.h"
#include "field/Umpire.h"
#include "field/WicketKeeper.h"
#include "match/InGamecontroller.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/gui/Rect.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "play/BallIndicatorScript.h"
#include "play/BallScript.h"
#include "play/Batsman_Slow_Animation.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "play/Runner.h"
#include "play/Stumps.h"
#include "shell/GameManager.h"
#include "shell/MySound.h"
#include "shell/SwipeScrollableObjects2.h"
#include "shell/gui.h"

namespace {

// Without a GameManager the answer is false, so enterShowPitch, enterSetGamePlay and setGamePlay
// then follow the normal-match path and need no null check of their own.
bool isFunMode() {
    GameManager* gm = GameManager::SharedInstance();
    return gm != nullptr && gm->isFunMode;
}

// The camera is looked up by its tag on each call. A missing camera, or one without an Animation,
// counts as standing still, so its absence cannot block the play tap.
bool mainCameraAnimating() {
    mvz::GameObject* cam = mvz::engine().findWithTag("MainCamera");
    if (cam == nullptr) return false;
    auto* anim = cam->getComponent<mvz::Animation>();
    return anim != nullptr && anim->isPlaying();
}

// Hit-and-score starts on a press of the first touch anywhere but on the
// HUD's controls.
bool funModeStartPressed() {
    // A press made while the camera still moves is dropped, not remembered; the player has to
    // press again once showPitch gets past its own camera test.
    if (!mvz::input().mouseButtonDown(0) || mainCameraAnimating()) return false;
    // The rectangles are x, y, width, height. One match is enough to refuse the press, so a new
    // HUD control needs its own entry here or touching it would also start the game.
    for (const mvz::Rect& hud : {mvz::Rect{200, 307, 110, 57}, mvz::Rect{200, 228, 83, 66}, mvz::Rect{0, 0, 150, 150},
                                 mvz::Rect{893, 533, 150, 150}, mvz::Rect{10, 228, 83, 66}, mvz::Rect{496, 155, 317, 57}}) {
        if (gui::Contains_POS(hud)) return false;
    }
    return true;
}

// One rectangle serves the tap test in playTapReleased, the picture drawn by showPitch and both
// run buttons of readyToPlay. Changing it moves the drawn place and the touched place together.
const mvz::Rect kTapToPlay{781, 560, 179, 80};

// Asking for EFFECTS::NONE clears the effect through the same path; without an Effects instance
// the request is dropped.
void showEffect(EFFECTS effect) {
    if (Effects* e = Effects::SharedInstance()) e->DisplayEffect(effect);
}

}  // namespace

// ---- SHOW_PITCH ----------------------------------------------------------------

void InGamecontroller::enterShowPitch() {
    // showPitch counts its runs in this field and tests the play tap from the eleventh on, so the
    // reset gives every new ball that wait again.
    waittoTap = 0;
    waittoChangeSide = 0;
    BallScript::isHittedOnSlow = false;
    showLaftButton = false;
    showStrokeButton = false;
    if (Ball_Trail != nullptr) Ball_Trail->setActive(false);
    // The stumps are rebuilt only after they were hit. The old set is looked up by this exact
    // scene name; if it is not found, nothing is destroyed and the new set is still made.
    if (Stumps::isStumpHit) {
        if (mvz::GameObject* old = mvz::engine().find("Stumps_Batsman(Clone)")) mvz::engine().destroy(old);
        if (stumps != nullptr) {
            StumpsObject = mvz::engine().instantiate(stumps);
            StumpsObject->setActive(true);
        }
        if (Stumps* s = Stumps::SharedInstance()) s->play(STUMPS_ANIMATION::NORMAL);
        // Cleared even when there was no template to build from, so one hit leads to one pass
        // through this block and not to a rebuild before each later ball.
        Stumps::isStumpHit = false;
    }
    takeRunDecision = false;
    isLaftShot = false;
    isLaftButtonClicked = false;
    isEnableFieldingSelection = true;
    showBackView = true;
    isDisplayHud = true;
    BallIndicatorScript* indicator = BallIndicatorScript::SharedInstance();
    if (indicator != nullptr) indicator->initCursorPos();
    showRunRate = true;
    moveDown = true;
    runRateOffset = 0.0f;
    CalculateRequiredRunRate();
    BallScript* ball = BallScript::SharedInstance();
    BowlerScript* bowler = BowlerScript::SharedInstance();
    // The ball's variables are reset only when the bowler has not released it and useTranslate is
    // -1. In any other case, or with either object absent, they stay as they are.
    if (ball != nullptr && bowler != nullptr && !bowler->releaseBall && ball->useTranslate == -1) {
        ball->resetBallVariables();
    }
    // A free hit outlives the change of ball unless isResetFreeHitFlag is set, so whoever sets
    // that flag decides when the free hit ends.
    if (isResetFreeHitFlag) isFreeHit = false;
    // The over details are refreshed only once the bowler has a BowlerObject;
    // enterBowlerReturnBack keeps the same condition.
    if (bowler != nullptr && bowler->BowlerObject) setOverDetails();
    // The save comes after the flags, the stumps and the free hit have been brought up to date, so
    // a match resumed from it starts from this ball's values.
    SaveIngameMatchPrefs();
    resetPlayers();
    CheckGameStatus();
    resetPowerUps();
    MySound::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &transform(), true);
    if (indicator != nullptr && indicator->isNoBall) {
        showEffect(EFFECTS::EFFECT_FREE_HITS);
        if (Umpire* umpire = Umpire::SharedInstance()) umpire->setUmpireDecisionTo(UMPIRE_DECISION::NO_BALL);
    }
    BatsmanScript* batsman = BatsmanScript::SharedInstance();
    // In hit-and-score the batsman's state is left alone here. The comparison also avoids
    // requesting IDLE_STAND again from a batsman who is already in it.
    if (!isFunMode() && batsman != nullptr && batsman->currentState != BATSMAN_STATES::IDLE_STAND) {
        batsman->setCurrentStateTo(BATSMAN_STATES::IDLE_STAND);
    }
    if (CameraManager* camera = CameraManager::SharedInstance()) camera->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_PITCH);
}

// The play tap: 0 when no release qualifies, 1 for a qualifying release of
// the bowling player outside the HUD's controls (it starts the ball only
// inside the tap-to-play button), 2 for a release on the button otherwise.
int InGamecontroller::playTapReleased(bool playerBowling) {
    GameManager* gm = GameManager::SharedInstance();
    // Any one of these blocks the tap for both sides: no manager, moveOut away from -1, a moving
    // camera, or CoroutineCalled being set.
    if (gm == nullptr || gm->moveOut != -1 || mainCameraAnimating() || CoroutineCalled) return 0;
    const bool onButton = gui::Contains(kTapToPlay);
    // The wide strip excluded here goes straight to the last line. For example, a release at (800,
    // 600) by the bowling player lies in the strip and in the button, so the HUD loop is skipped
    // and the result is 2.
    if (playerBowling && !isInGameSettingON && !gui::Contains(700, 581, 250, 52)) {
        bool onHud = false;
        for (const mvz::Rect& hud : {mvz::Rect{0, 20, 100, 100}, mvz::Rect{768, 403, 110, 130}, mvz::Rect{785, 550, 350, 100},
                                     mvz::Rect{0, 0, 150, 150}, mvz::Rect{893, 533, 150, 150}, mvz::Rect{10, 228, 83, 66},
                                     mvz::Rect{135, 575, 100, 100}, mvz::Rect{0, 575, 130, 100}, mvz::Rect{621, 532, 258, 69},
                                     mvz::Rect{26, 20, 41, 41}, mvz::Rect{122, 27, 26, 31}}) {
            onHud = onHud || gui::Contains(hud);
        }
        // Off the HUD the answer is final: a release elsewhere on the pitch returns 0 here.
        if (!onHud) return onButton ? 1 : 0;
    }
    // Reached when the player bats, when the in-game settings are open, or when a bowling player's
    // release falls in the strip or on a HUD rectangle. A release outside the button still gives
    // 0.
    return onButton ? 2 : 0;
}

// Each run first settles whether a popup or a tutorial takes precedence, then handles the tap, and
// lastly draws the objective banner. skipTap carries the first decision to the second, while the
// banner depends on neither.
void InGamecontroller::showPitch() {
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr) return;
    // The setting is read from the store again on each run, so a change to it takes effect on the
    // next run of this state.
    gm->isShow_Zct_LiveScore = mvz::prefs().getInt("LiveScoreON") == 1;
    showEffect(EFFECTS::NONE);
    // While the camera moves, the popup, the tutorials and the tap all wait; only the banner below
    // is still drawn.
    if (!mainCameraAnimating()) {
        bool skipTap = false;
        if (gm->showstartfunmodeinfo) {
            // The hit-and-score start popup holds the clock until it is closed.
            gm->setTimeScale(0.0f);
            gui::DrawTexture(115, 76, 750, 483, IMAGE_TYPE::TEXT_HITPLAY_BG);
            gui::DrawTexture(212, 93, 563, 345, IMAGE_TYPE::TEXT_HITPLAY);
            gui::DrawTexture(865, 76, 60, 71, IMAGE_TYPE::TEX_BLACKBG_CLOSE);
            const bool close = gui::Button(873, 90, 38, 37, IMAGE_TYPE::BTN_NORMAL_HITPLAY_CLOSE_SYMBOL,
                                           IMAGE_TYPE::BTN_ACTIVE_HITPLAY_CLOSE_SYMBOL);
            const bool ok = gui::Button(422, 425, 162, 79, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE);
            // Both buttons were called before this test, so both are drawn even in the run in
            // which one of them closes the popup.
            if (close || ok) {
                // The clock has to be restored together with clearing the flag: once the flag is
                // false this branch is not entered again, and time would stay at 0.
                gm->setTimeScale(1.0f);
                gm->showstartfunmodeinfo = false;
            }
            // This also holds for the run that closes the popup, so the same touch cannot start
            // the game as well.
            skipTap = true;
        } else if (!gm->isPlayingWeekly_Tournament && !gm->isPlayingZCT) {
            // At most one tutorial is requested per run, picked by mode and by the side the player
            // is on. Weekly tournament and ZCT matches get none from here.
            if (gm->isFunMode && showFunModeTutorial) {
                setCurrentInGameStateTo(INGAME_STATES::TUTORIAL_FUNMODE);
                skipTap = true;
            } else if (!gm->isFunMode && showBowlingTutorial && !isPlayerBatting) {
                setCurrentInGameStateTo(INGAME_STATES::TUTORIAL_BOWLING);
                skipTap = true;
            } else if (!gm->isFunMode && showBattingtutorial && isPlayerBatting) {
                setCurrentInGameStateTo(INGAME_STATES::TUTORIAL_BATTING);
                skipTap = true;
            }
        }
        if (!skipTap) {
            ishudenable = true;
            // This counts runs, not seconds. Starting from 0, the first run makes it 1 and the
            // eleventh is the first that tests the tap. Runs spent on the popup, on a tutorial
            // switch or on a moving camera do not count.
            waittoTap += 1;
            if (waittoTap >= 11 && !gm->isFunMode) {
                const int tap = playTapReleased(!isPlayerBatting);
                if (tap != 0) {
                    setCurrentInGameStateTo(INGAME_STATES::SET_GAMEPLAY);
                    // Result 2 brings up the shot controls, with the stroke button only in
                    // joystick mode. Result 1 starts the ball but leaves both hidden, as
                    // enterShowPitch set them.
                    if (tap == 2) {
                        showLaftButton = true;
                        waitforsometime = 0;
                        showStrokeButton = gm->isJoyStickMode;
                    }
                    moveDown = false;
                    gm->SaveInGameData();
                    SaveIngameMatchPrefs();
                    gm->isShow_Zct_LiveScore = false;
                }
            }
            // In hit-and-score the button picture disappears once play has started, because the
            // state stays SHOW_PITCH after the press and this code keeps running.
            if (!(gm->isFunMode && isStartPlayingFunMode)) {
                gui::DrawTexture(kTapToPlay.x, kTapToPlay.y, kTapToPlay.width, kTapToPlay.height, IMAGE_TYPE::TEX_TAP_TO_PLAY);
                // This turns on the objective banner at the end of the method; startBowling turns
                // it off again.
                if (gm->isPlayingQuickChallenges) isObjectiveAchieved = true;
            }
            // Hit-and-score does not use the run counter, so its press counts from the first run
            // that gets here.
            if (gm->isFunMode && funModeStartPressed()) {
                // The idle batsman starts the ball from here on (BatsmanScript::idle).
                isStartPlayingFunMode = true;
                gm->SaveInGameData();
                SaveIngameMatchPrefs();
                gm->isShow_Zct_LiveScore = false;
            }
            MySound::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &transform(), true);
        }
    }
    if (isObjectiveAchieved) {
        // The quick-challenge objective banner slides in from the right.
        gui::BeginGroup(960.0f - PlateOffset1, 185, 367, 84);
        // The group's left edge is 960 minus PlateOffset1. An offset of 0 puts the plate just
        // beyond the 960-unit screen, and 367 shows it whole, starting at x 593.
        gui::DrawTexture(0, 0, 367, 84, IMAGE_TYPE::TEX_HUD_QUICKCHALLENGE_OBJECTIVE_BANNER);
        const int step = SwipeScrollableObjects2::currentSelectedOption;
        const int ladder = GameManager::SharedInstance() != nullptr ? GameManager::SharedInstance()->LeagueSelectedNo : 0;
        // Only ladders 1 and 2 have texts, for steps 0 to 14; otherwise the plate is drawn without
        // one. Both lists must hold at least 15 entries, since the index is not checked against
        // their length.
        if ((ladder == 1 || ladder == 2) && step >= 0 && step < 15) {
            const std::string& text = ladder == 1 ? ObjectiveTexts_First[static_cast<size_t>(step)]
                                                  : ObjectiveTexts_Second[static_cast<size_t>(step)];
            gui::Label(0, -75, 346, 231, text, 19, glm::vec4(1.0f), mvz::TextAnchor::MiddleCenter);
        }
        if (secondaryObj1) gui::DrawTexture(25, 8, 343, 30, IMAGE_TYPE::TEX_ACHIEVED);
        if (secondaryObj2) gui::DrawTexture(25, 43, 343, 30, IMAGE_TYPE::TEX_ACHIEVED1);
        gui::EndGroup();
        moveBannerForQuickChallenge_move();
    }
}

// ---- bowling inputs ------------------------------------------------------------

void InGamecontroller::enterSetGamePlay() {
    isLaftShot = false;
    isLaftButtonClicked = false;
    // When the player bats, the bowler's side is drawn at random and the side button stays hidden.
    // When the player bowls, the button is shown until enterSetSpinDir removes it.
    if (isPlayerBatting) {
        showSideSelectionBtn = false;
        // Draws of 0 to 80 give the left side and 81 upwards the other, so roughly four balls in
        // five come from the left.
        isLeftSideBowler = mvz::rng().range(0, 100) < 81;
        if (Runner* runner = Runner::SharedInstance()) runner->spawnRunner();
    } else {
        showSideSelectionBtn = true;
    }
    showBackView = false;
    BatsmanScript* batsman = BatsmanScript::SharedInstance();
    // A batsman already in IDLE_TAP is not sent through the stand-to-tap move a second time.
    if (!isFunMode() && batsman != nullptr && batsman->currentState != BATSMAN_STATES::IDLE_TAP) {
        batsman->setCurrentStateTo(BATSMAN_STATES::IDLE_STAND_TO_TAP);
    }
    if (WicketKeeper* keeper = WicketKeeper::SharedInstance()) keeper->setCurrentStateTo(WICKET_KEEPER_STATES::GET_READY);
}

// A pass-through state: its first run already asks for SET_BALL_CURSOR, so what has to happen once
// on entering belongs in enterSetGamePlay.
void InGamecontroller::setGamePlay() {
    setCurrentInGameStateTo(INGAME_STATES::SET_BALL_CURSOR);
    if (isFunMode()) {
        SaveIngameMatchPrefs();
        showEffect(EFFECTS::NONE);
    }
}

// The indicator does the work of this step and of the two below it. Without one these handlers do
// nothing and request no further state themselves.
void InGamecontroller::setBallCursor() {
    if (BallIndicatorScript* indicator = BallIndicatorScript::SharedInstance()) indicator->setBallCursor();
}

void InGamecontroller::setBowlingSpeed() {
    if (BallIndicatorScript* indicator = BallIndicatorScript::SharedInstance()) indicator->setBowlingSpeed();
}

// From here on the bowling side and the field are fixed for this ball: both choices were opened
// earlier, by enterSetGamePlay and enterShowPitch.
void InGamecontroller::enterSetSpinDir() {
    showSideSelectionBtn = false;
    isEnableFieldingSelection = false;
    isShowTapToPlay = true;
}

void InGamecontroller::setSpinDirection() {
    ishudenable = false;
    if (BallIndicatorScript* indicator = BallIndicatorScript::SharedInstance()) indicator->SetSpinDirection();
}

// ---- run-up and the ball in play -------------------------------------------------

void InGamecontroller::enterStartBowling() {
    // The marker is the first child of the ball cursor, so the order of the cursor's children
    // matters. If any link of the chain is missing, the marker is skipped and the run-up still
    // starts.
    if (BallScript* ball = BallScript::SharedInstance(); ball != nullptr && ball->BallCursor != nullptr) {
        if (mvz::GameObject* marker = ball->BallCursor->firstChild()) {
            if (auto* renderer = marker->getComponent<mvz::MeshRenderer>()) renderer->setEnabled(true);
        }
    }
    if (BowlerScript* bowler = BowlerScript::SharedInstance()) bowler->setCurrentStateTo(BOWLER_STATES::IDLE_TO_RUN_POSE);
    isShowTapToPlay = false;
    isEnableFieldingSelection = false;
    // The three lists grow together by one entry per run-up, so an index means the same delivery
    // in each of them. Adding to one alone would break that match.
    WicketSequenceList.push_back(0);
    FourSequenceList.push_back(0);
    SixSequenceList.push_back(0);
    if (GameManager* gm = GameManager::SharedInstance()) gm->setSettingParameters();
}

void InGamecontroller::startBowling() {
    MySound::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &transform(), true);
    GameManager* gm = GameManager::SharedInstance();
    if (gm != nullptr && gm->isPlayingQuickChallenges) isObjectiveAchieved = false;
}

// Two separate cases share this state. When the player bats, a single button switches between
// taking and cancelling a run; when the player bowls, the batsman's run is started from flags.
void InGamecontroller::readyToPlay() {
    readytoplayflag = true;
    GameManager* gm = GameManager::SharedInstance();
    BatsmanScript* batsman = BatsmanScript::SharedInstance();
    BallScript* ball = BallScript::SharedInstance();
    const bool funMode = gm != nullptr && gm->isFunMode;
    const int running = batsman != nullptr ? batsman->RunningRuns : 0;
    // A missing ball counts as not being at the keeper, and a missing batsman as having run 0. The
    // button is offered up to RunningRuns 3; at 4 it is gone.
    if (!funMode && takeRunDecision && isPlayerBatting && (ball == nullptr || !ball->isBallAtWicketKeeper) &&
        running <= 3 && !use_Power_VampireBatsMan) {
        showLaftButton = false;
        showStrokeButton = false;
        if (gm != nullptr) gm->isShowPowerTip = false;
        // During the slow animation the run button is neither drawn nor tested, although the shot
        // buttons have already been hidden.
        if (Batsman_Slow_Animation::is_BatsmanSlow_Animation_Playing) return;
        // False means a run is on, so the cancel button is shown; true means the take-run button
        // is due. After a cancel the code goes on and draws the take-run button in the same run.
        if (!toggleRunButton) {
            if (!gui::Button(kTapToPlay.x, kTapToPlay.y, kTapToPlay.width, kTapToPlay.height,
                             IMAGE_TYPE::BTN_CANCEL_RUN_NORMAL, IMAGE_TYPE::BTN_CANCEL_ACTIVE)) {
                return;
            }
            if (batsman != nullptr) batsman->setCurrentStateTo(BATSMAN_STATES::CANCEL_RUN);
            toggleRunButton = true;
        }
        if (gui::Button(kTapToPlay.x, kTapToPlay.y, kTapToPlay.width, kTapToPlay.height, IMAGE_TYPE::BTN_TAKE_RUN_NORMAL,
                        IMAGE_TYPE::BTN_TAKE_RUN_ACTIVE)) {
            if (batsman != nullptr) batsman->setCurrentStateTo(BATSMAN_STATES::RUN);
            toggleRunButton = false;
        }
        return;
    }
    // The run starts only from a batsman who is inside the crease and at its end line, and not
    // while a fielder holds the ball. A missing ball counts as not held.
    if (AIRunDecision && !isPlayerBatting && batsman != nullptr && batsman->insideCrease &&
        batsman->isBatsmanAtCreaseEndLine && (ball == nullptr || !ball->isBallInFielderHand)) {
        batsman->setCurrentStateTo(BATSMAN_STATES::RUN);
    }
}

// ---- back to the next ball -------------------------------------------------------

void InGamecontroller::enterBowlerReturnBack() {
    BatsmanScript* batsman = BatsmanScript::SharedInstance();
    if (batsman != nullptr) batsman->insideCrease = true;
    spawnFielders();
    if (Banners* banners = Banners::SharedInstance()) banners->DisplayBanner(BANNERS::NONE);
    showEffect(EFFECTS::NONE);
    // Delayed steps of the finished ball are stopped before the switch, so that none of them
    // changes the state after the next ball has begun.
    stopCoroutine = true;
    stopAllCoroutines();
    setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
    if (BowlerScript* bowler = BowlerScript::SharedInstance(); bowler != nullptr && bowler->BowlerObject) setOverDetails();
    if (Runner* runner = Runner::SharedInstance()) runner->StartRunner();
    if (BatsmanScript* b = BatsmanScript::SharedInstance()) b->StartBatsMan();
}

// Without a press on the skip button nothing happens. A press clears the banner and the effect and
// stops the delayed steps before switching, in the same order as enterBowlerReturnBack, but it
// leaves the fielders, the runner and the batsman alone.
void InGamecontroller::bowlerReturnBack() {
    if (!gui::Button(73, 563, 116, 53, IMAGE_TYPE::BTN_SKIP_NORMAL, IMAGE_TYPE::BTN_SKIP_ACTIVE)) return;
    if (Banners* banners = Banners::SharedInstance()) banners->DisplayBanner(BANNERS::NONE);
    showEffect(EFFECTS::NONE);
    stopCoroutine = true;
    stopAllCoroutines();
    setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
}
