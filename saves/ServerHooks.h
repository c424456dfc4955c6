#pragma once

#include <functional>
#include <memory>
#include <string>

#include "shell/GameManager.h"

// The one seam between the game and its own services: the account service
// (login and sign-up), the weekly reward server, the league server and the
// time server. Each hook is called at the point of the flow where that
// service would be asked; the callers never wait for it. This build reaches
// no such service: NullServerHooks stands in and sends nothing. A service is
// attached by installing another implementation with setServerHooks.
//
// Everything runs on the main thread. An implementation that talks to a
// network hands its answers back to the main thread before it calls the
// game's callbacks.
class ServerHooks {
public:
    // What a player typed on an account page. Kept in memory only: an
    // implementation may send it to its service but never stores or logs it.
    struct Credentials {
        std::string email;
        std::string userName;
        std::string password;
    };
    // The request was accepted: the game completes the login.
    using Done = std::function<void()>;
    // The request failed with the service's text (a few of which the sign-up
    // page turns into popups).
    using Failed = std::function<void(const std::string& failureText)>;

    virtual ~ServerHooks() = default;

    // ---- the account service ------------------------------------------------
    virtual void UserAuthentication(const Credentials& credentials, Done onDone, Failed onFailed) = 0;
    virtual void ServerSignUp(const Credentials& credentials, Done onDone, Failed onFailed) = 0;

    // ---- the weekly reward server ---------------------------------------------
    virtual void GetRewardDatafromServer(GameManager& gm) = 0;
    virtual void GetRewardCoinsInfo(GameManager& gm) = 0;
    virtual void InitRewardApi(GameManager& gm) = 0;
    virtual void SaveRewardDataToServer(GameManager& gm) = 0;
    virtual void SaveRewardWinnerDataToServer(GameManager& gm) = 0;
    virtual void GetRewardCurrentWinnerData(GameManager& gm) = 0;
    virtual void PushWeekly_TournamentMessage(GameManager& gm) = 0;

    // ---- account data -----------------------------------------------------------
    virtual void GetDataFromServer(GameManager& gm) = 0;
    virtual void GetCurrentPlayerRewarddata(GameManager& gm) = 0;
    virtual void GetDataFromServerForSignUpValidity(GameManager& gm) = 0;
    virtual void GetFbDataformServer(GameManager& gm) = 0;
    virtual void Checkconnection(GameManager& gm) = 0;

    // ---- the league server and the time server --------------------------------
    virtual void PostZCTDataForLogout(GameManager& gm) = 0;
    virtual void PostTotalRunZctToServer(GameManager& gm) = 0;
    virtual void GetTimeTableOfZCT(GameManager& gm) = 0;
    virtual void CallBeforeSettingT20_FIXTURE_SCREEN(GameManager& gm) = 0;
    virtual void UpdateTimeFromServer(GameManager& gm) = 0;
    // An aggregate query of the league's data. The two texts name queries the
    // service defines; the game never runs or builds code from them.
    virtual void FindObjectByMapReduce(GameManager& gm, const std::string& mapFunction,
                                       const std::string& ReduceFunction,
                                       GameManager::TypeOfMapReduceRequest maprequest) = 0;
    virtual void GetZCTDataFromServer(GameManager& gm) = 0;
    virtual void GetZCTfiveThousandScorerData(GameManager& gm) = 0;
    virtual void GetTotalRunsinZCTBYUSER(GameManager& gm) = 0;
    virtual int GetCountPostZCtFiveThousandList(GameManager& gm) = 0;
    virtual void PostZCtFiveThousandList(GameManager& gm) = 0;
    virtual void PostZCtDatForUserGetReward(GameManager& gm) = 0;
    // The season leaderboard's refresh, and the upload of a season result.
    virtual void CallMapRequest(GameManager& gm) = 0;
    virtual void PostZCTDataToServer(GameManager& gm) = 0;
};

// The hooks in force: the stand-in unless a service was installed.
ServerHooks& serverHooks();
// Installs a service; null puts the stand-in back.
void setServerHooks(std::unique_ptr<ServerHooks> hooks);
