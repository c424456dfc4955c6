#include "progression/EnableStar.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void EnableStar::Awake() {
    for (int i = 1; i <= 15; ++i) {
        // The entries hang in carousels that are hidden at the scene's start.
        mvz::GameObject* entry = mvz::engine().findIncludingInactive(std::to_string(i));
        mvz::GameObject* lock = entry != nullptr ? entry->findChild("Lock") : nullptr;
        if (lock == nullptr) continue;
        for (int j = 1; j <= 3; ++j) {
            if (mvz::GameObject* star = lock->findChild("titleStar" + std::to_string(j))) star->setActive(false);
        }
    }
}
