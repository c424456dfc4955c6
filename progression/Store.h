#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"
#include "progression/STORE.h"

// The match power-ups a scene offers: one per scene. A power-up is owned
// while the key of its name (GameManager::StoreProducts) holds 1. At start the
// owned batting power-ups (0 to 2) and bowling power-ups (4 to 6) are listed
// for the match HUD; the tournament jump (3) is listed in neither.
class Store : public mvz::Component {
public:
    static mvz::SharedInstance<Store> _instance;
    static Store* SharedInstance();

    std::vector<STORE> StoreBattingUnLockList;
    std::vector<STORE> StoreBowlingUnLockList;

    void Start() override;

    bool isUnLock(STORE storeId) const;
    // Buys the power-up with the coins earned in play ("TotalCoinsEarned"):
    // raises the success popup, or the insufficient-coins one when they do
    // not reach its price; an owned one is left alone.
    void UnLock(STORE storeId);
    // The power-up is used up.
    void Lock(STORE storeId);

private:
    void list(STORE storeId);
};
