// The coin store screen: what it draws, where its Back leads, its purchases
// with their popups and the wallet, and the touch release of its popups.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/PrefStore.h"
#include "shell/SwipeScrollableObjects2.h"
#include "tests/progression/store/StoreRun.h"
#include "tests/screens/menus/CardInTheMiddle.h"
#include "tests/screens/inmatch/InMatchRun.h"

namespace {

using storetest::StoreRun;
namespace st = storetest;

// The item card in the middle of the screen, as the carousel's camera shows it.
menustest::ShownCard itemInTheMiddle() { return menustest::cardInTheMiddle(StoreRun::carousel()); }

TEST(StoreScreen, OpensFromTheMenuWithItsCarouselAndLeavesByBack) {
    StoreRun run;
    ASSERT_EQ(GameStates::currentState, GAME_STATE::STORE);
    EXPECT_TRUE(StoreRun::carouselShown());
    EXPECT_NE(run.h.findText("STORE"), nullptr);
    EXPECT_NE(run.h.findText("5000"), nullptr) << "the wallet";
    EXPECT_NE(run.h.findControl("BTN_STORE_PURCHASE_NORMAL"), nullptr);
    EXPECT_NE(run.h.findControl("BTN_STORE_GETFREE_COINS_NORMAL"), nullptr);
    // The lit page dot follows the item in front.
    const int dots[] = {460, 475, 490};
    for (int item : {1, 2, 0}) {
        SCOPED_TRACE(item);
        run.chooseItem(item);
        const mvz::DrawCommand* dot = run.h.findTexture("TEX_HELP_DOTS");
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(run.gm->DotPos, dots[item]);
        EXPECT_FLOAT_EQ(dot->rect.x, static_cast<float>(dots[item]));
    }
    run.screenshot("store");

    run.tap(st::kBack);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_TRUE(run.gm->isShowPlayLive_PopUp);
    EXPECT_FALSE(StoreRun::carouselShown()) << "the carousel goes with the store";
}

TEST(StoreScreen, TheFreeCoinsButtonAsksForTheVideoOnlyWithNoPopupUp) {
    StoreRun run;
    auto& log = mvz::logger();
    log.setDebugEnabled(true);
    log.clearCapture();
    run.tapRect(759, 548, 180, 39);
    EXPECT_EQ(log.countCaptured("PluginManager::ShowRewarded"), 1u);
    run.tap(st::kBuy);
    run.tapRect(759, 548, 180, 39);
    EXPECT_EQ(log.countCaptured("PluginManager::ShowRewarded"), 1u) << "inert under the confirmation";
}

// Where Back leads, by the screen the store was opened from.
TEST(StoreScreen, BackReturnsToWhereTheStoreWasOpened) {
    struct Case {
        const char* what;
        GAME_STATE from;
        int round;       // the quick-challenge round carousel's choice
        int league;      // LeagueSelectedNo
        bool spinToWin;  // isgatchGame
        GAME_STATE to;
    };
    const Case cases[] = {
        {"main menu", GAME_STATE::MAIN_MENU, 0, 0, false, GAME_STATE::MAIN_MENU},
        {"result screen", GAME_STATE::GAME_DECISION, 0, 0, false, GAME_STATE::MAIN_MENU},
        {"result screen after a challenge", GAME_STATE::GAME_DECISION, 3, 1, false, GAME_STATE::MAIN_MENU},
        {"result screen, no round", GAME_STATE::GAME_DECISION, -1, 0, false, GAME_STATE::MAIN_MENU},
        {"spin to win", GAME_STATE::SPIN_TO_WIN, 0, 0, true, GAME_STATE::SPIN_TO_WIN},
        {"first challenge", GAME_STATE::SUB_CHALLANGES_ONE, 4, 1, false, GAME_STATE::SUB_CHALLANGES_ONE},
        {"second challenge", GAME_STATE::SUB_CHALLANGES_TWO, 14, 2, false, GAME_STATE::SUB_CHALLANGES_TWO},
        {"third challenge", GAME_STATE::SUB_CHALLANGES_THREE, 0, 3, false, GAME_STATE::SUB_CHALLANGES_THREE},
        {"no round chosen", GAME_STATE::SELECT_TEAM_TOUR, -1, 0, false, GAME_STATE::SELECT_TEAM_TOUR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menustest::FrontEndRun run;
        run.dismissPlayLive();
        SwipeScrollableObjects2::currentSelectedOption = c.round;
        run.gm->LeagueSelectedNo = c.league;
        GameStates::SetCurrent_State_TO(c.from);
        run.gm->isgatchGame = c.spinToWin;
        GameStates::SetCurrent_State_TO(GAME_STATE::STORE);
        run.h.runFrames(2);
        run.tapRect(23, 435, 163, 68);
        EXPECT_EQ(GameStates::currentState, c.to);
        EXPECT_FALSE(StoreRun::carouselShown());
        SwipeScrollableObjects2::currentSelectedOption = 0;
    }
}

TEST(StoreScreen, FromThePauseMenuBackReturnsToIt) {
    inmatchtest::InMatchRun run;
    run.atPitch();
    run.tapRect(0, 570, 59, 61);  // pause
    ASSERT_EQ(GameStates::currentState, GAME_STATE::PAUSE_MENU);
    run.tapRect(175, 356, 240, 68);  // the pause menu's store
    ASSERT_EQ(GameStates::currentState, GAME_STATE::STORE);
    run.h.runFrames(2);
    EXPECT_TRUE(StoreRun::carouselShown()) << "the match scene has the store's carousel";
    run.h.runSeconds(1);
    EXPECT_EQ(itemInTheMiddle().text("Name"), "10 POWER-UPS") << "the same cards over the match";
    run.h.useRealFont();
    run.h.runFrames(1);
    run.h.saveBuildScreenshot("store_from_the_pause_menu");
    run.tapRect(23, 435, 163, 68);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::PAUSE_MENU);
    EXPECT_FALSE(StoreRun::carouselShown());
}

// One item at a time in the middle, its name and price on its card and its
// frame lit; a swipe brings the next one the way the finger goes, and Buy
// buys the one shown, whose card then says so. The store looks the same
// opened from the main menu and from the purchase notice.
TEST(StoreScreen, TheItemShownIsTheOneBought) {
    struct Case {
        const char* what;
        bool fromTheNotice;
        float swipeTo;  // finger from the middle to this x; 480: no swipe
        const char* name;
        const char* price;
        int coinsAfter;
        const char* priceAfter;
    };
    const Case cases[] = {
        {"the pack, first shown", false, 480, "10 POWER-UPS", "800 COINS", 19200, "800 COINS"},
        {"finger to the left: the gold bat", false, 200, "GOLD BAT", "10000 COINS", 10000, "IN USE"},
        {"finger to the right: the silver bat", false, 760, "SILVER BAT", "5000 COINS", 15000, "IN USE"},
        {"from the notice, the pack", true, 480, "10 POWER-UPS", "800 COINS", 19200, "800 COINS"},
        {"from the notice, the gold bat", true, 200, "GOLD BAT", "10000 COINS", 10000, "IN USE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menustest::FrontEndRun run;
        run.dismissPlayLive();
        if (c.fromTheNotice) {
            run.openScreen(GAME_STATE::POPUP_SUCCESS);
            ASSERT_TRUE(run.h.clickControl("BTN_OK_NORMAL"));
        } else {
            run.tapRect(123, 550, 84, 85);  // the menu's store button
        }
        run.h.runSeconds(0.5);
        ASSERT_EQ(GameStates::currentState, GAME_STATE::STORE);
        run.gm->Total_Coins = 20000;
        mvz::prefs().setInt("Initial_coin", 20000);
        if (c.swipeTo != 480) run.h.swipe({480, 300}, {c.swipeTo, 300}, 0.3);
        run.h.runSeconds(1.5);
        menustest::ShownCard shown = itemInTheMiddle();
        EXPECT_EQ(shown.text("Name"), c.name);
        EXPECT_EQ(shown.text("Price"), c.price);
        EXPECT_TRUE(shown.lit) << "the chosen item's frame is lit";
        run.tapRect(st::kBuy[0], st::kBuy[1], st::kBuy[2], st::kBuy[3]);
        run.tapRect(st::kYes[0], st::kYes[1], st::kYes[2], st::kYes[3]);
        run.h.runSeconds(1);
        EXPECT_EQ(run.gm->Total_Coins, c.coinsAfter) << "the price of the item shown";
        shown = itemInTheMiddle();
        EXPECT_EQ(shown.text("Name"), c.name) << "the bought item stays in front";
        EXPECT_EQ(shown.text("Price"), c.priceAfter);
        if (std::string(c.name) == "10 POWER-UPS") EXPECT_EQ(shown.text("Held"), "YOU HAVE 10");
    }
}

// A bat bought and then replaced by the other stays owned: its card no longer
// offers it for sale, and says which bat is in use.
TEST(StoreScreen, AReplacedBatReadsOwned) {
    StoreRun run;
    run.setWallet(20000);
    run.chooseItem(2);
    run.buy();
    run.chooseItem(0);
    run.buy();
    EXPECT_EQ(run.gm->Total_Coins, 5000);
    EXPECT_EQ(itemInTheMiddle().text("Price"), "IN USE");
    run.chooseItem(2);
    EXPECT_EQ(itemInTheMiddle().text("Name"), "GOLD BAT");
    EXPECT_EQ(itemInTheMiddle().text("Price"), "OWNED");
}

// Buying, by item, wallet and what is already owned.
TEST(StoreScreen, PurchasesTakeTheirPriceOrExplainWhyNot) {
    struct Case {
        const char* what;
        int item;
        int coins;
        bool own5000, own10000;
        int coinsAfter;
        const char* popup;  // null: none
        const char* batHeld;
        int multiplier;
        int powerUps;
    };
    const Case cases[] = {
        {"bat at exactly its price", 0, 5000, false, false, 0, nullptr, "Bat1", 4, 0},
        {"bat one coin short", 0, 4999, false, false, 4999, st::kNoCoinsText, "Bat0", 2, 0},
        {"bat already bought", 0, 20000, true, false, 20000, st::kOwnedText, "Bat1", 4, 0},
        {"better bat", 2, 10000, false, false, 0, nullptr, "Bat2", 8, 0},
        {"better bat short", 2, 9999, false, false, 9999, st::kNoCoinsText, "Bat0", 2, 0},
        {"better bat already bought", 2, 30000, false, true, 30000, st::kOwnedText, "Bat2", 8, 0},
        {"bat after the better bat", 0, 6000, false, true, 1000, nullptr, "Bat1", 4, 0},
        {"power-up pack", 1, 800, false, false, 0, nullptr, "Bat0", 2, 10},
        {"power-up pack short", 1, 799, false, false, 799, st::kNoCoinsText, "Bat0", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreRun run;
        mvz::PrefStore& p = mvz::prefs();
        run.setWallet(c.coins);
        if (c.own5000 || c.own10000) {
            p.setInt(c.own5000 ? "Coins5000" : "Coins10000", 1);
            p.setString("Bat0", "false");
            p.setString(c.own5000 ? "Bat1" : "Bat2", "true");
            run.gm->Bat0 = "false";
            (c.own5000 ? run.gm->Bat1 : run.gm->Bat2) = "true";
        }
        run.chooseItem(c.item);
        run.buy();
        EXPECT_EQ(run.gm->Total_Coins, c.coinsAfter);
        EXPECT_EQ(p.getInt("Initial_coin"), c.coinsAfter);
        EXPECT_EQ(p.getInt("Total_PowerUp"), c.powerUps);
        EXPECT_EQ(run.gm->Total_PowerUp, c.powerUps);
        for (const char* bat : {"Bat0", "Bat1", "Bat2"}) {
            EXPECT_EQ(p.getString(bat), std::string(bat) == c.batHeld ? "true" : "false") << bat;
        }
        run.gm->CalculateBatPowerMultiplier();
        EXPECT_EQ(run.gm->BatPowerMultiplier, c.multiplier);
        EXPECT_FALSE(p.hasUnflushedChanges()) << "the purchase is on disk";
        if (c.popup == nullptr) {
            EXPECT_FALSE(run.gm->store_popup_insufficient_coins);
            EXPECT_EQ(run.h.findTextContaining("Insufficient"), nullptr);
            EXPECT_EQ(run.h.findTextContaining("already purchased"), nullptr);
            EXPECT_NE(run.h.findText(std::to_string(c.coinsAfter)), nullptr) << "the wallet shows the new balance";
            continue;
        }
        ASSERT_TRUE(run.gm->store_popup_insufficient_coins);
        EXPECT_NE(run.h.findText(c.popup), nullptr) << testing::PrintToString(run.h.texts());
        // Nothing else acts under it; its OK closes it.
        run.tap(st::kBack);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::STORE);
        run.tap(st::kOk);
        EXPECT_FALSE(run.gm->store_popup_insufficient_coins);
        EXPECT_EQ(run.h.findText(c.popup), nullptr);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::STORE);
    }
}

TEST(StoreScreen, NoLeavesTheWalletAlone) {
    StoreRun run;
    run.chooseItem(0);
    run.tap(st::kBuy);
    EXPECT_NE(run.h.findText("Are You Sure You Want To Purchase ? "), nullptr);
    run.tap(st::kNo);
    EXPECT_FALSE(run.gm->store_popup);
    EXPECT_EQ(run.gm->Total_Coins, 5000);
    EXPECT_EQ(mvz::prefs().getInt("Coins5000"), 0);
}

// The purchase question and notice opened as screens of their own (the
// developer's --screen): their answers, or the back key, lead to the store
// instead of leaving them up.
TEST(StoreScreen, TheQuestionAndTheNoticeAloneLeadToTheStore) {
    struct Case {
        GAME_STATE screen;
        const char* text;
        const char* answer;  // nullptr: the back key
    };
    const Case cases[] = {
        {GAME_STATE::POPUP_SUCCESS, "Purchased Successfull.", "BTN_OK_NORMAL"},
        {GAME_STATE::POPUP_SUCCESS, "Purchased Successfull.", nullptr},
        {GAME_STATE::POPUP_CONFIRMATION, "Are You Sure You Want To Purchase ? ", "BTN_NO_NORMAL"},
        {GAME_STATE::POPUP_CONFIRMATION, "Are You Sure You Want To Purchase ? ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GAME_STATE_Name(c.screen)) + " " + (c.answer ? c.answer : "back key"));
        menustest::FrontEndRun run;
        run.dismissPlayLive();
        run.openScreen(c.screen);
        EXPECT_NE(run.h.findText(c.text), nullptr);
        if (c.answer == nullptr) {
            run.h.back();
        } else {
            ASSERT_TRUE(run.h.clickControl(c.answer));
        }
        run.h.runFrames(2);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::STORE);
        EXPECT_NE(run.h.findControl("BTN_BACK_NORMAL"), nullptr) << "the store, without the back key's question";
    }
}

// The wallet, the bat and its key go out in one batch: a batch the disk
// refuses keeps none of them, and the next one writes them all.
TEST(StoreScreen, APurchaseIsWrittenInOneBatch) {
    StoreRun run;
    run.chooseItem(0);
    auto& disk = run.h.store();
    ASSERT_TRUE(disk.flush());
    disk.failNextWrites(1);
    run.buy();
    auto storedInt = [&](const char* key) {
        auto it = disk.stored().find(key);
        return it == disk.stored().end() ? -1 : std::get<int>(it->second);
    };
    EXPECT_EQ(storedInt("Coins5000"), -1);
    EXPECT_EQ(storedInt("Initial_coin"), 5000);
    ASSERT_TRUE(disk.flush());
    EXPECT_EQ(storedInt("Coins5000"), 1);
    EXPECT_EQ(storedInt("Initial_coin"), 0);
    EXPECT_EQ(std::get<std::string>(disk.stored().find("Bat1")->second), "true");
}

// The pack goes to the counter of the mode being played.
TEST(StoreScreen, ThePackGoesToTheRunningModesCounter) {
    struct Case {
        const char* what;
        bool zct, weekly;
        const char* key;
    };
    for (const Case& c : {Case{"league", true, false, "ZCTTotal_PowerUp"}, Case{"league over weekly", true, true, "ZCTTotal_PowerUp"},
                          Case{"weekly", false, true, "WTotal_PowerUp"}, Case{"normal", false, false, "Total_PowerUp"}}) {
        SCOPED_TRACE(c.what);
        StoreRun run;
        run.gm->isPlayingZCT = c.zct;
        run.gm->isPlayingWeekly_Tournament = c.weekly;
        run.chooseItem(1);
        run.buy();
        for (const char* key : {"ZCTTotal_PowerUp", "WTotal_PowerUp", "Total_PowerUp"}) {
            EXPECT_EQ(mvz::prefs().getInt(key), std::string(key) == c.key ? 10 : 0) << key;
        }
        EXPECT_EQ(run.gm->Total_Coins, 4200);
    }
}

// The first raised popup is drawn and lowers the others.
TEST(StoreScreen, OnePopupAtATimeInTheirOrder) {
    struct Case {
        bool confirm, success, noCoins, failed;
        const char* shown;
    };
    const Case cases[] = {
        {true, true, true, true, "Are You Sure You Want To Purchase ? "},
        {false, true, true, true, "Purchased Successfull."},
        {false, false, true, true, st::kNoCoinsText},
        {false, false, false, true, "Purchase Not Success."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        StoreRun run;
        GameManager& gm = *run.gm;
        gm.store_popup = c.confirm;
        gm.store_popup_success = c.success;
        gm.store_popup_insufficient_coins = c.noCoins;
        gm.store_popup_Not_Succesfull = c.failed;
        run.h.runFrames(1);
        EXPECT_NE(run.h.findText(c.shown), nullptr);
        const int up = gm.store_popup + gm.store_popup_success + gm.store_popup_insufficient_coins +
                       gm.store_popup_Not_Succesfull;
        EXPECT_EQ(up, 1);
        run.tap(st::kBack);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::STORE) << "Back waits for the popup";
    }
}

// The carousel takes no swipe while a popup is up, nor for half a second
// after its button; with the game standing still it takes them at once.
TEST(StoreScreen, TheCarouselWaitsHalfASecondAfterAPopup) {
    {
        StoreRun run;
        run.tap(st::kBuy);
        EXPECT_TRUE(run.gm->isTouchedorNot);
        run.tap(st::kNo);
        EXPECT_TRUE(run.gm->isTouchedorNot);
        run.h.runSeconds(0.4);
        EXPECT_TRUE(run.gm->isTouchedorNot);
        run.h.runSeconds(0.15);
        EXPECT_FALSE(run.gm->isTouchedorNot);
    }
    {
        // From the pause menu the game stands still.
        inmatchtest::InMatchRun run;
        run.atPitch();
        run.tapRect(0, 570, 59, 61);
        run.tapRect(175, 356, 240, 68);
        ASSERT_EQ(GameStates::currentState, GAME_STATE::STORE);
        ASSERT_FLOAT_EQ(mvz::time().timeScale(), 0.0f);
        run.tapRect(740, 435, 211, 68);
        EXPECT_TRUE(run.gm->isTouchedorNot);
        run.tapRect(513, 353, 151, 68);
        EXPECT_FALSE(run.gm->isTouchedorNot);
    }
}

}  // namespace
