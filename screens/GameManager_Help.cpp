// The information screens: help with its batting, bowling and fun-mode
// guides (also the match's first-match tutorials), the scrolling credits,
// the leaderboard frame, two placeholder screens, two delayed returns and the
// welcome hook.
#include <string>
#include <utility>
#include <vector>

#include "match/InGamecontroller.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gui/TextLayout.h"
#include "platform/input/Input.h"
#include "screens/FrontEndDrawing.h"
#include "screens/HelpViewer.h"
#include "shell/GUIManager.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/IGameLoading.h"
#include "shell/gui.h"

namespace {

// The credits start at 350 in a window 371 high, so the logo, 30 further down, is still below the
// edge. At -850 the last line, at 830, has passed the top. One unit a pass makes a round of 1201
// passes.
constexpr float kCreditsTop = 350.0f;
constexpr float kCreditsEnd = -850.0f;

// The line breaks are the layout: each moves the following headings down one step. Adding or
// removing one shifts them all against the names, whose heights are fixed in kCreditLines.
const char* const kCreditHeadings =
    "\n\nExecutive Producer\n\n\nProducer\n\n\nProject Manager\n\n\nDeveloper\n\n\n\n\n\n\n\n\n\n\nQA Team\n\n\n\n\n\n"
    "Developed by";

// The headings' lines stand 24 units apart from the top of their box, whatever
// the font's own line height, so that each name below lands under its heading.
constexpr float kCreditsHeadingsTop = 85.0f;
constexpr float kCreditsLineStep = 24.0f;

// The people under the headings, one line each, from the top.
struct CreditLine {
    // Measured from the top of the scrolling group, as the headings are, so names and headings
    // move together.
    float y;
    const char* text;
};
const CreditLine kCreditLines[] = {
    {160, "Orla Penwick"},    {235, "Teodor Brask"},    {310, "Mirela Achterberg"}, {385, "Jonas Feldkamp"},
    {415, "Ilse Varonen"},    {445, "Kasimir Oduya"},   {475, "Renske Molnar"},     {505, "Dario Vellucci"},
    {540, "Hanne Tjorvik"},   {575, "Samir Quenneville"}, {655, "Petra Lindqvist"}, {685, "Ugo Marchetti"},
    {715, "Nadia Florescu"},
};
const char* const kMakerLine = "Studios";
const char* const kMakerName = "MVZ Game Studios";
const char* const kMakerAddress = "www.mvzgamestudios.example";

// A back press of this pass: the page's Back takes it, else its Close.
bool helpBackPressed = false;

bool helpCloseButton() {
    // Taken before the button is tested, so the press is used up even when the button is tapped in
    // the same pass. The button stands first in the condition below so that it is drawn on every
    // pass.
    const bool back = std::exchange(helpBackPressed, false);
    return gui::Button(796, 578, 130, 43, IMAGE_TYPE::BTN_HELP_CLOSE_NORMAL, IMAGE_TYPE::BTN_HELP_CLOSE_ACTIVE) ||
           back;
}

// Close on the menu page and the guides: back to the main menu, or in a match
// back to the screen before, ending the tutorial that opened it.
void closeHelp(GameManager& gm, bool fromMenuPage) {
    // The page number returns to 0 so that help next opens on its menu page, and the viewer goes
    // before the screen changes.
    gm.helpCount = 0;
    destroyHelpViewer();
    InGamecontroller* match = InGamecontroller::SharedInstance();
    if (match == nullptr) {
        frontend::returnToMainMenu(gm);
        return;
    }
    gm.setTimeScale(1.0f);
    // Read before the state is changed below; afterwards the match would no longer show that a
    // tutorial was open.
    const bool tutorial = match->currentState == INGAME_STATES::TUTORIAL_BATTING ||
                          match->currentState == INGAME_STATES::TUTORIAL_BOWLING;
    if (tutorial) {
        // A tutorial returns to the match it interrupted and its next ball;
        // the screen before may be a line-up that would choose again.
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        match->setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
    } else {
        GAME_STATE back = GameStates::previousState;
        // Going back to HELP would open the same page again, so the menu page falls back to the
        // match itself.
        if (fromMenuPage && back == GAME_STATE::HELP) back = GAME_STATE::INGAME;
        GameStates::SetCurrent_State_TO(back);
    }
    // One close ends one tutorial: the first flag found up, in the order bowling, batting, fun
    // mode, is cleared and the others keep their value.
    if (match->showBowlingTutorial) {
        match->showBowlingTutorial = false;
    } else if (match->showBattingtutorial) {
        match->showBattingtutorial = false;
    } else if (match->showFunModeTutorial) {
        match->showFunModeTutorial = false;
    }
}

// The two tab icons and the frame behind the viewer's pictures of a guide.
void drawGuideFrame(bool batting) {
    gui::DrawTexture(735, 27, 80, 79, batting ? IMAGE_TYPE::TEX_HELP_BATTING_ACTIVE : IMAGE_TYPE::TEX_HELP_BATTING_NORMAL);
    gui::DrawTexture(862, 27, 70, 81, batting ? IMAGE_TYPE::TEX_HELP_BOWLING_NORMAL : IMAGE_TYPE::TEX_HELP_BOWLING_ACTIVE);
    gui::DrawTexture(0, 55, 960, 509, IMAGE_TYPE::TEX_GUIDE_2);
}

// A guide's page: its frame, then Back (outside a match, to the help menu)
// and Close.
void guidePage(GameManager& gm, bool batting) {
    drawGuideFrame(batting);
    // In a match the first test fails, so no Back is drawn and the back press is left for Close.
    // Outside a match Back takes it: one press returns to the help menu, and a second one there
    // closes help.
    if (InGamecontroller::SharedInstance() == nullptr &&
        (gui::Button(18, 578, 130, 43, IMAGE_TYPE::BTN_BACK_HELP_NORMAL, IMAGE_TYPE::BTN_BACK_HELP_ACTIVE) ||
         std::exchange(helpBackPressed, false))) {
        destroyHelpViewer();
        gm.helpCount = 0;
        // Ends the pass here, so Close is not tested once the viewer is gone.
        return;
    }
    if (helpCloseButton()) closeHelp(gm, false);
}

mvz::Task toMainMenuAfter() {
    co_await mvz::waitSeconds(0.9);
    GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
    mvz::engine().loadScene("MainMenu");
}

// The wait time is passed by value, so the coroutine holds its own copy after the caller has
// returned.
mvz::Task toInGameAfter(float waitTime) {
    co_await mvz::waitSeconds(waitTime);
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
}

}  // namespace

void GameManager::help() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    // The press is moved out of the shared flag on every pass. The page drawn below may use it,
    // and one that no page takes is overwritten on the next pass.
    helpBackPressed = gui::isBackKeyPressed;
    gui::isBackKeyPressed = false;
    // Set on each pass, so fun mode shows its own guide whatever page was chosen before.
    if (isFunMode) helpCount = 3;

    switch (helpCount) {
        case 0:
            gui::DrawTexture(0, 0, 960, 533, IMAGE_TYPE::TEX_GUIDE_1);
            if (gui::Button(112, 179, 240, 265, IMAGE_TYPE::BTN_HELP_BAT_NORMAL, IMAGE_TYPE::BTN_HELP_BAT_ACTIVE)) {
                // The new page is drawn from the next pass on. The viewer is opened here, on the
                // press, because battingTutorial runs every pass and would open it again and
                // again.
                helpCount = 1;
                openHelpViewer(8, false);
            }
            if (gui::Button(613, 199, 244, 246, IMAGE_TYPE::BTN_HELP_BOWL_NORMAL, IMAGE_TYPE::BTN_HELP_BOWL_ACTIVE)) {
                helpCount = 2;
                openHelpViewer(5, true);
            }
            if (helpCloseButton()) closeHelp(*this, true);
            break;
        case 1:
            battingTutorial();
            break;
        case 2:
            bowlingTutorial();
            break;
        case 3:
            funModeTutorial();
            break;
        default:
            break;
    }
}

void GameManager::battingTutorial() { guidePage(*this, true); }

void GameManager::bowlingTutorial() { guidePage(*this, false); }

void GameManager::funModeTutorial() {
    gui::DrawTexture(74, 48, 814, 508, IMAGE_TYPE::TEXT_HITPLAY_BG);
    gui::DrawTexture(160, 95, 670, 386, IMAGE_TYPE::TEX_GUIDE_10);
    // This page draws its picture itself and opens no viewer, so closing it only has to change the
    // state.
    if (helpCloseButton()) GameStates::SetCurrent_State_TO(GameStates::previousState);
}

void GameManager::AboutUs() {
    const glm::vec4& white = frontend::kWhite;
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(67, 52, 825, 546, IMAGE_TYPE::TEX_HELP_ABOUTUS_BG);

    // Two nested groups make the scroll: the outer one is the fixed window that clips, the inner
    // one carries the whole text and moves by Yposition.
    gui::BeginGroup(92, 169, 765, 371);
    gui::BeginGroup(0, Yposition, 765, 1240);
    // Moves one unit per pass, not per second, so the speed follows the pass rate. The group has
    // already been placed, so the step shows on the next pass.
    Yposition -= 1.0f;
    gui::DrawTexture(305, 30, 165, 63, IMAGE_TYPE::TEX_X_GAME_LOGO);
    gui::Label(305, 93, 165, 30, kMakerLine, 18, white, mvz::TextAnchor::UpperCenter);
    // Static, so the text is split once and not on every pass.
    static const std::vector<std::string> headings = mvz::TextLayout::hardLines(kCreditHeadings);
    float headingY = kCreditsHeadingsTop;
    for (const std::string& heading : headings) {
        // An empty line draws nothing but still takes its step below; that is what spaces the
        // headings.
        if (!heading.empty()) {
            gui::Label(0, headingY, 775, 40, heading, 24, frontend::toVec4(myBlueColor), mvz::TextAnchor::UpperCenter);
        }
        headingY += kCreditsLineStep;
    }
    for (const CreditLine& line : kCreditLines) {
        gui::Label(0, line.y, 765, 1000, line.text, 20, white, mvz::TextAnchor::UpperCenter);
    }
    gui::Label(0, 800, 775, 1000, kMakerName, 20, white, mvz::TextAnchor::UpperCenter);
    gui::Label(0, 830, 775, 1000, kMakerAddress, 24, frontend::toVec4(myGrayColor), mvz::TextAnchor::UpperCenter);
    gui::EndGroup();
    gui::EndGroup();

    if (gui::Button(58, 564, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE)) {
        isShowPlayLive_PopUp = true;
        // Leaving rewinds the scroll, so the credits start from the beginning on the next visit.
        Yposition = kCreditsTop;
        GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
    }
    // Tested after the step, so the scroll starts over on the pass that takes it below the end.
    if (Yposition < kCreditsEnd) Yposition = kCreditsTop;
}

void GameManager::LeaderBoard() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    if (gui::Button(57, 531, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE)) {
        GameStates::SetCurrent_State_TO(GameStates::previousState);
        // The loading overlay may not exist, hence the test; when it does, it is switched off on
        // leaving.
        if (IGameLoading* overlay = IGameLoading::loadingManager()) overlay->SetLoader(false);
    }
    gui::DrawTexture(210, 39, 291, 31, IMAGE_TYPE::TEX_LEADERBOARD_TEXT);
    gui::DrawTexture(100, 15, 84, 85, IMAGE_TYPE::BTN_LEADERBOARD_NORMAL);
    gui::DrawTexture(33, 119, 861, 66, IMAGE_TYPE::TEX_LEADERBOARD_POWERSTRIP);
    gui::DrawTexture(33, 187, 861, 362, IMAGE_TYPE::TEX_LEADERBOARD_FRAME);
    DisplayLeaderBoard();
    // Refreshing has nothing to fetch.
    gui::Button(663, 531, 187, 69, IMAGE_TYPE::BTN_REFRESH_NORMAL, IMAGE_TYPE::BTN_REFRESH_ACTIVE);
}

void GameManager::DisplayLeaderBoard() {
    textStyle.fontSize = 24;
    textStyle.textColor = frontend::kWhite;
    TouchScroll();
    gui::BeginGroup(33, 201, 861, 300);
    gui::EndGroup();
}

void GameManager::TouchScroll() {
    const auto& touches = mvz::input().touches();
    if (touches.empty()) return;
    const mvz::Touch& touch = touches.front();
    // Only the first touch scrolls, and only while it moves. The factor is 0.02 x 190 = 3.8, so a
    // drag of 10 units adds 38 to the offset.
    if (touch.phase == mvz::TouchPhase::Moved) scrollPosition_leaderboard.y += 0.02f * 190.0f * touch.deltaPosition.y;
}

void GameManager::GameCenter() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    if (gui::Button(57, 530, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE)) {
        frontend::returnToMainMenu(*this);
    }
}

void GameManager::MultiPlayer() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMING_SOON);
    if (gui::Button(57, 530, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE)) {
        GameStates::SetCurrent_State_TO(GameStates::previousState);
    }
}

void GameManager::WaitFortapToMainMenu() { startCoroutine("WaitFortapToMainMenu", toMainMenuAfter()); }

void GameManager::WaitFortapToInGame(float waitTime) {
    startCoroutine("WaitFortapToInGame", toInGameAfter(waitTime));
}

void GameManager::WelcomeScreen() {
    // Both counters advance per call. From 0, incPosy reaches 400 after 80 calls and
    // incrementWelcomePos reaches 80 after 160, so the hook is removed on call 161.
    if (incPosy < 400.0f) incPosy += 5.0f;
    if (incrementWelcomePos < 80.0f || incPosy < 400.0f) {
        incrementWelcomePos += 0.5f;
    } else {
        // Added with this object as its owner (see SetToMainmenu).
        GUIManager::OnWelcome.removeOwner(this);
        incrementWelcomePos = 0.0f;
    }
}
