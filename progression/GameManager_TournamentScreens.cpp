// The eight-team tournament's screens: the group table, the match set-up
// (teams, overs and stake), the ground and the start of the match, and the two
// tournament popups.
#include <array>
#include <string>

#include "platform/core/Engine.h"
#include "platform/gui/TextAnchor.h"
#include "platform/store/PrefStore.h"
#include "progression/GROUP_TABLE.h"
#include "progression/Store.h"
#include "screens/FrontEndDrawing.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/gui.h"

namespace {

// Carries a player from the group table through the match set-up and the ground to the start of a
// match, each screen being drawn and answered in one pass and handing on by setting the next
// state. The choices travel in GameManager fields (OverIndex, BetIndex, TourGroundIndex, the two
// team indices) and reach the preference store when OtherSelectionTour starts the match.
// setTournamentParameters reloads the round from storage and works out opponent and ground, so it
// runs before any branch on the round. Rounds 0 to 2 pass through the group table; later ones skip
// it.
constexpr int kOverChoices = 5;  // 3, 5, 10, 20 or 50 overs
constexpr int kTeamsPerGroup = 4;
// One name's height in the strip of eight team names: 255 / 8 = 31.875.
constexpr float kNameCell = 31.875f;

bool backButton(float x, float y) {
    return gui::Button(x, y, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE);
}

bool continueButton(float x, float y) {
    return gui::Button(x, y, 211, 68, IMAGE_TYPE::BTN_CONTINUE_NORMAL, IMAGE_TYPE::BTN_CONTINUE_ACTIVE);
}

// backToTheMenu starts a scene load, and the screen can still be drawn while that runs; Back and
// Continue test this so a second tap does not start another move.
bool sceneLoading() { return mvz::engine().isLoading(); }

// The role keys of a tournament match: both innings, the toss decides.
void writeFullMatchKeys(const std::string& prefix) {
    // The three keys are written together, since a value left by a match with a single role would
    // otherwise contradict the last one. The prefix keeps each mode's keys apart.
    mvz::PrefStore& p = mvz::prefs();
    p.setInt(prefix + "isBattingOnly", 0);
    p.setInt(prefix + "isBowlingOnly", 0);
    p.setInt(prefix + "isBattingBowling", 1);
}

// The coming match's two sides.
void setRosters(GameManager& gm) {
    // Copies the tournament's indices into the general match fields and looks up both teams from
    // them. TournamentOppenentTeamIndex must already hold the coming opponent, which
    // setTournamentParameters fills in.
    gm.playerTeamIndex = gm.TournamentplayerTeamIndex;
    gm.opponentTeamIndex = gm.TournamentOppenentTeamIndex;
    gm.PlayerTeam = gm.GetTeamInfo(gm.playerTeamIndex);
    gm.OpponentTeam = gm.GetTeamInfo(gm.opponentTeamIndex);
}

void backToTheMenu(GameManager& gm) {
    frontend::returnToMainMenu(gm);
    mvz::engine().loadScene("MainMenu");
}

// The four team ids of the player's group in panel order: the player's team
// first, the group's first team in the place the player's team had.
std::array<int, kTeamsPerGroup> panelOrder(const GameManager& gm) {
    // Team ids 0 to 3 are group A and 4 to 7 group B. For team 6 in group B, first is 4 and the
    // slot is 2, so the order becomes 6, 5, 4, 7. Slot 0 needs no swap, and a team outside the
    // group leaves the plain order rather than indexing past the array.
    const int first = gm.isPlayerInGroupA ? 0 : kTeamsPerGroup;
    std::array<int, kTeamsPerGroup> ids{};
    for (int i = 0; i < kTeamsPerGroup; ++i) ids[static_cast<std::size_t>(i)] = first + i;
    const int slot = gm.TournamentplayerTeamIndex - first;
    if (slot > 0 && slot < kTeamsPerGroup) std::swap(ids[0], ids[static_cast<std::size_t>(slot)]);
    return ids;
}

void number(float x, float y, int value) {
    gui::Label(x, y, 100, 50, std::to_string(value), 24, frontend::kWhite);
}

}  // namespace

void GameManager::GroupsPointTable() {
    mvz::PrefStore& p = mvz::prefs();
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(44, 141, 877, 408, IMAGE_TYPE::TEX_TOURNAMENT_GROUP);
    gui::DrawTexture(251, 60, 445, 27, IMAGE_TYPE::TEX_TOURNAMENT_GROUP_STANDINGS);
    DrawPowerStrip();
    // The texture holds both group titles side by side, 191 wide in all; a shift of half that,
    // 95.5, brings group B's title into the cell.
    frontend::drawStripCell(430, 105, 95.5f, 18, IMAGE_TYPE::TEX_GROUPS, 191, 18, isPlayerInGroupA ? 0.0f : -95.5f,
                            0);

    // Top left, top right, bottom left, bottom right. Entry 0 is the player's own team, so it
    // keeps the top left panel whatever its place in the group.
    static constexpr float kPanels[kTeamsPerGroup][2] = {{80, 190}, {535, 190}, {80, 398}, {534, 398}};
    const std::array<int, kTeamsPerGroup> ids = panelOrder(*this);
    for (int i = 0; i < kTeamsPerGroup; ++i) {
        const int team = ids[static_cast<std::size_t>(i)];
        xPosTeam = kPanels[i][0];
        yPosTeam = kPanels[i][1];
        // The strip is shifted up by one name for each team id: team 5 gives -159.375.
        frontend::drawStripCell(xPosTeam, yPosTeam, 291, kNameCell, IMAGE_TYPE::TEX_COUNTRYNAME_INNINGS_LEFT, 291,
                                255, 0, -kNameCell * static_cast<float>(team));
        // GroupTable holds just the player's group, with rows by place in the group, so team 6
        // reads row 2. The row follows the team and not the panel, which keeps the figures right
        // after the swap in panelOrder.
        const int(&row)[4] = GroupTable[team % kTeamsPerGroup];
        number(xPosTeam - 2, yPosTeam + 60, row[static_cast<int>(GROUP_TABLE::WIN)]);
        number(xPosTeam + 165, yPosTeam + 60, row[static_cast<int>(GROUP_TABLE::TIED)]);
        number(xPosTeam - 2, yPosTeam + 103, row[static_cast<int>(GROUP_TABLE::LOST)]);
        number(xPosTeam + 165, yPosTeam + 103, row[static_cast<int>(GROUP_TABLE::POINTS)]);
    }

    // The flag is read before the popup runs because its Yes and No clear it. Testing the field
    // afterwards would let the same tap reach Back or Continue on the pass that closes the popup.
    const bool popupUp = Tournament_PopUp_Flag;
    if (popupUp) Tournament_PopUp();

    if (backButton(40, 550) && !popupUp && !sceneLoading()) {
        BetIndex = 0;
        isPlayingTournament = false;
        p.setInt("TournamentSelected", 0);
        // The key is 1 once a match has been started or the same team confirmed, and 0 after No or
        // a reset. A tournament under way therefore goes back to the menu, and a fresh one to the
        // choice of team.
        if (p.getInt("ShowTournamentTeamSelectScreen") != 0) {
            backToTheMenu(*this);
        } else {
            GameStates::SetCurrent_State_TO(GAME_STATE::SELECT_TEAM_TOUR);
        }
        return;
    }
    if (continueButton(723, 550) && !popupUp && !sceneLoading()) {
        isPlayingTournament = true;
        writeFullMatchKeys(DataPrefix);
        setRosters(*this);
        GameStates::SetCurrent_State_TO(GAME_STATE::TOUR_TEAMS_MATCH);
    }
}

void GameManager::Tour_Teams_Match() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(114, 121, 752, 413, IMAGE_TYPE::TEX_TOUR_OVER_BG);
    gui::DrawTexture(121, 29, 62, 62, IMAGE_TYPE::TEX_TOUR_STUMPS);
    DrawPowerStrip();

    // Group match, semi-final or final.
    const int category = playerTournamentRoundIndex <= 2 ? 0 : playerTournamentRoundIndex == 3 ? 1 : 2;
    // Three titles of 342 make up the 1026 wide strip. Round 3 is category 1, which shifts it by
    // -342 to the semi-final's title.
    frontend::drawStripCell(209, 44, 342, 32, IMAGE_TYPE::TEX_MATCH_CATEGORY, 1026, 32,
                            -342.0f * static_cast<float>(category), 0);
    frontend::drawStripCell(145, 200, 163, 20, IMAGE_TYPE::TEX_COUNTRY_NAME_CENTER_UPPERLEFT, 163, 160, 0,
                            -20.0f * static_cast<float>(TournamentplayerTeamIndex));
    frontend::drawStripCell(671, 200, 163, 20, IMAGE_TYPE::TEX_COUNTRY_NAME_CENTER_UPPERRIGHT, 163, 160, 0,
                            -20.0f * static_cast<float>(TournamentOppenentTeamIndex));

    // Put right in the field itself, so the strip offset here and the arrows below start from a
    // valid choice.
    if (OverIndex < 0 || OverIndex >= kOverChoices) OverIndex = 0;
    frontend::drawStripCell(422, 292, 123, 25, IMAGE_TYPE::TEX_OVERS, 123, 125, 0,
                            -25.0f * static_cast<float>(OverIndex));
    // BetIndex is brought into range before it is used to read BetLimit_Tournament. That list is
    // read at the same index as bet_Tournament, so the two must stay in step and of equal length.
    const int stakes = static_cast<int>(bet_Tournament.size());
    if (BetIndex < 0 || BetIndex >= stakes) BetIndex = 0;
    frontend::drawStripCell(437, 375, 80, 24, IMAGE_TYPE::TEX_BETAMOUNT_TOURNAMENT, 80, 240, 0,
                            -24.0f * static_cast<float>(BetIndex));
    const int winning = BetLimit_Tournament[static_cast<std::size_t>(BetIndex)];
    // A number of five digits starts 14 units further left to stay centred: 10000 is drawn at 436,
    // 9000 at 450.
    gui::Label(winning >= 10000 ? 436 : 450, 452, 500, 30, std::to_string(winning), 30, frontend::kWhite);

    // Under the popup the screen's buttons are not offered: the popup's Yes
    // and No lie over the stake buttons, which would take their taps.
    if (Tournament_PopUp_Flag) {
        Tournament_PopUp();
        return;
    }

    // The overs wrap round at both ends: left from 0 goes to 4, right from 4 goes to 0. A tap
    // shows on the next pass, since the strip is already drawn.
    if (gui::Button(305, 264, 90, 90, IMAGE_TYPE::BTN_BLACK_LEFTARROW_NORMAL, IMAGE_TYPE::BTN_BLACK_LEFTARROW_ACTIVE)) {
        OverIndex = OverIndex <= 0 ? kOverChoices - 1 : OverIndex - 1;
    }
    if (gui::Button(555, 264, 90, 90, IMAGE_TYPE::BTN_BLACK_RIGHTARROW_NORMAL,
                    IMAGE_TYPE::BTN_BLACK_RIGHTARROW_ACTIVE)) {
        OverIndex = OverIndex >= kOverChoices - 1 ? 0 : OverIndex + 1;
    }
    // The stake rises only if the wallet covers the next one, and the bound is tested before that
    // entry is read. Unlike the overs, stakes do not wrap, so minus from the lowest cannot jump to
    // one the player cannot afford.
    if (gui::Button(566, 350, 73, 73, IMAGE_TYPE::BTN_BETPLUS_NORMAL, IMAGE_TYPE::BTN_BETPLUS_ACTIVE) &&
        BetIndex + 1 < stakes && Total_Coins >= bet_Tournament[static_cast<std::size_t>(BetIndex + 1)]) {
        ++BetIndex;
    }
    if (gui::Button(305, 353, 73, 73, IMAGE_TYPE::BTN_BETMINUS_NORMAL, IMAGE_TYPE::BTN_BETMINUS_ACTIVE) &&
        BetIndex > 0) {
        --BetIndex;
    }

    if (backButton(57, 530) && !sceneLoading()) {
        // Reloads the stored round first, so the choice below does not rest on an old value. A
        // knockout round has no group table to return to and leads to the menu.
        setTournamentParameters();
        if (playerTournamentRoundIndex > 2) {
            backToTheMenu(*this);
        } else {
            GameStates::SetCurrent_State_TO(GAME_STATE::GROUP_POINTS_TABLE);
        }
        return;
    }
    if (continueButton(734, 530)) {
        writeFullMatchKeys(DataPrefix);
        // Takes the opponent already worked out for this round. The call after it arrives at the
        // same one as long as the round is unchanged, because a knockout draw is stored once made
        // and a group fixture is fixed.
        setRosters(*this);
        setTournamentParameters();
        GameStates::SetCurrent_State_TO(GAME_STATE::OTHER_SELECTIONTOUR);
    }
}

void GameManager::OtherSelectionTour() {
    mvz::PrefStore& p = mvz::prefs();
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(139, 70, 358, 32, IMAGE_TYPE::TEX_GROUNDOPTIONS);
    gui::DrawTexture(107, 131, 759, 386, IMAGE_TYPE::TEX_GROUNDOPTIONS_SCREEN);
    // The three grounds' pictures and names follow each other in the texture list.
    const int ground = TourGroundIndex >= 0 && TourGroundIndex < 3 ? TourGroundIndex : 0;
    // The name and picture are found by adding the ground to the first enumerator, so the three
    // entries of each set must stay adjacent and in the same order. An index outside 0 to 2 shows
    // the first ground.
    gui::DrawTexture(138, 200, 689, 215,
                     static_cast<IMAGE_TYPE>(static_cast<int>(IMAGE_TYPE::TEX_GROUND1_NEWTAFFORD) + ground));
    gui::DrawTexture(333, 440, 284, 30,
                     static_cast<IMAGE_TYPE>(static_cast<int>(IMAGE_TYPE::TEX_GROUND1_NAME_NEWTAFFORD) + ground));
    DrawPowerStrip();

    if (backButton(57, 530)) {
        setTournamentParameters();
        GameStates::SetCurrent_State_TO(GAME_STATE::TOUR_TEAMS_MATCH);
        return;
    }
    if (continueButton(734, 530)) {
        // Both indices are checked once more before the lists are read, falling back to the first
        // entry. The fields themselves are left as they are.
        const auto overs_i = static_cast<std::size_t>(OverIndex >= 0 && OverIndex < kOverChoices ? OverIndex : 0);
        const auto bet_i =
            static_cast<std::size_t>(BetIndex >= 0 && BetIndex < static_cast<int>(bet_Tournament.size()) ? BetIndex : 0);
        p.setInt(DataPrefix + "TotalOversToPlay", overs[overs_i]);
        OverLimit = OversLimit[overs_i];
        p.setInt("DifficultyIndex", DifficultyIndex);
        // From here on the tournament counts as under way, so Back on the group table leads to the
        // menu instead of the choice of team.
        p.setInt("ShowTournamentTeamSelectScreen", 1);
        p.setInt(DataPrefix + "isBattingBowling", 1);
        // The stake is recorded for the result; it is not taken from the wallet.
        p.setInt(DataPrefix + "BetValue", bet_Tournament[bet_i]);
        isShowPowerTip = true;
        // Any tournament match spends the jump to the semi-final.
        if (Store* store = Store::SharedInstance()) store->Lock(STORE::JUMP_TO_SEMIFINAL);
        // All the match's keys are written before the state changes and the scene is loaded, so
        // the new scene finds them complete.
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        LoadLevel("InGame");
    }
}

void GameManager::Tournament_PopUp() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_QUIT_GAME_BG);
    gui::Label(300, 210, 350, 250, "Do You Want To Continue With Same TEAM ? ", 34, frontend::kWhite,
               mvz::TextAnchor::UpperCenter);
    // Cleared on each pass, so no low-balance notice stays raised beneath this question.
    isInsufficientBal = false;
    isInsufficientBal1 = false;
    isInsufficientBal2 = false;
    mvz::PrefStore& p = mvz::prefs();
    if (gui::Button(525, 350, 121, 67, IMAGE_TYPE::BTN_YES_NORMAL, IMAGE_TYPE::BTN_YES_ACTIVE)) {
        p.setInt("ShowTournamentTeamSelectScreen", 1);
        Tournament_PopUp_Flag = false;
        writeFullMatchKeys(DataPrefix);
        setRosters(*this);
        // Has to come before the state is chosen, as it reloads playerTournamentRoundIndex. A
        // stored round of 3 goes straight to the match set-up, a round of 1 to the group table.
        // The rosters are taken again by Continue in Tour_Teams_Match, after this call has set the
        // opponent.
        setTournamentParameters();
        GameStates::SetCurrent_State_TO(playerTournamentRoundIndex > 2 ? GAME_STATE::TOUR_TEAMS_MATCH
                                                                       : GAME_STATE::GROUP_POINTS_TABLE);
        return;
    }
    if (gui::Button(300, 350, 121, 67, IMAGE_TYPE::BTN_NO_NORMAL, IMAGE_TYPE::BTN_NO_ACTIVE)) {
        // No changes just this key and the popup's flag; the stored round, wins and table are not
        // touched here.
        p.setInt("ShowTournamentTeamSelectScreen", 0);
        Tournament_PopUp_Flag = false;
        GameStates::SetCurrent_State_TO(GAME_STATE::SELECT_TEAM_TOUR);
    }
}

void GameManager::Tournament_Lose_PopUp() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_QUIT_GAME_BG);
    gui::Label(300, 210, 350, 150, "You Are Not Qualified For Next Round", 24, frontend::kWhite,
               mvz::TextAnchor::UpperCenter);
    if (gui::Button(440, 350, 121, 67, IMAGE_TYPE::BTN_OK_NORMAL, IMAGE_TYPE::BTN_OK_ACTIVE)) {
        // Lowered before the scene changes, so the notice is not still raised when the menu
        // appears.
        TournamentLoseFlag = false;
        resetTournament();
        // The reset reaches storage at once: a new tournament never starts
        // from the round that was lost.
        mvz::prefs().flush();
        backToTheMenu(*this);
    }
}
