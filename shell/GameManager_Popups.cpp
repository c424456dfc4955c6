// The message popups shown over any screen, and two small operations of the
// same family.
#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fcntl.h>

#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/IGameLoading.h"
#include "shell/POP_TYPE.h"
#include "shell/gui.h"

namespace {

// The public web server the connectivity check opens (a setting).
constexpr const char* kConnectivityHost = "example.com";

// The loading overlay may not exist, in which case this does nothing, so a popup can be drawn or
// closed without one.
void hideOverlay() {
    if (IGameLoading* overlay = IGameLoading::loadingManager()) overlay->SetLoader(false);
}

void showOverlay() {
    if (IGameLoading* overlay = IGameLoading::loadingManager()) overlay->SetLoader(true);
}

bool tappedAnywhere() {
    const auto& in = mvz::input();
    if (in.mouseButtonDown(0)) return true;
    for (const mvz::Touch& t : in.touches())
        if (t.phase == mvz::TouchPhase::Began) return true;
    return false;
}

// Setting the kind to NONE is what ends the popup, because PopUpManager returns at its first check
// on the next pass. The other fields are reset here too, so that each way of closing leaves the
// same state.
void closePopup() {
    GameManager::isTryToConnectServer = false;
    GameManager::currentPopUp(POP_TYPE::NONE);
    hideOverlay();
    GameManager::isPop = false;
}

}  // namespace

void GameManager::PopUpManager() {
    const POP_TYPE kind = currentPopUp();
    if (kind == POP_TYPE::NONE) return;
    hideOverlay();
    auto& g = mvz::gui();
    g.setDepth(-90);
    g.setEnabled(true);
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_QUIT_GAME_BG);

    const PopupInfo& info = popupInfo(kind);
    // A push message does not raise isPop, although closePopup clears the flag for every kind.
    if (kind != POP_TYPE::PUSHMESSAGE) isPop = true;
    if (kind == POP_TYPE::USERNOTAUTHENTIATION || kind == POP_TYPE::USERNAMEALREADYEXIST)
        mvz::prefs().setString("ServerLoginCredit", "no");
    // A push message takes its text from pushMessage at run time, the other kinds from their
    // PopupInfo. A null text there means that no label is drawn.
    const char* text = kind == POP_TYPE::PUSHMESSAGE ? pushMessage.c_str() : info.text;
    if (text)
        gui::Label(285, info.top, 390, 280, text, info.fontSize, glm::vec4(1.0f), mvz::TextAnchor::MiddleCenter);
    g.setEnabled(true);

    if (kind == POP_TYPE::PUSHMESSAGE && tappedAnywhere()) closePopup();

    // The kind is read again because the tap above may just have closed the popup. It is then
    // NONE, and the last branch still draws its OK button for this pass.
    const POP_TYPE now = currentPopUp();
    if (now == POP_TYPE::ISSUEINFBCONNECTIVITY || now == POP_TYPE::ISSUEWITHLOGINWITHSERVER) {
        if (gui::Button(503, 377, 152, 68, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE)) {
            // Play on as a fresh guest.
            showOverlay();
            mvz::prefs().setInt("isLoginAsGuest", 1);
            isAllowWeeklyTornament = false;
            resetGuestProgress();
            isShowPlayLive_PopUp = true;
            GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
            closePopup();
        }
        // This button ends at x = 477.3 (318.3 + 159) and OK begins at 503, so one press cannot
        // trigger both.
        if (gui::Button(318.3f, 374.3f, 159, 76, IMAGE_TYPE::BTN_REFRESH_NORMAL, IMAGE_TYPE::BTN_REFRESH_ACTIVE)) {
            // The popup stays up until OK.
            if (mvz::prefs().getString("isSucessfulLogin") == "custom")
                AutoCustomLogin();
            else
                GameStates::SetCurrent_State_TO(GAME_STATE::MAINMENU_FBLOGIN);
        }
    } else if (gui::Button(407.6f, 359, 152, 68, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE)) {
        closePopup();
    }
}

// There is room for one message: a second call replaces the text, the start time and the duration
// together.
void GameManager::AddPopupMessage(const std::string& message, float duration) {
    popupMessage = message;
    popupTime = mvz::time().realtimeSinceStartup();
    popupDuration = duration;
}

// Blocks the calling thread. Each address can take up to 9 s (3 s each to connect, send and
// receive), so two silent addresses can take 18 s, with the name lookup on top.
bool GameManager::CheckForInternetConnection() {
    // Opens a connection to a well-known public web server over plain HTTP
    // and sends a request; any failure answers false.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(kConnectivityHost, "80", &hints, &found) != 0 || !found) return false;
    bool reached = false;
    for (addrinfo* a = found; a && !reached; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0) continue;
        // Non-blocking mode makes connect return at once with EINPROGRESS, so the poll below sets
        // the time limit instead of the system's much longer one.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
        int rc = connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int err = 0;
            socklen_t len = sizeof err;
            // A failed connect also makes the socket writable, so poll alone proves nothing;
            // SO_ERROR tells whether the connection was really made.
            rc = (poll(&p, 1, 3000) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) ? 0 : -1;
        }
        if (rc == 0) {
            const std::string request = std::string("HEAD / HTTP/1.0\r\nHost: ") + kConnectivityHost + "\r\n\r\n";
            pollfd w{fd, POLLOUT, 0};
            // MSG_NOSIGNAL turns a connection closed by the server into an error result; without
            // it SIGPIPE could end the whole process.
            if (poll(&w, 1, 3000) == 1 && send(fd, request.data(), request.size(), MSG_NOSIGNAL) > 0) {
                char buf[16];
                pollfd r{fd, POLLIN, 0};
                // One received byte is enough, and the HTTP status is not looked at. recv returns
                // 0 if the server closes without answering, which counts as not reached.
                reached = poll(&r, 1, 3000) == 1 && recv(fd, buf, sizeof buf, 0) > 0;
            }
        }
        close(fd);
    }
    freeaddrinfo(found);
    return reached;
}
