/*
 * Answers the game's service requests when no service is installed. Calls arrive from
 * GameManager's forwarders through serverHooks(). Many bodies are empty; others read a preference
 * and drop the value, some only under a condition on the match or login. One path goes further: it
 * builds a JSON record from the stored run totals and discards it. Nothing here sets a preference
 * or changes the GameManager.
 */
#include "saves/NullServerHooks.h"

#include <nlohmann/json.hpp>

#include "platform/store/PrefStore.h"

namespace {

// A hook's first look at the account state; with no service the answer
// changes nothing.
void readKey(const char* key) { (void)mvz::prefs().getString(key); }
void readIntKey(const char* key) { (void)mvz::prefs().getInt(key); }

}  // namespace

// Neither callback is called. They are taken by value, so these copies, with anything they
// captured, are gone when the call returns.
void NullServerHooks::UserAuthentication(const Credentials&, Done, Failed) {}
void NullServerHooks::ServerSignUp(const Credentials&, Done, Failed) {}

void NullServerHooks::GetRewardDatafromServer(GameManager&) { readKey("ServerLoginCredit"); }
void NullServerHooks::GetRewardCoinsInfo(GameManager&) {}
void NullServerHooks::InitRewardApi(GameManager&) {}

void NullServerHooks::SaveRewardDataToServer(GameManager& gm) {
    // Only the value 1 counts as a guest; a guest's call ends before the credit key is read.
    if (mvz::prefs().getInt("isLoginAsGuest") == 1) return;
    if (gm.isAllowWeeklyTornament && !gm.isendweeklytournament && gm.isPlayingWeekly_Tournament)
        readKey("ServerLoginCredit");
}

void NullServerHooks::SaveRewardWinnerDataToServer(GameManager&) {
    readIntKey("isLoginAsGuest");
    readKey("ServerLoginCredit");
}

void NullServerHooks::GetRewardCurrentWinnerData(GameManager&) {
    readIntKey("isLoginAsGuest");
    readKey("ServerLoginCredit");
}

void NullServerHooks::PushWeekly_TournamentMessage(GameManager&) {}
void NullServerHooks::GetDataFromServer(GameManager&) {}
void NullServerHooks::GetCurrentPlayerRewarddata(GameManager&) {}
void NullServerHooks::GetDataFromServerForSignUpValidity(GameManager&) {}
void NullServerHooks::GetFbDataformServer(GameManager&) {}
void NullServerHooks::Checkconnection(GameManager&) {}

void NullServerHooks::PostZCTDataForLogout(GameManager& gm) {
    // The mirror of PostZCtDatForUserGetReward, which reads the same key only while a ZCT match is
    // being played.
    if (!gm.isPlayingZCT) readKey("Registered");
}

void NullServerHooks::PostTotalRunZctToServer(GameManager&) {}
void NullServerHooks::GetTimeTableOfZCT(GameManager&) {}
void NullServerHooks::CallBeforeSettingT20_FIXTURE_SCREEN(GameManager&) {}
void NullServerHooks::UpdateTimeFromServer(GameManager&) {}

void NullServerHooks::FindObjectByMapReduce(GameManager&, const std::string&, const std::string&,
                                            GameManager::TypeOfMapReduceRequest) {}

void NullServerHooks::GetZCTDataFromServer(GameManager&) { readKey("ServerLoginCredit"); }
void NullServerHooks::GetZCTfiveThousandScorerData(GameManager&) { readKey("ServerLoginCredit"); }
void NullServerHooks::GetTotalRunsinZCTBYUSER(GameManager&) { readKey("ServerLoginCredit"); }

int NullServerHooks::GetCountPostZCtFiveThousandList(GameManager&) {
    readKey("ServerLoginCredit");
    // Zero stands for an empty list, so callers need no special case for a build without a
    // service.
    return 0;
}

std::string NullServerHooks::FiveThousandRecord(const GameManager& gm) {
    mvz::PrefStore& prefs = mvz::prefs();
    // Added as long long because two int totals can overflow int: 2,000,000,000 twice makes
    // 4,000,000,000. Stored runs of 4,200 and 800 reach 5000 and give a record; 4,200 and 799 give
    // "".
    const long long total = static_cast<long long>(prefs.getInt("UserPreviousZCtRuns")) +
                            prefs.getInt("ZCTCurrentMatchRunsSET");
    if (total < 5000) return "";
    // The ordered type keeps the fields in the order they are added, so the text is
    // {"total":5000,"typeOfLogin":"CustomLogin"}.
    nlohmann::ordered_json record;
    // The threshold is written, not the sum: 6,300 runs also give 5000.
    record["total"] = 5000;
    record["typeOfLogin"] = gm.isLoginAsFacebookUser ? "facebookUser" : "CustomLogin";
    return record.dump();
}

void NullServerHooks::PostZCtFiveThousandList(GameManager& gm) {
    // The record is made as the list would receive it, and dropped.
    if (FiveThousandRecord(gm).empty()) return;
    (void)GetCountPostZCtFiveThousandList(gm);
}

void NullServerHooks::PostZCtDatForUserGetReward(GameManager& gm) {
    // Outside a ZCT match nothing is read.
    if (gm.isPlayingZCT) readKey("Registered");
}

void NullServerHooks::CallMapRequest(GameManager&) {}
void NullServerHooks::PostZCTDataToServer(GameManager&) {}
