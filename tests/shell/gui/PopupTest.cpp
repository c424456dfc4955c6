// The message popups over any screen.
#include <gtest/gtest.h>

#include <string>

#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "shell/POP_TYPE.h"
#include "tests/shell/gui/GuiTestSupport.h"

namespace {

using shelltest::FrontEnd;

// Checks the drawing against popupInfo, so the table is the source of the expected values here;
// the table's own contents are checked in ShellTablesTest.cpp. The loop starts at 1 because the
// table covers POP_TYPE_COUNT - 1 kinds.
TEST(Popups, EveryKindDrawsItsTextAndButtons) {
    for (int v = 1; v < POP_TYPE_COUNT; ++v) {
        const auto kind = static_cast<POP_TYPE>(v);
        const PopupInfo& info = popupInfo(kind);
        SCOPED_TRACE(v);
        // A new harness and front end for each kind keep the state left by one popup from reaching
        // the next.
        mvz::GameHarness h;
        FrontEnd fe(h);
        fe.gm->isShowPlayLive_PopUp = false;  // its OK button would be found first
        // Set for all kinds, though it is shown just where the table has no text of its own, as
        // for PUSHMESSAGE. The other kinds must ignore it.
        GameManager::pushMessage = "Hello";
        GameManager::currentPopUp(kind);
        h.runFrames(1);

        ASSERT_NE(h.findTexture("TEX_QUIT_GAME_BG"), nullptr);
        const std::string text = info.text ? info.text : "Hello";
        const mvz::DrawCommand* label = h.findText(text);
        ASSERT_NE(label, nullptr) << text;
        EXPECT_EQ(label->fontSize, info.fontSize);
        // Position and size are shared by all kinds except for the top, which the table gives: 140
        // for the small font and 120 for the large one.
        EXPECT_EQ(label->rect, (mvz::Rect{285, info.top, 390, 280}));
        EXPECT_EQ(label->alignment, mvz::TextAnchor::MiddleCenter);
        EXPECT_EQ(GameManager::isPop, info.setsIsPop);

        const mvz::ControlRecord* ok = h.findControl("BTN_OK_NORMAL");
        ASSERT_NE(ok, nullptr);
        const mvz::ControlRecord* refresh = h.findControl("BTN_REFRESH_NORMAL");
        // With two buttons OK moves to the right, to x 503, and Refresh stands at its left. OK
        // alone sits nearer the middle, at 407.6, and this also holds for the kind that closes on
        // any tap.
        if (info.buttons == PopupButtons::OkAndRefresh) {
            EXPECT_EQ(ok->rect, (mvz::Rect{503, 377, 152, 68}));
            ASSERT_NE(refresh, nullptr);
            EXPECT_FLOAT_EQ(refresh->rect.x, 318.3f);
            EXPECT_FLOAT_EQ(refresh->rect.y, 374.3f);
        } else {
            EXPECT_FLOAT_EQ(ok->rect.x, 407.6f);
            EXPECT_FLOAT_EQ(ok->rect.y, 359.0f);
            EXPECT_EQ(refresh, nullptr);
        }

        ASSERT_TRUE(h.clickControl("BTN_OK_NORMAL"));
        // The click itself clears the popup and its modal flag, with no further frame in between.
        EXPECT_EQ(GameManager::currentPopUp(), POP_TYPE::NONE);
        EXPECT_FALSE(GameManager::isPop);
        // The drawn commands still come from the earlier pass, so another frame is needed to see
        // the background gone.
        h.runFrames(1);
        EXPECT_EQ(h.findTexture("TEX_QUIT_GAME_BG"), nullptr);
    }
}

TEST(Popups, AuthenticationFailuresWithdrawTheServerLoginOnEveryPass) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    auto& prefs = mvz::prefs();
    GameManager::currentPopUp(POP_TYPE::USERNOTAUTHENTIATION);
    for (int i = 0; i < 3; ++i) {
        // Written anew before each frame. If the popup withdrew the login just once, when it
        // opened, the second round would still read "yes".
        prefs.setString("ServerLoginCredit", "yes");
        h.runFrames(1);
        EXPECT_EQ(prefs.getString("ServerLoginCredit"), "no");
    }
}

TEST(Popups, PushMessageClosesOnATapAnywhere) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    GameManager::pushMessage = "Hello";
    // Set beforehand to show that closing the popup also ends the connection attempt.
    GameManager::isTryToConnectServer = true;
    GameManager::currentPopUp(POP_TYPE::PUSHMESSAGE);
    h.runFrames(1);
    // The one kind that does not raise the modal flag, although it is on screen.
    EXPECT_FALSE(GameManager::isPop);
    // The point lies far from the label, which spans x 285 to 675 and y 120 to 400, so the tap
    // hits neither the text nor the OK button. The press alone closes the popup, before the
    // release.
    h.press(900, 600);
    EXPECT_EQ(GameManager::currentPopUp(), POP_TYPE::NONE);
    EXPECT_FALSE(GameManager::isTryToConnectServer);
    h.release(900, 600);
}

TEST(Popups, NetworkIssueOkStartsAFreshGuestOnTheMainMenu) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    // Starts on the login screen so that the move to the main menu can be seen.
    GameStates::SetCurrent_State_TO(GAME_STATE::MAINMENU_FBLOGIN);
    // These totals all differ from the guest's starting values, so each check below proves a real
    // reset: 5000 coins, no power-ups, no runs and level 1.
    fe.gm->Total_Coins = 12;
    fe.gm->Total_PowerUp = 3;
    fe.gm->Total_Runs = 400;
    fe.gm->Total_level = 7;
    GameManager::currentPopUp(POP_TYPE::ISSUEWITHLOGINWITHSERVER);
    h.runFrames(1);
    ASSERT_TRUE(h.clickControl("BTN_OK_NORMAL"));
    EXPECT_EQ(fe.gm->Total_Coins, 5000);
    EXPECT_EQ(fe.gm->Total_PowerUp, 0);
    EXPECT_EQ(fe.gm->Total_Runs, 0);
    EXPECT_EQ(fe.gm->Total_level, 1);
    // The coins are stored as well as set in memory, and the guest flag is stored beside them.
    EXPECT_EQ(mvz::prefs().getInt("Initial_coin"), 5000);
    EXPECT_EQ(mvz::prefs().getInt("isLoginAsGuest"), 1);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_EQ(GameManager::currentPopUp(), POP_TYPE::NONE);
}

TEST(Popups, RefreshWithoutACustomLoginGoesToTheLoginScreenAndKeepsThePopup) {
    // A Facebook login and no login at all must take the same path.
    for (const char* login : {"fb", ""}) {
        SCOPED_TRACE(login);
        mvz::GameHarness h;
        FrontEnd fe(h);
        mvz::prefs().setString("isSucessfulLogin", login);
        GameManager::currentPopUp(POP_TYPE::ISSUEINFBCONNECTIVITY);
        h.runFrames(1);
        ASSERT_TRUE(h.clickControl("BTN_REFRESH_NORMAL"));
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAINMENU_FBLOGIN);
        // Refresh changes the screen underneath but leaves the popup open, unlike OK. The next
        // frame draws it again over the login screen, where OK can still close it.
        EXPECT_EQ(GameManager::currentPopUp(), POP_TYPE::ISSUEINFBCONNECTIVITY);
        h.runFrames(1);
        EXPECT_NE(h.findControl("BTN_OK_NORMAL"), nullptr);
    }
}

TEST(Popups, InAMatchAPopupHoldsTheTimeScaleAtZeroUntilClosed) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    // The clock is handled by the in-match screen, so the match controller has to exist before the
    // state is switched to INGAME.
    h.boot([] { mvz::engine().createObject("InGamecontroller")->addComponent<InGamecontroller>(); });
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    GameManager::currentPopUp(POP_TYPE::NONETWORK);
    h.runFrames(1);
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 0.0f);
    // Stands for other code that restarts the clock while the popup is open. A popup that stopped
    // time just once, on opening, would leave it at 1.
    mvz::time().setTimeScale(1.0f);
    h.runFrames(1);
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 0.0f) << "set again on every pass";
    ASSERT_TRUE(h.clickControl("BTN_OK_NORMAL"));
    // The click closes the popup but does not restart the clock; that happens on the next pass of
    // the in-match screen.
    h.runFrames(1);
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 1.0f) << "closed: the in-match screen runs the clock again";
}

TEST(Popups, UnknownKindDrawsOnlyTheBackgroundAndOk) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    fe.gm->isShowPlayLive_PopUp = false;  // its OK button would be found first
    // 42 lies beyond the table, so popupInfo falls back to an entry with no text and a lone OK
    // button. The popup must still be closable, or it would block the screen.
    GameManager::currentPopUp(static_cast<POP_TYPE>(42));
    h.runFrames(1);
    EXPECT_NE(h.findTexture("TEX_QUIT_GAME_BG"), nullptr);
    ASSERT_TRUE(h.clickControl("BTN_OK_NORMAL"));
    EXPECT_EQ(GameManager::currentPopUp(), POP_TYPE::NONE);
}

TEST(Popups, AddPopupMessageRecordsTextTimeAndDuration) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    // Moves the clock away from zero, so that a popup time left at its default cannot pass the
    // check below.
    h.runSeconds(1);
    fe.gm->AddPopupMessage("saved", 2.5f);
    EXPECT_EQ(fe.gm->popupMessage, "saved");
    EXPECT_FLOAT_EQ(fe.gm->popupDuration, 2.5f);
    // A lower bound just under the second that has run, which leaves room for rounding in the
    // clock.
    EXPECT_GT(fe.gm->popupTime, 0.9f);
}

}  // namespace
