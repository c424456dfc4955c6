/*
 * Pays the larger reward once per setting of the live flag, since paying it clears the flag.
 */
#include "online/AdEvents.h"

#include "shell/GameManager.h"

namespace adevents {

void creditRewardedVideo() {
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr) return;
    if (gm->isPlayingLive) {
        gm->Total_Coins += 500;
        gm->isPlayingLive = false;
    } else {
        gm->Total_Coins += 200;
    }
}

}  // namespace adevents
