// The live-score feed and its screens: the live score with its ball-by-ball
// list, the full scorecard of both sides and the "Play Live" pages. No feed
// reaches this build: the channel's answer stays empty and the timers' ticks
// only raise a flag or do nothing, so the screens draw their frames and
// buttons without scores.
#include <memory>

#include "match/InGamecontroller.h"
#include "platform/core/Log.h"
#include "screens/FrontEndDrawing.h"
#include "screens/TouchRowList.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/gui.h"

namespace {

const mvz::GuiStyle kNoStyle{};

// The close control of the live screens: a 55 x 55 invisible area or the
// close symbol at the same corner; either one acts.
bool closeControl(float x, float y) {
    const bool area = gui::Button(x, y, 55, 55, "", kNoStyle);
    const bool symbol =
        gui::Button(x, y, 28, 27, IMAGE_TYPE::BTN_NORMAL_HITPLAY_CLOSE_SYMBOL, IMAGE_TYPE::BTN_ACTIVE_HITPLAY_CLOSE_SYMBOL);
    return area || symbol;
}

// The back key of a screen without a back button: taken here, so that it
// answers the screen's own way out.
bool takeBackKey() {
    const bool pressed = gui::isBackKeyPressed;
    gui::isBackKeyPressed = false;
    return pressed;
}

// A "Play Live" page with nothing on it: the back key returns to where the
// player came from.
void blankPlayLivePage() {
    const bool back = takeBackKey();
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    if (back) GameStates::SetCurrent_State_TO(GameStates::previousState);
}

constexpr float kBallListDrag = 0.02f * 20.0f;

}  // namespace

// ---- the feed ---------------------------------------------------------------------------

void GameManager::qvrnRequestType(QvrnRequestType value) {
    if (value == _qvrnRequestType) return;
    _qvrnRequestType = value;
    liveDataResponse.reset();
}

std::shared_ptr<QVRNCallBack> GameManager::GetQVRNResponseType(QvrnRequestType x) {
    switch (x) {
        case QvrnRequestType::LIVE:
        case QvrnRequestType::SCORE:
        case QvrnRequestType::TIME:
            liveDataResponse.reset();
            qvrnRequestType(x);
            if (x == QvrnRequestType::SCORE && !liveDataResponse) mvz::logInfo("genen");
            break;
    }
    return liveDataResponse;
}

void GameManager::LiveScoreAPICaller() {
    StopLiveApiUpdater();
    isLoadedLiveScoreAPICallerData = true;
    checkForTime.start(40000.0, [this] { checkForTime_Elapsed(); });
}

// Ticks run on the main thread (IntervalTimer.h).
void GameManager::checkForTime_Elapsed() { isLoadedLiveScoreAPICallerData = true; }

void GameManager::StopLiveApiUpdater() { checkForTime.stop(); }

// Each resume of a match restarts the one time check rather than adding one.
void GameManager::TimeAPI() {
    checkForTime.start(4000.0, [this] { checkForTime_TimeStripAPI(); });
}

void GameManager::ScoreBoardAPI() {}
void GameManager::checkForTime_TimeStripAPI() {}
void GameManager::checkForTime_ElapsedScoreBoardAPI() {}

// ---- the live score -----------------------------------------------------------------

void GameManager::LiveScore() {
    const bool back = takeBackKey();
    T20_Team_SelectionFlags();
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(45, 10, 862, 602, IMAGE_TYPE::TEX_LIVE_SCORE_BG);

    if (closeControl(842, 58) || back) {
        StopLiveApiUpdater();
        // During a match, or when the season leaderboard led here, it goes
        // back there; otherwise to the main menu.
        if (InGamecontroller::SharedInstance() != nullptr || ispreviousState_T20LeaderBoard) {
            GameStates::SetCurrent_State_TO(GAME_STATE::T20_LEADERBOARD);
        } else {
            frontend::returnToMainMenu(*this);
        }
        return;
    }
    if (gui::Button(765, 595, 174, 38, IMAGE_TYPE::BTN_LIVE_FULLSCORECARD_NORMAL,
                    IMAGE_TYPE::BTN_LIVE_FULLSCORECARD_ACTIVE)) {
        StopLiveApiUpdater();
        GameStates::SetCurrent_State_TO(GAME_STATE::FULLSCOREBOARD_LIVE);
        return;
    }

    gui::BeginGroup(128, 375, 695, 178);
    LiveScore_BallByBall_Window(0);
    gui::EndGroup();
    touchZone_LiveScore_BallDetails = {128, 375, 695, 178};
    touchlist::drag({scrollPosition_LiveScore_BallDetails, scrollVelocity_LiveScore_BallDetails,
                     selected_LiveScore_BallDetails, touchZone_LiveScore_BallDetails, kBallListDrag},
                    [this](glm::vec2 p) { return TouchToRowIndex_LiveScore_BallDetails(p.x, p.y); });
}

// The list has no rows until the feed brings balls.
void GameManager::LiveScore_BallByBall_Window(int) {
    touchlist::emptyScrollView(scrollPosition_LiveScore_BallDetails, {0, 0, 711, 300}, {0, 0, 300, 513});
}

int GameManager::TouchToRowIndex_LiveScore_BallDetails(float, float y) {
    return touchlist::rowAt(y, scrollPosition_LiveScore_BallDetails.y, windowMargin_LiveScore_BallDetails,
                            listMargin_LiveScore_BallDetails, rowSize_LiveScore_BallDetails,
                            numRows_LiveScore_BallDetails);
}

void GameManager::Live_FullScoreBoard() {
    const bool back = takeBackKey();
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(45, 10, 904, 597, IMAGE_TYPE::TEX_LIVE_SUMMARY_BG);

    // The side tab: one side shown at a time.
    if (FullScoreBoard_Team1) {
        gui::DrawTexture(63, 48, 823, 514, IMAGE_TYPE::TEX_LIVE_TEAM1_FRAME);
        if (gui::Button(214, 57, 136, 23, "", kNoStyle)) {
            FullScoreBoard_Team1 = false;
            FullScoreBoard_Team2 = true;
        }
    } else if (FullScoreBoard_Team2) {
        gui::DrawTexture(63, 48, 823, 514, IMAGE_TYPE::TEX_LIVE_TEAM2_FRAME);
        if (gui::Button(69, 57, 136, 23, "", kNoStyle)) {
            FullScoreBoard_Team2 = false;
            FullScoreBoard_Team1 = true;
        }
    }

    const bool summary = gui::Button(795, 575, 147, 45, IMAGE_TYPE::BTN_SUMMARY_NORMAL, IMAGE_TYPE::BTN_SUMMARY_ACTIVE);
    if (closeControl(915, 50) || summary || back) GameStates::SetCurrent_State_TO(GAME_STATE::LIVE_SCORE);
}

// ---- the "Play Live" pages --------------------------------------------------------------

void GameManager::PlayLive() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    frontend::drawCoinStrip(Total_Coins);
    gui::DrawTexture(450, -10, 164, 280, IMAGE_TYPE::MVZ_LOGO);
    gui::DrawTexture(400, 100, 683, 480, IMAGE_TYPE::PLAYER_MENU);
    // The contest's entries are not open in this build: they do nothing.
    for (const glm::vec2 at : {glm::vec2{80, 164}, glm::vec2{110, 243}, glm::vec2{140, 326}, glm::vec2{170, 405}}) {
        gui::Button(at.x, at.y, 309, 70, IMAGE_TYPE::BTN_QUICK_MATCH_NORMAL, IMAGE_TYPE::BTN_QUICK_MATCH_ACTIVE);
    }
    // Back answers the back key too.
    if (gui::Button(57, 530, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE)) {
        GameStates::SetCurrent_State_TO(GameStates::previousState);
    }
}

void GameManager::PlayLiveWin() { blankPlayLivePage(); }
void GameManager::PlayLiveLeaderboard() { blankPlayLivePage(); }
void GameManager::PlayLivePrizes() { blankPlayLivePage(); }
void GameManager::PlayLiveRules() { blankPlayLivePage(); }
