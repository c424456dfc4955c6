// The season competition's screens: its details and terms, the day's
// fixtures with the question which team to support, and the leaderboard with
// four tabs whose OK starts the day's season match. Their data would come
// from the league service; without one the fixtures stay empty, the player is
// never registered and the lists have no rows, so the screens show the
// player's own season runs and their buttons.
#include <cctype>
#include <exception>
#include <string>
#include <vector>

#include "match/InGamecontroller.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/gui/Gui.h"
#include "platform/store/PrefStore.h"
#include "saves/ServerHooks.h"
#include "screens/FrontEndDrawing.h"
#include "screens/TouchRowList.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/IGameLoading.h"
#include "shell/gui.h"

namespace {

// A default style, used with an empty caption for tap areas laid over pictures that are drawn
// separately.
const mvz::GuiStyle kNoStyle{};

// Anything but "yes", including a value that was never saved, counts as not played.
bool playedToday() { return mvz::prefs().getString("isPlayedCurrentT20") == "yes"; }

// The fixture's team names, blank where the league gave none: looking a
// fixture up never adds one.
std::string teamName(int fixture, std::size_t side) {
    const auto it = GameManager::groupTeams.find(fixture);
    if (it == GameManager::groupTeams.end() || side >= it->second.size()) return "";
    return it->second[side];
}

std::string upperCase(std::string text) {
    // std::toupper is undefined for negative values, which a plain char may hold, hence the cast
    // to unsigned char. The text is changed byte by byte in the caller's copy.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A button drawn greyed and dead unless `on`.
bool buttonIf(bool on, float x, float y, float w, float h, IMAGE_TYPE normal, IMAGE_TYPE active) {
    mvz::Gui& g = mvz::gui();
    // The earlier state is kept and put back, so a button drawn while the whole interface is
    // disabled does not enable it for what follows.
    const bool wasEnabled = g.enabled();
    if (!on) g.setEnabled(false);
    // The button is called first so that it is drawn in both cases; `on` then discards a press
    // that should not count.
    const bool pressed = gui::Button(x, y, w, h, normal, active) && on;
    g.setEnabled(wasEnabled);
    return pressed;
}

bool competitionIcon() {
    return gui::Button(888, 9, 64, 64, IMAGE_TYPE::BTN_COMPETITION_ICON_NORMAL,
                       IMAGE_TYPE::BTN_COMPETITION_ICON_ACTIVE);
}

// One leaderboard tab: its picture, where its figures go, its list window
// and how far a drag moves the list.
struct TabLayout {
    IMAGE_TYPE background;
    // Where the season's runs are printed, in screen coordinates.
    mvz::Rect season;
    // When false, the `today` rectangle is not used and may stay empty.
    bool showsToday;
    mvz::Rect today;
    // Width of the clipping group around the list; its position and height are the same for all
    // four tabs.
    float listGroupWidth;
    // The visible window and the scrolled content, both relative to the group's corner, which is
    // why they start at 0, 0. Content 360 high in a view of 170 leaves room to scroll.
    mvz::Rect view;
    mvz::Rect content;
    // Handed to the list's drag handling along with its scroll position and touch zone.
    float dragFactor;
};

// Base step that each tab multiplies: 0.02 times 25 gives the daily winner's 0.5, and times 20
// gives the 0.4 of the other three.
constexpr float kDragPerPixel = 0.02f;
// The touch area shared by the four lists. Its corner, 73, 390, is also that of the group in
// drawTab, so the two must move together.
const mvz::Rect kListZone{73, 390, 262, 170};

const TabLayout kDailyWinner{IMAGE_TYPE::TEX_T20_LEADERBOARD_BG_DAILY_WINNER,
                             {275, 290, 350, 50}, true, {275, 318, 350, 50},
                             262, {0, 0, 277, 170}, {0, 0, 80, 360}, kDragPerPixel * 25.0f};
// This tab shows the season's runs alone, so its rectangle for today is left empty.
const TabLayout k5000Runs{IMAGE_TYPE::TEX_T20_LEADERBOARD_BG_5000_RUNS,
                          {253, 303, 350, 50}, false, {},
                          262, {0, 0, 277, 170}, {0, 0, 80, 360}, kDragPerPixel * 20.0f};
const TabLayout kHattrick{IMAGE_TYPE::TEX_T20_LEADERBOARD_BG_HATRICK_SCREEN,
                          {275, 290, 350, 50}, true, {275, 318, 350, 50},
                          262, {0, 0, 277, 170}, {0, 0, 80, 360}, kDragPerPixel * 20.0f};
// The season list is wider than the other three: a group of 312 and a view of 327 against 262 and
// 277.
const TabLayout kSeasonWinner{IMAGE_TYPE::TEX_T20_LEADERBOARD_BG_SEASON_WINNER,
                              {330, 290, 350, 50}, true, {330, 318, 350, 50},
                              312, {0, 0, 327, 170}, {0, 0, 310, 360}, kDragPerPixel * 20.0f};

// The tab's background, the season's and today's runs, then its list and
// the list's touch handling. `extras` draws the tab's own pictures.
template <class Window, class RowAt, class Extras>
void drawTab(const TabLayout& tab, const TouchRowList& list, Window window, RowAt rowAt, Extras extras) {
    auto& prefs = mvz::prefs();
    const int today = prefs.getInt("ZCTCurrentMatchRunsSET");
    // Today's runs count towards the season until the day is marked played.
    const int season = mvz::saturatingAdd(prefs.getInt("UserPreviousZCtRuns"), playedToday() ? 0 : today);
    gui::DrawTexture(70, 255, 823, 309, tab.background);
    gui::Label(tab.season.x, tab.season.y, tab.season.width, tab.season.height, std::to_string(season), 16,
               frontend::kWhite);
    if (tab.showsToday) {
        gui::Label(tab.today.x, tab.today.y, tab.today.width, tab.today.height, std::to_string(today), 16,
                   frontend::kWhite);
    }
    extras();
    // The window draws relative to this group, so it has to run between the begin and end calls.
    gui::BeginGroup(73, 390, tab.listGroupWidth, 270);
    window();
    gui::EndGroup();
    // Runs after the group is closed because the touch zone is given in screen coordinates.
    touchlist::drag(list, rowAt);
}

void silverCoin() { gui::DrawTexture(545, 385, 164, 164, IMAGE_TYPE::TEX_T20_LEADERBOARD_SILVER_COIN); }

// Looks once per frame for the selected group's teams, reading SelectedGroup afresh each time, and
// sends the map request when they are there. Without fixtures it goes on waiting, with no time
// limit.
mvz::Task waitForFixtures(GameManager* gm) {
    while (GameManager::groupTeams.find(GameManager::SelectedGroup) == GameManager::groupTeams.end()) {
        co_await mvz::nextFrame();
    }
    gm->CallMapRequest();
}

mvz::Task loadFixtures(GameManager* gm) {
    co_await mvz::nextFrame();
    GameManager::isGroupTeamDataLoad = true;
    // With fewer than two fixtures the fixture block is moved down by 34.12; with two it stays at
    // the top. T20_Fixture_Screen uses the value as the offset of its group.
    gm->T20_FIXTURE_SCREEN_YPos = GameManager::groupTeams.size() < 2 ? 34.12f : 0.0f;
    gm->UpdateTimeFromServer();
}

mvz::Task retryLeagueData(GameManager* gm) {
    gm->GetZCTDataFromServer();
    co_await mvz::waitSeconds(7.0);
    co_await mvz::waitSeconds(15.0);
    co_await mvz::waitSeconds(20.0);
}

}  // namespace

// ---- the competition's details ------------------------------------------------

void GameManager::Competition_Details_Screen() {
    // The back key answers the Back button.
    const bool backPressed = gui::isBackKeyPressed;
    // The key press is copied and cleared at once, so this one press is not answered a second time
    // by a screen drawn later.
    gui::isBackKeyPressed = false;
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(0, 42, 960, 516, IMAGE_TYPE::TEX_T20_COMPETITION_DETAILS_BG);
    if (IGameLoading* overlay = IGameLoading::loadingManager()) overlay->SetLoader(false);

    // Entering the competition is offered only on the way in from the main menu.
    if (GameStates::previousState == GAME_STATE::MAIN_MENU) {
        // OK is greyed until the terms box below is ticked.
        if (buttonIf(isAcceptedTerms_T20, 773, 542, 162, 79, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE)) {
            // Continue on the fixture screen works only while this reads "yes", so each entry
            // starts unregistered.
            mvz::prefs().setString("Registered", "no");
            if (playedToday()) {
                // The wait is started before the switch, so the leaderboard's request goes out as
                // soon as the fixtures are known.
                WaitForT20_LeaderBoardLoad();
                GameStates::SetCurrent_State_TO(GAME_STATE::T20_LEADERBOARD);
            } else {
                GameStates::SetCurrent_State_TO(GAME_STATE::T20_FIXTURE_SCREEN);
            }
            // Leaves before Back is looked at, so a back press on the same pass cannot override
            // the state just chosen.
            return;
        }
        // The terms are printed on the page; their button opens nothing.
        gui::Button(120, 500, 313, 23, IMAGE_TYPE::BTN_TERMS_NORMAL, IMAGE_TYPE::BTN_TERMS_ACTIVE);
        gui::DrawTexture(60, 495, 38, 38, IMAGE_TYPE::TEX_T20_TEAM_SELECT_BOX);
        if (isAcceptedTerms_T20) gui::DrawTexture(65, 501, 26, 25, IMAGE_TYPE::TEX_CHECKARROW);
        // The tap area is 50 by 50, larger than the 26 by 25 tick it lies over, and each tap flips
        // the acceptance.
        if (gui::Button(65, 501, 50, 50, "", kNoStyle)) isAcceptedTerms_T20 = !isAcceptedTerms_T20;
    }

    // The button comes first in the test: with the back key first, a press would skip the call and
    // Back would not be drawn on that pass.
    if (gui::Button(93, 542, 162, 83, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE) || backPressed) {
        // The screen is reached from the main menu, the fixtures and the leaderboard, so Back goes
        // to whichever came before.
        GameStates::SetCurrent_State_TO(GameStates::previousState);
    }
}

// ---- the day's fixtures -------------------------------------------------------------

void GameManager::T20_Fixture_Screen() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(87, 0, 767, 572, IMAGE_TYPE::TEX_T20_FIXTURE_SCREEN_BG);
    gui::DrawTexture(434, 133, 89, 47, IMAGE_TYPE::TEX_T20_FIXTURE_VS_TEXT);

    const glm::vec4 orange = frontend::toVec4(myOrangeColor);
    // Two teams per fixture in a row, read as fixture * 2 + side: the first team of fixture 1 is
    // entry 2, T20_Team_3.
    const bool supported[4] = {T20_Team_1, T20_Team_2, T20_Team_3, T20_Team_4};
    // Shifts both fixtures together by the offset loadFixtures worked out; the question and the
    // buttons below stay in place.
    gui::BeginGroup(0, T20_FIXTURE_SCREEN_YPos, 960, 640);
    for (int fixture = 0; fixture < 2; ++fixture) {
        // Fixtures are looked up under keys 0 and 1, and a missing one is skipped without holding
        // back the other.
        if (groupTeams.find(fixture) == groupTeams.end()) continue;
        // Offsets of the second fixture: `d` moves its name plates down by 60, while `e` moves its
        // flag rows by 120, the height of the first fixture's two rows.
        const float d = fixture == 0 ? 0.0f : 60.0f;
        const float e = fixture == 0 ? 0.0f : 120.0f;
        gui::DrawTexture(122, 100 + d, 272, 49, IMAGE_TYPE::TEX_T20_TEAMS_NAME);
        gui::Label(161, 114 + d, 300, 35, upperCase(teamName(fixture, 0)), 24, orange);
        gui::DrawTexture(564, 100 + d, 272, 49, IMAGE_TYPE::TEX_T20_TEAMS_NAME);
        gui::Label(604, 114 + d, 300, 35, upperCase(teamName(fixture, 1)), 24, orange);
        // Each team's flag, check box and supporter count; the second team's
        // row sits 60 lower (61 for its flag, and key 1's first flag at 425).
        for (int side = 0; side < 2; ++side) {
            const float flagY = side == 0 ? (fixture == 0 ? 304.0f : 425.0f) : 365.0f + e;
            // For the second team of fixture 1 this gives 120 + 60 = 180, so its box is at 490,
            // its tick at 496 and its supporter count at 499, with the flag at 485.
            const float rowY = e + (side == 0 ? 0.0f : 60.0f);
            gui::DrawTexture(269, flagY, 204, 50, IMAGE_TYPE::TEX_T20_TEAMS_FLAG);
            gui::DrawTexture(215, 310 + rowY, 38, 38, IMAGE_TYPE::TEX_T20_TEAM_SELECT_BOX);
            gui::DrawTexture(480, 319 + rowY, 205, 35, IMAGE_TYPE::TEX_T20_TEAMS_SUPPORT_NUMBER);
            if (supported[fixture * 2 + side]) gui::DrawTexture(220, 316 + rowY, 26, 25, IMAGE_TYPE::TEX_CHECKARROW);
        }
    }
    gui::EndGroup();

    gui::Label(269, 246, 416, 50, "Which Team do you want to support?", 24, frontend::kWhite);
    gui::DrawTexture(493, 278, 192, 32, IMAGE_TYPE::TEX_T20_TEAMS_SUPPORTER_BG);

    if (competitionIcon()) {
        GameStates::SetCurrent_State_TO(GAME_STATE::COMPETITION_DETAILS_SCREEN);
        return;
    }
    // Back answers the back key too.
    if (gui::Button(93, 546, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE)) {
        // Leaving drops the registration and the four team choices, so the next visit starts with
        // Continue greyed and no box ticked.
        mvz::prefs().setString("Registered", "no");
        T20_Team_SelectionFlags();
        frontend::returnToMainMenu(*this);
        return;
    }
    // Continue stays grey until the registration has been saved as "yes"; this screen itself only
    // reads that value or sets it to "no".
    if (buttonIf(mvz::prefs().getString("Registered") == "yes", 670, 546, 211, 68, IMAGE_TYPE::BTN_CONTINUE_NORMAL,
                 IMAGE_TYPE::BTN_CONTINUE_ACTIVE)) {
        WaitForT20_LeaderBoardLoad();
        GameStates::SetCurrent_State_TO(GAME_STATE::T20_LEADERBOARD);
    }
}

// ---- the leaderboard ----------------------------------------------------------------

void GameManager::T20_LeaderBoard() {
    // The back key leaves for the main menu, as Back does once today's match
    // is played.
    const bool backPressed = gui::isBackKeyPressed;
    gui::isBackKeyPressed = false;
    auto& prefs = mvz::prefs();
    const glm::vec4 orange = frontend::toVec4(myOrangeColor);
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(35, 19, 888, 575, IMAGE_TYPE::TEX_T20_LEADERBOARD_BG);
    gui::Label(486, 58, 350, 50, prefs.getString("registeredTeam"), 24, orange);
    ispreviousState_T20LeaderBoard = true;
    // teamName gives blank text while the selected group has no teams, so the page can be drawn
    // before the fixtures arrive.
    gui::Label(120, 125, 350, 50, teamName(SelectedGroup, 0), 22, orange);
    gui::Label(120, 158, 350, 50, teamName(SelectedGroup, 1), 22, orange);

    // The selected tab shows its frame and its active picture.
    struct Tab {
        // A reference to the GameManager's own flag: assigning through the local array changes the
        // member that later passes read.
        bool& selected;
        IMAGE_TYPE frame, normal, active;
        // The picture and its tap area are separate since they can differ: the daily winner's
        // picture starts at x 117, its tap area at 83.
        mvz::Rect picture, hit;
    };
    Tab tabs[4] = {
        {T20_LeaderBoard_Daily_Winner, IMAGE_TYPE::TEX_T20_BG_FRAME_DAILY_WINNER,
         IMAGE_TYPE::TEX_T20_LEADERBOARD_DAILY_WINNER_NORMAL, IMAGE_TYPE::TEX_T20_LEADERBOARD_DAILY_WINNER_ACTIVE,
         {117, 219, 104, 23}, {83, 219, 144, 23}},
        {T20_LeaderBoard_5000_Runs, IMAGE_TYPE::TEX_T20_BG_FRAME_5000_RUNS,
         IMAGE_TYPE::TEX_T20_LEADERBOARD_5000_RUNS_NORMAL, IMAGE_TYPE::TEX_T20_LEADERBOARD_5000_RUNS_ACTIVE,
         {303, 219, 110, 23}, {303, 219, 110, 23}},
        {T20_LeaderBoard_Hattrick, IMAGE_TYPE::TEX_T20_BG_FRAME_HATTRICK_BOX,
         IMAGE_TYPE::TEX_T20_LEADERBOARD_HATTRICK_NORMAL, IMAGE_TYPE::TEX_T20_LEADERBOARD_HATTRICK_ACTIVE,
         {534, 219, 102, 23}, {534, 219, 102, 23}},
        {T20_LeaderBoard_Season_Winner, IMAGE_TYPE::TEX_T20_BG_FRAME_SEASON_WINNER,
         IMAGE_TYPE::TEX_T20_LEADERBOARD_SEASON_WINNER_NORMAL, IMAGE_TYPE::TEX_T20_LEADERBOARD_SEASON_WINNER_ACTIVE,
         {736, 219, 104, 23}, {736, 219, 106, 37}},
    };
    // The frames are drawn in a loop of their own because a frame covers the whole tab row; drawn
    // in the same loop, it could hide pictures already laid down.
    for (const Tab& tab : tabs) {
        if (tab.selected) gui::DrawTexture(56, 213, 849, 355, tab.frame);
    }
    for (const Tab& tab : tabs) {
        gui::DrawTexture(tab.picture.x, tab.picture.y, tab.picture.width, tab.picture.height,
                         tab.selected ? tab.active : tab.normal);
    }
    for (Tab& tab : tabs) {
        // The tab already selected is passed over, so tapping it does nothing.
        if (tab.selected || !gui::Button(tab.hit.x, tab.hit.y, tab.hit.width, tab.hit.height, "", kNoStyle)) continue;
        // Comparing addresses sets the tapped tab and clears the other three in one go. The panel
        // below follows at once, while the frame and pictures, already drawn, change on the next
        // pass.
        for (Tab& other : tabs) other.selected = &other == &tab;
        break;
    }
    // Takes the first flag that is set, in this order. With none set the area stays empty.
    if (T20_LeaderBoard_Daily_Winner) {
        T20_LeaderBoard_DailyWinner();
    } else if (T20_LeaderBoard_5000_Runs) {
        T20_LeaderBoard_5000Runs();
    } else if (T20_LeaderBoard_Hattrick) {
        T20_LeaderBoardHattrick();
    } else if (T20_LeaderBoard_Season_Winner) {
        T20_LeaderBoard_SeasonWinner();
    }

    if (competitionIcon()) {
        GameStates::SetCurrent_State_TO(GAME_STATE::COMPETITION_DETAILS_SCREEN);
        return;
    }
    // The live feed is not part of this screen yet: its button opens nothing.
    gui::Button(648, 5, 83, 89, IMAGE_TYPE::BTN_LIVE_SCORE_NORMAL, IMAGE_TYPE::BTN_LIVE_SCORE_ACTIVE);
    if (gui::Button(29, 559, 187, 75, IMAGE_TYPE::BTN_REFRESH_NORMAL, IMAGE_TYPE::BTN_REFRESH_ACTIVE)) {
        // Repeats the request that waitForFixtures sends once, without starting another wait.
        CallMapRequest();
    }

    if (!playedToday()) {
        // OK stands in the same place as the Back button further down, and the played mark decides
        // which of them is drawn.
        if (gui::Button(773, 563, 151, 69, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE)) {
            // The two team indices are saved and both teams are looked up before the state
            // changes, so the match starts with them in place.
            prefs.setInt("playerTeamIndex", playerTeamIndex);
            prefs.setInt("opponentTeamIndex", opponentTeamIndex);
            PlayerTeam = GetTeamInfo(playerTeamIndex);
            OpponentTeam = GetTeamInfo(opponentTeamIndex);
            // The match state is entered only when no match controller exists yet; the teams have
            // been stored either way.
            if (InGamecontroller::SharedInstance() == nullptr) GameStates::SetCurrent_State_TO(GAME_STATE::ZCT);
            return;
        }
        if (backPressed) frontend::returnToMainMenu(*this);
        // Ends the pass before the Back button, which would otherwise be drawn over OK.
        return;
    }
    if (gui::Button(773, 563, 151, 69, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE) || backPressed) {
        frontend::returnToMainMenu(*this);
        // Set only when leaving after today's match has been played; the back key's exit above
        // does not touch it.
        isNotAllowToPlay_ZCT = true;
    }
}

// Like the other three tab methods, it hands drawTab a fixed layout and its own scroll state. The
// window callback draws the list and the other turns a touch into a row index.
void GameManager::T20_LeaderBoard_DailyWinner() {
    // Set before the list description below is built from it.
    touchZone_T20_DailyWinner = kListZone;
    drawTab(
        kDailyWinner,
        {scrollPosition_T20_DailyWinner, scrollVelocity_T20_DailyWinner, selected_T20_DailyWinner,
         touchZone_T20_DailyWinner, kDailyWinner.dragFactor},
        [this] { DailyWinner_Window(0); },
        [this](glm::vec2 p) { return TouchToRowIndex_T20_DailyWinner(p.x, p.y); },
        [] {
            // The two icons stand beside the season's and today's figures, whose labels start at
            // 290 and 318.
            gui::DrawTexture(368, 288, 21, 22, IMAGE_TYPE::TEX_T20_LEADERBOARD_GAME_ICON);
            gui::DrawTexture(368, 314, 21, 22, IMAGE_TYPE::TEX_T20_LEADERBOARD_GAME_ICON);
        });
}

// The same pattern with its own scroll state, but drawTab prints no figure for today here, and the
// silver coin is the extra picture.
void GameManager::T20_LeaderBoard_5000Runs() {
    touchZone_T20_5000Runs = kListZone;
    drawTab(k5000Runs,
            {scrollPosition_T20_5000Runs, scrollVelocity_T20_5000Runs, selected_T20_5000Runs, touchZone_T20_5000Runs,
             k5000Runs.dragFactor},
            [this] { Runs5000_Window(0); },
            [this](glm::vec2 p) { return TouchToRowIndex_T20_5000Runs(p.x, p.y); }, silverCoin);
}

void GameManager::T20_LeaderBoardHattrick() {
    touchZone_T20_Hattrick = kListZone;
    drawTab(kHattrick,
            {scrollPosition_T20_Hattrick, scrollVelocity_T20_Hattrick, selected_T20_Hattrick, touchZone_T20_Hattrick,
             kHattrick.dragFactor},
            [this] { Hattrick_Window(0); },
            [this](glm::vec2 p) { return TouchToRowIndex_T20_Hattrick(p.x, p.y); }, silverCoin);
}

// This tab has no pictures of its own, so the callback for extras is empty. The touch zone is
// still the shared one, narrower than this list's group.
void GameManager::T20_LeaderBoard_SeasonWinner() {
    touchZone_T20_Season_Winner = kListZone;
    drawTab(kSeasonWinner,
            {scrollPosition_T20_Season_Winner, scrollVelocity_T20_Season_Winner, selected_T20_Season_Winner,
             touchZone_T20_Season_Winner, kSeasonWinner.dragFactor},
            [this] { Season_Winner_Window(0); },
            [this](glm::vec2 p) { return TouchToRowIndex_T20_Season_Winner(p.x, p.y); }, [] {});
}

// The lists have no rows until the league service fills them.
void GameManager::DailyWinner_Window(int) {
    // The view and content come from the same layout that drawTab uses, so the list and its
    // surrounding group stay matched.
    touchlist::emptyScrollView(scrollPosition_T20_DailyWinner, kDailyWinner.view, kDailyWinner.content);
}
void GameManager::Runs5000_Window(int) {
    touchlist::emptyScrollView(scrollPosition_T20_5000Runs, k5000Runs.view, k5000Runs.content);
}
void GameManager::Hattrick_Window(int) {
    touchlist::emptyScrollView(scrollPosition_T20_Hattrick, kHattrick.view, kHattrick.content);
}
void GameManager::Season_Winner_Window(int) {
    touchlist::emptyScrollView(scrollPosition_T20_Season_Winner, kSeasonWinner.view, kSeasonWinner.content);
}

// The horizontal position is ignored, since a row is found by height alone. The list's scroll
// offset goes in too, because the row under a finger changes as the list moves.
int GameManager::TouchToRowIndex_T20_DailyWinner(float, float touchPos_y) {
    return touchlist::rowAt(touchPos_y, scrollPosition_T20_DailyWinner.y, windowMargin_T20_DailyWinner,
                            listMargin_T20_DailyWinner, rowSize_T20_DailyWinner, numRows_T20_DailyWinner);
}
int GameManager::TouchToRowIndex_T20_5000Runs(float, float touchPos_y) {
    return touchlist::rowAt(touchPos_y, scrollPosition_T20_5000Runs.y, windowMargin_T20_5000Runs,
                            listMargin_T20_5000Runs, rowSize_T20_5000Runs, numRows_T20_5000Runs);
}
int GameManager::TouchToRowIndex_T20_Hattrick(float, float touchPos_y) {
    return touchlist::rowAt(touchPos_y, scrollPosition_T20_Hattrick.y, windowMargin_T20_Hattrick,
                            listMargin_T20_Hattrick, rowSize_T20_Hattrick, numRows_T20_Hattrick);
}
int GameManager::TouchToRowIndex_T20_Season_Winner(float, float touchPos_y) {
    return touchlist::rowAt(touchPos_y, scrollPosition_T20_Season_Winner.y, windowMargin_T20_Season_Winner,
                            listMargin_T20_Season_Winner, rowSize_T20_Season_Winner, numRows_T20_Season_Winner);
}

// ---- the league data ----------------------------------------------------------------

// Every start adds another wait; all of them end when this object's
// continuations are stopped.
void GameManager::WaitForT20_LeaderBoardLoad() { startCoroutine("WaitForT20_LeaderBoardLoad", waitForFixtures(this)); }

// Goes through the same wait, so calling it adds one more wait instead of joining a running one.
void GameManager::LoadLeaderBoard() { WaitForT20_LeaderBoardLoad(); }

// Failures end here as a logged warning, so neither the Refresh button nor the waiting coroutine
// has to deal with them. The second handler catches what is not a std::exception.
void GameManager::CallMapRequest() {
    try {
        serverHooks().CallMapRequest(*this);
    } catch (const std::exception& e) {
        mvz::logWarning(std::string("Exception occur ") + e.what());
    } catch (...) {
        mvz::logWarning("Exception occur");
    }
}

void GameManager::BackToLeader() { GameStates::SetCurrent_State_TO(GAME_STATE::T20_LEADERBOARD); }

// The fixture screen draws its ticks from these four flags, so clearing them empties all the
// boxes.
void GameManager::T20_Team_SelectionFlags() {
    T20_Team_1 = false;
    T20_Team_2 = false;
    T20_Team_3 = false;
    T20_Team_4 = false;
}

// loadFixtures waits for a frame before doing anything, so isGroupTeamDataLoad is not yet set by
// it when this returns.
void GameManager::Loader() { startCoroutine("Loader", loadFixtures(this)); }

void GameManager::RetryToFetchZCTData() { startCoroutine("RetryToFetchZCTData", retryLeagueData(this)); }

// Unlike CallMapRequest this catches nothing, so an exception from the hook reaches the caller.
void GameManager::PostZCTDataToServer() { serverHooks().PostZCTDataToServer(*this); }
