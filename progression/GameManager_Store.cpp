// The coin store: a bat for 5000 coins, a pack of ten power-ups for 800 and a
// better bat for 10000, on the "InAppSelection" carousel, with the purchase
// confirmation and the popups that explain a purchase that cannot be made.
#include <string>

#include "match/InGamecontroller.h"
#include "online/PluginManager.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/gui/TextAnchor.h"
#include "platform/render/TextMesh.h"
#include "platform/store/PrefStore.h"
#include "screens/FrontEndDrawing.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/SwipeScrollableObjects.h"
#include "shell/SwipeScrollableObjects2.h"
#include "shell/gui.h"

namespace {

// Sells the carousel's chosen item through a chain of flags that spans frames. store() draws the
// page and raises store_popup; PopUp_Confirmation turns a Yes into Purchase_Items, which either
// moves coins and writes the preference store or raises store_popup_insufficient_coins for the
// next frame. storeOption() links the steps: each reads the carousel's current selection again, so
// the choice must not change while a popup is up. isTouchedorNot is held true by the confirmation
// and insufficient-coins popups and released half a second after their answer.
constexpr const char* kStoreCarousel = "InAppSelection";
constexpr const char* kTouchRelease = "waitForSomeTime_Touch";

// The items in carousel order.
enum StoreItem { kBat5000 = 0, kPowerUpPack = 1, kBat10000 = 2 };
constexpr int kPackSize = 10;
constexpr int kPackPrice = 800;

// The carousel's index is forced into the three items: -1 gives 0 and 7 gives 2. Callers can
// therefore use the result as a StoreItem without a check of their own.
int storeOption() {
    const int option = SwipeScrollableObjects::currentSelectedOption;
    return option < 0 ? 0 : option > 2 ? 2 : option;
}

// A new popup flag has to be added here too, or the page's own buttons would act beneath that
// popup.
bool anyStorePopup(const GameManager& gm) {
    return gm.store_popup || gm.store_popup_success || gm.store_popup_insufficient_coins ||
           gm.store_popup_Not_Succesfull;
}

// The power-up counter of the mode being played, and its key.
struct PowerUpCounter {
    // A reference to the GameManager's own field, so adding to it changes the live counter and not
    // a copy.
    int& count;
    const char* key;
};
PowerUpCounter modePowerUps(GameManager& gm) {
    // The ZCT flag is tested before the weekly one, so it decides if both are set. With neither
    // set, the general counter is used.
    if (gm.isPlayingZCT) return {gm.ZCT_Total_PowerUp, "ZCTTotal_PowerUp"};
    if (gm.isPlayingWeekly_Tournament) return {gm.Weekly_Total_PowerUp, "WTotal_PowerUp"};
    return {gm.Total_PowerUp, "Total_PowerUp"};
}

// What each card says under its item: a bat's price until it is bought, then
// whether it is the bat in use; the pack's price (and, apart, the power-ups held).
std::string itemPrice(GameManager& gm, int option) {
    mvz::PrefStore& p = mvz::prefs();
    // Ownership and use are separate facts: the Coins key records the purchase for good, while the
    // Bat1 or Bat2 string says which bat is held. Buying the second bat therefore turns the first
    // card from IN USE to OWNED.
    if (option == kBat5000 && p.getInt("Coins5000") == 1) return gm.Bat1 == "true" ? "IN USE" : "OWNED";
    if (option == kBat10000 && p.getInt("Coins10000") == 1) return gm.Bat2 == "true" ? "IN USE" : "OWNED";
    if (option == kBat5000) return "5000 COINS";
    if (option == kBat10000) return "10000 COINS";
    return std::to_string(kPackPrice) + " COINS";
}

void setWords(mvz::GameObject* item, const char* child, std::string words) {
    // A missing item, child or text mesh is passed over quietly. The text is set only when it
    // differs, because this runs on each pass of the store page and the words seldom change.
    mvz::GameObject* obj = item != nullptr ? item->findChild(child) : nullptr;
    auto* mesh = obj != nullptr ? obj->getComponent<mvz::TextMesh>() : nullptr;
    if (mesh != nullptr && mesh->text() != words) mesh->setText(std::move(words));
}

// Called on each pass of store(), so prices, ownership and the held count follow a purchase
// without a separate refresh. If the carousel or its strip is not there, nothing is labelled.
void labelStoreItems(GameManager& gm) {
    mvz::GameObject* models = frontend::carouselModels(kStoreCarousel);
    auto* strip = models != nullptr ? models->getComponent<SwipeScrollableObjects>() : nullptr;
    if (strip == nullptr) return;
    for (std::size_t option = 0; option < strip->obj.size() && option < 3; ++option) {
        setWords(strip->obj[option].get(), "Price", itemPrice(gm, static_cast<int>(option)));
    }
    if (strip->obj.size() > kPowerUpPack) {
        setWords(strip->obj[kPowerUpPack].get(), "Held", "YOU HAVE " + std::to_string(modePowerUps(gm).count));
    }
}

// "You have already purchased this " stands for a bat that is owned.
bool chosenBatOwned() {
    // Purchase_Items raises the same flag for a bat already owned and for too few coins; this
    // check is how PopUp_Insufficient_Coins tells the two apart.
    const int option = storeOption();
    mvz::PrefStore& p = mvz::prefs();
    return (option == kBat5000 && p.getInt("Coins5000") == 1) || (option == kBat10000 && p.getInt("Coins10000") == 1);
}

// Where the store's Back leads from the screen it was opened on.
void leaveStore(GameManager& gm) {
    const GAME_STATE previous = GameStates::previousState;
    const bool inMatch = InGamecontroller::SharedInstance() != nullptr;
    if (previous == GAME_STATE::MAIN_MENU) {
        frontend::returnToMainMenu(gm);
        return;
    }
    // Opened from the result screen's popup: the match is over and its scene
    // gone, so the way out is the main menu.
    if (previous == GAME_STATE::GAME_DECISION && !inMatch) {
        frontend::returnToMainMenu(gm);
        return;
    }
    // For a round from 0 to 14 the order of the tests decides: a running match returns to the
    // screen before the store, then the spin game goes to its package screen, and only then does
    // the league number count. With no match, isgatchGame false and LeagueSelectedNo 2, Back leads
    // to SUB_CHALLANGES_TWO.
    const int round = SwipeScrollableObjects2::currentSelectedOption;
    if (round >= 0 && round <= 14) {
        if (inMatch) {
            GameStates::SetCurrent_State_TO(previous);
        } else if (gm.isgatchGame) {
            GameStates::SetCurrent_State_TO(GAME_STATE::SPIN_TO_WIN);
        } else if (gm.LeagueSelectedNo == 1) {
            GameStates::SetCurrent_State_TO(GAME_STATE::SUB_CHALLANGES_ONE);
        } else if (gm.LeagueSelectedNo == 2) {
            GameStates::SetCurrent_State_TO(GAME_STATE::SUB_CHALLANGES_TWO);
        } else if (gm.LeagueSelectedNo == 3) {
            GameStates::SetCurrent_State_TO(GAME_STATE::SUB_CHALLANGES_THREE);
        }
        return;
    }
    if (previous != GAME_STATE::GAME_DECISION) GameStates::SetCurrent_State_TO(previous);
}

// A store notice opened as a screen of its own (only the developer option
// opens it so): the back key answers it, and its answer leads to the store.
bool backKeyWhenAlone(GAME_STATE self) {
    // The press is used up when it is answered, so one press cannot also trigger something else.
    // When the popup is drawn over the store the current state is a different one, so the key is
    // left untouched.
    if (GameStates::currentState != self || !gui::isBackKeyPressed) return false;
    gui::isBackKeyPressed = false;
    return true;
}

void toStoreWhenAlone(GAME_STATE self) {
    // For a popup drawn over the store page this does nothing, since the page is already the
    // current state and lowering the popup's flag is enough.
    if (GameStates::currentState == self) GameStates::SetCurrent_State_TO(GAME_STATE::STORE);
}

}  // namespace

void GameManager::store() {
    gui::DrawTexture(0, 505, 960, 135, IMAGE_TYPE::TEX_STORE_ICON_PLATE);
    // Shown again on each pass; Back hides it before leaving, as the models would otherwise stay
    // on over the next screen.
    frontend::showCarousel(kStoreCarousel, true);

    frontend::drawCoinStrip(Total_Coins);
    gui::Label(120, 30, 350, 300, "STORE", 55, frontend::toVec4(myOrangeColor));

    const int option = storeOption();
    DotPos = frontend::drawPageDots(485, option);
    frontend::tintCarousel(kStoreCarousel, option);
    labelStoreItems(*this);

    // The button call stands first in the condition so that it is still drawn while a popup is up;
    // swapping the operands would make it vanish then.
    if (gui::Button(759, 548, 180, 39, IMAGE_TYPE::BTN_STORE_GETFREE_COINS_NORMAL,
                    IMAGE_TYPE::BTN_STORE_GETFREE_COINS_ACTIVE) &&
        !anyStorePopup(*this)) {
        if (PluginManager* plugins = PluginManager::SharedInstance()) plugins->ShowRewarded();
    }

    // While a popup is up its buttons alone act.
    const bool back = gui::Button(23, 435, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE);
    const bool purchase =
        gui::Button(740, 435, 211, 68, IMAGE_TYPE::BTN_STORE_PURCHASE_NORMAL, IMAGE_TYPE::BTN_STORE_PURCHASE_ACTIVE);
    if (back && !anyStorePopup(*this)) {
        frontend::showCarousel(kStoreCarousel, false);
        leaveStore(*this);
        return;
    }
    if (purchase && !anyStorePopup(*this)) store_popup = true;

    if (store_popup) {
        // The flags are tidied before the popup is drawn, and the order matters. A Yes inside
        // PopUp_Confirmation may raise store_popup_insufficient_coins; clearing the others after
        // the call would wipe that out and the refusal would never be shown. Testing store_popup
        // first also gives the confirmation precedence over the notices.
        store_popup_success = store_popup_insufficient_coins = store_popup_Not_Succesfull = false;
        PopUp_Confirmation();
    } else if (store_popup_success) {
        store_popup = store_popup_insufficient_coins = store_popup_Not_Succesfull = false;
        PopUP_Success();
    } else if (store_popup_insufficient_coins) {
        store_popup = store_popup_success = store_popup_Not_Succesfull = false;
        PopUp_Insufficient_Coins();
    } else if (store_popup_Not_Succesfull) {
        store_popup = store_popup_success = store_popup_insufficient_coins = false;
        PopUP_Not_SuccessFull();
    }
}

void GameManager::releaseStoreTouch() {
    // With time stopped the touch flag is released at once instead of being left to the timed
    // wait.
    if (mvz::time().timeScale() <= 0.0f) {
        isTouchedorNot = false;
        return;
    }
    // A wait still running is stopped first, so the half second is counted from the latest answer
    // and an older wait cannot release the flag early.
    stopCoroutine(kTouchRelease);
    startCoroutine(kTouchRelease, waitForSomeTime_Touch());
}

mvz::Task GameManager::waitForSomeTime_Touch() {
    co_await mvz::waitSeconds(0.5);
    isTouchedorNot = false;
}

void GameManager::PopUp_Confirmation() {
    // Set again on every pass while the popup is up, so the release has to come after the answer,
    // when this method is no longer being drawn.
    isTouchedorNot = true;
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_PAUSE_MENU_BG);
    gui::Label(355, 235, 250, 150, "Are You Sure You Want To Purchase ? ", 26, frontend::kWhite,
               mvz::TextAnchor::UpperCenter);
    if (gui::Button(314, 353, 151, 68, IMAGE_TYPE::BTN_YES_NORMAL, IMAGE_TYPE::BTN_YES_ACTIVE)) {
        // The confirmation is lowered before the purchase runs. If it stayed up, store() would
        // take its branch again on the next pass and clear the flag the purchase may have raised.
        store_popup = false;
        releaseStoreTouch();
        Purchase_Items();
        toStoreWhenAlone(GAME_STATE::POPUP_CONFIRMATION);
        return;
    }
    if (gui::Button(513, 353, 151, 68, IMAGE_TYPE::BTN_NO_NORMAL, IMAGE_TYPE::BTN_NO_ACTIVE) ||
        backKeyWhenAlone(GAME_STATE::POPUP_CONFIRMATION)) {
        store_popup = false;
        releaseStoreTouch();
        toStoreWhenAlone(GAME_STATE::POPUP_CONFIRMATION);
    }
}

void GameManager::Purchase_Items() {
    mvz::PrefStore& p = mvz::prefs();
    const int option = storeOption();
    // Buys a bat at most once. A price of 5000 with 6200 coins leaves 1200, stores that, makes
    // Bat1 "true" and the other two "false", and sets Coins5000 to 1. Too few coins or a key
    // already set leaves the wallet and the bats alone and raises the notice flag.
    auto buyBat = [&](int price, const char* onceKey, int bat) {
        if (Total_Coins < price || p.getInt(onceKey) != 0) {
            store_popup_insufficient_coins = true;
            return;
        }
        Total_Coins -= price;
        p.setInt("Initial_coin", Total_Coins);
        // Exactly one of the three strings is "true" after a purchase, so the new bat is in use at
        // once and replaces the one held before.
        Bat0 = bat == 0 ? "true" : "false";
        Bat1 = bat == 1 ? "true" : "false";
        Bat2 = bat == 2 ? "true" : "false";
        p.setInt(onceKey, 1);
    };
    switch (option) {
        case kBat5000: buyBat(5000, "Coins5000", 1); break;
        case kBat10000: buyBat(10000, "Coins10000", 2); break;
        default:
            // The pack has no once-only key and can be bought again and again. With 1000 coins,
            // 200 remain, and a counter of 3 becomes 13.
            if (Total_Coins < kPackPrice) {
                store_popup_insufficient_coins = true;
                break;
            }
            Total_Coins -= kPackPrice;
            p.setInt("Initial_coin", Total_Coins);
            {
                // The counter is picked by the mode being played, so the field and the key written
                // below belong together; a pack bought in one mode does not add to another's
                // count.
                const PowerUpCounter counter = modePowerUps(*this);
                counter.count += kPackSize;
                p.setInt(counter.key, counter.count);
            }
            break;
    }
    // These steps run after a refusal too; the wallet and the bat strings are then unchanged, so
    // the same values are written again.
    SavePlayerDataToServer();
    // The held bat, and with it the coin multiplier of match rewards.
    p.setString("Bat0", Bat0);
    p.setString("Bat1", Bat1);
    p.setString("Bat2", Bat2);
    CalculateBatPowerMultiplier();
    // The wallet, what was bought and the bat go out together.
    p.flush();
}

void GameManager::PopUp_Insufficient_Coins() {
    // The back key is dropped on each pass, so it does not dismiss this notice; OK does.
    gui::isBackKeyPressed = false;
    isTouchedorNot = true;
    gui::DrawTexture(0, 0, 960, 670, IMAGE_TYPE::TEX_PAUSE_MENU_BG);
    gui::Label(305, 270, 600, 150,
               chosenBatOwned() ? "You have already purchased this " : "Insufficient Coins !\n\n Buy or Win more Coins ! ",
               26, frontend::kWhite);
    if (gui::Button(400, 370, 151, 69, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE)) {
        store_popup_insufficient_coins = false;
        releaseStoreTouch();
        // When this notice is drawn on the result screen, OK moves on to the store. Drawn over the
        // store page, the state is already STORE and only the flag falls.
        if (GameStates::currentState == GAME_STATE::GAME_DECISION) GameStates::SetCurrent_State_TO(GAME_STATE::STORE);
    }
}

void GameManager::PopUP_Success() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_PAUSE_MENU_BG);
    gui::Label(375, 235, 300, 150, "Purchased Successfull.", 26, frontend::kWhite);
    if (gui::Button(415, 353, 162, 79, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE) ||
        backKeyWhenAlone(GAME_STATE::POPUP_SUCCESS)) {
        // Lowering the flag ends the popup over the store page; the call after it matters only
        // when the popup is a screen of its own.
        store_popup_success = false;
        toStoreWhenAlone(GAME_STATE::POPUP_SUCCESS);
    }
}

void GameManager::PopUP_Not_SuccessFull() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_PAUSE_MENU_BG);
    gui::Label(375, 235, 250, 150, "Purchase Not Success.", 26, frontend::kWhite);
    if (gui::Button(415, 350, 151, 68, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE)) {
        store_popup_Not_Succesfull = false;
    }
}

void GameManager::PopUpGetFreeCoins() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_PAUSE_MENU_BG);
    gui::Button(415, 350, 151, 68, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE);
}
