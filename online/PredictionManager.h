#pragma once
// The "Play Live" prediction contest: one component of the contest scene
// that owns every panel of it and runs the contest.
//
//  - Login: the player's name and mobile number, checked by length only, then
//    a login to the game backend with this install's custom id; the name and
//    number go to the backend's user data, the name also as display name.
//  - Rules: shown until accepted ("isloggedin" 1 -> 111).
//  - Match data: the published match document (title data "mvz_match_data")
//    fetched on entry and polled every 30 s; it decides what the player sees:
//    a message, the entry fee, the toss and winner picks or the over grid.
//  - Predictions: the toss, the winner and, ball by ball, the overs still far
//    enough ahead of play, against a 60 s countdown.
//  - Points: scored on every application of a document of a match in play,
//    stored in the player's record and sent to the backend's leaderboards.
//
// The scene builds the panels and hands their references over; buttons reach
// the operations by name (runUiOperation). Every exit loads the main menu.
// Backend answers arrive on the main thread and are dropped when this scene
// is gone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/MatchDetails.h"
#include "online/MyMatchDetails.h"
#include "platform/backend/BackendClient.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SharedInstance.h"
#include "platform/ui/UiOperationTarget.h"

namespace mvz {
class GameObject;
class UiInputField;
class UiText;
}  // namespace mvz

class ThisBall;

class PredictionManager : public mvz::Component, public mvz::UiOperationTarget {
public:
    // The client's build number, compared with the document's BuildID.
    static inline int MyBuildCode = 18;
    // The entry fees the contest takes; a document asking for another is refused.
    static constexpr int kMaxMatchCoins = 100000;
    // Seconds between two reads of the match document.
    static constexpr float kPollSeconds = 30.0f;
    // Seconds to enter one over.
    static constexpr float kOverSeconds = 60.0f;
    // The pages the shop buttons and the new-version notice open.
    static inline std::string FanClubURL = "https://mvz-cricket.example/fan-club";
    static inline std::string MerchandiseURL = "https://mvz-cricket.example/shop";
    static inline std::string GameStoreURL = "https://mvz-cricket.example/download";

    static mvz::SharedInstance<PredictionManager> _instance;
    static PredictionManager* SharedInstance();

    // ---- records and tables ---------------------------------------------------
    // The label of a ball value: "Extra", "Wd", "Nb", "Wkt" for 96 to 99, else the number.
    static std::string BallValuePresentor(int value);
    // The display name of a team code; an unknown code gives the franchise's.
    static std::string TeamFullName(std::string_view code);
    // The opponent's display name in a contest match of the season (1 to 14).
    static std::string GetMatchDetails(int matchId);
    // The ball values of an OverDetail text, in order; a piece that is not a
    // whole number reads as nothing (it matches no ball and shows as "").
    static std::vector<std::optional<int>> ParseOverDetail(std::string_view detail);

    // ---- panels (the scene sets them) -----------------------------------------
    mvz::GameObject* _login = nullptr;
    mvz::GameObject* _logindetail = nullptr;
    mvz::GameObject* _startGame = nullptr;
    mvz::GameObject* _rulesPage = nullptr;
    mvz::GameObject* _agreeButton = nullptr;
    mvz::GameObject* _prizePage = nullptr;
    mvz::GameObject* _noInternet = nullptr;
    mvz::GameObject* _downloadNewgame = nullptr;
    mvz::GameObject* _loadingPanel = nullptr;
    mvz::GameObject* _predictionPanel = nullptr;
    mvz::GameObject* _coinsPayCheck = nullptr;
    mvz::GameObject* TossPredict = nullptr;
    mvz::GameObject* WinPredict = nullptr;
    mvz::GameObject* _overSelection = nullptr;
    mvz::GameObject* _ballByBall = nullptr;
    mvz::GameObject* FinalScoreSubmit = nullptr;
    mvz::GameObject* _teamImage = nullptr;
    mvz::GameObject* _leaderboardPanel = nullptr;

    // ---- inputs and texts -----------------------------------------------------
    mvz::UiInputField* _logiName = nullptr;
    mvz::UiInputField* _lobiMobNumber = nullptr;
    mvz::UiText* _logiWarning = nullptr;
    mvz::UiText* _matchNotStarted = nullptr;
    mvz::UiText* _matchScoreLive = nullptr;
    mvz::UiText* _myPredictionPoint = nullptr;
    mvz::UiText* _tossPredictOtherTeam = nullptr;
    mvz::UiText* _winPredictOtherTeam = nullptr;
    mvz::UiText* _timerText = nullptr;

    // ---- predictions ----------------------------------------------------------
    mvz::GameObject* _inning1Overs = nullptr;  // row i for over i + 1
    mvz::GameObject* _inning2Overs = nullptr;
    mvz::GameObject* _ballData = nullptr;      // template of a label cell
    std::vector<ThisBall*> _balls;             // the strip, in bowling order
    mvz::Handle<ThisBall> _selectedBall;
    bool _isMoveNext = false;
    int currentSelectedOver = 0;

    // ---- leaderboards ---------------------------------------------------------
    mvz::GameObject* matchListLeaderboard = nullptr;
    mvz::GameObject* _leaderContent = nullptr;  // row r for match r + 1
    mvz::GameObject* mainLeaderboard = nullptr;
    mvz::GameObject* playerPanel = nullptr;     // template of a line; its parent holds the lines
    mvz::UiText* oppTeamName = nullptr;
    mvz::UiText* lYourscore = nullptr;
    std::vector<mvz::LeaderboardEntry> leaderboard;

    // ---- state ----------------------------------------------------------------
    ::MatchDetails MatchDetails;
    MyMatchDetails myMatchDetails;
    bool _isAllDataFetched = false;

    // ---- operations of the buttons ----------------------------------------------
    void Onclickplayliveandwin();
    void OnClickGuestLogin();
    void OnAgreeClick();
    void OnClickRules();
    void OnCloseRules();
    void OnClickPrizes();
    void OnClosePrizes();
    void onclickClose();
    void OnNoInternetCloseClick();
    void ClickOKtoPayCoins();
    void DownloadtheGameURL();
    void OnMarchandiseshop1();
    void OnMarchandiseshop2();
    void OnClickBackToMAinmenu();
    void OnClickBackToLogin();
    void ShowInterstitial();
    void ShowRewarded();
    void TossResult(int i);
    void MatchWinResult(int i);
    void StartToPredict(int over);
    void OnClickBallSelect(int index);
    void OnClickBallPrediction(int index);
    void OnClickSubmit();
    void OnClickLeaderboard();
    void OnCloseLeaderboard();
    void OnLeaderBoardIndexClick(int i);

    bool runUiOperation(std::string_view name, std::optional<int> argument) override;

    // ---- the contest's steps ----------------------------------------------------
    std::string getandroid_id() const;
    void OnLoginSuccess();
    void OnLoginSuccess(bool answeredByBackend);
    void OnLoginFailure(const mvz::BackendError& error);
    void SetUserData(const std::string& name, const std::string& mobileNumber);
    void ClientGetTitleData();
    void SetGameData();
    bool Datafetched() const { return true; }
    void StartPrediction();
    void SetballdataOnInning();
    std::string GetBallDetail() const;
    void PlayerPointCalculation();
    void SendStatistics(int Highscore);

    // The title-data poll (first after 30 s, then every 30 s; one at most).
    void StartTitleDataPoll();
    void StopTitleDataPoll();
    bool IsPolling() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class TitleDataUse { Apply, ParseOnly };
    void requestTitleData(TitleDataUse use);
    void onTitleData(const mvz::TitleData& data, TitleDataUse use);
    void onTitleDataError(const mvz::BackendError& error);
    void restartContestScene();
    void backToMainMenu();
    void restartLoginWarning();
    void storeMyMatch();
    std::string myMatchKey(int matchId) const;
    void restartSequence(const std::string& name, mvz::Task task);
    // A backend answer handler that runs only while this component exists.
    template <class F>
    auto guarded(F fn) {
        return [self = mvz::Handle<PredictionManager>(this), fn = std::move(fn)](auto&&... args) {
            if (self) fn(std::forward<decltype(args)>(args)...);
        };
    }

    mvz::Task LoginWarning();
    mvz::Task FetchRequiredData();
    mvz::Task StartPredictionFromToss();
    mvz::Task StartTimer(float time);

    void fillRow(mvz::GameObject* row, int inning, int overId);
    std::string shortScoreLine() const;
    std::string longScoreLine() const;
    std::optional<MyMatchDetails> storedRecord(int matchId) const;

    int recordMatchId_ = 0;  // the match whose entry myMatchDetails holds
};
