// The settings screen: camera, batting controls, sound and commentary, each a
// cell of a strip between two arrows; Save applies and stores them and
// returns half a second later, Cancel puts back what is stored.
#include <string>

#include "field/CameraManager.h"
#include "match/InGamecontroller.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Log.h"
#include "platform/gui/Gui.h"
#include "platform/store/PrefStore.h"
#include "screens/FrontEndDrawing.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MySound.h"
#include "shell/gui.h"

namespace {

bool leftArrow(float x, float y) {
    return gui::Button(x, y, 90, 90, IMAGE_TYPE::BTN_BLACK_LEFTARROW_NORMAL, IMAGE_TYPE::BTN_BLACK_LEFTARROW_ACTIVE);
}

bool rightArrow(float x, float y) {
    return gui::Button(x, y, 90, 90, IMAGE_TYPE::BTN_BLACK_RIGHTARROW_NORMAL,
                       IMAGE_TYPE::BTN_BLACK_RIGHTARROW_ACTIVE);
}

// Camera and controls cannot change while the player's side fields, during
// a delivery, or in the hit-and-score mode.
bool cameraAndControlsLocked(const GameManager& gm) {
    if (gm.isFunMode) return true;
    const InGamecontroller* match = InGamecontroller::SharedInstance();
    if (match == nullptr) return false;
    return !match->isPlayerBatting || match->currentState == INGAME_STATES::READY_TO_PLAY ||
           match->currentState == INGAME_STATES::START_BOWLING;
}

// Where the screen returns to: the match when one runs, else the main menu.
void leaveSettings(GameManager& gm) {
    if (InGamecontroller::SharedInstance() == nullptr) {
        frontend::returnToMainMenu(gm);
    } else {
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    }
}

mvz::Task returnAfterHalfSecond(GameManager* gm) {
    co_await mvz::waitSeconds(0.5);
    leaveSettings(*gm);
}

}  // namespace

void GameManager::setSettingParameters() {
    setX = -724.0f;
    moveOut = -1;
}

void GameManager::WaitFortap() { startCoroutine("WaitFortap", returnAfterHalfSecond(this)); }

void GameManager::settings() {
    auto& prefs = mvz::prefs();
    // The back key answers Cancel.
    const bool backPressed = gui::isBackKeyPressed;
    gui::isBackKeyPressed = false;

    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_SETTINGS_BG);

    mvz::Gui& g = mvz::gui();
    const bool locked = cameraAndControlsLocked(*this);
    const bool wasEnabled = g.enabled();
    if (locked) g.setEnabled(false);

    // Camera: 0 behind the bowler, 1 behind the batsman.
    if (leftArrow(108, 172)) {
        cameraCount = cameraCount <= 0 ? 1 : cameraCount - 1;
        isBackview = cameraCount != 0;
    }
    if (rightArrow(371, 172)) {
        cameraCount = cameraCount == 1 ? 0 : 1;
        // The match camera follows at once, before Save.
        if (CameraManager* director = CameraManager::SharedInstance(); director != nullptr && !isFunMode) {
            director->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_PITCH);
        }
        isBackview = cameraCount != 0;
    }
    const int cameraCell = isFunMode ? 1 : cameraCount;
    frontend::drawStripCell(203, 206, 162, 21, IMAGE_TYPE::TEX_CAMERA_SPRITE, 324, 21,
                            -162.0f * static_cast<float>(cameraCell), 0);

    // Batting controls: 0 none, 1 buttons, 2 joystick; the arrows move
    // between 1 and 2 only.
    if (leftArrow(521, 172)) controlCount = controlCount == 2 ? 1 : 2;
    if (rightArrow(784, 172)) controlCount = controlCount == 1 ? 2 : 1;
    const int controlCell = isFunMode ? 1 : controlCount;
    frontend::drawStripCell(609, 206, 177, 21, IMAGE_TYPE::TEX_CONTROLS_SPRITE, 531, 21,
                            -177.0f * static_cast<float>(controlCell), 0);

    if (locked) {
        gui::DrawTexture(203, 206, 162, 21, IMAGE_TYPE::TEX_DISABLEPLATE);
        gui::DrawTexture(609, 206, 177, 21, IMAGE_TYPE::TEX_DISABLEPLATE);
        g.setEnabled(wasEnabled);
    }

    // Sound and commentary: 1 on, 0 off.
    if (leftArrow(108, 296) | rightArrow(371, 296)) soundCount = soundCount == 1 ? 0 : 1;
    frontend::drawStripCell(258, 329, 44, 20, IMAGE_TYPE::TEX_SOUND_SPRITE, 88, 20,
                            -44.0f * static_cast<float>(soundCount), 0);
    if (leftArrow(521, 296) | rightArrow(784, 296)) commentraryCount = commentraryCount == 1 ? 0 : 1;
    frontend::drawStripCell(674, 329, 44, 20, IMAGE_TYPE::TEX_SOUND_SPRITE, 88, 20,
                            -44.0f * static_cast<float>(commentraryCount), 0);

    if (gui::Button(360, 419, 240, 68, IMAGE_TYPE::BTN_PRIVACY_POLICY_NORMAL,
                    IMAGE_TYPE::BTN_PRIVACY_POLICY_ACTIVE)) {
        // The desktop build has no system browser to hand the page to.
        mvz::logInfo("privacy policy: " + PrivacyPolicyURL);
    }

    if (gui::Button(57, 532, 165, 69, IMAGE_TYPE::BTN_SETTINGS_CANCEL_NORMAL,
                    IMAGE_TYPE::BTN_SETTINGS_CANCEL_ACTIVE) ||
        backPressed) {
        setTimeScale(1.0f);
        if (!isFunMode) {
            cameraCount = prefs.getInt("cameraCount") - 1;
            controlCount = prefs.getInt("controlCount");
            isBackview = cameraCount != 0;
        }
        readSoundSwitches();
        leaveSettings(*this);
        return;
    }

    if (gui::Button(685, 532, 258, 69, IMAGE_TYPE::BTN_SETTINGS_SAVE_NORMAL, IMAGE_TYPE::BTN_SETTINGS_SAVE_ACTIVE)) {
        setTimeScale(1.0f);
        if (MySound* sound = MySound::SharedInstance()) {
            sound->setSoundMode(soundCount == 1);
            sound->setCommentaryMode(commentraryCount == 1);
        } else {
            // No sound manager in this scene: the switches are still kept.
            prefs.setInt("soundON", soundCount == 1 ? 0 : 1);
            prefs.setInt("commentaryON", commentraryCount == 1 ? 0 : 1);
        }
        if (!isFunMode) {
            prefs.setInt("cameraCount", cameraCount + 1);
            isJoyStickMode = controlCount == 2;
            isButtonMode = controlCount == 1;
            prefs.setInt("controlCount", controlCount);
        }
        prefs.setInt("LiveScoreON", LiveScoreCount);
        prefs.flush();
        WaitFortap();
    }
}
