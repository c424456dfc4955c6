/*
 * Maps a round to its key by position in one of GameManager's two key tables and marks it open by
 * storing 1. A round outside its table yields an empty key, which is never written and reads as
 * locked.
 */
#include "progression/SubChallenges_Unlock.h"

#include <string>
#include <vector>

#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"

mvz::SharedInstance<SubChallenges_Unlock> SubChallenges_Unlock::_instance;

SubChallenges_Unlock* SubChallenges_Unlock::SharedInstance() { return _instance.get(); }

void SubChallenges_Unlock::Awake() { _instance.set(this); }

void SubChallenges_Unlock::OnDestroy() {
    // Clears the shared pointer only if it still refers to this object, so a newer instance that
    // registered in Awake stays reachable.
    if (_instance.cached() == this) _instance.clear();
}

namespace {

// The key of round `id` in a challenge's key table; empty for no round.
std::string roundKey(const std::vector<std::string> GameManager::*table, int id) {
    // The table arrives as a pointer to member, so one bounds check serves both challenges: in a
    // table of 15 keys, id 14 is the last accepted.
    const GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr || id < 0 || id >= static_cast<int>((gm->*table).size())) return {};
    return (gm->*table)[static_cast<std::size_t>(id)];
}

void unlockKey(const std::string& key) {
    if (!key.empty()) mvz::prefs().setInt(key, 1);
}

}  // namespace

void SubChallenges_Unlock::UnLock(SUBCHALLENGE_ONE subchallengesId) {
    unlockKey(roundKey(&GameManager::SubChallengeOneIcons, static_cast<int>(subchallengesId)));
}

void SubChallenges_Unlock::UnLock_Second(SUBCHALLENGE_TWO subchallengesId_TWO) {
    unlockKey(roundKey(&GameManager::SubChallengeTwoIcons, static_cast<int>(subchallengesId_TWO)));
}

bool SubChallenges_Unlock::isUnLock(SUBCHALLENGE_ONE subchallengesId) const {
    const std::string key = roundKey(&GameManager::SubChallengeOneIcons, static_cast<int>(subchallengesId));
    return !key.empty() && mvz::prefs().getInt(key) == 1;
}
