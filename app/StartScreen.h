#pragma once
// `mvz --screen NAME`: the game starts as usual and, once the main menu is up,
// switches to the screen NAME, for screens that no menu leads to. The same
// start can instead run a menu button's press action (`mvz --scene PlayLive`
// presses "Play Live", which the menu draws disabled).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/GAME_STATE.h"

namespace mvz {

class StartScreen {
public:
    explicit StartScreen(GAME_STATE target) : target_(target) {}
    // Runs `press`, the action of the button named `button`, instead.
    StartScreen(std::string button, std::function<void()> press)
        : target_(GAME_STATE::MAIN_MENU), button_(std::move(button)), press_(std::move(press)) {}

    // The screen of a member name of GAME_STATE, letter for letter.
    static std::optional<GAME_STATE> named(std::string_view name);
    // Every member name, in order, separated by single spaces.
    static std::string names();

    // Call once before each frame: the first time the main menu is the
    // screen in force, it switches to the target screen.
    void beforeFrame();
    bool switched() const { return switched_; }

private:
    GAME_STATE target_;
    std::string button_;
    std::function<void()> press_;
    bool switched_ = false;
};

}  // namespace mvz
