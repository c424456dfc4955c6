#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"
#include "progression/STORE.h"

// Place-holder for the power-up store of a scene until the store lands:
// nothing is owned and nothing is spent.
class Store : public mvz::Component {
public:
    static mvz::SharedInstance<Store> _instance;
    static Store* SharedInstance();

    std::vector<STORE> StoreBattingUnLockList;
    std::vector<STORE> StoreBowlingUnLockList;

    bool isUnLock(STORE storeId) const;
    void Lock(STORE storeId);
};
