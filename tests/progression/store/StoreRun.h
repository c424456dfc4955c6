#pragma once
// The coin store as a player reaches it: the game from a fresh start, the
// "Play Live" popup closed, the store button of the main menu pressed.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefStore.h"
#include "shell/SwipeScrollableObjects.h"
#include "tests/screens/menus/FrontEndRun.h"

namespace storetest {

// The rectangles of the store screen and its popups.
inline constexpr float kBack[] = {23, 435, 163, 68};
inline constexpr float kBuy[] = {740, 435, 211, 68};
inline constexpr float kYes[] = {314, 353, 151, 68};
inline constexpr float kNo[] = {513, 353, 151, 68};
inline constexpr float kOk[] = {400, 370, 151, 69};

inline const char* kOwnedText = "You have already purchased this ";
inline const char* kNoCoinsText = "Insufficient Coins !\n\n Buy or Win more Coins ! ";

struct StoreRun : menustest::FrontEndRun {
    StoreRun() {
        dismissPlayLive();
        tapRect(123, 550, 84, 85);  // the menu's store button
        h.runSeconds(1);            // the carousel sets itself up
    }

    void tap(const float (&r)[4]) { tapRect(r[0], r[1], r[2], r[3]); }

    // The wallet as the game keeps it, before the player acts.
    void setWallet(int coins) {
        gm->Total_Coins = coins;
        mvz::prefs().setInt("Initial_coin", coins);
    }

    static mvz::GameObject* carousel() {
        mvz::GameObject* root = mvz::engine().findIncludingInactive("InAppSelection");
        return root ? root->firstChild() : nullptr;
    }
    static bool carouselShown() { return carousel() != nullptr && carousel()->activeSelf(); }

    // Swipes the carousel to the item, a page at a time, as a player does.
    void chooseItem(int item) {
        for (int i = 0; i < 4 && SwipeScrollableObjects::currentSelectedOption != item; ++i) {
            if (SwipeScrollableObjects::currentSelectedOption < item) h.swipe({720, 300}, {240, 300}, 0.3);
            else h.swipe({240, 300}, {720, 300}, 0.3);
            h.runSeconds(1);
        }
        ASSERT_EQ(SwipeScrollableObjects::currentSelectedOption, item);
    }

    // Buy, then Yes; the popups' touch release has passed afterwards.
    void buy() {
        tap(kBuy);
        ASSERT_TRUE(gm->store_popup) << "the confirmation is up";
        tap(kYes);
        h.runSeconds(1);
    }
};

}  // namespace storetest
