#pragma once
// The account and weekly screens from a fresh start: the game's front end as
// `mvz --screen NAME` opens them (the main menu first, then the switch), a
// service stand-in that records what the game asks of it, and the taps on
// the pages' buttons.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/StartScreen.h"
#include "saves/NullServerHooks.h"
#include "shell/GUIManager.h"
#include "shell/IGameLoading.h"
#include "tests/support/ScreenRun.h"

namespace accountstest {

// The stand-in of this build, recording every hook call by name and keeping
// the answers of the account requests for the test to give.
struct RecordingHooks : NullServerHooks {
    std::vector<std::string> calls;
    Done done;
    Failed failed;
    Credentials asked;

    void UserAuthentication(const Credentials& c, Done d, Failed f) override {
        note("UserAuthentication", c, std::move(d), std::move(f));
    }
    void ServerSignUp(const Credentials& c, Done d, Failed f) override {
        note("ServerSignUp", c, std::move(d), std::move(f));
    }
    void GetRewardDatafromServer(GameManager& gm) override {
        calls.push_back("GetRewardDatafromServer");
        NullServerHooks::GetRewardDatafromServer(gm);
    }
    void SaveRewardDataToServer(GameManager& gm) override {
        calls.push_back("SaveRewardDataToServer");
        NullServerHooks::SaveRewardDataToServer(gm);
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& c : calls) n += c == name ? 1 : 0;
        return n;
    }

private:
    void note(const char* name, const Credentials& c, Done d, Failed f) {
        calls.push_back(name);
        asked = c;
        done = std::move(d);
        failed = std::move(f);
    }
};

// The rectangles of the pages' buttons.
using screentest::Area;
namespace at {
inline constexpr Area kSocial{299, 228, 364, 51};
inline constexpr Area kCustom{299, 298, 362, 50};
inline constexpr Area kGuest{299, 368, 364, 51};
inline constexpr Area kSignUp{272.2f, 452.12f, 193, 43};
inline constexpr Area kLogin{503.4f, 452.12f, 193, 43};
inline constexpr Area kLoginBack{83, 545, 163, 68};
inline constexpr Area kSubmit{405, 487.5f, 193, 43};
inline constexpr Area kClear{672.6f, 487.5f, 194, 43};
inline constexpr Area kSignUpBack{129.5f, 465.8f, 163, 68};
inline constexpr Area kLogoutYes{329, 359, 152, 68};
inline constexpr Area kLogoutNo{486, 359, 152, 68};
inline constexpr Area kPopupOk{407.6f, 359, 152, 68};
inline constexpr Area kExitNo{420, 415, 152, 68};
// The sign-up fields, where they show inside the page's group.
inline constexpr Area kEmailField{532.3f, 158.18f, 327.7f, 66.3f};
inline constexpr Area kUserField{532.3f, 248.18f, 327.7f, 66.3f};
inline constexpr Area kPasswordField{532.3f, 338.18f, 327.7f, 66.3f};
inline constexpr Area kTermsBox{252, 217, 50, 50};
inline constexpr Area kAgree{235, 310, 158, 43};
inline constexpr Area kDisagree{585, 310, 158, 43};
inline constexpr Area kHallOk{785, 566, 163, 68};
inline constexpr Area kHallBack{17.5f, 563.5f, 163, 68};
}  // namespace at

struct AccountsRun : screentest::ScreenRun<RecordingHooks> {
    using ScreenRun::ScreenRun;

    // Taps a field to focus it, then types into it.
    void typeInto(const Area& field, const std::string& text) {
        tap(field);
        h.type(text);
        h.runFrames(1);
    }

    static bool overlayShown() {
        const IGameLoading* overlay = IGameLoading::loadingManager();
        return overlay != nullptr && overlay->enabled();
    }
    static bool exitPopupUp() {
        const GUIManager* driver = GUIManager::SharedInstance();
        return driver != nullptr && driver->store_popup_exit;
    }
};

// A sign-up form that passes the page's checks.
inline void fillSignUpForm(AccountsRun& run) {
    run.typeInto(at::kEmailField, "asha@example.org");
    run.typeInto(at::kUserField, "Asha");
    run.typeInto(at::kPasswordField, "pw");
}

// From the login-type screen to the sign-up page, as a player goes there.
inline void openSignUpPage(AccountsRun& run) {
    run.tap(at::kCustom);
    run.tap(at::kSignUp);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::SERVERSIGNUP);
}

// Logs in the only way this build allows a login to complete: a sign-up from
// the login-type screen that the service answers as accepted.
inline void signUpAccepted(AccountsRun& run) {
    openSignUpPage(run);
    fillSignUpForm(run);
    run.tap(at::kSubmit);
    ASSERT_TRUE(run.hooks->done);
    run.hooks->done();
    run.h.runFrames(1);
}

}  // namespace accountstest
