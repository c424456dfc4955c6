#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SharedInstance.h"

// Drives the whole front end. On the game-wide object, it turns the back key
// into the GUI kit's pending back press once per frame, and on every GUI pass
// sets the design scale, lets the current screen draw, routes a pending back
// press to the exit popup or the return-to-menu confirmation, runs the
// message popups, draws the exit button and exit popup, shows or hides the
// banner ad, and draws the loading screen and the welcome overlay on top.
class GUIManager : public mvz::Component {
public:
    bool store_popup_exit = false;
    int backkeypresscount = 0;

    static inline mvz::SharedInstance<GUIManager> _instance;
    // Overlays drawn last on every pass.
    static inline mvz::Event<> OnWelcome;
    static inline int msgIndex = 0;
    static const std::array<std::string, 6> LoadingMessages;

    static GUIManager* SharedInstance();

    void PopUp_Exit();
    void displayMessage();

    void OnEnable() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;
};
