/*
 * Turns a power-up's number into its catalogue name and uses that name as the saved ownership key.
 * Start fills the two lists from the saved keys, and a purchase in UnLock appends to them. Lock
 * writes the key alone, so a list already filled keeps its entry. Without a GameManager there is
 * no key: nothing reads as owned and nothing is bought or locked.
 */
#include "progression/Store.h"

#include <string>

#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"

mvz::SharedInstance<Store> Store::_instance;

Store* Store::SharedInstance() { return _instance.get(); }

namespace {

constexpr int kPowerUpCount = 7;

// The key of a power-up: its name in the catalogue ("" when out of range).
std::string productKey(STORE storeId) {
    const GameManager* gm = GameManager::SharedInstance();
    const int id = static_cast<int>(storeId);
    if (gm == nullptr || id < 0 || id >= static_cast<int>(gm->StoreProducts.size())) return {};
    return gm->StoreProducts[static_cast<std::size_t>(id)];
}

}  // namespace

void Store::Start() {
    for (int id = 0; id < kPowerUpCount; ++id) {
        const auto storeId = static_cast<STORE>(id);
        if (isUnLock(storeId)) list(storeId);
    }
}

void Store::list(STORE storeId) {
    const int id = static_cast<int>(storeId);
    // The jump has id 3, so it must leave here or the id > 2 test below would file it under
    // bowling.
    if (storeId == STORE::JUMP_TO_SEMIFINAL) return;
    (id > 2 ? StoreBowlingUnLockList : StoreBattingUnLockList).push_back(storeId);
}

bool Store::isUnLock(STORE storeId) const {
    const std::string key = productKey(storeId);
    return !key.empty() && mvz::prefs().getInt(key) == 1;
}

void Store::UnLock(STORE storeId) {
    GameManager* gm = GameManager::SharedInstance();
    const std::string key = productKey(storeId);
    // Stopping at an owned power-up prevents a second charge and a duplicate list entry.
    if (gm == nullptr || key.empty() || isUnLock(storeId)) return;
    if (static_cast<std::size_t>(storeId) >= gm->StoreCoinsDetails.size()) return;
    mvz::PrefStore& p = mvz::prefs();
    const int price = gm->StoreCoinsDetails[static_cast<std::size_t>(storeId)];
    // Coins equal to the price are enough: 500 coins against a price of 500 leave 0.
    if (p.getInt("TotalCoinsEarned") < price) {
        gm->store_popup_insufficient_coins = true;
        return;
    }
    gm->store_popup_success = true;
    p.setInt(key, 1);
    p.setInt("TotalCoinsEarned", p.getInt("TotalCoinsEarned") - price);
    gm->TotalCoinsEarned = p.getInt("TotalCoinsEarned");
    list(storeId);
    p.flush();  // the power-up and what it cost, together
}

void Store::Lock(STORE storeId) {
    const std::string key = productKey(storeId);
    if (!key.empty()) mvz::prefs().setInt(key, 0);
}
