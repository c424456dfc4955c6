/*
 * Runs the front end as one ordered GUI pass. Update only records a back press; OnGUI looks at it
 * after the current screen has run, so the screen has the first chance to use it. The exit popup
 * hangs on store_popup_exit, which outlives a pass: it disables the screen at the start of OnGUI
 * and brings up PopUp_Exit near the end. Later draws lie over earlier ones, so the order of steps
 * is also the stacking order. The GameManager instance is looked up where needed and tested for
 * null.
 */
#include "shell/GUIManager.h"

#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "online/PluginManager.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/IGameLoading.h"
#include "shell/gui.h"

namespace {

// These statics outlive the scene's objects, so a reset has to drop the instance and the welcome
// handlers by hand.
const mvz::OnReset kResetGuiManager([] {
    GUIManager::_instance.clear();
    GUIManager::OnWelcome.clear();
    GUIManager::msgIndex = 0;
});

bool isOneOf(GAME_STATE s, std::initializer_list<GAME_STATE> list) {
    for (GAME_STATE v : list)
        if (v == s) return true;
    return false;
}

// Without a GameManager the time scale stays as it is.
void setTimeScale(float value) {
    if (GameManager* gm = GameManager::SharedInstance()) gm->setTimeScale(value);
}

void hideOverlay() {
    if (IGameLoading* overlay = IGameLoading::loadingManager()) {
        overlay->SetLoaderForZCT(false);
        overlay->SetLoader(false);
    }
}

}  // namespace

const std::array<std::string, 6> GUIManager::LoadingMessages = {
    "Next upgrade coming soon",
    "Earn coins to buy the Cricket Goodies in the next upgrade",
    "Multiplayer Coming Soon",
    "Advertisement supports us. Thanks for your cooperation",
    "Thank you for downloading our game",
    "Please post your feedback on Google play or on the facebook page",
};

GUIManager* GUIManager::SharedInstance() {
    return _instance.get();
}

void GUIManager::OnEnable() {
    // The drawing scale is taken from the screen size of this moment.
    gui::EnsureSetUp();
}

void GUIManager::OnDestroy() {
    // Destroying a second GUIManager must not clear the entry of the one still in use.
    if (_instance.cached() == this) _instance.clear();
}

void GUIManager::Update() {
    // In the prediction contest the back key belongs to the contest's own screens.
    if (mvz::input().keyDown(mvz::Key::Escape) && !GameManager::isPredictionMode) {
        gui::isBackKeyPressed = true;
        gui::backKeycount += 1;
    }
}

void GUIManager::OnGUI() {
    auto& g = mvz::gui();
    gui::setGUIScale();
    // The screen below still draws but takes no clicks; the popup block enables the GUI again for
    // its own buttons.
    if (store_popup_exit) g.setEnabled(false);

    GameStates::InvokeCurrentState();
    // Read after the handler has run, since the handler may have switched screens.
    const GAME_STATE screen = GameStates::currentState;

    if (gui::isBackKeyPressed) {
        const bool devHost = mvz::input().isDevHost();
        // On a development host this branch is skipped: TRIBUTE_SCREEN, LOGO_SCREEN and
        // MAINMENU_FBLOGIN then reach the menu confirmation below, while LOADING, SETTINGS and
        // CUSTOMLOGIN match no branch and leave the press pending.
        if (!devHost && isOneOf(screen, {GAME_STATE::LOADING, GAME_STATE::TRIBUTE_SCREEN, GAME_STATE::LOGO_SCREEN,
                                         GAME_STATE::MAINMENU_FBLOGIN, GAME_STATE::SETTINGS,
                                         GAME_STATE::CUSTOMLOGIN})) {
            // The press stays pending for the screen's own back button.
            store_popup_exit = false;
        } else if (screen == GAME_STATE::MAIN_MENU) {
            store_popup_exit = true;
            backkeypresscount += 1;
            // Cleared at once, or the next pass would count the same press again and close the
            // popup.
            gui::isBackKeyPressed = false;
            setTimeScale(0.0f);
        } else if (!isOneOf(screen, {GAME_STATE::LOADING, GAME_STATE::MAIN_MENU, GAME_STATE::HELP,
                                     GAME_STATE::PAUSE_TO_MAIN_MENU, GAME_STATE::SETTINGS,
                                     GAME_STATE::CUSTOMLOGIN, GAME_STATE::TERMS,
                                     GAME_STATE::COMPETITION_DETAILS_SCREEN})) {
            // Drawn on every pass until the confirmation clears the press.
            setTimeScale(0.0f);
            if (GameManager* gm = GameManager::SharedInstance()) gm->GoTO_Main_Menu_Popup();
            // With no message popup set, the next block is skipped and the confirmation is not
            // drawn over.
            GameManager::currentPopUp(POP_TYPE::NONE);
        }
    }

    if (GameManager::currentPopUp() != POP_TYPE::NONE) {
        if (GameManager* gm = GameManager::SharedInstance()) gm->PopUpManager();
        setTimeScale(0.0f);
    }

    if (GameStates::currentState == GAME_STATE::MAIN_MENU && !GameManager::isPredictionMode) {
        if (gui::Button(10, 10, 81, 78, IMAGE_TYPE::Exit_button_normal, IMAGE_TYPE::Exit_button_active))
            store_popup_exit = true;
    }

    if (store_popup_exit) {
        g.setEnabled(true);
        PopUp_Exit();
        // A first back press on the main menu makes the count 1 and opens the popup; a second
        // makes it 2, so the popup is drawn once more and then closed.
        if (store_popup_exit && backkeypresscount >= 2) {
            GameManager::isPop = false;
            backkeypresscount = 0;
            store_popup_exit = false;
            setTimeScale(0.0f);
        }
    }

    // Read again because the popups above may have changed the screen. One of the two banner calls
    // goes out on every pass, not just when the screen changes.
    const GAME_STATE now = GameStates::currentState;
    if (PluginManager* ads = PluginManager::SharedInstance()) {
        if (isOneOf(now, {GAME_STATE::LOADING, GAME_STATE::HELP, GAME_STATE::SELECT_TEAM,
                          GAME_STATE::OTHER_SELECTION, GAME_STATE::PLAY_MODE, GAME_STATE::PAUSE_MENU,
                          GAME_STATE::SCORE_BOARD, GAME_STATE::ACHIEVEMENTS, GAME_STATE::SELECT_TEAM_TOUR,
                          GAME_STATE::INNINGS_END, GAME_STATE::PAUSE_TO_MAIN_MENU, GAME_STATE::SETTINGS,
                          GAME_STATE::QUICK_CHALLANGES, GAME_STATE::SUB_CHALLANGES_ONE,
                          GAME_STATE::SUB_CHALLANGES_TWO, GAME_STATE::QUICK_CHALLANGES_LOAD}))
            ads->ShowBanner();
        else
            ads->HideBanner();
    }

    GameManager* gm = GameManager::SharedInstance();
    // Drawn after the screen and popups so that the picture covers them; only the welcome overlays
    // come later.
    if (gm && gm->isLoading) {
        hideOverlay();
        gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_LOADING_SCREEN);
    }

    if (!OnWelcome.empty()) OnWelcome();
}

void GUIManager::PopUp_Exit() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_QUIT_GAME_BG);
    gui::Label(350, 225, 500, 250, "Do you want to exit \n\n   from the game ? ", 30, glm::vec4(1.0f),
               mvz::TextAnchor::UpperLeft);
    if (gui::Button(420, 345, 152, 68, IMAGE_TYPE::BTN_YES_NORMAL, IMAGE_TYPE::BTN_YES_NORMAL)) {
        auto& prefs = mvz::prefs();
        GameManager* gm = GameManager::SharedInstance();
        if (prefs.getInt("isLoginAsGuest") == 1) {
            // A guest who quits this way is offered no saved match later.
            for (const char* key : {"QisShowGameSaveDataPopup", "TisShowGameSaveDataPopup", "HisShowGameSaveDataPopup",
                                    "isPlayingTournamentSET", "isFunModeSET"})
                prefs.setInt(key, 0);
            if (gm) {
                gm->IngameFlag = false;
                gm->ResetNormalMatchPrefs();
                gm->ResetWeeklyMatchPrefs();
            }
        }
        // Preferences are written before quit() is asked for.
        if (gm && gm->isLoginAsFacebookUser) prefs.setString("isSucessfulLogin", "no");
        mvz::engine().quit();
        store_popup_exit = false;
    }
    if (gui::Button(420, 415, 152, 68, IMAGE_TYPE::BTN_NO_NORMAL, IMAGE_TYPE::BTN_NO_ACTIVE)) {
        // Without this reset the next back press would bring the count to 2 and close the popup on
        // the pass that opened it.
        backkeypresscount = 0;
        store_popup_exit = false;
        if (GameManager::SharedInstance()) setTimeScale(1.0f);
    }
}

void GUIManager::displayMessage() {
    // Steps through the six messages in a ring: after index 5 comes 0.
    msgIndex += 1;
    if (msgIndex >= static_cast<int>(LoadingMessages.size())) msgIndex = 0;
}
