// The scorecard opened from the pause menu: a batting and a bowling tab, each
// with the match totals, the side's badge and a list that scrolls by drag and
// glides after a flick. The glide runs on real time: the match clock is
// frozen while the card is shown.
#include <algorithm>
#include <cmath>
#include <string>

#include "match/InGamecontroller.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "screens/InMatchScreens.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/gui.h"

namespace {

// Geometry of the touch-to-row mapping: rows as drawn, below the card's
// window (26) and scroll view (63) tops.
constexpr float kWindowTop = 26.0f + 63.0f;
// battingCard places its rows with the same 114 and 82 written as plain numbers. Both places must
// change together, or touches will pick the wrong row.
constexpr float kBattingRowTop = 114.0f;
constexpr float kBattingRowHeight = 82.0f;
constexpr float kBowlingRowHeight = 80.0f;

// Counts by the rule bowlingCard draws by: empty slots and players without a bowling type are left
// out, so the count equals the rows on screen.
int bowlerCount(const Player_DetailsList& side) {
    return static_cast<int>(std::count_if(side.begin(), side.end(), [](const auto& p) {
        return p && p->BowlerBowlingType != BOWLER_TYPE::NONE;
    }));
}

void drawHeader() {
    // Either object may be absent. Without the game manager the text is white, and without a match
    // the figures read 0 and 0.0.
    const GameManager* gm = GameManager::SharedInstance();
    const glm::vec4 grey = gm ? inmatch::colour(gm->myGrayColor) : inmatch::kWhite;
    const InGamecontroller* match = InGamecontroller::SharedInstance();
    const std::string extras = match ? std::to_string(match->TotalGameExtras) : "0";
    // The part after the point is a count of balls, not a decimal fraction: 12 overs and 4 balls
    // give "12.4".
    const std::string overs =
        match ? std::to_string(match->NoOfOversDone) + "." + std::to_string(match->goodBallCnt) : "0.0";
    const std::string runs = match ? std::to_string(match->CurrentMatchRuns) : "0";
    gui::Label(609, 41, 400, 100, "EXTRAS : " + extras, 18, grey);
    gui::Label(726, 41, 400, 100, "OVERS : " + overs, 18, grey);
    gui::Label(848, 41, 400, 100, "RUNS : " + runs, 18, grey);
}

// Drag, flick and glide of one list (one tab's fields).
struct ScrollList {
    // The members are references into the GameManager, so touchScroll changes the fields of the
    // tab directly and the struct itself keeps nothing between passes.
    glm::vec2& scroll;
    float& velocity;
    float& flickTime;
    int& selected;
    const mvz::Rect& zone;
};

// Called once per pass, after the list is drawn. A single finger drags the list; with no finger,
// or more than one, the glide runs.
void touchScroll(const ScrollList& list, int (*rowAt)(GameManager&, glm::vec2), GameManager& gm) {
    const auto& touches = mvz::input().touches();
    const auto& clock = mvz::time();
    if (touches.size() == 1) {
        const mvz::Touch& t = touches.front();
        switch (t.phase) {
            case mvz::TouchPhase::Began:
                // Keeps the row under the finger. A later move inside the zone sets it to -1,
                // which marks the gesture as a drag rather than a tap.
                list.selected = rowAt(gm, t.position);
                break;
            case mvz::TouchPhase::Cancelled:
                list.selected = -1;
                break;
            case mvz::TouchPhase::Moved:
                if (gui::Contains_POS(list.zone)) {
                    list.selected = -1;
                    // Touch positions grow upwards, so moving the finger up increases the scroll
                    // and brings later rows into view.
                    list.scroll.y += t.deltaPosition.y;
                }
                break;
            case mvz::TouchPhase::Ended:
                // A flick needs a gesture with no row selected and a last movement of at least 10
                // units. The deltaTime test also keeps the division below from dividing by zero.
                if (list.selected == -1 && std::fabs(t.deltaPosition.y) >= 10.0f && t.deltaTime > 0.0f) {
                    // Speed in units per second, cut to a whole number: 25 units in 0.0625 s give
                    // 400. A speed that truncates to 0 starts no glide.
                    list.velocity = static_cast<float>(static_cast<int>(t.deltaPosition.y / t.deltaTime));
                    list.flickTime = clock.realtimeSinceStartup();
                }
                break;
            default:
                break;
        }
        // Leaving here holds a running glide while one finger is down. Its clock goes on, so a
        // long touch uses up the time that was left.
        return;
    }
    list.selected = -1;
    if (list.velocity == 0.0f) return;
    const float t = clock.realtimeSinceStartup() - list.flickTime;
    // The speed falls in a straight line with time. With a velocity of 400, after 0.1 s param is
    // 0.2, the speed is 320, and a 0.02 s frame moves the list 6.4 units.
    const float param = std::clamp(2.0f * t, 0.0f, 1.0f);
    list.scroll.y += list.velocity * (1.0f - param) * clock.unscaledDeltaTime();
    // Ends the glide 0.25 s after the flick, when param is 0.5, so the list stops from half speed
    // instead of creeping to rest.
    if (2.0f * t >= 0.5f) list.velocity = 0.0f;
}

int rowFor(float touchY, float scrollY, glm::vec2 windowMargin, glm::vec2 listMargin, glm::vec2 rowSize,
           int rows) {
    // Until a card has set its row size the height may be 0, which must not reach the division.
    // Written as a negated test, it turns away NaN as well.
    if (!(rowSize.y > 0.0f)) return -1;
    // Touches count from the bottom and rows from the top, hence 640 minus the touch. On the
    // batting card, a touch at 300 with no scroll gives 340 - 89 - 114 = 137, and 137 / 82 makes
    // it row 1. Scrolled by 100 it is 237, row 2.
    const float along = 640.0f - touchY + scrollY - windowMargin.y - listMargin.y;
    // Tested before the cast, because the cast rounds towards zero and would turn a touch just
    // above the list into row 0.
    if (along < 0.0f) return -1;
    // A touch below the last row returns the row count itself: with 11 rows, 0 to 10 are real and
    // 11 means past the end. Check the result before using it as an index.
    return std::min(static_cast<int>(along / rowSize.y), rows);
}

// touchScroll takes a plain function pointer, which a member function cannot be, so these two pass
// the call on.
int battingRowAt(GameManager& gm, glm::vec2 p) { return gm.TouchToRowIndex_PlayerScoreCard(p); }
int bowlingRowAt(GameManager& gm, glm::vec2 p) { return gm.TouchToRowIndex_PlayerScoreCardBowling(p); }

void drawBowlingKind(float x, float y, const Player_Details& p, const glm::vec4& c) {
    const char* kind = "";
    switch (p.BowlerBowlingType) {
        case BOWLER_TYPE::FAST_BOWLER: kind = "Fast"; break;
        case BOWLER_TYPE::MEDIUM_FAST_BOWLER: kind = "Medium Fast"; break;
        case BOWLER_TYPE::SPIN_BOWLER: kind = "Spin"; break;
        default: break;
    }
    gui::Label(x, y, 200, 75, kind, 18, c, mvz::TextAnchor::MiddleCenter);
}

}  // namespace

// Reads the geometry that BatsmanScoreBoard stores on each pass, so it gives a useful row only
// once that card has been laid out.
int GameManager::TouchToRowIndex_PlayerScoreCard(glm::vec2 position) {
    return rowFor(position.y, scrollPosition_PlayerScoreCard.y, windowMargin_PlayerScoreCard,
                  listMargin_PlayerScoreCard, rowSize_PlayerScoreCard, numRows_PlayerScoreCard);
}

int GameManager::TouchToRowIndex(glm::vec2 touchPos) {
    return rowFor(touchPos.y, scrollPosition.y, windowMargin, listMargin, rowSize, numRows);
}

int GameManager::TouchToRowIndex_PlayerScoreCardBowling(glm::vec2 position) {
    return rowFor(position.y, scrollPosition_PlayerScoreCardBowling.y, windowMargin_PlayerScoreCardBowling,
                  listMargin_PlayerScoreCardBowling, rowSize_PlayerScoreCardBowling,
                  numRows_PlayerScoreCardBowling);
}

void GameManager::ScoreBoard() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_SCOREBOARD_BG);
    auto switchTab = [this](bool batting) {
        // The bowling list goes back to its top whichever way the tabs are switched.
        scrollPosition_PlayerScoreCardBowling.y = 0.0f;
        battingScoreBoard = batting;
        inmatch::resetListScrolls(*this);
        inmatch::stopTapReader();
    };
    if (battingScoreBoard) {
        gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
        if (gui::Button(42, 554, 161, 68, IMAGE_TYPE::BTN_SCOREBOARD_BOWLING_NORMAL,
                        IMAGE_TYPE::BTN_SCOREBOARD_BOWLING_NORMAL)) {
            switchTab(false);
        }
        // After a press above, the batting card is still drawn for this pass; the flag was tested
        // already, so the bowling card appears on the next one.
        BatsmanScoreBoard();
    } else {
        // The bowling card paints a full-screen background itself, so its tab button has to come
        // after it or it would be covered. The batting branch paints that background beforehand.
        BowlingScoreBoard();
        if (gui::Button(42, 554, 161, 68, IMAGE_TYPE::BTN_SCOREBOARD_BATTING_NORMAL,
                        IMAGE_TYPE::BTN_SCOREBOARD_BATTING_ACTIVE)) {
            switchTab(true);
        }
    }
    // The button is the left operand so that it is drawn even on a pass where the back key is
    // down.
    if (gui::Button(735, 554, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE) ||
        gui::isBackKeyPressed) {
        // The key press is used up here; left set, the next screen that tests it would react to
        // the same press.
        gui::isBackKeyPressed = false;
        GameStates::SetCurrent_State_TO(GAME_STATE::PAUSE_MENU);
    }
}

void GameManager::BatsmanScoreBoard() {
    drawHeader();
    const bool playerCard = inmatch::playerBats(*this);
    // Badge, roster and list all follow from this one flag, so the card cannot mix the two sides.
    inmatch::drawTeamBadge(playerCard ? playerTeamIndex : opponentTeamIndex);
    const Player_DetailsList& side = playerCard ? PlayerTeam : OpponentTeam;

    // Written on every pass ahead of touchScroll, whose row lookup reads these fields.
    touchZone_PlayerScoreCard = {0.0f, 0.0f, 920.0f, 529.0f};
    rowSize_PlayerScoreCard = {920.0f, kBattingRowHeight};
    windowMargin_PlayerScoreCard = {19.0f, kWindowTop};
    listMargin_PlayerScoreCard = {0.0f, kBattingRowTop};
    // Counts every slot, empty ones too, because battingCard keeps an empty slot's space in the
    // list.
    numRows_PlayerScoreCard = static_cast<int>(side.size());

    gui::BeginGroup(19, 26, 920, 539);
    if (playerCard) {
        PlayerListWindowScoreCard(0);
    } else {
        OpponentListWindowScoreCard(0);
    }
    gui::EndGroup();
    // Runs after drawing, so a drag or glide step becomes visible on the next pass.
    touchScroll({scrollPosition_PlayerScoreCard, scrollVelocity_PlayerScoreCard,
                 timeTouchPhaseEnded_PlayerScoreCard, selected_PlayerScoreCard, touchZone_PlayerScoreCard},
                battingRowAt, *this);
}

namespace {

void battingCard(GameManager& gm, const Player_DetailsList& side, bool playerCard) {
    // The view's own result is stored back, so scrolling done through the view and through
    // touchScroll end in the same field. The content is 971 units high in a 467-unit window, which
    // leaves 504 out of sight.
    gm.scrollPosition_PlayerScoreCard =
        mvz::gui().beginScrollView({-32, 63, 967, 467}, gm.scrollPosition_PlayerScoreCard, {0, 0, 80, 971});
    gui::DrawTexture(playerCard ? 20.0f : 19.0f, 0, 920, 971, IMAGE_TYPE::TEX_PLAYER_LIST);
    gui::DrawTexture(620, 19, 213, 39, IMAGE_TYPE::TEX_BAT_SPRITE);
    const glm::vec4 grey = inmatch::colour(gm.myGrayColor);
    const glm::vec4 orange = inmatch::colour(gm.myOrangeColor);
    for (std::size_t i = 0; i < side.size(); ++i) {
        // A missing player leaves a gap instead of moving the others up, since y comes from the
        // slot number: slot 3 is at 114 + 3 * 82 = 360 in any case.
        if (!side[i]) continue;
        const Player_Details& p = *side[i];
        const int id = static_cast<int>(i);
        const float y = 114.0f + 82.0f * static_cast<float>(i);
        const bool atCrease = id == gm.BatsManIndex || id == gm.RunnerIndex;
        const glm::vec4 c = atCrease ? orange : grey;
        gui::Label(69, y, 250, 75, p.Name, 22, c);
        gui::Label(612, y, 200, 75, p.batsManType == BATSMAN_TYPE::LH_BATSMAN ? "Left" : "Right", 18, c);
        gui::Label(715, y, 200, 75, std::to_string(p.BatsmanRuns), 18, c);
        gui::Label(815, y, 200, 75, std::to_string(p.BallsPlayed), 18, c);
        // A dismissed batsman shows how he got out, in grey even at the crease. Otherwise the
        // player's side shows "Not out" only for someone no longer available, while the opponent's
        // side shows it for everyone who is not out.
        if (p.isOut) {
            gui::Label(390, y, 175, 75, p.outStatus, 14, grey);
        } else if (playerCard) {
            if (!p.isAvailable) gui::Label(403, y, 175, 75, "Not out", 14, grey);
        } else {
            gui::Label(403, y, 175, 75, "Not out", 14, atCrease ? orange : grey);
        }
    }
    mvz::gui().endScrollView();
}

void bowlingCard(GameManager& gm, const Player_DetailsList& side, bool playerCard) {
    gm.scrollPosition_PlayerScoreCardBowling = mvz::gui().beginScrollView(
        {-32, 63, 967, 467}, gm.scrollPosition_PlayerScoreCardBowling, {0, 0, 80, 971});
    gui::DrawTexture(playerCard ? 19.0f : 20.0f, 0, 920, 971, IMAGE_TYPE::TEX_PLAYER_LIST);
    if (playerCard) {
        gui::DrawTexture(350, 19, 213, 39, IMAGE_TYPE::TEX_BALL_SPRITE);
    } else {
        gui::DrawTexture(365, 15, 252, 39, IMAGE_TYPE::TEX_BALL_SPRITE);
    }
    const glm::vec4 grey = inmatch::colour(gm.myGrayColor);
    const glm::vec4 orange = inmatch::colour(gm.myOrangeColor);
    // Counts rows drawn, not slots, so the bowlers close up: if the first one is in slot 6, he
    // still takes the top row.
    int d = 0;
    for (std::size_t i = 0; i < side.size(); ++i) {
        // The null test must stay first, as the second one reads through the pointer. Any change
        // here has to be made in bowlerCount too.
        if (!side[i] || side[i]->BowlerBowlingType == BOWLER_TYPE::NONE) continue;
        const Player_Details& p = *side[i];
        const float base = gm.y + 80.0f * static_cast<float>(d++);
        // On both cards the name is placed 25 units below the other columns, 27 against 52 and 36
        // against 61.
        const float nameY = base - (playerCard ? 27.0f : 36.0f);
        const float rowY = base - (playerCard ? 52.0f : 61.0f);
        // Compares the roster slot, not the drawn row, because BowlerIndex counts players who do
        // not bowl as well.
        const glm::vec4 c = static_cast<int>(i) == gm.BowlerIndex ? orange : grey;
        gui::Label(69, nameY, 250, 75, p.Name, 22, c);
        drawBowlingKind(275, rowY, p, c);
        gui::Label(392, rowY, 200, 75, std::to_string(p.BowlerRuns) + " Runs", 18, c, mvz::TextAnchor::MiddleCenter);
        gui::Label(505, rowY, 200, 75, std::to_string(p.Wickets) + " Wickets", 18, c,
                   mvz::TextAnchor::MiddleCenter);
        gui::Label(628, rowY, 200, 75, std::to_string(p.Maidens) + " Maidens", 18, c,
                   mvz::TextAnchor::MiddleCenter);
        gui::Label(740, rowY, 200, 75, inmatch::shortFloat(p.OverCount) + " Overs", 18, c,
                   mvz::TextAnchor::MiddleCenter);
    }
    // Closes the view opened at the top; an early return added between the two would leave it open
    // for everything drawn later.
    mvz::gui().endScrollView();
}

}  // namespace

// The four list routines ignore the window number and only tie a roster to its card. The flag must
// match the roster, as it selects the offsets and, for batting, the "Not out" rule.
void GameManager::PlayerListWindowScoreCard(int /*windowID*/) { battingCard(*this, PlayerTeam, true); }
void GameManager::OpponentListWindowScoreCard(int /*windowID*/) { battingCard(*this, OpponentTeam, false); }
void GameManager::PlayerBowlingScoreBoard(int /*windowID*/) { bowlingCard(*this, PlayerTeam, true); }
void GameManager::OpponentBowlingScoreBoard(int /*windowID*/) { bowlingCard(*this, OpponentTeam, false); }

void GameManager::BowlingScoreBoard() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    drawHeader();
    // The reverse of the batting card: while the player's side bats, it is the opponents who bowl,
    // so their badge and roster are shown.
    const bool otherCard = inmatch::playerBats(*this);
    inmatch::drawTeamBadge(otherCard ? opponentTeamIndex : playerTeamIndex);
    const Player_DetailsList& side = otherCard ? OpponentTeam : PlayerTeam;

    touchZone_PlayerScoreCardBowling = {0.0f, 0.0f, 920.0f, 529.0f};
    rowSize_PlayerScoreCardBowling = {920.0f, kBowlingRowHeight};
    windowMargin_PlayerScoreCardBowling = {19.0f, kWindowTop};
    // Built from the same y that bowlingCard starts its rows from, less the 52 units used there,
    // so moving the list moves its touch area too.
    listMargin_PlayerScoreCardBowling = {0.0f, y - 52.0f};
    // The roster size would be too large here, since bowlingCard leaves out everyone who does not
    // bowl.
    numRows_PlayerScoreCardBowling = bowlerCount(side);

    static const mvz::GuiStyle kNone{};
    gui::Window(0, 19, 26, 920, 539,
                [this, otherCard](int id) {
                    if (otherCard) {
                        OpponentBowlingScoreBoard(id);
                    } else {
                        PlayerBowlingScoreBoard(id);
                    }
                },
                "", kNone);
    touchScroll({scrollPosition_PlayerScoreCardBowling, scrollVelocity_PlayerScoreCardBowling,
                 timeTouchPhaseEnded_PlayerScoreCardBowling, selected_PlayerScoreCardBowling,
                 touchZone_PlayerScoreCardBowling},
                bowlingRowAt, *this);
}

void GameManager::GetTeamDetails() {}
