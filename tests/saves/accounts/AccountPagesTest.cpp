// The account pages as a player meets them: the login-type choice, the
// custom login and sign-up pages and the logout confirmation; where each
// button and the back key lead, the pending logins that end after 35 s, the
// sign-up popups from bad input, and the password that never leaves memory.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>

#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/PrefStore.h"
#include "shell/gui.h"
#include "tests/saves/accounts/AccountsRun.h"

namespace {

using accountstest::AccountsRun;
namespace at = accountstest::at;

// Every text drawn in the last pass that contains `part`.
bool drawnAnywhere(const AccountsRun& run, const std::string& part) {
    // Matches inside longer texts as well, so a value drawn as part of a label or a sentence is
    // found too.
    for (const std::string& t : run.h.texts())
        if (t.find(part) != std::string::npos) return true;
    return false;
}

// The login-type screen's three ways on.
TEST(LoginTypeScreen, GuestPutsTheGuestDefaultsBackAndOpensTheMainMenu) {
    // The screen must be drawn before the earlier session's values are put in, so the changes
    // checked below come from the tap and not from opening the screen.
    AccountsRun run(GAME_STATE::MAINMENU_FBLOGIN);
    ASSERT_NE(run.h.findTexture("TEX_COMMON_BG"), nullptr);
    run.screenshot("account_login_type");
    // What an earlier session left: progress of its own and a login.
    auto& p = mvz::prefs();
    // Each value differs from the guest default it must return to: 1234 coins become 5000, while
    // 777 runs and 9 power-ups become 0.
    p.setInt("Initial_coin", 1234);
    p.setInt("Total_Runs", 777);
    p.setInt("Total_PowerUp", 9);
    p.setString("ServerLoginCredit", "yes");
    // The wallet is held in memory as well as in the store, so both copies start out wrong and
    // both have to be reset.
    run.gm->Total_Coins = 1234;

    run.tap(at::kGuest);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_TRUE(run.gm->isShowPlayLive_PopUp);
    EXPECT_EQ(p.getInt("Initial_coin"), 5000);
    EXPECT_EQ(run.gm->Total_Coins, 5000);
    EXPECT_EQ(p.getInt("Total_Runs"), 0);
    EXPECT_EQ(p.getInt("Total_PowerUp"), 0);
    EXPECT_EQ(p.getInt("isLoginAsGuest"), 1);
    EXPECT_EQ(p.getInt("isLoginAsFacebookUser"), 0);
    EXPECT_EQ(p.getString("ServerLoginCredit"), "no");
    EXPECT_EQ(run.gm->Total_level, 1);
    // The main menu opens with this popup up, so it is closed before the wallet text is looked
    // for.
    run.dismissPlayLive();
    EXPECT_NE(run.h.findText("5000"), nullptr) << "the menu's wallet shows the guest's coins";
    // Written in one flush.
    EXPECT_EQ(std::get<int>(run.h.store().stored().at("Initial_coin")), 5000);
}

TEST(LoginTypeScreen, TheCustomAccountButtonAlwaysOpensTheLoginPage) {
    for (const char* credit : {"no", "yes"}) {
        SCOPED_TRACE(credit);
        // The credit is seeded at construction. A stored "yes" must neither skip the login page
        // nor survive the tap, which is why both cases expect "no" afterwards.
        AccountsRun run(GAME_STATE::MAINMENU_FBLOGIN, [&] { mvz::prefs().setString("ServerLoginCredit", credit); });
        run.tap(at::kCustom);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::CUSTOMLOGIN);
        EXPECT_EQ(mvz::prefs().getInt("isLoginAsGuest"), 0);
        EXPECT_EQ(mvz::prefs().getString("ServerLoginCredit"), "no");
        // The button just opens the page: no wait starts and no overlay covers it until Login is
        // pressed there.
        EXPECT_FALSE(GameManager::isTryToConnectServer);
        EXPECT_FALSE(AccountsRun::overlayShown());
        EXPECT_NE(run.h.findTexture("TEX_SERVERLOGIN"), nullptr);
    }
}

TEST(LoginTypeScreen, ASocialLoginWaitsThirtyFiveSecondsThenTheScreenWorksAgain) {
    AccountsRun run(GAME_STATE::MAINMENU_FBLOGIN);
    run.tap(at::kSocial);
    // Nothing answers the social login in this run, so the pending flag and the overlay stay up
    // until the timer ends them.
    EXPECT_TRUE(GameManager::isTryToConnectServer);
    EXPECT_TRUE(AccountsRun::overlayShown());
    EXPECT_EQ(mvz::prefs().getInt("isLoginAsFacebookUser"), 1);
    EXPECT_EQ(mvz::prefs().getInt("isLoginAsGuest"), 0);

    // Still inside the wait, so the tap on Guest has to be ignored; the same tap works at the end
    // of the test.
    run.h.runSeconds(30);
    run.tap(at::kGuest);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAINMENU_FBLOGIN) << "the buttons wait with the login";
    EXPECT_TRUE(GameManager::isTryToConnectServer);

    // 30 s and 5 s together reach the 35 s limit.
    run.h.runSeconds(5);
    EXPECT_FALSE(GameManager::isTryToConnectServer);
    EXPECT_FALSE(AccountsRun::overlayShown());
    // The log line tells a wait that ran out from one that was answered, as both clear the pending
    // flag.
    EXPECT_TRUE(mvz::logger().hasCaptured("login: no answer within 35 s; the wait is over"));
    EXPECT_EQ(mvz::prefs().getString("ServerLoginCredit"), "no") << "nothing logged in";
    run.tap(at::kGuest);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
}

// The social network's own entry points (the session restore, the retry ten
// seconds on): each sets the social login pending under the overlay, and like
// every login here the wait ends after 35 s and the screen takes taps again.
TEST(LoginTypeScreen, TheSocialNetworksEntryPointsEndTheirWaitAfterThirtyFiveSeconds) {
    struct Case {
        const char* entry;
        // Seconds between the call and the start of its wait; 0 means that the login is pending by
        // the next frame.
        double startsAfter;
    };
    for (const Case c : {Case{"AutoLoadFB", 0}, Case{"ReloginWithFb", 10}}) {
        SCOPED_TRACE(c.entry);
        AccountsRun run(GAME_STATE::MAINMENU_FBLOGIN, [] { mvz::prefs().setString("PrevLoginFbID", "42"); });
        if (c.startsAfter > 0) {
            run.gm->ReloginWithFb();
            // The retry is checked on both sides of its delay: at 9.5 s nothing may be pending,
            // and 0.6 s later, at 10.1 s, the login must be.
            run.h.runSeconds(c.startsAfter - 0.5);
            EXPECT_FALSE(GameManager::isTryToConnectServer) << "nothing yet";
            run.h.runSeconds(0.6);
        } else {
            run.gm->AutoLoadFB();
            run.h.runFrames(1);
        }
        EXPECT_TRUE(GameManager::isTryToConnectServer);
        EXPECT_TRUE(AccountsRun::overlayShown());
        EXPECT_TRUE(run.gm->isLoginAsFacebookUser);
        EXPECT_EQ(mvz::prefs().getInt("isLoginAsGuest"), 0);
        // Only the retry forgets the last social id.
        EXPECT_EQ(mvz::prefs().getString("PrevLoginFbID"), c.startsAfter > 0 ? "" : "42");
        run.tap(at::kGuest);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAINMENU_FBLOGIN) << "the buttons wait with the login";

        // The 35 s count from the start of the wait, not from the call. The retry's wait began at
        // most about 0.1 s before this point, so 35.1 s runs past the end in both cases.
        run.h.runSeconds(35.1);
        EXPECT_FALSE(GameManager::isTryToConnectServer);
        EXPECT_FALSE(AccountsRun::overlayShown());
        EXPECT_EQ(mvz::prefs().getString("ServerLoginCredit"), "no") << "nothing logged in";
        run.tap(at::kGuest);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    }
}

TEST(LoginTypeScreen, TheBackKeyOffersToLeaveTheGame) {
    AccountsRun run(GAME_STATE::MAINMENU_FBLOGIN);
    // This screen has no page to go back to, so the back key asks about leaving the game instead
    // of changing the state.
    run.backKey();
    EXPECT_TRUE(AccountsRun::exitPopupUp());
    EXPECT_NE(run.h.findTextContaining("Do you want to exit"), nullptr);
    run.tap(at::kGuest);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAINMENU_FBLOGIN) << "the screen waits under the popup";
    run.tap(at::kExitNo);
    EXPECT_FALSE(AccountsRun::exitPopupUp());
    // The same tap did nothing while the popup was up, so its working now shows that No gave the
    // screen its input back.
    run.tap(at::kGuest);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
}

// The custom login page.
TEST(CustomLoginPage, LoginWaitsThirtyFiveSecondsAndSendsNothingWithoutCredentials) {
    AccountsRun run(GAME_STATE::CUSTOMLOGIN);
    // The fields are still empty. The wait and its overlay start all the same, but the
    // authentication hook is not called, so the timer is what ends the wait.
    run.tap(at::kLogin);
    EXPECT_TRUE(GameManager::isTryToConnectServer);
    EXPECT_TRUE(AccountsRun::overlayShown());
    EXPECT_EQ(run.hooks->count("UserAuthentication"), 0) << "no login on an empty name or password";
    run.h.runSeconds(34);
    run.tap(at::kSignUp);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::CUSTOMLOGIN);
    // 34 s + 1.5 s = 35.5 s, just past the limit, while the tap on Sign Up above fell inside the
    // wait and had to be ignored.
    run.h.runSeconds(1.5);
    EXPECT_FALSE(GameManager::isTryToConnectServer);
    EXPECT_FALSE(AccountsRun::overlayShown());
    run.tap(at::kSignUp);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::SERVERSIGNUP);
}

// Back from each page, by its button and by the back key, also while a login
// is pending there.
TEST(AccountPages, BackLeadsToTheLoginTypeScreenAndEndsAPendingLogin) {
    struct Case {
        GAME_STATE page;
        // Used when byKey is false; the key cases carry it without tapping it.
        accountstest::Area back;
        bool byKey;
        // Starts a login or a sign-up first, so that going back has a wait to cancel.
        bool pending;
    };
    const Case cases[] = {
        {GAME_STATE::CUSTOMLOGIN, at::kLoginBack, false, false},
        {GAME_STATE::CUSTOMLOGIN, at::kLoginBack, true, false},
        {GAME_STATE::CUSTOMLOGIN, at::kLoginBack, true, true},
        {GAME_STATE::SERVERSIGNUP, at::kSignUpBack, false, false},
        {GAME_STATE::SERVERSIGNUP, at::kSignUpBack, true, false},
        {GAME_STATE::SERVERSIGNUP, at::kSignUpBack, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GAME_STATE_Name(c.page)) + (c.byKey ? " back key" : " Back") +
                     (c.pending ? " pending" : ""));
        AccountsRun run(c.page);
        if (c.pending) {
            if (c.page == GAME_STATE::CUSTOMLOGIN) {
                // The login page goes into its wait even with empty fields, so no typing is needed
                // here.
                run.tap(at::kLogin);
            } else {
                // The sign-up page checks its fields first, and a bad one raises a popup instead
                // of a wait, so the form has to be filled in properly.
                accountstest::fillSignUpForm(run);
                run.tap(at::kSubmit);
            }
            // Stops a pending case that never became pending, which would otherwise pass as a
            // plain Back.
            ASSERT_TRUE(GameManager::isTryToConnectServer);
        }
        if (c.byKey)
            run.backKey();
        else
            run.tap(c.back);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAINMENU_FBLOGIN);
        // Leaving must end the wait at once. If the flag stayed set, the login-type screen would
        // ignore taps until the 35 s were over.
        EXPECT_FALSE(GameManager::isTryToConnectServer);
        EXPECT_FALSE(AccountsRun::overlayShown());
        EXPECT_FALSE(AccountsRun::exitPopupUp()) << "one press, one step back";
        EXPECT_EQ(mvz::prefs().getString("ServerLoginCredit"), "no");
        // A wait or an overlay carried over from the page would swallow this tap, so opening the
        // login page again shows that nothing is left of it.
        run.tap(at::kCustom);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::CUSTOMLOGIN) << "the screen takes taps again";
    }
}

// The sign-up page's checks, each raising its popup; OK closes it and the
// page takes taps again.
TEST(SignUpPage, BadInputRaisesItsPopup) {
    struct Case {
        const char* email;
        const char* user;
        const char* password;
        POP_TYPE popup;
        const char* text;
    };
    // Each case has one bad field and two good ones, so the popup can be traced to that field. The
    // addresses fail for no @, no dot after the @ and a space inside; a user name of three spaces
    // counts as blank.
    const Case cases[] = {
        {"", "Asha", "pw", POP_TYPE::EMAILISINVALID, "Please Enter Valid EmailId"},
        {"asha.example.org", "Asha", "pw", POP_TYPE::EMAILISINVALID, "Please Enter Valid EmailId"},
        {"asha@example", "Asha", "pw", POP_TYPE::EMAILISINVALID, "Please Enter Valid EmailId"},
        {"a sha@example.org", "Asha", "pw", POP_TYPE::EMAILISINVALID, "Please Enter Valid EmailId"},
        {"asha@example.org", "", "pw", POP_TYPE::USERNAMENULL, "UserName/ID can not be blank"},
        {"asha@example.org", "   ", "pw", POP_TYPE::USERNAMENULL, "UserName/ID can not be blank"},
        {"asha@example.org", "Asha", "", POP_TYPE::PASSWORDNULL, "Password can not be blank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.user + " / " + c.password);
        AccountsRun run(GAME_STATE::SERVERSIGNUP);
        // An empty value is not typed at all, so the field stays as the page opened it.
        if (*c.email) run.typeInto(at::kEmailField, c.email);
        if (*c.user) run.typeInto(at::kUserField, c.user);
        if (*c.password) run.typeInto(at::kPasswordField, c.password);
        run.tap(at::kSubmit);
        // Called without an argument, currentPopUp reads the popup that is up; the retry test
        // passes one in to raise it.
        EXPECT_EQ(GameManager::currentPopUp(), c.popup);
        EXPECT_NE(run.h.findText(c.text), nullptr);
        // The checks run before the request, so the service must not see a form that fails one of
        // them.
        EXPECT_EQ(run.hooks->count("ServerSignUp"), 0) << "nothing sent";
        if (c.popup == POP_TYPE::EMAILISINVALID) run.screenshot("account_signup_email_popup");
        // The tap is aimed at a button that would leave the page, so staying here shows that the
        // popup holds the input.
        run.tap(at::kSignUpBack);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::SERVERSIGNUP) << "the page waits under the popup";
        run.tap(at::kPopupOk);
        EXPECT_EQ(GameManager::currentPopUp(), POP_TYPE::NONE);
        EXPECT_FALSE(GameManager::isTryToConnectServer);
        // With the popup closed the same button leads out, so bad input does not leave the page
        // stuck.
        run.tap(at::kSignUpBack);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAINMENU_FBLOGIN);
    }
}

// Follows one password through typing, drawing, sending and the timeout. Memory may hold it while
// the page needs it; the screen, the store and the log may not show it at any point.
TEST(SignUpPage, ThePasswordShowsMaskedAndReachesNoLogAndNoStore) {
    AccountsRun run(GAME_STATE::SERVERSIGNUP);
    // Switched on before any typing, so that debug lines written on the way are captured and
    // searched as well.
    mvz::logger().setDebugEnabled(true);
    const std::string secret = "Hunter2Secret";
    run.typeInto(at::kEmailField, "asha@example.org");
    run.typeInto(at::kUserField, "Asha");
    run.typeInto(at::kPasswordField, secret);
    // The typed text is kept in plain form in this field, and the page draws one asterisk for each
    // character, 13 here.
    EXPECT_EQ(GameManager::temppass11, secret);
    EXPECT_NE(run.h.findText(std::string(secret.size(), '*')), nullptr);
    EXPECT_FALSE(drawnAnywhere(run, secret));
    EXPECT_NE(run.h.findText("asha@example.org"), nullptr);
    run.screenshot("account_signup_masked");

    // Submitted: sent to the service stand-in, then gone from the page.
    run.tap(at::kSubmit);
    EXPECT_EQ(run.hooks->count("ServerSignUp"), 1);
    EXPECT_EQ(run.hooks->asked.password, secret);
    EXPECT_EQ(run.hooks->asked.email, "asha@example.org");
    EXPECT_EQ(run.hooks->asked.userName, "Asha");
    // The password is dropped when the form is submitted, not when the answer comes, so it is
    // already gone while the request is pending.
    EXPECT_TRUE(GameManager::temppass11.empty());
    // Runs past the 35 s limit, so what the timeout itself logs or stores is part of the search
    // below.
    run.h.runSeconds(36);

    // Values still waiting in the preference layer are pushed out first; otherwise the loop could
    // miss one that had not reached the store yet.
    mvz::prefs().flush();
    for (const auto& [key, value] : run.h.store().stored()) {
        // Just the string values can hold the password, so entries of other types are passed over.
        if (const std::string* text = std::get_if<std::string>(&value)) {
            EXPECT_EQ(text->find(secret), std::string::npos) << key;
        }
    }
    for (const std::string& line : mvz::logger().capturedTexts())
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// Both ways must empty the password in memory as well as the drawn fields. Clear stays on the
// page, while Back leaves it, so that case has to open the page anew to look.
TEST(SignUpPage, LeavingByBackOrClearForgetsWhatWasTyped) {
    for (bool byClear : {false, true}) {
        SCOPED_TRACE(byClear ? "Clear" : "Back");
        AccountsRun run(GAME_STATE::SERVERSIGNUP);
        run.typeInto(at::kEmailField, "asha@example.org");
        run.typeInto(at::kPasswordField, "pw12");
        // Confirms that the four typed characters were drawn as a mask, so that their absence
        // later means something.
        ASSERT_NE(run.h.findText("****"), nullptr);
        if (byClear) {
            run.tap(at::kClear);
            EXPECT_EQ(GameStates::currentState, GAME_STATE::SERVERSIGNUP);
        } else {
            // The way back in leads through the login-type screen and the login page, the path a
            // player would take.
            run.tap(at::kSignUpBack);
            run.tap(at::kCustom);
            run.tap(at::kSignUp);
            ASSERT_EQ(GameStates::currentState, GAME_STATE::SERVERSIGNUP);
        }
        EXPECT_TRUE(GameManager::temppass11.empty());
        EXPECT_EQ(run.h.findText("****"), nullptr);
        EXPECT_EQ(run.h.findText("asha@example.org"), nullptr);
    }
}

TEST(SignUpPage, AValidSignUpWaitsThirtyFiveSecondsThenThePageWorksAgain) {
    AccountsRun run(GAME_STATE::SERVERSIGNUP);
    // Valid input is needed to get past the page's own checks and reach the request.
    accountstest::fillSignUpForm(run);
    run.tap(at::kSubmit);
    EXPECT_TRUE(GameManager::isTryToConnectServer);
    EXPECT_TRUE(AccountsRun::overlayShown());
    EXPECT_EQ(GameManager::currentPopUp(), POP_TYPE::NONE);
    // 34 s is inside the wait, so Back is ignored; with the 1.5 s below, 35.5 s have passed and
    // the page is free again.
    run.h.runSeconds(34);
    run.tap(at::kSignUpBack);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::SERVERSIGNUP) << "its buttons wait with the request";
    run.h.runSeconds(1.5);
    EXPECT_FALSE(GameManager::isTryToConnectServer);
    EXPECT_FALSE(AccountsRun::overlayShown());
    EXPECT_EQ(mvz::prefs().getString("ServerLoginCredit"), "no");
    // An answer that comes after the wait is over changes nothing.
    ASSERT_TRUE(run.hooks->done);
    run.hooks->done();
    run.h.runFrames(1);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::SERVERSIGNUP);
    EXPECT_EQ(mvz::prefs().getString("ServerLoginCredit"), "no");
    run.tap(at::kSignUpBack);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAINMENU_FBLOGIN);
}

// A service that answers, as one attached at the hooks would.
TEST(SignUpPage, AnAcceptedSignUpCompletesTheLoginAndARefusalRaisesItsPopup) {
    {
        AccountsRun run(GAME_STATE::MAINMENU_FBLOGIN);
        // The helper goes through the sign-up and has it accepted, so the checks below start from
        // a completed login.
        accountstest::signUpAccepted(run);
        auto& p = mvz::prefs();
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
        EXPECT_FALSE(GameManager::isTryToConnectServer);
        EXPECT_EQ(p.getString("ServerLoginCredit"), "yes");
        EXPECT_EQ(p.getString("CheckFirstTimeForUser"), "yes");
        EXPECT_EQ(p.getString("isSucessfulLogin"), "custom");
        EXPECT_FALSE(GUIManager::OnWelcome.empty()) << "the welcome banner slides in";
        EXPECT_TRUE(GameManager::temppass11.empty());
        // The timer of the answered request ends nothing later on.
        run.h.runSeconds(36);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    }
    {
        AccountsRun run(GAME_STATE::SERVERSIGNUP);
        accountstest::fillSignUpForm(run);
        run.tap(at::kSubmit);
        ASSERT_TRUE(run.hooks->failed);
        // The refusal comes with spaces in front and a space and a line break behind, and must
        // still be recognised as the blank user name.
        run.hooks->failed("  UserName can not be blank \n");
        run.h.runFrames(1);
        EXPECT_EQ(GameManager::currentPopUp(), POP_TYPE::USERNAMENULL);
        EXPECT_FALSE(GameManager::isTryToConnectServer);
        run.tap(at::kPopupOk);
        // The first submit emptied the password, so it is typed again. Without it the page would
        // raise its blank-password popup instead of sending the form.
        run.typeInto(at::kPasswordField, "pw");
        run.tap(at::kSubmit);
        run.hooks->failed("Something else went wrong");
        run.h.runFrames(1);
        // A text that matches no known refusal still ends the wait, so the page is usable again
        // even though no popup explains the failure.
        EXPECT_EQ(GameManager::currentPopUp(), POP_TYPE::NONE) << "other failures show nothing";
        EXPECT_FALSE(GameManager::isTryToConnectServer);
    }
}

// The retry of a failed login (the popup's Refresh) leads to a page that
// draws and waits under the popup; OK plays on as a guest, and on the custom
// login page the back key goes back to the login-type screen.
TEST(LoginRetry, RefreshOpensADrawnPageUnderThePopup) {
    struct Case {
        // The stored kind of the last login, which decides the page Refresh opens: "custom" leads
        // to the custom login page, "fb" to the login-type screen.
        const char* lastLogin;
        bool byBackKey;
    };
    for (const Case c : {Case{"custom", false}, Case{"custom", true}, Case{"fb", false}}) {
        SCOPED_TRACE(std::string(c.lastLogin) + (c.byBackKey ? " back key" : " OK"));
        AccountsRun run(GAME_STATE::MAINMENU_FBLOGIN, [&] { mvz::prefs().setString("isSucessfulLogin", c.lastLogin); });
        // The popup is raised directly, in place of a login that really failed.
        GameManager::currentPopUp(POP_TYPE::ISSUEWITHLOGINWITHSERVER);
        run.h.runFrames(1);
        ASSERT_TRUE(run.h.clickControl("BTN_REFRESH_NORMAL"));
        run.h.runFrames(1);
        const bool custom = std::string(c.lastLogin) == "custom";
        EXPECT_EQ(GameStates::currentState, custom ? GAME_STATE::CUSTOMLOGIN : GAME_STATE::MAINMENU_FBLOGIN);
        EXPECT_NE(run.h.findTexture(custom ? "TEX_SERVERLOGIN" : "TEX_COMMON_BG"), nullptr);
        // Refresh opens the page but starts no login of its own, so no wait may be running behind
        // the popup.
        EXPECT_FALSE(GameManager::isTryToConnectServer);
        // Picks a button of the opened page that would lead to another one, so an unchanged state
        // shows that the popup holds the input.
        run.tap(custom ? at::kSignUp : at::kCustom);
        EXPECT_EQ(GameStates::currentState, custom ? GAME_STATE::CUSTOMLOGIN : GAME_STATE::MAINMENU_FBLOGIN)
            << "the page waits under the popup";
        if (c.byBackKey) {
            run.backKey();
            EXPECT_EQ(GameStates::currentState, GAME_STATE::MAINMENU_FBLOGIN);
            EXPECT_EQ(GameManager::currentPopUp(), POP_TYPE::NONE);
            // A press left set could act a second time on the login-type screen, where the back
            // key raises the exit question.
            EXPECT_FALSE(gui::isBackKeyPressed) << "no press left pending";
            // The back key has already closed the popup, so there is no OK button left to press in
            // this case.
            continue;
        }
        ASSERT_TRUE(run.h.clickControl("BTN_OK_NORMAL"));
        EXPECT_EQ(GameManager::currentPopUp(), POP_TYPE::NONE);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU) << "OK plays on as a guest";
    }
}

// The logout confirmation.
TEST(LogoutPopup, NoAndTheBackKeyReturnToTheMainMenu) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "No");
        // The confirmation is a game state of its own and not a popup over the menu, so the run
        // can start on it directly.
        AccountsRun run(GAME_STATE::LOGOUT_POPUP);
        ASSERT_NE(run.h.findText("Do You Want To LogOut ?"), nullptr);
        ASSERT_NE(run.h.findText("You will not allow to play ZCT match for today ?"), nullptr);
        if (!byKey) run.screenshot("account_logout_popup");
        if (byKey)
            run.backKey();
        else
            run.tap(at::kLogoutNo);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
        // The main menu comes back with its own popup up, just as it does after a guest login.
        EXPECT_TRUE(run.gm->isShowPlayLive_PopUp);
        // The key press is used up by leaving the confirmation; if the menu saw it too, it would
        // raise the exit question.
        EXPECT_FALSE(AccountsRun::exitPopupUp());
    }
}

// Banking adds the runs of the current match to the stored total: 300 + 45 = 345. In the second
// case the sum would pass the int limit by 35, so the total has to stop at the limit instead of
// wrapping to a negative number.
TEST(LogoutPopup, YesLogsOutAndBanksTheLeagueRuns) {
    // A total at the top of the range holds there.
    const struct {
        int total, today, banked;
    } cases[] = {{300, 45, 345}, {std::numeric_limits<int>::max() - 10, 45, std::numeric_limits<int>::max()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        // The player is seeded as logged in through a custom account, so each login value checked
        // below has to change for the test to pass.
        AccountsRun run(GAME_STATE::LOGOUT_POPUP, [&c] {
            auto& p = mvz::prefs();
            p.setInt("ZCT_TotalRuns", c.total);
            p.setInt("ZCTCurrentMatchRunsSET", c.today);
            p.setString("isSucessfulLogin", "custom");
            p.setString("ServerLoginCredit", "yes");
        });
        run.tap(at::kLogoutYes);
        auto& p = mvz::prefs();
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAINMENU_FBLOGIN);
        EXPECT_EQ(p.getInt("ZCT_TotalRuns"), c.banked);
        // The game-wide object must agree with the store, or a later save from memory could bring
        // the old total back.
        EXPECT_EQ(run.gm->ZCT_TotalRuns, c.banked);
        EXPECT_EQ(p.getString("isSucessfulLogin"), "no");
        EXPECT_EQ(p.getString("ServerLoginCredit"), "no");
        EXPECT_EQ(p.getString("PrevLoginFbID"), "0");
        // Logging out also ends the league match, in the stored flag and in the one held in
        // memory.
        EXPECT_EQ(p.getInt("ZCTisPlaying_ZCTSET"), 0);
        EXPECT_FALSE(run.gm->isPlayingZCT);
    }
}

}  // namespace
