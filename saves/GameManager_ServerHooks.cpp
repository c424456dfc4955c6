// The game's calls into its own services, each passed on to the hooks in
// force (the stand-in of this build sends nothing).
#include <algorithm>
#include <string>

#include "saves/ServerHooks.h"
#include "shell/GameManager.h"

// The hooks object is looked up again on each call and never kept, so a service installed with
// setServerHooks takes effect from the next request. The hook receives this GameManager itself,
// not a copy, and may change it.
void GameManager::GetRewardDatafromServer() { serverHooks().GetRewardDatafromServer(*this); }
// Goes through the member above instead of the hook, so a refresh and a first fetch stay the same
// request.
void GameManager::RefreshRewardManager() { GetRewardDatafromServer(); }
void GameManager::GetRewardCoinsInfo() { serverHooks().GetRewardCoinsInfo(*this); }
void GameManager::InitRewardApi() { serverHooks().InitRewardApi(*this); }
void GameManager::SaveRewardDataToServer() { serverHooks().SaveRewardDataToServer(*this); }
void GameManager::SaveRewardWinnerDataToServer() { serverHooks().SaveRewardWinnerDataToServer(*this); }
void GameManager::GetRewardCurrentWinnerData() { serverHooks().GetRewardCurrentWinnerData(*this); }
void GameManager::PushWeekly_TournamentMessage() { serverHooks().PushWeekly_TournamentMessage(*this); }
void GameManager::GetDataFromServer() { serverHooks().GetDataFromServer(*this); }
void GameManager::GetCurrentPlayerRewarddata() { serverHooks().GetCurrentPlayerRewarddata(*this); }
void GameManager::GetDataFromServerForSignUpValidity() { serverHooks().GetDataFromServerForSignUpValidity(*this); }
void GameManager::GetFbDataformServer() { serverHooks().GetFbDataformServer(*this); }
void GameManager::Checkconnection() { serverHooks().Checkconnection(*this); }
void GameManager::PostZCTDataForLogout() { serverHooks().PostZCTDataForLogout(*this); }
void GameManager::PostTotalRunZctToServer() { serverHooks().PostTotalRunZctToServer(*this); }
void GameManager::GetTimeTableOfZCT() { serverHooks().GetTimeTableOfZCT(*this); }
void GameManager::CallBeforeSettingT20_FIXTURE_SCREEN() { serverHooks().CallBeforeSettingT20_FIXTURE_SCREEN(*this); }
void GameManager::UpdateTimeFromServer() { serverHooks().UpdateTimeFromServer(*this); }

// Both texts are handed on by reference, so an implementation that needs them after the call
// returns has to copy them.
void GameManager::FindObjectByMapReduce(const std::string& mapFunction, const std::string& ReduceFunction,
                                        TypeOfMapReduceRequest maprequest) {
    serverHooks().FindObjectByMapReduce(*this, mapFunction, ReduceFunction, maprequest);
}

void GameManager::GetZCTDataFromServer() { serverHooks().GetZCTDataFromServer(*this); }
void GameManager::GetZCTfiveThousandScorerData() { serverHooks().GetZCTfiveThousandScorerData(*this); }
void GameManager::GetTotalRunsinZCTBYUSER() { serverHooks().GetTotalRunsinZCTBYUSER(*this); }
int GameManager::GetCountPostZCtFiveThousandList() { return serverHooks().GetCountPostZCtFiveThousandList(*this); }
void GameManager::PostZCtFiveThousandList() { serverHooks().PostZCtFiveThousandList(*this); }
void GameManager::PostZCtDatForUserGetReward() { serverHooks().PostZCtDatForUserGetReward(*this); }

// Works on a copy, so the caller's text stays as it was. The length does not change: "a/b/c"
// becomes "a_b_c". The change cannot be undone, since "a/b" and "a_b" give the same result.
std::string GameManager::ReplaceString(const std::string& p) {
    std::string out = p;
    std::replace(out.begin(), out.end(), '/', '_');
    return out;
}
