#pragma once

#include "saves/ServerHooks.h"

// The stand-in for the game's services in this build: it sends and receives
// nothing. Where a hook would first look at the player's account state, it
// reads those preferences and goes no further. Account requests are never
// answered (the pending login ends with its time-out), and the credentials
// are neither kept, logged nor stored.
class NullServerHooks : public ServerHooks {
public:
    void UserAuthentication(const Credentials& credentials, Done onDone, Failed onFailed) override;
    void ServerSignUp(const Credentials& credentials, Done onDone, Failed onFailed) override;

    void GetRewardDatafromServer(GameManager& gm) override;
    void GetRewardCoinsInfo(GameManager& gm) override;
    void InitRewardApi(GameManager& gm) override;
    void SaveRewardDataToServer(GameManager& gm) override;
    void SaveRewardWinnerDataToServer(GameManager& gm) override;
    void GetRewardCurrentWinnerData(GameManager& gm) override;
    void PushWeekly_TournamentMessage(GameManager& gm) override;

    void GetDataFromServer(GameManager& gm) override;
    void GetCurrentPlayerRewarddata(GameManager& gm) override;
    void GetDataFromServerForSignUpValidity(GameManager& gm) override;
    void GetFbDataformServer(GameManager& gm) override;
    void Checkconnection(GameManager& gm) override;

    void PostZCTDataForLogout(GameManager& gm) override;
    void PostTotalRunZctToServer(GameManager& gm) override;
    void GetTimeTableOfZCT(GameManager& gm) override;
    void CallBeforeSettingT20_FIXTURE_SCREEN(GameManager& gm) override;
    void UpdateTimeFromServer(GameManager& gm) override;
    void FindObjectByMapReduce(GameManager& gm, const std::string& mapFunction, const std::string& ReduceFunction,
                               GameManager::TypeOfMapReduceRequest maprequest) override;
    void GetZCTDataFromServer(GameManager& gm) override;
    void GetZCTfiveThousandScorerData(GameManager& gm) override;
    void GetTotalRunsinZCTBYUSER(GameManager& gm) override;
    int GetCountPostZCtFiveThousandList(GameManager& gm) override;
    void PostZCtFiveThousandList(GameManager& gm) override;
    void PostZCtDatForUserGetReward(GameManager& gm) override;
    void CallMapRequest(GameManager& gm) override;
    void PostZCTDataToServer(GameManager& gm) override;

    // The record the five-thousand-runs list would receive, as JSON text, or
    // "" while the league total is below 5000 runs.
    static std::string FiveThousandRecord(const GameManager& gm);
};
