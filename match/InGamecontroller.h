#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/BALL_TYPE.h"
#include "match/INGAME_STATES.h"
#include "match/Player_Details.h"
#include "progression/STORE.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/SharedInstance.h"
#include "shell/CurrentState.h"

namespace mvz {
class AnimationClip;
class GameObject;
class Material;
class Transform;
}  // namespace mvz
class Fielder;
class GameManager;

// The match controller: one object of the match scene that holds the match in
// progress, runs it as the state machine INGAME_STATES, counts balls, overs,
// extras and wickets, decides innings and result, and saves the running match
// at every ball.
class InGamecontroller : public mvz::Component {
public:
    using InGameHandler = StateHandlerOf<InGamecontroller>;

    // ---- single instance and statics ---------------------------------------
    static mvz::SharedInstance<InGamecontroller> _instance;
    // The match controller of the loaded scene; null outside a match.
    static InGamecontroller* SharedInstance();
    static inline int previousAdsoverno = 0;
    static inline int CurrentStarCount = 0;

    InGamecontroller();

    // ---- challenge flags ---------------------------------------------------
    bool isAllSubChallengeUnlock = false;
    bool isOneRun = false;

    // ---- state machine -----------------------------------------------------
    INGAME_STATES currentState = INGAME_STATES::NONE;
    InGameHandler _currentState = nullptr;

    // ---- roles and delivery flags ------------------------------------------
    bool isPlayerBatting = false;
    bool takeRunDecision = false;
    bool isLaftShot = false;
    bool isLeftSideBowler = true;
    bool isBowlingOnly = false;
    bool isBattingOnly = false;
    bool isBattingBowling = false;
    bool isFreeHit = false;
    bool isResetFreeHitFlag = false;
    bool showSideSelectionBtn = false;
    bool isEnableFieldingSelection = false;

    // ---- scene references (set by the scene builder) -------------------------
    mvz::GameObject* playerBatsMan_RH = nullptr;
    mvz::GameObject* OpponentBatsMan_RH = nullptr;
    std::vector<mvz::Transform*> RunPositons;
    std::vector<std::shared_ptr<const mvz::AnimationClip>> BatsmanAnimationClips;  // empty where missing
    std::vector<std::shared_ptr<const mvz::AnimationClip>> FieldersAnimationClips;

    std::shared_ptr<mvz::Material> playerMaterial, playerPropsMaterial, PlayerhelmetPropsMaterial,
        OpponenthelmatePropsmaterial, WicketkeeperHelmateMaterial, RunnerHelmateMaterial, opponentMaterial,
        opponentPropsMaterial, RunnerMaterial, RunnerPropsMaterial, fielderMaterial, FielderPropsMaterial,
        UmpireMaterial;

    mvz::GameObject* stumps = nullptr;  // the stumps template object
    mvz::Transform* ExitPosition = nullptr;
    mvz::Transform* BatsManEnterPosition = nullptr;
    mvz::Transform* RunnerEnterPosition = nullptr;
    mvz::GameObject* TossUmpireObject = nullptr;
    mvz::GameObject* TossPlayerCaptain = nullptr;
    mvz::GameObject* TossOpponentCaptain = nullptr;
    mvz::GameObject* StumpsObject = nullptr;

    std::vector<mvz::Transform*> FieldingPositions;

    // ---- tutorial and flow flags -------------------------------------------
    bool showBowlingTutorial = false;
    bool showBattingtutorial = false;
    bool showPlayerSelectScreenAtStart = false;
    bool showFunModeTutorial = false;
    bool readytoplayflag = false;
    bool facebookpostflag = false;

    // ---- power-ups for the current ball ------------------------------------
    bool use_Power_SpringBat = false;
    bool use_Power_VampireBatsMan = false;
    bool use_Power_BatMadUmpire = false;
    bool use_Power_JumpToSemiFinal = false;
    bool use_Power_FireBall = false;
    bool use_Power_SpeedBall = false;
    bool use_Power_BallMadUmpire = false;

    int Xpos = 0;
    int Ypos = 0;

    // ---- mode and challenge data -------------------------------------------
    std::string DataPrefix;
    std::string subChallenges_one_Target;
    std::string Mydata;
    std::vector<std::string> SC_one_Target;
    std::array<std::string, 15> ObjectiveTexts_First;
    std::array<std::string, 15> ObjectiveTexts_Second;
    std::vector<int> TargetRuns_QC1, TargetRuns_QC2, TargetRuns_QC3, TargetRuns_QC4, TargetRuns_QC5;

    mvz::GameObject* Ball_Trail = nullptr;

    // ---- match counters ----------------------------------------------------
    int TotalOversToPlay = 0;
    int NoOfBallsThrown = 0;
    int goodBallCnt = 0;
    int NoOfOversDone = 0;
    int TotalGameExtras = 0;
    int OverExtras = 0;
    int WicketCount = 0;
    int TargetRuns = 0;

    // ---- achievement counters ----------------------------------------------
    int THE_DESOLATOR_overWicketCount = 0;
    int THE_WRECKING_BALL_overWicketCount = 0;
    int HatrickCount = 0;
    int TournamentWicketCount = 0;
    int TotalWicketCount = 0;
    int HatrickMaidenOvers = 0;

    float RunRate = 0.0f;

    // ---- ball lists of the current over ------------------------------------
    std::vector<BALL_TYPE> BallsTypeList;
    std::vector<int> WicketSequenceList, FourSequenceList, SixSequenceList, RunsSequenceList;

    // ---- more counters -----------------------------------------------------
    int FourHatrickCount = 0, SixHatrickCount = 0, WicketsAtStartOfOver = 0, MatchPartnerShip = 0,
        InitialMatchRuns = 0, PlayerTeamRuns = 0, OpponentTeamRuns = 0, CurrentMatchRuns = 0, RunsAtStartOfOver = 0,
        Achievement_RunsAtStartOfOver_20 = 0, Achievement_RunsAtStartOfOver_30 = 0, Temp4sHattrik = 0,
        Temp6sHattrik = 0;

    // ---- achievement arms --------------------------------------------------
    bool isSixBallOneRunEach = false, ishattrikDone = false;
    int sixHitCount_POWER_HITTER = 0, sixHitCount_ThunderBlade = 0, fourHitCount_serialHitter = 0,
        fourHitCount_BoundaryBlaster = 0;
    bool Check_RAISE_TO_BAT = false, Check_QUICK_HITTER = false, Check_RUN_MACHINE = false, Check_BRAXTOR = false,
         Check_BATSMEN_DILEMMA = false, Check_BATSMEN_NIGHTMARE = false, Check_BALL_BLASTER = false,
         Check_GOLDEN_OVER_BAT = false;

    // ---- quick-challenge counters ------------------------------------------
    int sixHitCount_QUICK_CHALLANGE1 = 0, fourHitCount_QUICK_CHALLANGE1 = 0, sixHitCount_SC_FIRST = 0,
        fourHitCount_SC_FIRST = 0;
    int SC1_First_StarCounter = 0, SC1_Second_StarCounter = 0, SC1_Third_StarCounter = 0, SC1_Four_StarCounter = 0,
        SC1_Fifth_StarCounter = 0, SC1_Sixth_StarCounter = 0, SC1_Seventh_StarCounter = 0,
        SC1_Eighth_StarCounter = 0, SC1_Ninth_StarCounter = 0, SC1_Tenth_StarCounter = 0,
        SC1_Eleventh_StarCounter = 0, SC1_Tweleve_StarCounter = 0, SC1_Thirteen_StarCounter = 0,
        SC1_Fourteen_StarCounter = 0, SC1_Fifteen_StarCounter = 0;
    bool primaryObj = false, secondaryObj1 = false, secondaryObj2 = false;

    // ---- chase figures -----------------------------------------------------
    int runsRequireToWin = 0;
    int ballsRemaining = 0;
    float ReqRunRate = 0.0f;

    // ---- match end ---------------------------------------------------------
    bool inningChange = false;
    bool MatchEnd = false;
    int CurrentCoinsEarned = 0;
    bool isPlayerTeamWin = false;
    bool isMatchDraw = false;

    int Total_Coins = 0;
    int Total_PowerUp = 0;

    // ---- delay flags -------------------------------------------------------
    bool CoroutineCalled = false;
    bool stopCoroutine = false;

    // ---- fielders ----------------------------------------------------------
    std::vector<Fielder*> Fielders;
    int FielderIndexPrev = -1;
    int FieldingIndex = 0;
    std::array<std::string, 20> FieldingType;

    // ---- HUD ---------------------------------------------------------------
    bool showLiveScore = false, isDisplayHud = false;
    int tempw = 0, tempx = 0, tempy = 0, temph = 0;
    std::array<std::string, 8> CountryNames;
    bool showRunRate = false, showLaftButton = false, showStrokeButton = false, showBackView = false;
    float runrateplatemovement = 32.0f;
    float runRateOffset = 0.0f;

    // ---- hit-and-score -----------------------------------------------------
    int no_FunBallsPlayed = 0, no_oldFunBallPlayed = 0, no_oldMatchRuns = 0;

    // ---- HUD timing --------------------------------------------------------
    int waitforsometime = 0;
    bool isInGameSettingON = false, isLaftButtonClicked = false, playSoundOnce = false, isshowLiveScore = false,
         reverse = false;
    float PlateOffset = 0.0f, PlateMovement = 62.0f, StartTime = 0.0f;
    int HUD_Movement = 0;
    bool isGemsPopupShown = false, isGemsPopupClosed = false;
    mvz::Rect FieldViewRect{768.0f, 403.0f, 110.0f, 130.0f};  // kept for the field view; nothing reads it
    std::shared_ptr<mvz::Material> umpireMaterial;            // the umpire dresses himself; unused here
    int Previous_Runs = 0, Runs_GemCount = 0;
    bool isSelectPowerUp = false, moveDown = false;

    // ---- toss --------------------------------------------------------------
    int x = 0, y = 0;
    bool playerWinToss = false, opponentSelectToBat = false;
    int TossCount = 0;
    bool isBat = false;

    // ---- flow --------------------------------------------------------------
    bool isStartPlayingFunMode = false;
    int waittoTap = 0, waittoChangeSide = 0;
    bool reverse1 = false, isObjectiveAchieved = false;
    float PlateMovement1 = 300.0f, PlateOffset1 = 0.0f;
    bool toggleRunButton = true, AIRunDecision = false, isShowTapToPlay = false, ishudenable = false;
    mvz::Color fumModeColor{0.0f, 210.0f, 255.0f, 1.0f};
    mvz::Color fumModeBestColor{10.0f, 36.0f, 50.0f, 1.0f};
    int HitScoreDifference = 0;

    // ---- lifecycle ---------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // ---- state machine -----------------------------------------------------
    void setCurrentInGameStateTo(INGAME_STATES state);
    void setCurrentInGameStateAfter(INGAME_STATES state, float sec);
    mvz::Task setCurrentInGameStateAfterDelay(INGAME_STATES state, float sec);
    mvz::Task GoMainMenu();
    // One GUI pass of the match: the current state's step (unless `step` is
    // false: the match stands still under a confirmation), then the HUD.
    void UpdateState(bool step = true);
    // Every switch, as it happens (nested ones included), for the match's observers.
    mvz::Event<INGAME_STATES> stateEntered;

    // Handlers, one per state (none for UMPIRE_DECISION and NONE).
    void SaveData_GameModeState();
    void showEntireGroundView();
    void showPitch();
    void TossScreen();
    void TossResult();
    void setGamePlay();
    void setBallCursor();
    void setBowlingSpeed();
    void setSpinDirection();
    void readyToPlay();
    void startBowling();
    void dissapointMent();
    void ExitGround();
    void EnteringGroundState();
    void TargetScreeen();
    void bowlerReturnBack();
    void showCheerGirls();
    void bowlerSelectScreen();
    void batsmanSelectScreen();
    void startBatsMenSelectScreen();
    void inningEnd();
    void matchEnd();
    void battingTutorial();
    void bowlingTutorial();
    void SetFunMode();
    void resetFunMode();
    void funModeTutorial();
    // The hit-and-score info pages; no state calls them.
    void PopupShowinfoFunMode();
    // Set once the game just ended has been paid: the snapshot no longer
    // writes its runs, so no resume can pay them again.
    bool funGamePaid = false;
    void SetWeekleyTournament();
    void SetZCT();

    // ---- scene set-up ------------------------------------------------------
    void chekForTimeScale();
    void loadBatsManClips();
    void loadFieldingPositions();
    void loadFielderScripts();
    void resetGameStartVariables();
    void Init();
    void setTeamTextures();
    void setFunTeamTextures();
    void setWeeklyTournamentTextures();
    void ActivateBatsMen();
    void resetPlayers();
    void spawnFielders();
    void ActivateNearFielder();
    void OffFielderCharacterController();
    void OffFielderColliders() {}
    void stopCrowdSounds() {}
    void Adds();

    // ---- rules -------------------------------------------------------------
    void setOverDetails();
    void CalculateRequiredRunRate();
    void CheckGameStatus();
    void CheckGameDecision();
    void CheckForWeekly();
    void SetInningEndVariables();
    void resetPowerUps();
    void calculateCoinsEarned();
    // The difficulty from the player's level, written to "DifficultyIndex".
    void SetDifficulty();
    // A drawn target for a one-innings match: the rate pair of the difficulty
    // times `oversFactor` (the overs, or 3000 for a target never reached).
    void DrawTargetRuns(int oversFactor);

    // ---- snapshot ----------------------------------------------------------
    // Writes the match's half of the snapshot and stores it (one flush).
    void SaveIngameMatchPrefs();
    // The same half as the match is left or its scene torn down, written but
    // not yet stored: the over is counted but never closed, so no bowler
    // choice, result or plate follows the player to the menu.
    void writeLeavingSnapshot();
    void LoadValueFromServer();
    // The snapshot prefix: "W" for a weekly match whose snapshot exists, else the mode's.
    static std::string SnapshotPrefix();
    // The key of the striker's out flag in the snapshot.
    std::string batsManOutKey() const;

    // ---- HUD and challenge hooks (drawn and tested by their own modules) -----
    // The in-match HUD (InGamecontroller_HUD.cpp): the loft payment, the HUD
    // drawing and the store's power-up buttons.
    void DisplayCoins();
    void DisplayHUD();
    void displayStorePowersBtn();
    void enableStorePower(STORE storeId);
    // HUD pieces no match flow shows yet: the gem reward popup and its count,
    // the live-score plate's slide and the run-rate plate's offset.
    void ShowGemsPopUp();
    void Total_Runs_GemsCount();
    void moveBannerLiveMatchScore();
    void movedownRunRate();
    void moveUpRunRate();

    // ---- achievements (progression/InGamecontroller_Achievements.cpp) -------
    // The per-delivery tests of the side the player plays.
    void checkForAchievement();
    void checkForHatrick();
    // A bowled wicket of the player's, added to the lifetime counts.
    void updateTournamentWicketCount();
    void updateTotalWicketCount();
    // Legal balls of the innings, the current over's included.
    int ballsBowled() const;
    // The run of 1s at the end of one of the over's delivery lists.
    static int trailingOnes(const std::vector<int>& list);

    // ---- quick challenges (progression/InGamecontroller_QuickChallenges.cpp)
    void isChallengesAchieved_1();
    void isChallengesAchieved_2();
    void CheckPerBallRuns();
    void checkForFoursHatrick();
    void checkForSixHatrick();
    // The star award of a finished quick-challenge match.
    void checkForQuickChallenges();
    void Load_Star_For_Subchallenges();
    void moveBannerForQuickChallenge_move();
    void checkForRunsSequenceList();

    // Target-rate pairs by difficulty and the coin reward table.
    static constexpr float kTargetRates[3][2] = {{7.4f, 8.5f}, {8.8f, 10.0f}, {12.0f, 18.0f}};
    static constexpr int kCoinRewards[9] = {75, 100, 125, 150, 175, 200, 300, 350, 400};

    // Whether a weekly or league-season match runs.
    static bool weeklyOrLeague(const GameManager* gm);

private:
    // Shared by the controller's parts: one ground and its sky for the match,
    // the actors' clips kept from playing on their own, and the front end's
    // delayed switches stopped.
    static void makeGround(GameManager* gm, int groundIndex);
    static void setSky(bool night);
    static void clearActorsAutoPlay();
    static void stopFrontEndDelays(GameManager* gm);

    // Writes the match's half of the snapshot, raising the flags that offer
    // the match again unless told not to.
    void writeIngameMatchPrefs(bool raiseOffer = true);
    bool leavingMatch = false;
    void matchStart();
    void freshStart();
    bool resume();
    void buildObjectiveTexts();
    void enterShowPitch();
    void enterSetGamePlay();
    void enterSetSpinDir();
    void enterStartBowling();
    void enterBowlerReturnBack();
    void enterResumeSavedMatch();
    void enterWeeklySetUp(INGAME_STATES state);
    void enterFlowState(INGAME_STATES state);
    void enterSetFunMode();
    void enterResetFunMode();
    void enterTutorial(INGAME_STATES state);
    // The opening cut-scenes and screens (InGamecontroller_GroundView.cpp) and
    // the batsman change, innings and match end (InGamecontroller_BatsmanChange.cpp);
    // false for a state they do not own.
    bool enterOpeningState(INGAME_STATES state);
    bool enterBatsmanChangeState(INGAME_STATES state);
    // The cut-scenes' skip button; true on the pass it is pressed.
    static bool skipButton(float width = 150.0f, float height = 68.0f);
    void setMatchDressing(const std::string& playerKit, const std::string& playerProps,
                          const std::string& opponentKit, const std::string& opponentProps, bool helmets);
    void copyResultToGameManager(bool withWickets);
    // The match over: one run short of the target is a draw; the result goes
    // to the game-wide object and on to the result screen.
    void finishMatch();
    // The camera view and control mode a match plays with: the hit-and-score
    // game's own, else the player's settings.
    static void applyControlSettings(GameManager& gm);
    int playTapReleased(bool playerBowling);

    // The "Ball"-tagged object, looked up once rather than on every physics
    // step of a fielded ball.
    mvz::Handle<mvz::GameObject> ballObject;
    // The counts the objective texts were last written from.
    std::optional<std::array<int, 5>> objectiveTextCounts;
};
