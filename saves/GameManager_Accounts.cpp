// The account screens and operations: the login-type choice (social network,
// custom account, guest), the custom-account login and sign-up pages, the
// logout paths, the account save after a match, the decoder of progress kept
// on the account service, and the share entry points.
//
// The account service and the social network have no client here: requests
// go to the service hooks, whose stand-in never answers, so every pending
// login ends with its 35-second time-out and the player stays a guest. What a
// player types on the sign-up page lives in memory only and is cleared
// whenever the page is left.
#include <cctype>
#include <charconv>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "match/InGamecontroller.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "saves/ServerHooks.h"
#include "screens/FrontEndDrawing.h"
#include "shell/GUIManager.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/IGameLoading.h"
#include "shell/MySound.h"
#include "shell/gui.h"

namespace {

constexpr double kLoginTimeoutSeconds = 35.0;
// The largest coin or run count the account service's progress text may set.
constexpr long long kMaxProgress = 99'999'999;

mvz::PrefStore& prefs() { return mvz::prefs(); }

void setOverlay(bool shown) {
    if (IGameLoading* overlay = IGameLoading::loadingManager()) overlay->SetLoader(shown);
}

bool exitPopupUp() {
    const GUIManager* driver = GUIManager::SharedInstance();
    return driver != nullptr && driver->store_popup_exit;
}

// Ends the pending login now (its time-out has nothing left to do).
void endPendingLogin(GameManager& gm) {
    gm.stopCoroutine("WaitForLogin");
    GameManager::isTryToConnectServer = false;
}

mvz::Task loginTimeout() {
    // Counted in real time: a frozen game clock never holds a login open.
    const double end = mvz::time().realtimeSinceStartup() + kLoginTimeoutSeconds;
    co_await mvz::waitUntil([end] { return mvz::time().realtimeSinceStartup() >= end; });
    setOverlay(false);
    GameManager::isTryToConnectServer = false;
    mvz::logInfo("login: no answer within 35 s; the wait is over");
}

// The social-network login flags; the login-type button also forgets the
// last social id.
void applySocialLoginFlags(GameManager& gm, bool forgetPreviousId) {
    mvz::PrefStore& p = prefs();
    gm.isLoginAsFacebookUser = true;
    if (forgetPreviousId) p.setString("PrevLoginFbID", "");
    p.setString("firstTimeUser", "yes");
    p.setString("ServerLoginCredit", "no");
    p.setString("CheckFirstTimeForUser", "no");
    p.setInt("isLoginAsGuest", 0);
    p.setInt("isLoginAsFacebookUser", 1);
    GameManager::isTryToConnectServer = true;
}

// The custom-account flags of the login-type button and the retry.
void applyCustomLoginFlags(GameManager& gm) {
    gm.isLoginAsFacebookUser = false;
    prefs().setInt("isLoginAsFacebookUser", 0);
    prefs().setInt("isLoginAsGuest", 0);
    GameManager::isTryToConnectServer = true;
    setOverlay(true);
}

// The login keys of a logged-out player.
void writeLoggedOutKeys(mvz::PrefStore& p) {
    p.setInt("isLoginAsFacebookUser", 0);
    p.setString("NewFacebookUser", "yes");
    p.setString("isSucessfulLogin", "no");
    p.setString("ServerLoginCredit", "no");
    p.setString("CheckFirstTimeForUser", "no");
    p.setString("PrevLoginFbID", "0");
}

void openCustomLoginPage() {
    setOverlay(false);
    GameManager::isTryToConnectServer = false;
    GameStates::SetCurrent_State_TO(GAME_STATE::CUSTOMLOGIN);
    GameManager::isPop = false;
}

void applyGuestDefaults(GameManager& gm) {
    gm.writeGuestLogin();
    gm.resetGuestProgress();
    gm.isLoginAsFacebookUser = false;
    GameManager::isPop = false;
}

// A message popup or the exit popup is up, or one was raised for this pass.
bool popupUp() {
    return GameManager::isPop || GameManager::currentPopUp() != POP_TYPE::NONE || exitPopupUp();
}

// The page's buttons take taps only while no login is pending and no popup
// is up.
void enableUnlessBusy() { mvz::gui().setEnabled(!GameManager::isTryToConnectServer && !popupUp()); }

void styleLoginText(GameManager& gm) {
    gm.loginstyle.fontSize = 40;
    gm.loginstyle.textColor = frontend::kWhite;
    // A faint plate so that an empty field can be found.
    gm.loginstyle.normalFill = {1.0f, 1.0f, 1.0f, 0.15f};
}

void emptyGroup(float x, float y, float w, float h) {
    gui::BeginGroup(x, y, w, h);
    gui::EndGroup();
}

std::string trimmed(std::string_view text) {
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && std::isspace(static_cast<unsigned char>(text[from]))) ++from;
    while (to > from && std::isspace(static_cast<unsigned char>(text[to - 1]))) --to;
    return std::string(text.substr(from, to - from));
}

// One '@' with text on both sides, a dot inside the domain, no spaces.
bool plausibleEmail(const std::string& email) {
    const std::size_t at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
    for (char c : email)
        if (std::isspace(static_cast<unsigned char>(c))) return false;
    const std::string domain = email.substr(at + 1);
    const std::size_t dot = domain.find('.');
    return dot != std::string::npos && dot > 0 && domain.back() != '.';
}

// The sign-up step's first check, in the account service's own words.
std::string signUpFailure(const ServerHooks::Credentials& c) {
    if (!plausibleEmail(c.email)) return "EmailAddress is Not Valid";
    if (c.userName.empty()) return "UserName can not be blank";
    if (c.password.empty()) return "Password can not be blank";
    return "";
}

// A failed sign-up: the wait ends and the failure's text picks the popup.
void signUpFailed(GameManager& gm, const std::string& failureText) {
    endPendingLogin(gm);
    setOverlay(false);
    static const std::map<std::string, POP_TYPE, std::less<>> kPopups = {
        {"EmailAddress is Not Valid", POP_TYPE::EMAILISINVALID},
        {"UserName can not be blank", POP_TYPE::USERNAMENULL},
        {"Password can not be blank", POP_TYPE::PASSWORDNULL},
    };
    const auto found = kPopups.find(trimmed(failureText));
    if (found != kPopups.end()) GameManager::currentPopUp(found->second);
}

// An account request's answers count only while that same request is the
// pending one.
bool stillPending(GameManager* gm, int request) {
    return gm != nullptr && GameManager::isTryToConnectServer && gm->loginRequest == request;
}

// A whole decimal number, or nothing. Digits too many for any count read as
// the largest (or smallest) number, so that they are refused as out of range
// rather than taken for no number at all.
std::optional<long long> wholeNumber(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ptr != end) return std::nullopt;
    if (ec == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    if (ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

void GameManager::writeGuestLogin() {
    mvz::PrefStore& p = prefs();
    p.setInt("isLoginAsGuest", 1);
    p.setInt("isLoginAsFacebookUser", 0);
    isAllowWeeklyTornament = false;
    p.setString("firstTimeUser", "yes");
    p.setString("CheckFirstTimeForUser", "no");
    p.setString("NewFacebookUser", "yes");
    if (p.getString("ServerLoginCredit") == "yes") {
        p.setString("ServerLoginCredit", "no");
        p.setString("CheckFirstTimeForUser", "no");
    }
    p.setInt("WisShowGameSaveDataPopup", 0);
    p.setInt("ZCTisShowGameSaveDataPopup", 0);
}

void GameManager::resetGuestProgress() {
    mvz::PrefStore& p = prefs();
    Weekly_Total_PowerUp = 0;
    IngameFlag = false;
    Total_PowerUp = 0;
    Total_Runs = 0;
    Total_level = 1;
    Total_Coins = 5000;
    p.setInt("Initial_coin", 5000);
    p.setInt("Total_PowerUp", 0);
    p.setInt("Total_Runs", 0);
    p.setInt("WTotal_PowerUp", 0);
}

// ---- the login-type screen ---------------------------------------------------

void GameManager::MainMenuFBLogin() {
    showSplash = false;
    // This is the first screen of a logged-out player: the back key offers to
    // leave the game, as it does on the main menu.
    if (gui::isBackKeyPressed) {
        if (GUIManager* driver = GUIManager::SharedInstance()) {
            driver->store_popup_exit = true;
            driver->backkeypresscount += 1;
        }
    }
    gui::isBackKeyPressed = false;
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    enableUnlessBusy();

    if (gui::Button(299, 228, 364, 51, IMAGE_TYPE::BTN_FBLOGIN_NORMAL, IMAGE_TYPE::BTN_FBLOGIN_ACTIVE)) {
        applySocialLoginFlags(*this, true);
        WaitForLogin();
        setOverlay(true);
        // No social network answers here: the time-out ends the wait.
    }
    if (gui::Button(299, 298, 362, 50, IMAGE_TYPE::BTN_SERVER_LOGIN_NORMAL, IMAGE_TYPE::BTN_SERVER_LOGIN_ACTIVE)) {
        prefs().setString("ServerLoginCredit", "no");
        applyCustomLoginFlags(*this);
        openCustomLoginPage();
    }
    if (gui::Button(299, 368, 364, 51, IMAGE_TYPE::BTN_GUEST_NORMAL, IMAGE_TYPE::BTN_GUEST_ACTIVE)) {
        try {
            ResetNormalMatchPrefs();
            ResetWeeklyMatchPrefs();
        } catch (const std::exception&) {
            mvz::logger().error("Exception Occur");
        }
        applyGuestDefaults(*this);
        prefs().flush();
        isShowPlayLive_PopUp = true;
        GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
    }
}

// ---- the custom-account login page -------------------------------------------

void GameManager::CustomLoginPage() {
    // The back key is this page's Back button (the kit routes it there).
    styleLoginText(*this);
    enableUnlessBusy();
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_SERVERLOGIN);
    emptyGroup(0, 10, 718.7f, 640);

    if (gui::Button(272.2f, 452.12f, 193, 43, IMAGE_TYPE::BTN_SIGNUP_NORMAL, IMAGE_TYPE::BTN_SIGNUP_ACTIVE)) {
        CleanUpSignUpPage();
        prefs().setString("ServerLoginCredit", "no");
        endPendingLogin(*this);
        GameStates::SetCurrent_State_TO(GAME_STATE::SERVERSIGNUP);
        isPop = false;
        return;
    }
    if (gui::Button(503.4f, 452.12f, 193, 43, IMAGE_TYPE::BTN_SERVERLOGIN_NORMAL,
                    IMAGE_TYPE::BTN_SERVERLOGIN_ACTIVE)) {
        isTryToConnectServer = true;
        UserAuthentication();
        setOverlay(true);
    }
    if (gui::Button(83, 545, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE)) {
        prefs().setString("CheckFirstTimeForUser", "no");
        prefs().setString("ServerLoginCredit", "no");
        currentPopUp(POP_TYPE::NONE);
        setOverlay(false);
        isPop = false;
        endPendingLogin(*this);
        GameStates::SetCurrent_State_TO(GAME_STATE::MAINMENU_FBLOGIN);
    }
}

void GameManager::UserAuthentication() {
    setOverlay(true);
    isTryToConnectServer = true;
    const int request = ++loginRequest;
    WaitForLogin();
    // The login page asks for no credentials, so nothing is sent: a login
    // never succeeds on an empty name or password.
    const ServerHooks::Credentials credentials{"", trimmed(fi2rsenam), temppass11};
    if (credentials.userName.empty() || credentials.password.empty()) return;
    serverHooks().UserAuthentication(
        credentials,
        [request] {
            GameManager* gm = GameManager::SharedInstance();
            if (stillPending(gm, request)) gm->SetToMainmenu();
        },
        [request](const std::string&) {
            GameManager* gm = GameManager::SharedInstance();
            if (!stillPending(gm, request)) return;
            endPendingLogin(*gm);
            setOverlay(false);
        });
}

// ---- the sign-up page ------------------------------------------------------------

void GameManager::ServerSignup() {
    mvz::gui().setEnabled(!popupUp());
    styleLoginText(*this);
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_SERVER_SIGNUP);
    emptyGroup(0, 0, 430, 640);
    emptyGroup(0, 0, 860, 640);
    gui::BeginGroup(0, 10.18f, 860, 640);
    gui::Label(120, 158, 400, 50, "E-mail", 30, frontend::kWhite, mvz::TextAnchor::MiddleRight);
    em11w = gui::TextField(532.3f, 148, 584.8f, 66.3f, em11w, loginstyle);
    gui::Label(120, 248, 400, 50, "User name", 30, frontend::kWhite, mvz::TextAnchor::MiddleRight);
    fi2rsenam = gui::TextField(532.3f, 238, 584.8f, 66.3f, fi2rsenam, loginstyle);
    gui::Label(120, 338, 400, 50, "Password", 30, frontend::kWhite, mvz::TextAnchor::MiddleRight);
    temppass11 = gui::PasswordField(532.3f, 328, 584.8f, 66.3f, temppass11, '*', loginstyle);
    gui::EndGroup();
    emptyGroup(0, 0, 430, 300);
    enableUnlessBusy();

    if (gui::Button(405, 487.5f, 193, 43, IMAGE_TYPE::BTN_SUBMIT_NORMAL, IMAGE_TYPE::BTN_SUBMIT_ACTIVE)) {
        isTryToConnectServer = true;
        setOverlay(true);
        ServerSignUpmanager();
    }
    if (gui::Button(672.6f, 487.5f, 194, 43, IMAGE_TYPE::BTN_CLEAR_NORMAL, IMAGE_TYPE::BTN_CLEAR_ACTIVE)) {
        CleanUpSignUpPage();
    }
    if (gui::Button(129.5f, 465.8f, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE)) {
        endPendingLogin(*this);
        setOverlay(false);
        GameStates::SetCurrent_State_TO(GAME_STATE::MAINMENU_FBLOGIN);
        CleanUpSignUpPage();
    }
}

void GameManager::CleanUpSignUpPage() {
    prefs().setString("ServerLoginCredit", "no");
    prefs().setString("CheckFirstTimeForUser", "no");
    temppass11.clear();
    em11w.clear();
    fi2rsenam.clear();
}

void GameManager::ServerSignUpmanager() {
    setOverlay(true);
    isTryToConnectServer = true;
    const ServerHooks::Credentials credentials{trimmed(em11w), trimmed(fi2rsenam), temppass11};
    // The page keeps no copy of a password once it has been submitted.
    temppass11.clear();
    if (const std::string failure = signUpFailure(credentials); !failure.empty()) {
        signUpFailed(*this, failure);
        return;
    }
    const int request = ++loginRequest;
    WaitForLogin();
    serverHooks().ServerSignUp(
        credentials,
        [request] {
            GameManager* gm = GameManager::SharedInstance();
            if (stillPending(gm, request)) gm->SetToMainmenu();
        },
        [request](const std::string& failureText) {
            GameManager* gm = GameManager::SharedInstance();
            if (stillPending(gm, request)) signUpFailed(*gm, failureText);
        });
}

// ---- completing, retrying and ending a login ---------------------------------------

void GameManager::WaitForLogin() {
    stopCoroutine("WaitForLogin");
    startCoroutine("WaitForLogin", loginTimeout());
}

void GameManager::SetToMainmenu() {
    endPendingLogin(*this);
    GUIManager::OnWelcome.removeOwner(this);
    GUIManager::OnWelcome.add([this] { WelcomeScreen(); }, this);
    isShowPlayLive_PopUp = true;
    GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
    mvz::PrefStore& p = prefs();
    if (p.getInt("isLoginAsGuest") != 1) p.setString("isSucessfulLogin", isLoginAsFacebookUser ? "fb" : "custom");
    setOverlay(false);
    SetGameLevel();
    p.setString("ServerLoginCredit", "yes");
    p.setString("CheckFirstTimeForUser", "yes");
    // What was typed to get here is no longer needed.
    temppass11.clear();
    em11w.clear();
    fi2rsenam.clear();
    p.flush();
}

void GameManager::AutoCustomLogin() {
    applyCustomLoginFlags(*this);
    if (prefs().getString("ServerLoginCredit") == "yes") {
        UserAuthentication();
        return;
    }
    openCustomLoginPage();
}

void GameManager::AutoLoadFB() {
    applySocialLoginFlags(*this, false);
    WaitForLogin();
    setOverlay(true);
}

namespace {

mvz::Task reloginAfterTenSeconds(GameManager* gm) {
    co_await mvz::waitSeconds(10.0);
    applySocialLoginFlags(*gm, true);
    // Like every other login, this one ends with the time-out.
    gm->WaitForLogin();
    setOverlay(true);
}

mvz::Task waitOnly(float seconds) { co_await mvz::waitSeconds(seconds); }

}  // namespace

void GameManager::ReloginWithFb() {
    startCoroutine("ReloginWithFb", reloginAfterTenSeconds(this));
}

void GameManager::InitializeFb(float t) { startCoroutine("InitializeFb", waitOnly(t)); }

void GameManager::ChangeGoTomainMenu() {
    isShowPlayLive_PopUp = true;
    GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
    if (prefs().getString("CheckFirstTimeForUser") != "yes") {
        GetDataFromServer();
        GetCurrentPlayerRewarddata();
        prefs().setString("CheckFirstTimeForUser", "yes");
    }
}

void GameManager::settingsLogOut() {
    mvz::PrefStore& p = prefs();
    const bool leagueMatchToday = p.getInt("isTodayMatchLogin") == 1 && p.getInt("isLoginAsGuest") == 0 && isPlayingZCT;
    if (leagueMatchToday) {
        p.setString("isPlayedCurrentT20", "yes");
        if (IGameLoading* overlay = IGameLoading::loadingManager()) overlay->SetLoaderForZCT(true);
        PostZCTDataForLogout();
    }
    p.setInt("UniqueUser", 0);
    p.setInt("UserPreviousZCtRuns", 0);
    writeLoggedOutKeys(p);
    p.setInt("WCurrentMatchRunsSET", 0);
    p.setInt("Weekly_Tournament_TotalRuns", 0);
    p.setInt("WTotal_PowerUp", 0);
    if (!leagueMatchToday) GameStates::SetCurrent_State_TO(GAME_STATE::MAINMENU_FBLOGIN);
    p.setString("firstTimeUser", "yes");
    if (mvz::Camera* camera = mvz::Camera::main()) MySound::StopSound(SOUND_CLIP::MAIN_MENU, &camera->transform());
    if (InGamecontroller* match = InGamecontroller::SharedInstance())
        MySound::StopSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &match->transform());
    p.setInt("WisShowGameSaveDataPopup", 0);
    IngameFlag = false;
    ResetNormalMatchPrefs();
    ResetWeeklyMatchPrefs();
    p.setString("ServerLoginCredit", "no");
    p.setString("CheckFirstTimeForUser", "no");
    endPendingLogin(*this);
}

// ---- the logout confirmation -------------------------------------------------------

void GameManager::LogOutPopUp() {
    // The back key answers No.
    const bool backPressed = gui::isBackKeyPressed;
    gui::isBackKeyPressed = false;
    mvz::gui().setEnabled(true);
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_QUIT_GAME_BG);
    gui::Label(285, 100, 390, 280, "You will not allow to play ZCT match for today ?", 24, frontend::kWhite,
               mvz::TextAnchor::MiddleCenter);
    gui::Label(285, 160, 390, 280, "Do You Want To LogOut ?", 24, frontend::kWhite, mvz::TextAnchor::MiddleCenter);

    if (gui::Button(329, 359, 152, 68, IMAGE_TYPE::BTN_YES_NORMAL, IMAGE_TYPE::BTN_YES_NORMAL)) {
        mvz::PrefStore& p = prefs();
        gui::isBackKeyPressed = false;
        gui::backKeycount = 0;
        GetBatIcon();
        creditSavedLeagueRuns();
        isPlayingZCT = false;
        p.setInt("ZCTisShowGameSaveDataPopup", 0);
        p.setInt("ZCTisPlaying_ZCTSET", 0);
        writeLoggedOutKeys(p);
        GameStates::SetCurrent_State_TO(GAME_STATE::MAINMENU_FBLOGIN);
        p.setString("firstTimeUser", "yes");
        IngameFlag = false;
        ResetWeeklyMatchPrefs();
        endPendingLogin(*this);
        p.flush();
        return;
    }
    if (gui::Button(486, 359, 152, 68, IMAGE_TYPE::BTN_NO_NORMAL, IMAGE_TYPE::BTN_NO_ACTIVE) || backPressed) {
        isShowPlayLive_PopUp = true;
        GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
        prefs().setInt("ZCTisShowGameSaveDataPopup", 0);
    }
}

// ---- the account save and the progress decoder ----------------------------------------

void GameManager::SavePlayerDataToServer() {
    mvz::PrefStore& p = prefs();
    if (p.getInt("isLoginAsGuest") == 1) return;
    if (!isLoginAsFacebookUser && p.getString("ServerLoginCredit") != "yes") return;
    if (isPlayingWeekly_Tournament) SaveRewardDataToServer();
    SetGameLevel();
    p.setInt("Total_PowerUp", Total_PowerUp);
    p.setInt("WTotal_PowerUp", Weekly_Total_PowerUp);
}

void GameManager::GetFBData(const std::string& score1) {
    if (!isLoginAsFacebookUser) return;
    mvz::PrefStore& p = prefs();
    auto store = [&](int coins, int runs) {
        Total_Coins = coins;
        p.setInt("Initial_coin", coins);
        Total_Runs = runs;
        p.setInt("Total_Runs", runs);
        SetGameLevel();
    };
    if (score1 == "0") {
        store(5000, 0);
        p.setString("NewFacebookUser", "no");
        p.flush();
        return;
    }

    std::string runsPart = score1;
    std::string coinsPart = "1000";
    if (score1.size() >= 8 && score1.size() <= 10) {
        runsPart = score1.substr(0, score1.size() - 6);
        coinsPart = score1.substr(score1.size() - 6);
    }
    const std::optional<long long> coins = wholeNumber(coinsPart);
    const std::optional<long long> runs = wholeNumber(runsPart);
    const auto outOfRange = [](const std::optional<long long>& v) { return v && (*v < 0 || *v > kMaxProgress); };
    if (outOfRange(coins) || outOfRange(runs)) {
        // A number no player can hold: the stored progress stays as it is.
        mvz::logger().warning("account progress refused: coins or runs out of range");
        return;
    }
    store(coins ? static_cast<int>(*coins) : 5000, runs ? static_cast<int>(*runs) : 0);
    p.flush();
}

// ---- sharing -----------------------------------------------------------------------------

void GameManager::OnShareClicked() {
    // The desktop has no share sheet to hand the text to; the message that
    // would be shared goes to the log instead.
    mvz::logInfo("share sheet unavailable: Text Sharing Android Demo");
}

void GameManager::onBragClicked() { mvz::logInfo("onBragClicked"); }

void GameManager::onChallengeClicked() {
    mvz::logInfo("onChallengeClicked");
    // No social layer is connected, so there is never a friend to challenge.
    const std::string friendId;
    if (CurrentMatchRuns == 0 || friendId.empty()) {
        mvz::logInfo("onChallengeClicked  elseeeeeeee ");
        return;
    }
    mvz::logInfo("onChallengeClicked   ifffffff");
}

void GameManager::PostFbMessage(const std::string& message) {
    // The form the social network would receive; nothing sends it.
    const std::map<std::string, std::string> form{{"message", message}};
    (void)form;
}

void GameManager::FaceBook_Confirmation_PopUp() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_PAUSE_MENU_BG);
    gui::Label(285, 230, 385, 100, "You Have Successfully Posted Your Score On FaceBook", 24, frontend::kWhite,
               mvz::TextAnchor::MiddleCenter);
    gui::Button(407, 420, 162, 79, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE);
}
