#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "match/Player_Details.h"
#include "online/QvrnRequestType.h"
#include "platform/core/Component.h"
#include "platform/core/IntervalTimer.h"
#include "platform/core/SharedInstance.h"
#include "platform/core/Math.h"
#include "platform/gui/GuiStyle.h"
#include "shell/GAME_STATE.h"
#include "shell/POP_TYPE.h"
#include "shell/ToggleAction.h"

namespace mvz {
class GameObject;
class Transform;
}  // namespace mvz
class QVRNCallBack;

// The family of fields that keeps the scroll state of one touch-scrolled list
// of the front end, named by the list's suffix (scrollPosition_Player, ...).
#define MVZ_TOUCH_LIST_FIELDS(S)                \
    mvz::Rect touchZone_##S;                    \
    int selected_##S = -1;                      \
    float scrollVelocity_##S = 0.0f;            \
    float timeTouchPhaseEnded_##S = 0.0f;       \
    static inline float inertiaDuration_##S = 0.0f; \
    glm::vec2 scrollPosition_##S{0.0f};         \
    glm::vec2 playerScrollPosition_##S{0.0f};   \
    int numRows_##S = 0;                        \
    glm::vec2 rowSize_##S{0.0f};                \
    glm::vec2 windowMargin_##S{0.0f};           \
    glm::vec2 listMargin_##S{0.0f};             \
    float Yposition_##S = 850.0f;

// The one game-wide state object: mode flags, teams, overs, the wallet and
// progress mirrors, settings, the front end's list scroll state, the tables the
// screens offer, and the screen handlers themselves. It lives on a scene object
// of the main-menu scene that survives every later scene load.
//
// Rectangles are in 960x640 design units; colours are (red, green, blue, alpha).
class GameManager : public mvz::Component {
public:
    GameManager();
    ~GameManager() override;

    // ---- the single instance ------------------------------------------------
    static inline GameManager* current = nullptr;
    static mvz::SharedInstance<GameManager> _instance;
    // The cached game-wide object; looked up among the scene objects when the
    // cache is empty. May be null (before start-up, after a full reset).
    static GameManager* SharedInstance();

    // ---- statics shared by every copy --------------------------------------
    static inline bool isPop = false;
    static inline POP_TYPE _currentPopUp = POP_TYPE::NONE;
    static POP_TYPE currentPopUp() { return _currentPopUp; }
    static void currentPopUp(POP_TYPE value) { _currentPopUp = value; }
    static inline std::string pushMessage;
    static inline bool isTryToConnectServer = false;
    static inline bool isPredictionMode = false;

    // League season statics.
    static inline int SelectedGroup = 0;
    static inline std::map<int, std::vector<std::string>> groupTeams;
    static inline std::string _GroupATeamTime;
    static inline std::string _GroupBTeamTime;
    static const std::string& GroupATeamTime() { return _GroupATeamTime; }
    static void GroupATeamTime(const std::string& value) { _GroupATeamTime = value; }
    static const std::string& GroupBTeamTime() { return _GroupBTeamTime; }
    static void GroupBTeamTime(const std::string& value) { _GroupBTeamTime = value; }
    static inline bool IsZCTRewarded = false;
    static inline bool isServerTimeForZCtStarts = false;
    static inline bool IsLoadZCtDataOnce = false;
    static inline bool isLoadZCTDATA = false;
    static inline bool isGroupTeamDataLoad = false;
    static inline bool isUserRegistered = false;
    static inline std::string UserPrevious;
    // Account statics.
    static inline bool _isLoggedin = false;
    static inline bool issavedata = false;
    static inline bool isUserAllowToLogOut = false;
    static inline std::string temppass11;
    // Live score statics.
    // The live-score channel's answer (none: nothing fills it in this build)
    // and the kind of the last request.
    static inline std::shared_ptr<QVRNCallBack> liveDataResponse;
    static inline QvrnRequestType _qvrnRequestType = QvrnRequestType::LIVE;
    static QvrnRequestType qvrnRequestType() { return _qvrnRequestType; }
    // A different kind drops the answer held; the same kind changes nothing.
    static void qvrnRequestType(QvrnRequestType value);
    static inline bool isLoadedLiveScoreAPICallerData = false;
    static inline bool isActiveLeaderBoard = false;
    static inline std::string jSonOutput;
    static inline std::string js;
    static inline std::string jsonoutput;
    static inline std::string version;

    // Every static back to its value at launch (used by a full engine reset).
    static void ResetStatics();

    // ---- shell, match and delivery fields -----------------------------------
    std::string DataPrefix;
    bool IngameFlag = false;
    bool isLoading = false;
    float StartTime = 0.0f;
    float TimeScale = 1.0f;
    bool stopAllCoroutine = false;
    bool isShowPlayLive_PopUp = false;
    bool isactivated = false;
    mvz::Transform* myTransform = nullptr;
    bool isFunMode = false;
    bool isButtonMode = false;
    bool isJoyStickMode = false;
    bool isBackview = false;
    bool isPlayingTournament = false;
    bool isPlayingWeekly_Tournament = false;
    bool isPlayingZCT = false;
    bool isPlayingQuickChallenges = false;
    int LeagueSelectedNo = 0;
    bool isShow_Zct_LiveScore = false;
    bool showstartfunmodeinfo = false;
    bool isShowPowerTip = false;
    std::vector<std::string> TEAMS;
    std::vector<std::string> GROUND;
    int playerTeamIndex = 0;
    int opponentTeamIndex = 1;
    Player_DetailsList PlayerTeam;
    Player_DetailsList OpponentTeam;
    int OverLimit = 2;
    bool OverChange = false;
    int BatsManIndex = 2;
    int RunnerIndex = 0;
    int BowlerIndex = 0;
    bool selectBatsman = true;
    bool selectOpener = true;
    bool selectBowler = true;
    int BatPowerMultiplier = 0;
    bool isMatchDraw = false;
    bool isPlayerTeamWin = false;
    bool isPlayerBatting = false;
    bool isBattingOnly = false;
    bool isBowlingOnly = false;
    bool isBattingBowling = false;
    int CurrentMatchRuns = 0;
    int TargetRuns = 0;
    int WicketCount = 0;
    int CurrentCoinsEarned = 0;
    int ballsRemaining = 0;
    int Total_Coins = 0;
    int Total_PowerUp = 0;
    int Weekly_Total_PowerUp = 0;
    int ZCT_Total_PowerUp = 0;
    int QC_Total_PowerUp = 0;
    int Total_Runs = 0;
    int TotalCoinsEarned = 0;
    int Total_level = 0;
    std::string Bat0;
    std::string Bat1;
    std::string Bat2;
    int QC_Total_Star_First = 0;
    int cameraCount = 0;
    int controlCount = 1;
    int soundCount = 0;
    int commentraryCount = 0;
    float setX = -723.0f;
    int moveOut = -1;
    int battingScreenCount = 1;
    int bowlingScreenCount = 7;
    int helpCount = 0;
    bool isTouchedorNot = false;
    bool isTrophyWin_Condition = false;
    bool store_popup = false;
    bool store_popup_success = false;
    bool store_popup_insufficient_coins = false;
    bool store_popup_Not_Succesfull = false;
    mvz::Color myBlueColor = mvz::Color::black();
    mvz::Color myOrangeColor = mvz::Color::black();
    mvz::Color myGrayColor = mvz::Color::black();
    mvz::Color myYellowColor = mvz::Color::black();
    mvz::Color EnableColor = mvz::Color::white();
    mvz::Color DisableColor{0.5f, 0.6f, 0.5f, 1.0f};
    int TournamentplayerTeamIndex = 0;
    int playerTournamentRoundIndex = 0;
    int playerTournamentWinCount = 0;
    bool isPlayerInGroupA = false;
    std::vector<std::string> Group_A;
    std::vector<std::string> Group_B;
    std::map<std::string, std::string> Matches;
    int GroupTable[4][4] = {};
    bool updatePlayerTournamentRoundIndex = true;
    std::string popupMessage;
    float popupTime = 0.0f;
    float popupDuration = 0.0f;

    // ---- team data filled at start-up (team name -> '#'-separated entries) --
    std::map<std::string, std::string> Team;
    std::map<std::string, std::string> BatsMan_Type;
    std::map<std::string, std::string> Run_Rate;
    std::map<std::string, std::string> Bowler_Type;
    std::map<std::string, std::string> Bowler_Average;
    std::map<std::string, std::string> Bowler_Bowling_Type;

    // ---- match set-up choices ----------------------------------------------
    int GroundIndex = 0;
    int OverIndex = 0;
    int DifficultyIndex = 0;
    int BetIndex = 0;
    int DotPos = 0;
    bool isSelected = false;
    int TourGroundIndex = 0;
    int InGameGroundIndex = 0;
    Player_DetailsList Player_Available;
    mvz::GameObject* playerObject = nullptr;
    float BatsMan_Selected_plate_y = 147.0f;
    float Runner_Selected_plate_y = 0.0f;
    float Bowler_Selected_plate_y = 147.0f;

    // ---- result and win screen ---------------------------------------------
    bool isYouWin = false;
    bool CallWinOnce = false;
    bool showWinScreen = false;
    float fadeVolume = 1.0f;
    int count = 0;
    bool isCoinsAdded = false;
    bool isFlagTrue = false;
    bool isQuickChallengeWin = false;
    int gemsRoundCount = 0;
    bool isGemsEarned = false;
    bool showStamp = false;
    int TotalStar = 0;
    int primaryCoins = 0;
    int secondary1Coins = 0;
    int secondary2Coins = 0;
    int RewardCoins = 0;
    bool isTapToHit = false;
    bool ispauseClicked = false;
    bool SaveGamedataFlag = false;
    bool isSureFlag = false;
    std::string lastPlayedString;

    // ---- eight-team tournament ---------------------------------------------
    bool Tournament_PopUp_Flag = false;
    int TournamentOppenentTeamIndex = 0;
    int Group_A_Index = 0;
    int Group_B_Index = 0;
    int playerTeamGroupIndex = 0;
    int opponentTeamGroupindex = 0;
    int otherGroupTeam_1 = 0;
    int otherGroupTeam_2 = 0;
    bool TournamentLoseFlag = false;
    std::string Astrix;

    // ---- league season -----------------------------------------------------
    bool isAllowToEnterZCT = false;
    bool isNotAllowToPlay_ZCT = false;
    int ZCT_TotalRuns = 0;
    bool ResetZct = false;
    bool isZctMode = false;
    bool isTodayZctFinish = false;
    std::string todayTeam;
    std::string prevDayTeam;
    bool isUserGotReward = false;
    // The supported team among the day's four (match 0's first and second
    // team, then match 1's).
    bool T20_Team_1 = false;
    bool T20_Team_2 = false;
    bool T20_Team_3 = false;
    bool T20_Team_4 = false;
    bool T20_LeaderBoard_Daily_Winner = true;
    bool T20_LeaderBoard_5000_Runs = false;
    bool T20_LeaderBoard_Hattrick = false;
    bool T20_LeaderBoard_Season_Winner = false;
    bool isAcceptedTerms_T20 = true;
    bool ispreviousState_T20LeaderBoard = false;
    float T20_FIXTURE_SCREEN_YPos = 0.0f;
    bool isonce = false;

    // ---- weekly tournament -------------------------------------------------
    bool isAllowWeeklyTornament = false;
    bool isendweeklytournament = false;
    int _Weekly_Tournament_TotalRuns = 0;
    int Weekly_Tournament_TotalRuns() const { return _Weekly_Tournament_TotalRuns; }
    void Weekly_Tournament_TotalRuns(int value) { _Weekly_Tournament_TotalRuns = value; }
    float dayindicatorx = 0.0f;
    float dayindicatory = 0.0f;
    float timestatusPosX = 0.0f;
    float timestatusPosY = 0.0f;
    int TimeChecker = 0;  // GUI passes of the reward hall since its last refresh
    float x5 = 0.0f;
    float x6 = 0.0f;
    bool isAcceptedTerms = false;

    // ---- challenges and achievements ---------------------------------------
    std::vector<std::string> QuickChallengeIconsDetail;
    std::vector<std::string> QuickChallengeIconsDetail_Prefs;
    std::vector<std::string> QuickChallengeIconsDetail_2;
    int QC_Total_Star_Second = 0;
    std::vector<std::string> SubChallengeOneIconsDetail;
    std::vector<std::string> SubChallengeOneIcons;
    std::vector<std::string> SubChallengeTwoIcons;
    std::vector<std::string> SubChallengeThreeIcons;
    std::vector<std::string> SubChallengeFourIcons;
    std::vector<std::string> SubChallengeFiveIcons;
    mvz::GameObject* subChallange1Object = nullptr;
    mvz::GameObject* subChallange2Object = nullptr;
    bool showppopupflag = false;
    float ChallengeDisplayTime = 0.0f;
    std::vector<std::string> AchievementIcons;
    std::vector<std::string> AchievementIconsDetail;
    std::vector<std::string> AchievementIds;
    std::vector<std::string> AchievementIcons1;
    std::vector<std::string> AchievementIconsDetail1;
    bool Achievement_Batting_Tab = true;
    bool Achievement_Btn_Flag = true;
    mvz::GameObject* starObject = nullptr;
    int StarCount = 0;
    int BatNo = 0;

    // ---- store and spin-to-win ---------------------------------------------
    bool Store_Batting_Tab = true;
    bool Store_Bowling_Tab = false;
    std::vector<std::string> StoreProducts;
    std::vector<std::string> StoreProductDetails;
    std::vector<int> StoreCoinsDetails;
    int currentSelectedStore = 0;
    bool isInsufficientBal = false;
    bool isInsufficientBal1 = false;
    bool isInsufficientBal2 = false;
    bool isInsufficientBal_New = false;
    std::vector<int> DeductCoins;
    std::vector<int> ballCount;
    std::vector<int> rewardList;
    int purchasedBalls = 0;
    int currentIndex = 0;
    bool isgatchGame = false;
    std::vector<ToggleAction> buttonList;  // the six package toggles
    bool toggleBtn = false;
    bool isAllowContinue = false;

    // ---- bets and overs choices --------------------------------------------
    std::vector<int> overs;
    std::vector<int> OversLimit;
    std::vector<int> bet_QuickMatch;
    std::vector<int> BetLimit_QuickMatch;
    std::vector<int> bet_Tournament;
    std::vector<int> BetLimit_Tournament;

    // ---- accounts and sharing ----------------------------------------------
    bool isLoginAsFacebookUser = false;
    std::string faceBookPostMsg;
    bool postscore = false;
    bool isFBShare = false;
    bool isallowFbshare = false;
    bool ispostFb = false;
    mvz::Rect Name;
    mvz::Rect mailid;
    mvz::Rect pass;
    mvz::Rect confpas;
    mvz::Rect lastname;
    mvz::Rect submit_button;
    // The sign-up page's e-mail and user name, in memory only like its
    // password (temppass11).
    std::string em11w;
    std::string pa2s;
    std::string con2pas;
    std::string fi2rsenam;
    std::string las2tname;
    int sizeoffont = 0;
    // The text style of the account pages' fields.
    mvz::GuiStyle loginstyle = mvz::GuiStyle::empty("login");
    int groupt = 0;
    float Ypos1 = 0.0f;
    int jc = 0;
    int jo = 0;

    // ---- prediction contest and live score ---------------------------------
    bool isPlayingLive = false;
    bool isLiveButton = false;
    std::string matchDate;
    // The live-score feed's one timer: a new start replaces the one running.
    mvz::IntervalTimer checkForTime;
    int LiveScoreCount = 0;
    bool FullScoreBoard_Team1 = true;
    bool FullScoreBoard_Team2 = false;
    glm::vec2 scrollPosition1{0.0f};

    // ---- settings ----------------------------------------------------------
    bool isSettingPanelOn = true;

    // ---- scorecard and line-up screens -------------------------------------
    bool battingScoreBoard = true;
    Player_DetailsList TempBattingTeam;
    Player_DetailsList TempBowlingTeam;
    int BowlerIndex_ScoreCard = 0;
    bool selectBowler_ScoreCard = true;
    int OverLimit_ScoreCard = 2;
    Player_DetailsList playerSortedBattingTeamList;
    Player_DetailsList playerSortedBowlingTeamList;
    int teamMember = 0;
    int PlayerCurrentIndex = 0;
    float y = 147.0f;
    float y1 = 68.0f;
    float Country_Name_Diff = 33.0f;
    float CountryNameDiff = 302.0f;

    // ---- welcome and banner animation --------------------------------------
    float incrementWelcomePos = 0.0f;
    float incPosy = 0.0f;
    float PlateOffset = 0.0f;
    float PlateMovement = 62.0f;
    bool reverse = false;
    bool isBannerSHowing = false;
    bool isDisplayMessage = false;

    // ---- layout scratch values ---------------------------------------------
    float a = 180.0f, b = 170.0f, d = 0.0f;
    // The reward hall's description: its text, font size and position (a, b).
    int size = 26;
    std::string about =
        "Every run you score in the week's matches counts towards your weekly total. The best totals of the "
        "week win the rewards.";
    float x1 = 0.0f, x2 = 0.0f, x3 = 0.0f, x4 = 0.0f, Xpos = 0.0f, Ypos = 0.0f;
    float WidhtTEX = 0.0f, HieghtTEX = 0.0f, TempX = 0.0f, TempY = 0.0f, TempW = 0.0f, TempH = 0.0f;
    int fontSize = 0;
    float xPosTeam = 0.0f, yPosTeam = 0.0f;
    float A = 0.0f, B = 0.0f, C = 0.0f, D = 0.0f, E = 0.0f, F = 0.0f;
    float diff = 40.0f;
    std::string name;
    glm::vec2 scrollPosition_leaderboard{0.0f};
    float scroll_velocity = 0.0f;
    glm::vec2 RewardscrollPosition_leaderboard{0.0f};
    float vSliderValue1 = 0.0f;
    mvz::Rect windowRect;
    bool Help_batting_Tab = true;

    // ---- scene objects set with the scene ----------------------------------
    mvz::GameObject* GroundObject = nullptr;
    mvz::GameObject* Cheergirls = nullptr;
    mvz::GameObject* stadium = nullptr;
    mvz::GameObject* YouWin_Plane = nullptr;
    mvz::GameObject* FadeOut = nullptr;
    mvz::GameObject* LoseGround_Camera = nullptr;
    mvz::GameObject* LoseTexture_Camera = nullptr;
    mvz::GameObject* WinTexture_Camera = nullptr;
    mvz::GameObject* YouWin_CheerGirl_Camera = nullptr;
    mvz::GameObject* TieTexture_Camera = nullptr;
    mvz::GameObject* QuickChallengesTargetCamera = nullptr;
    mvz::GameObject* gameObject1 = nullptr;
    mvz::GameObject* gameObject2 = nullptr;

    // ---- touch-scrolled lists ----------------------------------------------
    glm::vec2 scrollPosition_Disclaimer{0.0f};
    MVZ_TOUCH_LIST_FIELDS(LiveScore_BallDetails)
    MVZ_TOUCH_LIST_FIELDS(T20_DailyWinner)
    MVZ_TOUCH_LIST_FIELDS(T20_5000Runs)
    MVZ_TOUCH_LIST_FIELDS(T20_Hattrick)
    MVZ_TOUCH_LIST_FIELDS(T20_Season_Winner)
    MVZ_TOUCH_LIST_FIELDS(PlayerScoreCard)
    MVZ_TOUCH_LIST_FIELDS(PlayerScoreCardBowling)
    MVZ_TOUCH_LIST_FIELDS(PlayerAfterOut)
    MVZ_TOUCH_LIST_FIELDS(Player)
    MVZ_TOUCH_LIST_FIELDS(PlayerBowling)
    // The disclaimer keeps scrollPosition_Disclaimer above and the rest here.
    mvz::Rect touchZone_Disclaimer;
    int selected_Disclaimer = -1;
    float scrollVelocity_Disclaimer = 0.0f;
    float timeTouchPhaseEnded_Disclaimer = 0.0f;
    static inline float inertiaDuration_Disclaimer = 0.0f;
    glm::vec2 playerScrollPosition_Disclaimer{0.0f};
    int numRows_Disclaimer = 0;
    glm::vec2 rowSize_Disclaimer{0.0f};
    glm::vec2 windowMargin_Disclaimer{0.0f};
    glm::vec2 listMargin_Disclaimer{0.0f};
    float Yposition_Disclaimer = 850.0f;
    // The achievements list uses the stems alone.
    mvz::Rect touchZone;
    int selected = -1;
    float scrollVelocity = 0.0f;
    float timeTouchPhaseEnded = 0.0f;
    static inline float inertiaDuration = 0.0f;
    glm::vec2 scrollPosition{0.0f};
    glm::vec2 playerScrollPosition{0.0f};
    int numRows = 0;
    glm::vec2 rowSize{0.0f};
    glm::vec2 windowMargin{0.0f};
    glm::vec2 listMargin{0.0f};
    float Yposition = 350.0f;
    glm::vec2 rowSize2{0.0f}, rowSize3{0.0f}, rowSize4{0.0f}, rowSize5{0.0f};
    float vSliderValue_PlayerAfterOut = 0.0f;

    // ---- lifecycle ---------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- shell operations --------------------------------------------------
    void setGameData();
    void RegisterGameStates();
    // Clears stopAllCoroutine and starts the delayed switch.
    void setGameStateAfter(GAME_STATE state, float sec);
    // The delayed switch: after sec seconds of game time, switches to state
    // unless cancelled (stopAllCoroutine) or the result screen is current.
    void StateDelay(GAME_STATE state, float sec);
    // Sets the vertical scroll of the achievements list and of the five
    // line-up and scorecard lists back to the top.
    void SetScroll_Position();
    // The line-up of TEAMS[TeamIndex], built from the team tables.
    Player_DetailsList GetTeamInfo(int TeamIndex);

    // ---- start-up screens --------------------------------------------------
    void Loading();
    void SoundOnOff();
    void Tribute_Screen();
    void Logo_Screen();
    void Disclaimer();
    void DisclaimerWindow(int windowID);

    // ---- message popups ------------------------------------------------------
    void PopUpManager();
    void AddPopupMessage(const std::string& message, float duration);
    static bool CheckForInternetConnection();

    // ---- front-end screens -------------------------------------------------
    void MainMenu();
    void AboutUs();
    void help();
    void battingTutorial();
    void bowlingTutorial();
    void GameCenter();
    void SelectTeam();
    void OtherSelectionGameMode();
    void Playmode();
    void InGame();
    void PauseMenu();
    void FunModePause();
    void ScoreBoard();
    void GameDecision();
    void InningsEnd();
    void StartBatsmanSelectScreen();
    void BatsmanSelectScreen();
    void BowlerSelectScreen();
    void MultiPlayer();
    void LeaderBoard();
    void Weekly_Tournament();
    void settings();
    void Zct_Tournament();
    void InsufficientBal_PopUp();
    void Quick_Challenge_Mode();
    void Hit_N_Score_Sub_Menu();
    void None();
    void setSettingParameters();
    void setTimeScale(float value);
    void GetBatIcon();
    // The sound and commentary switches, and the bats owned, as the store keeps them.
    void readSoundSwitches();
    void readOwnedBats();
    void updateTotalcoinsEarned(int coinsEarned);
    void LoadLevel(const std::string& LevelName);
    void WelcomeScreen();

    // ---- match result and coin awards ----------------------------------------
    // The result panels of the normal modes and of the quick challenges.
    void Aftergamedecision();
    void QuickChallengesAftergamedecision();
    // The panel delay: one frame, then 3 s, then the panel and the coin sound.
    mvz::Task WaitForSomeTimeWin();
    // Waits 5 s and sets isYouWin (nothing starts it).
    mvz::Task WaitForYouWin(float ignored);
    void loadRoundGemsEarned();
    // The quick-challenge result plane, then its stamp, as timed calls.
    void LoadAnimation();
    void loadstamp();
    void Load_ChallengeEffects();
    // The continue from a match result.
    void skipButton();
    void GetBatCoins();
    void GetTotalRuns();
    void Quick_Challenge_CoinsEarned();
    void Group_1_SubChallenges();
    void Group_2_SubChallenges();
    void Group_3_SubChallenges();
    void CalculateBatPowerMultiplier();
    // Tournament and challenge steps the result calls.
    void Tournament_Lose_PopUp();
    // ---- the eight-team tournament's rules (progression/GameManager_Tournament.cpp)
    // The opponent's team id for team Player in the stored round; sets the
    // round's ground and group slots, and draws the knockout opponents.
    int GetTournamentOpponentTeam(const std::string& Player);
    void setGroupTablePoints();
    void updateTournamentWinCount();
    void updateTournamentRoundIndex();
    void resetTournament();
    void setJumpToSemiFinal_from_MatchEnd();
    void selectFromPart1(const std::vector<std::string>& Group);
    void selectFromPart2(const std::vector<std::string>& Group);
    void SelectFromFinalPart1();
    void selectFromFinalPart2();
    // Drawn by the table and set-up screens while Tournament_PopUp_Flag is set.
    void Tournament_PopUp();
    // The coins a tournament round asks the player to hold.
    static constexpr int kTournamentEntryCoins = 1000;
    // skipButton's step after a full tournament match.
    void tournamentStep();
    void stayOnResult();
    void CheckCoinsForQuickChallenges();
    // The result being staged: counts results, so that a delay or timed call
    // of an earlier result does nothing to a later one or another screen.
    int resultSerial = 0;
    bool isResultAnimationScheduled = false;

    // ---- in-match screens: pause, line-ups, innings break, scorecards --------
    // Set while a pause menu holds the audio paused; the in-match screen
    // resumes it on its next pass, however the player came back.
    bool audioPausedByPauseMenu = false;
    void resetInGameVariables();
    void Trackevent(const std::string& eventName);
    void PlayerListWindow(int windowID);
    void OpponentListWindow(int windowID);
    void PlayerListWindowAfterOut(int windowID);
    void OpponentListWindowAfterOut(int windowID);
    void PlayerBowlingListWindow(int windowID);
    void OpponentBowlingListWindow(int windowID);
    void BatsmanScoreBoard();
    void BowlingScoreBoard();
    void PlayerListWindowScoreCard(int windowID);
    void OpponentListWindowScoreCard(int windowID);
    void PlayerBowlingScoreBoard(int windowID);
    void OpponentBowlingScoreBoard(int windowID);
    // The row under a touch (screen pixels, y up), -1 above the list.
    int TouchToRowIndex_PlayerScoreCard(glm::vec2 position);
    int TouchToRowIndex_PlayerScoreCardBowling(glm::vec2 position);
    void GetTeamDetails();

    // ---- mode entry, quick-match set-up, main menu, settings, help -----------
    // The per-frame routine: the settings-panel slide and the Return-key shortcut.
    void Update() override;
    void setFunModeParameters();
    // The hit-and-score match's set-up (teams, ground, role, overs), without
    // the screen switch and the scene load of setFunModeParameters.
    void setFunModeMatch();
    void Quick_Challenge_CoinsDeduction();
    void WaitForLoadingScreen(const std::string& LevelName);
    void Terms_Quick_Challenges();
    void ResetBets();
    void BetDeduction();
    void ShowPlayLive_PopUp();
    void moveBanner();
    void moveBanner1();
    void moveBannerForWeekly();
    void moveBannerZCT();
    void moveBannerZCT_LiveScore();
    void ResetBannerFlags();
    void DrawPowerStrip();
    void GetTotal_Level();
    void GetTotalRuns_isBattingBowling();
    void GetAchievementsStar();
    void WaitFortap();
    void funModeTutorial();
    void DisplayLeaderBoard();
    void TouchScroll();
    void WaitFortapToMainMenu();
    void WaitFortapToInGame(float waitTime);
    bool showSplash = false;
    bool isFallbackAdPlayedForFreeCoins = false;
    mvz::GuiStyle textStyle = mvz::GuiStyle::empty("leaderboard");
    // The address the settings screen's privacy-policy button opens.
    static inline std::string PrivacyPolicyURL = "https://www.mvzcricket.example/privacy";

    // ---- saved matches and accounts ----------------------------------------
    void Pause_Main_Menu();
    void MainMenuFBLogin();
    void CustomLoginPage();
    void ServerSignup();
    void RewardManager();
    void TermsCon();
    void GameDataSave_Popup();
    void W_GameDataSave_Popup();
    void ZCT_GameDataSave_Popup();
    void Weekly_Sure_Quit_Popup();
    void ZCT_Sure_Quit_Popup();
    void LogOutPopUp();
    void Sure_Quit_Popup();
    void GoTO_Main_Menu_Popup();
    void GoTOMainMenu();
    void SaveInGameData();
    void SaveData();
    void W_SaveData();
    // The resume loaders: true when the match scene is on its way; false when
    // the saved match was refused (logged, its offer taken back, nothing of
    // it applied).
    bool GetData();
    bool W_GetData();
    bool ZCT_GetData();
    // The application-quit hook: the level, the points table, one flush.
    void OnApplicationQuit() override;
    void OnApplicationKill();
    void ResetMatchData();
    void GetTotal_Runs_InGame();
    void LoadSelectedPlayMode();
    void LoadWeeklyTournament();
    void LoadZCT_Tournament();
    // Adds the saved league match's runs to the league total, held and
    // stored; the total holds at the largest int.
    void creditSavedLeagueRuns();
    void ResetNormalMatchPrefs();
    void ResetWeeklyMatchPrefs();
    void resetnormalPrefs(const std::string& prefix);
    void SetGameLevel();
    // The level of a career run total: 1 to 15.
    static int LevelForRuns(int runs);
    void ResetGroupsPointTable();
    void saveGroupTable();
    // The frame in which the return-to-menu confirmation was last drawn: a
    // pass without one before it opens it afresh.
    std::int64_t mainMenuPopupFrame = -2;
    void SavePlayerDataToServer();
    void settingsLogOut();
    void AutoCustomLogin();
    void SetToMainmenu();
    void getGroupTableData();

    // ---- accounts ------------------------------------------------------------
    void UserAuthentication();
    void CleanUpSignUpPage();
    void ServerSignUpmanager();
    // Starts (or starts again) the 35-second end of a pending login.
    void WaitForLogin();
    void AutoLoadFB();
    void ReloginWithFb();
    void InitializeFb(float t);
    void ChangeGoTomainMenu();
    // Progress kept on the account service, as one decimal text.
    void GetFBData(const std::string& score1);
    void OnShareClicked();
    void onBragClicked();
    void onChallengeClicked();
    void FaceBook_Confirmation_PopUp();
    void PostFbMessage(const std::string& message);
    // Marks the player as a guest in the store (no weekly entry, first-time
    // flags set, no saved weekly or league match offered).
    void writeGuestLogin();
    // A fresh guest's progress, held and stored: 5000 coins, level 1, no
    // power-ups and no runs.
    void resetGuestProgress();
    // Counts login requests, so that an answer to an earlier one is dropped.
    int loginRequest = 0;

    // ---- the service hooks (saves/ServerHooks.h) -------------------------------
    enum class TypeOfMapReduceRequest { TOTALDAILYRUNS = 0, TOTALSUPPORTER = 1, TOURNAMENTTOTALSCORE = 2 };
    void GetRewardDatafromServer();
    void RefreshRewardManager();
    void GetRewardCoinsInfo();
    void InitRewardApi();
    void SaveRewardDataToServer();
    void SaveRewardWinnerDataToServer();
    void GetRewardCurrentWinnerData();
    void PushWeekly_TournamentMessage();
    void GetDataFromServer();
    void GetCurrentPlayerRewarddata();
    void GetDataFromServerForSignUpValidity();
    void GetFbDataformServer();
    void Checkconnection();
    void PostZCTDataForLogout();
    void PostTotalRunZctToServer();
    void GetTimeTableOfZCT();
    void CallBeforeSettingT20_FIXTURE_SCREEN();
    void UpdateTimeFromServer();
    void FindObjectByMapReduce(const std::string& mapFunction, const std::string& ReduceFunction,
                               TypeOfMapReduceRequest maprequest);
    void GetZCTDataFromServer();
    void GetZCTfiveThousandScorerData();
    void GetTotalRunsinZCTBYUSER();
    int GetCountPostZCtFiveThousandList();
    void PostZCtFiveThousandList();
    void PostZCtDatForUserGetReward();
    static std::string ReplaceString(const std::string& p);

    // ---- tournaments, challenges and rewards --------------------------------
    void store();
    void Achievements();
    // The achievements' list rows of the chosen tab; the row under a touch.
    void DoWindow(int windowID);
    int TouchToRowIndex(glm::vec2 touchPos);
    void SelectTeamTour();
    void GroupsPointTable();
    void OtherSelectionTour();
    void PopUp_Confirmation();
    void PopUP_Success();
    void Tour_Teams_Match();
    void Competition_Details_Screen();
    void T20_Fixture_Screen();
    void T20_LeaderBoard();
    // The season leaderboard's four tabs and their (empty) lists.
    void T20_LeaderBoard_DailyWinner();
    void T20_LeaderBoard_5000Runs();
    void T20_LeaderBoardHattrick();
    void T20_LeaderBoard_SeasonWinner();
    void DailyWinner_Window(int windowID);
    void Runs5000_Window(int windowID);
    void Hattrick_Window(int windowID);
    void Season_Winner_Window(int windowID);
    // The list row under a touch (screen pixels, y up); 0 while the list has
    // no row height.
    int TouchToRowIndex_T20_DailyWinner(float touchPos_x, float touchPos_y);
    int TouchToRowIndex_T20_5000Runs(float touchPos_x, float touchPos_y);
    int TouchToRowIndex_T20_Hattrick(float touchPos_x, float touchPos_y);
    int TouchToRowIndex_T20_Season_Winner(float touchPos_x, float touchPos_y);
    // Waits for the day's fixtures, then asks the league service for the
    // leaderboard.
    void WaitForT20_LeaderBoardLoad();
    void LoadLeaderBoard();
    void CallMapRequest();
    void BackToLeader();
    void T20_Team_SelectionFlags();
    void Loader();
    void RetryToFetchZCTData();
    void PostZCTDataToServer();
    void QuickChallenges();
    void QuickChallengesWindow(int windowID);
    void SubChallenges_One();
    void SubChallenges_Two();
    // The round list of challenge 1 (list 0) or 2 (list 1) and its carousel.
    void roundList(int list);
    void SubChallenges_One_Window(int windowID);
    void SetStar(int starValue, int index);
    void Complete_Previous_Quick_Challenge();
    void Spin_To_Win();
    void resetOtherButtons(int ignoreThisNumber);
    void PopUp_Insufficient_Coins_Quick_Challenges();
    void setTournamentParameters();
    void setJumpToSemiFinal_From_Menu();
    void Purchase_Items();
    void PopUp_Insufficient_Coins();
    void PopUP_Not_SuccessFull();
    void PopUpGetFreeCoins();
    // Lets the swipe carousels take touches again half a second after a store
    // popup's button (at once while the game stands still).
    void releaseStoreTouch();
    mvz::Task waitForSomeTime_Touch();
    void Trophy_Win_Condition();

    // ---- online services ---------------------------------------------------
    void LiveScore();
    void LiveScore_BallByBall_Window(int windowID);
    // The ball-by-ball row under a touch (screen pixels, y up); 0 while the
    // list has no row height.
    int TouchToRowIndex_LiveScore_BallDetails(float x, float y);
    void Live_FullScoreBoard();
    void PlayLive();
    void PlayLiveWin();
    void PlayLiveLeaderboard();
    void PlayLivePrizes();
    void PlayLiveRules();
    // The live-score feed: its timers and its request kinds.
    void LiveScoreAPICaller();
    void checkForTime_Elapsed();
    void StopLiveApiUpdater();
    void TimeAPI();
    void ScoreBoardAPI();
    void checkForTime_TimeStripAPI();
    void checkForTime_ElapsedScoreBoardAPI();
    static std::shared_ptr<QVRNCallBack> GetQVRNResponseType(QvrnRequestType x);

private:
    bool startUpDone_ = false;
    void buildConstructionTables();
    void buildCreationTables();
    void fillTeamTables();
    void fillTournamentTables();
};

#undef MVZ_TOUCH_LIST_FIELDS
