// The line-up screens of a running match: the opening pair, the next batsman
// after a wicket and the bowler of each over, chosen by the player's taps or
// by the computer, which then moves on after a short delay.
#include <string>

#include "match/InGamecontroller.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "screens/InMatchScreens.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/gui.h"

namespace {

// Rows of the lists are tapped through captionless buttons in this style, laid over the drawn
// text.
const mvz::GuiStyle kNoStyle{};

// Takes no arguments: the batsman picks up his details from the current choice, so BatsManIndex
// and RunnerIndex must be settled before the call.
void bindBatsmen() {
    if (BatsmanScript* batsman = BatsmanScript::SharedInstance()) batsman->setBatsManDetailsObject();
}

// The same rule holds for BowlerIndex. Changing it after this call leaves the list showing one
// bowler while another is bound.
void bindBowler() {
    if (BowlerScript* bowler = BowlerScript::SharedInstance()) bowler->SetBowlerDetailsObject();
}

// The frame every line-up screen starts with: no back key, the backdrop.
void beginLineUpScreen() {
    // Cleared on each pass, so a back press made during a line-up is not left waiting for a later
    // screen.
    gui::isBackKeyPressed = false;
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
}

// The inequality picks the side being chosen from. With the player batting, the batsman screen
// shows the player's badge and the bowler screen the opponent's; with the opponent batting, the
// two swap.
void drawSideAndTitle(const GameManager& gm, bool bowlerScreen) {
    inmatch::drawTeamBadge(inmatch::playerBats(gm) != bowlerScreen ? gm.playerTeamIndex : gm.opponentTeamIndex);
    if (bowlerScreen) {
        gui::DrawTexture(51, 107, 287, 27, IMAGE_TYPE::TEX_CHOOSE_BOWLER);
    } else {
        gui::DrawTexture(51, 111, 309, 27, IMAGE_TYPE::TEX_CHOOSE_BATSMAN);
    }
}

// Draws the button as well as testing it, so call it once per pass, after the list, to keep it on
// top.
bool continuePressed() {
    return gui::Button(747, 80, 211, 68, IMAGE_TYPE::BTN_CONTINUE_NORMAL, IMAGE_TYPE::BTN_CONTINUE_ACTIVE);
}

// One finger moving inside the list's zone drags the list (and restarts a
// stopped clock).
void dragList(mvz::Rect& zone, glm::vec2& scroll) {
    zone = {0.0f, 0.0f, 920.0f, 529.0f};
    const auto& touches = mvz::input().touches();
    // The count is tested before front() is read, since the touch list may be empty. Two fingers
    // do not drag.
    if (touches.size() != 1 || touches.front().phase != mvz::TouchPhase::Moved || !gui::Contains_POS(zone)) return;
    auto& t = mvz::time();
    // At time scale 0 deltaTime is 0 too, and the product below would leave the list stuck.
    if (t.timeScale() == 0.0f) t.setTimeScale(1.0f);
    // The finger's movement is scaled by frame time: 10 units in a frame of 0.02 seconds scroll
    // the list by 10 * 0.02 * 20 = 4. No limit is applied here.
    scroll.y += touches.front().deltaPosition.y * t.deltaTime() * 20.0f;
}

// Whatever is not marked left-handed reads as right-handed.
const char* handName(const Player_Details& p) { return p.batsManType == BATSMAN_TYPE::LH_BATSMAN ? "Left" : "Right"; }

// The header block of one batsman on the opening and next-batsman lists.
void drawBatsmanBlock(const GameManager& gm, const Player_Details* p, float nameX, float linesX) {
    // A missing player leaves his half of the header blank.
    if (p == nullptr) return;
    const glm::vec4 grey = inmatch::colour(gm.myGrayColor);
    gui::Label(nameX, 60, 250, 75, p->Name, 30, inmatch::colour(gm.myOrangeColor));
    gui::Label(linesX, 116, 600, 75, std::string(handName(*p)) + " Handed", 22, grey);
    gui::Label(linesX, 164, 600, 75, std::to_string(p->BatsmanRuns) + " Runs", 22, grey);
    gui::Label(linesX, 211, 600, 75, std::to_string(p->BallsPlayed) + " Balls", 22, grey);
}

// Returns null both for an index out of range and for an empty slot, so callers have to test the
// result. The pointer is borrowed: the list goes on owning the player.
const Player_Details* at(const Player_DetailsList& side, int index) {
    if (index < 0 || index >= static_cast<int>(side.size())) return nullptr;
    return side[static_cast<std::size_t>(index)].get();
}

// The batsman is placed on the left and the runner on the right, by index into the batting side.
void drawBatsmanHeader(const GameManager& gm, const Player_DetailsList& side) {
    gui::DrawTexture(20, 0, 919, 261, IMAGE_TYPE::TEX_BATSMAN_SCREEN);
    drawBatsmanBlock(gm, at(side, gm.BatsManIndex), 55, 111);
    drawBatsmanBlock(gm, at(side, gm.RunnerIndex), 618, 686);
}

// Shared by the opening and the after-a-wicket lists, which keeps their columns in line; the
// caller chooses height and colour.
void drawBattingColumns(const Player_Details& p, float h, const glm::vec4& c) {
    gui::Label(69, h, 250, 75, p.Name, 22, c);
    gui::Label(612, h, 200, 75, handName(p), 18, c);
    gui::Label(715, h, 200, 75, std::to_string(p.BatsmanRuns), 18, c);
    gui::Label(815, h, 200, 75, std::to_string(p.BallsPlayed), 18, c);
}

// The opening list of either side. Only the player's list takes taps: the
// computer binds its pair on its first pass, and a later tap would move the
// indexes away from the players bound.
void openingList(GameManager& gm, Player_DetailsList& side, bool tapsChoose) {
    // The view hands back the new scroll position, which has to be stored for the next pass. The
    // matching endScrollView must be reached, so the loop below skips rows with continue and never
    // returns early.
    gm.scrollPosition_Player =
        mvz::gui().beginScrollView({17, 100, 918, 532}, gm.scrollPosition_Player, {0, 0, 80, 1336});
    drawBatsmanHeader(gm, side);
    gui::DrawTexture(19, 264, 920, 971, IMAGE_TYPE::TEX_PLAYER_LIST);
    gui::DrawTexture(620, 285, 213, 39, IMAGE_TYPE::TEX_BAT_SPRITE);
    for (std::size_t i = 0; i < side.size(); ++i) {
        if (!side[i]) continue;
        Player_Details& p = *side[i];
        const int id = static_cast<int>(i);
        // The row's place comes from the list position, so an empty slot leaves a gap. Row 2
        // starts at 348 + 164 = 512, its text at 534, and its 75-high touch area ends at 587,
        // short of row 3 at 594.
        const float t = 348.0f + 82.0f * static_cast<float>(i);
        const bool atCrease = id == gm.BatsManIndex || id == gm.RunnerIndex;
        drawBattingColumns(p, t + 22.0f, inmatch::colour(atCrease ? gm.myOrangeColor : gm.myGrayColor));
        if (!tapsChoose) continue;
        if (gui::Button(50, t, 860, 75, "", kNoStyle)) {
            // The toggle decides which index a tap moves. The other one's row is refused, so one
            // player cannot fill both places: with runner 1, a tap on row 1 is ignored, while row
            // 4 becomes the opener if available.
            if (gm.selectOpener) {
                if (p.isAvailable && id != gm.RunnerIndex) gm.BatsManIndex = id;
            } else if (p.isAvailable && id != gm.BatsManIndex) {
                gm.RunnerIndex = id;
            }
        }
    }
    mvz::gui().endScrollView();
}

// Opens the scroll view and leaves it open; both after-out windows close it themselves once their
// rows are drawn.
void afterOutScroll(GameManager& gm) {
    gm.scrollPosition_PlayerAfterOut =
        mvz::gui().beginScrollView({-32, 63, 967, 467}, gm.scrollPosition_PlayerAfterOut, {0, 0, 80, 1230});
}

// The bowler's header and one row per bowler; taps choose only when asked.
void bowlerList(GameManager& gm, Player_DetailsList& side, bool tapsChoose) {
    gm.scrollPosition_PlayerBowling =
        mvz::gui().beginScrollView({17, 100, 918, 532}, gm.scrollPosition_PlayerBowling, {0, 0, 80, 1236});
    const glm::vec4 grey = inmatch::colour(gm.myGrayColor);
    const glm::vec4 orange = inmatch::colour(gm.myOrangeColor);
    gui::DrawTexture(20, 0, 919, 218, IMAGE_TYPE::TEX_BOWLER_SCREEN);
    // With no valid bowler chosen the header picture stays but its text is left out.
    if (const Player_Details* current = at(side, gm.BowlerIndex)) {
        gui::Label(55, 60, 250, 75, current->Name, 30, orange);
        const char* style = "";
        switch (current->BowlerBowlingType) {
            case BOWLER_TYPE::SPIN_BOWLER: style = "Spin Ball"; break;
            case BOWLER_TYPE::MEDIUM_FAST_BOWLER: style = "Medium Ball"; break;
            case BOWLER_TYPE::FAST_BOWLER: style = "Fast Ball"; break;
            default: break;
        }
        gui::Label(111, 112, 600, 75, style, 20, grey);
        gui::Label(111, 162, 600, 75, std::to_string(current->BowlerRuns) + " Runs", 20, grey);
        gui::Label(315, 114, 600, 75, std::to_string(current->Wickets) + " Wickets", 18, grey);
        gui::Label(315, 140, 600, 75, std::to_string(current->Maidens) + " Maidens", 18, grey);
        gui::Label(315, 165, 600, 75, inmatch::shortFloat(current->OverCount) + " Overs", 18, grey);
    }
    gui::DrawTexture(19, 222, 920, 971, IMAGE_TYPE::TEX_PLAYER_LIST);
    gui::DrawTexture(365, 243, 252, 39, IMAGE_TYPE::TEX_BALL_SPRITE);
    // Counts rows drawn, while i remains the position in the side. Bowlers at positions 6 and 8
    // take rows 0 and 1, 80 units apart with no gap, yet a tap on the second row still stores 8.
    int k = 0;
    for (std::size_t i = 0; i < side.size(); ++i) {
        if (!side[i] || side[i]->BowlerBowlingType == BOWLER_TYPE::NONE) continue;
        Player_Details& p = *side[i];
        const int id = static_cast<int>(i);
        const float b = gm.y + 80.0f * static_cast<float>(k++);
        // The computer's choice is not highlighted in the list, though the header above does show
        // it.
        const glm::vec4 c = tapsChoose && id == gm.BowlerIndex ? orange : grey;
        gui::Label(69, b + 186, 250, 75, p.Name, 22, c);
        const char* kind = "";
        switch (p.BowlerBowlingType) {
            case BOWLER_TYPE::SPIN_BOWLER: kind = "Spin"; break;
            case BOWLER_TYPE::MEDIUM_FAST_BOWLER: kind = "Medium Fast"; break;
            case BOWLER_TYPE::FAST_BOWLER: kind = "Fast"; break;
            default: break;
        }
        const float h = b + 161;
        gui::Label(275, h, 200, 75, kind, 18, c, mvz::TextAnchor::MiddleCenter);
        gui::Label(392, h, 200, 75, std::to_string(p.BowlerRuns) + " Runs", 18, c, mvz::TextAnchor::MiddleCenter);
        gui::Label(505, h, 200, 75, std::to_string(p.Wickets) + " Wickets", 18, c, mvz::TextAnchor::MiddleCenter);
        gui::Label(628, h, 200, 75, std::to_string(p.Maidens) + " Maidens", 18, c, mvz::TextAnchor::MiddleCenter);
        gui::Label(740, h, 200, 75, inmatch::shortFloat(p.OverCount) + " Overs", 18, c,
                   mvz::TextAnchor::MiddleCenter);
        // The button is called for either side and its press is then filtered, so a tap on the
        // computer's list or on a bowler who is not available changes nothing.
        if (gui::Button(50, b + 163, 860, 75, "", kNoStyle) && tapsChoose && p.isBowlerAvailable) {
            gm.BowlerIndex = id;
        }
    }
    mvz::gui().endScrollView();
}

// The players still able to take the field: batsmen not yet in, or bowlers
// under their over limit.
Player_DetailsList availableBatsmen(const Player_DetailsList& side, std::size_t limit) {
    // The limit counts list positions, not players found: with 11, a twelfth player is not
    // considered even if just two others are left. The result refers to the same players, not to
    // copies of them.
    Player_DetailsList out;
    for (std::size_t i = 0; i < side.size() && i < limit; ++i) {
        if (side[i] && side[i]->isAvailable) out.push_back(side[i]);
    }
    return out;
}

// Keeps list order, so the first entry is the earliest bowler in the side who can still bowl.
// Empty slots are ruled out before their fields are read.
Player_DetailsList availableBowlers(const Player_DetailsList& side) {
    Player_DetailsList out;
    for (const auto& p : side) {
        if (p && p->BowlerBowlingType != BOWLER_TYPE::NONE && p->isBowlerAvailable) out.push_back(p);
    }
    return out;
}

}  // namespace

// Chooses the opening pair before the first ball. While selectBatsman is true the pass sets up its
// defaults; it then goes false so later passes leave the choice alone, and Continue raises it
// again for the next visit.
void GameManager::StartBatsmanSelectScreen() {
    beginLineUpScreen();
    const glm::vec4 white = inmatch::kWhite;
    // Fixed zeros: nothing has been scored before the openers walk in.
    gui::Label(609, 41, 400, 100, "EXTRAS : 0", 18, white);
    gui::Label(726, 41, 400, 100, "OVERS : 0.0", 18, white);
    gui::Label(848, 41, 400, 100, "RUNS : 0", 18, white);

    const bool player = inmatch::playerBats(*this);
    if (player) {
        // Done once per visit. Repeated on each pass, these defaults would undo the player's taps.
        if (selectBatsman) {
            BatsManIndex = 0;
            RunnerIndex = 1;
            selectBatsman = false;
        }
        selectOpener = gui::ToggleButton(560, 107, 237, 35, IMAGE_TYPE::BTN_SELECT_OPENER,
                                         IMAGE_TYPE::BTN_SELECT_RUNNER_UP, selectOpener);
        gui::BeginGroup(19, 111, 920, 529);
        PlayerListWindow(0);
        gui::EndGroup();
    } else {
        if (selectBatsman) {
            BatsManIndex = 0;
            RunnerIndex = 1;
            // The computer's pair is final as soon as it is set, so it is bound here, before the
            // delay of 1.2 seconds that leads into the match; the player's pair waits for
            // Continue.
            bindBatsmen();
            stopAllCoroutine = false;
            StateDelay(GAME_STATE::INGAME, 1.2f);
            selectBatsman = false;
        }
        // Called on each pass for the computer's list, while the player's branch leaves it to
        // Continue, so the player's own scrolling lasts between passes.
        inmatch::resetListScrolls(*this);
        gui::Window(0, 19, 111, 920, 529, [this](int id) { OpponentListWindow(id); }, "", kNoStyle);
    }
    drawSideAndTitle(*this, false);

    // The player's pair is bound now because a tap could change it until this moment. Pending
    // delays are cancelled before the state changes, or the computer's timer could fire later and
    // set the state a second time.
    if (continuePressed()) {
        selectBatsman = true;
        inmatch::resetListScrolls(*this);
        if (player) bindBatsmen();
        inmatch::cancelPendingDelays(*this);
        inmatch::setMatchState(INGAME_STATES::BATSMAN_ENTERING_GROUND);
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        return;
    }
    dragList(touchZone_Player, scrollPosition_Player);
}

void GameManager::PlayerListWindow(int /*windowID*/) { openingList(*this, PlayerTeam, true); }

void GameManager::OpponentListWindow(int /*windowID*/) { openingList(*this, OpponentTeam, false); }

// Brings in the next batsman after a wicket. BatsManIndex alone is replaced and the runner stays;
// if the over has also ended, the bowler screen may follow before play goes on.
void GameManager::BatsmanSelectScreen() {
    beginLineUpScreen();
    const bool player = inmatch::playerBats(*this);
    if (player) {
        if (selectBatsman) {
            // The limit of 11 matches the rows that PlayerListWindowAfterOut draws, so the batsman
            // suggested is one the player can see.
            Player_Available = availableBatsmen(PlayerTeam, 11);
            // PlayerId is used as an index into the side, so it has to equal the player's list
            // position. With nobody available the old index stays.
            if (!Player_Available.empty()) BatsManIndex = Player_Available.front()->PlayerId;
            selectBatsman = false;
            Player_Available.clear();
            // In these two modes the player is not asked: the first available batsman is bound and
            // the screen is left on its first pass, before any list is drawn. The flag goes back
            // to true so the next wicket starts afresh.
            if (isPlayingZCT || isPlayingTournament) {
                selectBatsman = true;
                inmatch::resetListScrolls(*this);
                bindBatsmen();
                inmatch::cancelPendingDelays(*this);
                inmatch::setMatchState(INGAME_STATES::SHOW_PITCH);
                GameStates::SetCurrent_State_TO(OverChange ? GAME_STATE::BOWLER_SELECT_SCREEN : GAME_STATE::INGAME);
                return;
            }
        }
        gui::BeginGroup(19, 111, 920, 529);
        PlayerListWindowAfterOut(0);
        gui::EndGroup();
    } else {
        if (selectBatsman) {
            selectBatsman = false;
            Player_Available = availableBatsmen(OpponentTeam, OpponentTeam.size());
            if (!Player_Available.empty()) {
                // The pick indexes the list directly, so the upper bound must be exclusive: 4
                // available players need a result from 0 to 3. The empty list is ruled out first.
                const int pick = mvz::rng().range(0, static_cast<int>(Player_Available.size()));
                BatsManIndex = Player_Available[static_cast<std::size_t>(pick)]->PlayerId;
            }
            // Bound before the delay starts, so the new batsman is in place whether the 4 seconds
            // run out or Continue cuts them short.
            bindBatsmen();
            stopAllCoroutine = false;
            StateDelay(OverChange ? GAME_STATE::BOWLER_SELECT_SCREEN : GAME_STATE::INGAME, 4.0f);
            Player_Available.clear();
        }
        gui::BeginGroup(19, 111, 920, 529);
        OpponentListWindowAfterOut(0);
        gui::EndGroup();
        inmatch::resetListScrolls(*this);
    }
    drawSideAndTitle(*this, false);

    if (continuePressed()) {
        selectBatsman = true;
        inmatch::resetListScrolls(*this);
        if (player) bindBatsmen();
        inmatch::cancelPendingDelays(*this);
        inmatch::setMatchState(INGAME_STATES::SHOW_PITCH);
        // A wicket on the last ball of an over normally leads to the bowler screen. With either of
        // these two flags set, Continue goes straight back to the match instead.
        const bool toMatch = !OverChange || isPlayingZCT || isPlayingWeekly_Tournament;
        GameStates::SetCurrent_State_TO(toMatch ? GAME_STATE::INGAME : GAME_STATE::BOWLER_SELECT_SCREEN);
        return;
    }
    dragList(touchZone_PlayerAfterOut, scrollPosition_PlayerAfterOut);
}

// Draws the first 11 players with their state and lets a tap choose the next batsman. The caller
// has opened the group, and the scroll view is opened and closed within this method.
void GameManager::PlayerListWindowAfterOut(int /*windowID*/) {
    afterOutScroll(*this);
    drawBatsmanHeader(*this, PlayerTeam);
    gui::DrawTexture(19, 264, 920, 971, IMAGE_TYPE::TEX_PLAYER_LIST);
    gui::DrawTexture(620, 285, 213, 39, IMAGE_TYPE::TEX_BAT_SPRITE);
    for (std::size_t i = 0; i < PlayerTeam.size() && i < 11; ++i) {
        if (!PlayerTeam[i]) continue;
        Player_Details& p = *PlayerTeam[i];
        const int id = static_cast<int>(i);
        const float h = 370.0f + 82.0f * static_cast<float>(i);
        // Being out is tested first, so a dismissed batsman turns yellow even while BatsManIndex
        // still points at him.
        const glm::vec4 c = p.isOut ? inmatch::colour(myYellowColor)
                            : (id == BatsManIndex || id == RunnerIndex) ? inmatch::colour(myOrangeColor)
                                                                         : inmatch::colour(myGrayColor);
        drawBattingColumns(p, h, c);
        if (p.isOut) {
            // Three states are told apart: out shows how, unavailable but not out means batting
            // now, and available shows no note.
            gui::Label(390, h, 175, 75, p.outStatus, 14, inmatch::colour(myYellowColor));
        } else if (!p.isAvailable) {
            gui::Label(403, h, 175, 75, "Not out", 14, inmatch::colour(myGrayColor));
        }
        // The runner's index is not compared here, so a batsman at the crease must already be
        // marked unavailable to be kept out of the choice. The touch area starts 22 above the
        // text, at 348 for row 0, as in the opening list.
        if (p.isAvailable && gui::Button(50, h - 22, 860, 75, "", kNoStyle)) BatsManIndex = id;
    }
    mvz::gui().endScrollView();
}

// Display alone, with no row buttons. The whole side is drawn without the limit of 11, in step
// with the computer, which picks from the whole side.
void GameManager::OpponentListWindowAfterOut(int /*windowID*/) {
    afterOutScroll(*this);
    drawBatsmanHeader(*this, OpponentTeam);
    gui::DrawTexture(19, 264, 920, 971, IMAGE_TYPE::TEX_PLAYER_LIST);
    gui::DrawTexture(620, 285, 213, 39, IMAGE_TYPE::TEX_BAT_SPRITE);
    for (std::size_t i = 0; i < OpponentTeam.size(); ++i) {
        if (!OpponentTeam[i]) continue;
        const Player_Details& p = *OpponentTeam[i];
        const int id = static_cast<int>(i);
        const float h = 370.0f + 82.0f * static_cast<float>(i);
        const bool atCrease = id == BatsManIndex || id == RunnerIndex;
        drawBattingColumns(p, h, inmatch::colour(atCrease ? myOrangeColor : myGrayColor));
        if (p.isOut || !p.isAvailable) {
            gui::Label(420, h, 175, 75, p.outStatus, 14, inmatch::colour(myGrayColor));
        }
    }
    mvz::gui().endScrollView();
}

// Chooses the bowler for the coming over. The fielding side is the one not batting, hence the
// negation, and selectBowler marks the first pass of a visit as selectBatsman does for batsmen.
void GameManager::BowlerSelectScreen() {
    beginLineUpScreen();
    const bool playerBowls = !inmatch::playerBats(*this);
    if (playerBowls) {
        if (selectBowler) {
            const Player_DetailsList candidates = availableBowlers(PlayerTeam);
            // Just a starting suggestion, which taps may replace; it is bound on Continue. If no
            // bowler is available the previous one remains chosen.
            if (!candidates.empty()) BowlerIndex = candidates.front()->PlayerId;
            selectBowler = false;
        }
        gui::BeginGroup(19, 111, 920, 529);
        PlayerBowlingListWindow(0);
        gui::EndGroup();
    } else {
        if (selectBowler) {
            Player_Available = availableBowlers(OpponentTeam);
            if (!Player_Available.empty()) {
                const int pick = mvz::rng().range(0, static_cast<int>(Player_Available.size()));
                BowlerIndex = Player_Available[static_cast<std::size_t>(pick)]->PlayerId;
            }
            Player_Available.clear();
            // The index is final once picked, so the computer's bowler is bound at once and the 4
            // seconds merely leave time to read the list.
            bindBowler();
            stopAllCoroutine = false;
            StateDelay(GAME_STATE::INGAME, 4.0f);
            selectBowler = false;
            // These modes skip the screen. The delay queued just above has to be cancelled, or 4
            // seconds later it would set the state again in the middle of play, and selectBowler
            // is raised anew so the next over picks again.
            if (isPlayingWeekly_Tournament || isPlayingZCT) {
                inmatch::resetListScrolls(*this);
                selectBowler = true;
                inmatch::cancelPendingDelays(*this);
                GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
                inmatch::setMatchState(INGAME_STATES::SHOW_PITCH);
                return;
            }
        }
        gui::BeginGroup(19, 111, 920, 529);
        OpponentBowlingListWindow(0);
        gui::EndGroup();
        inmatch::resetListScrolls(*this);
    }
    drawSideAndTitle(*this, true);

    if (continuePressed()) {
        inmatch::resetListScrolls(*this);
        // The computer's bowler is already bound; the player's is bound here, after the last tap
        // that could change him.
        if (playerBowls) bindBowler();
        selectBowler = true;
        inmatch::cancelPendingDelays(*this);
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        inmatch::setMatchState(INGAME_STATES::SHOW_PITCH);
        return;
    }
    // Reached just when the screen stays up, so a drag never follows a change of state in the same
    // pass.
    dragList(touchZone_PlayerBowling, scrollPosition_PlayerBowling);
}

void GameManager::PlayerBowlingListWindow(int /*windowID*/) { bowlerList(*this, PlayerTeam, true); }

void GameManager::OpponentBowlingListWindow(int /*windowID*/) { bowlerList(*this, OpponentTeam, false); }
