// The match power-ups: bought with the coins earned in play, listed by the
// scene's Store for the HUD, spent by a tap in the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"
#include "progression/Store.h"
#include "shell/GameManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MatchBoot.h"

namespace {

bool listed(const std::vector<STORE>& list, STORE id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Each case boots a fresh game, seeds the wallet and the key, and calls UnLock directly, so the
// store's buttons and its confirmation question take no part.
TEST(PowerUps, UnlockingTakesTheEarnedCoinsAndListsThePowerUp) {
    struct Case {
        const char* what;
        STORE id;
        int earned;
        bool owned;
        bool success, noCoins;
        int earnedAfter;
    };
    // The prices show as earned minus earnedAfter: 1500 for the spring bat, 2000 - 500 = 1500 for
    // the fire ball, 5000 for the umpire, 12000 - 2000 = 10000 for the jump. At 1499 the spring
    // bat is one coin short and nothing is taken.
    const Case cases[] = {
        {"spring bat at its price", STORE::SPRING_BAT, 1500, false, true, false, 0},
        {"spring bat short", STORE::SPRING_BAT, 1499, false, false, true, 1499},
        {"owned: nothing", STORE::SPRING_BAT, 9000, true, false, false, 9000},
        {"fire ball", STORE::FIRE_BALL, 2000, false, true, false, 500},
        {"ball-mad umpire", STORE::BALL_MAD_UMPIRE, 5000, false, true, false, 0},
        {"tournament jump", STORE::JUMP_TO_SEMIFINAL, 12000, false, true, false, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mvz::GameHarness h;
        GameManager* gm = matchboot::bootMainMenu(&h);
        ASSERT_NE(gm, nullptr);
        Store* store = Store::SharedInstance();
        ASSERT_NE(store, nullptr) << "the menu scene has its Store";
        mvz::PrefStore& p = mvz::prefs();
        // The enum's value indexes StoreProducts, and the string found there is the preference key
        // that records ownership, so the two orders must agree.
        const std::string key = gm->StoreProducts[static_cast<std::size_t>(c.id)];
        p.setInt("TotalCoinsEarned", c.earned);
        // The key is set after the menu's Store has started, so the owned case expects the
        // power-up in neither list although isUnLock reports it.
        if (c.owned) p.setInt(key, 1);
        store->UnLock(c.id);
        EXPECT_EQ(gm->store_popup_success, c.success);
        EXPECT_EQ(gm->store_popup_insufficient_coins, c.noCoins);
        EXPECT_EQ(p.getInt("TotalCoinsEarned"), c.earnedAfter);
        EXPECT_EQ(store->isUnLock(c.id), c.owned || c.success);
        const bool batting = listed(store->StoreBattingUnLockList, c.id);
        const bool bowling = listed(store->StoreBowlingUnLockList, c.id);
        const int id = static_cast<int>(c.id);
        // Ids below 3 go to the batting list and ids above 3 to the bowling list; id 3 itself goes
        // to neither.
        EXPECT_EQ(batting, c.success && id < 3);
        EXPECT_EQ(bowling, c.success && id > 3);
        // Only a purchase has to update the manager's copy and flush; after a refusal the test's
        // own setInt calls may still be waiting.
        if (c.success) {
            EXPECT_EQ(gm->TotalCoinsEarned, c.earnedAfter);
            EXPECT_FALSE(p.hasUnflushedChanges());
        }
    }
}

// A scene's Store lists what the keys say is owned when it starts.
TEST(PowerUps, TheMatchScenesStoreListsWhatIsOwned) {
    mvz::GameHarness h;
    GameManager* gm = matchboot::bootMainMenu(&h);
    ASSERT_NE(gm, nullptr);
    // The keys must be set before startMatch, because the match scene's Store reads them as it
    // starts.
    for (const char* key : {"VAMPIRE BATSMAN", "JUMP TO SEMIFINAL", "SPEED BALL", "BALL MAD UMPIRE"})
        mvz::prefs().setInt(key, 1);
    matchboot::markTutorialsSeen();
    matchboot::storeQuickMatch(*gm, {matchboot::Kind::BattingOnly, true, 2});
    ASSERT_NE(matchboot::startMatch(&h), nullptr);
    Store* store = Store::SharedInstance();
    ASSERT_NE(store, nullptr);
    // Whole vectors are compared, so order and duplicates count too. The owned tournament jump
    // appears in neither, and the bowling list is filled even for a batting-only match.
    EXPECT_EQ(store->StoreBattingUnLockList, (std::vector<STORE>{STORE::VAMPIRE_BATSMAN}));
    EXPECT_EQ(store->StoreBowlingUnLockList, (std::vector<STORE>{STORE::SPEED_BALL, STORE::BALL_MAD_UMPIRE}));
}

// Bought in the menu, the power-up's button shows in a batting match; a tap
// during the run-up switches it on for the ball and spends it.
TEST(PowerUps, ABoughtPowerUpShowsInTheMatchAndATapSpendsIt) {
    mvz::GameHarness h;
    GameManager* gm = matchboot::bootMainMenu(&h);
    ASSERT_NE(gm, nullptr);
    mvz::prefs().setInt("TotalCoinsEarned", 1500);
    Store::SharedInstance()->UnLock(STORE::SPRING_BAT);
    ASSERT_EQ(mvz::prefs().getInt("SPRING BAT"), 1);

    matchboot::markTutorialsSeen();
    matchboot::storeQuickMatch(*gm, {matchboot::Kind::BattingOnly, true, 2});
    InGamecontroller* match = matchboot::startMatch(&h);
    ASSERT_NE(match, nullptr);
    matchboot::confirmLineUps(*match, &h);
    ASSERT_EQ(match->currentState, INGAME_STATES::SHOW_PITCH);
    h.runFrames(12);
    const mvz::ControlRecord* button = h.findControl("BTN_SPRING_BAT_NORMAL");
    ASSERT_NE(button, nullptr) << "the HUD offers the spring bat";
    EXPECT_EQ(h.findControl("BTN_FIRE_BALL_NORMAL"), nullptr);

    h.tap(870, 600);  // play
    // Steps one frame at a time, for at most 20 * 60 = 1200 frames, so the tap below comes as soon
    // as the choice opens.
    for (int i = 0; i < 20 * 60 && !match->isSelectPowerUp; ++i) h.runFrames(1);
    ASSERT_TRUE(match->isSelectPowerUp) << "the run-up opens the choice";
    // Looked up again so that the tap uses the button's current rectangle, not the one from before
    // the run-up.
    button = h.findControl("BTN_SPRING_BAT_NORMAL");
    ASSERT_NE(button, nullptr);
    h.tap(button->rect.x + button->rect.width / 2, button->rect.y + button->rect.height / 2);
    EXPECT_TRUE(match->use_Power_SpringBat);
    EXPECT_EQ(mvz::prefs().getInt("SPRING BAT"), 0) << "spent";
    EXPECT_TRUE(Store::SharedInstance()->StoreBattingUnLockList.empty());
    // The key and the list change with the tap itself; the HUD needs another frame to draw without
    // the button.
    h.runFrames(1);
    EXPECT_EQ(h.findControl("BTN_SPRING_BAT_NORMAL"), nullptr) << "it leaves the HUD";
}

}  // namespace
