// The quick-match set-up: teams and overs, the ground picker and the play-mode
// screen, which writes the match parameters and loads the match scene.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "screens/FrontEndDrawing.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/SwipeScrollableObjects.h"
#include "shell/gui.h"

namespace {

constexpr int kTeamCount = 8;
constexpr int kOverChoices = 4;  // 3, 5, 10 or 20 overs
constexpr int kGroundCount = 3;

constexpr const char* kPlayModeCarousel = "BatBowlSelection";

void showPlayModeModels(bool on) { frontend::showCarousel(kPlayModeCarousel, on); }

bool leftArrow(float x, float y) {
    return gui::Button(x, y, 90, 90, IMAGE_TYPE::BTN_BLACK_LEFTARROW_NORMAL, IMAGE_TYPE::BTN_BLACK_LEFTARROW_ACTIVE);
}

bool rightArrow(float x, float y) {
    return gui::Button(x, y, 90, 90, IMAGE_TYPE::BTN_BLACK_RIGHTARROW_NORMAL,
                       IMAGE_TYPE::BTN_BLACK_RIGHTARROW_ACTIVE);
}

bool backButton(float x, float y) {
    return gui::Button(x, y, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE);
}

bool continueButton(float x, float y) {
    return gui::Button(x, y, 211, 68, IMAGE_TYPE::BTN_CONTINUE_NORMAL, IMAGE_TYPE::BTN_CONTINUE_ACTIVE);
}

// Left arrow: one team down, two when that is the player's own; below 0 it
// wraps to the highest team that is not the player's.
int previousOpponent(int opponent, int player) {
    // With player 2 and opponent 3, the step down lands on 2, so the opponent becomes 1.
    int next = opponent - 1;
    if (next == player) next = opponent - 2;
    // This runs after the skip because the skip can itself go below 0: player 0 and opponent 1
    // give -1 and wrap to 7. With player 7 and opponent 0 the wrap first lands on 7, and the loop
    // moves it to 6.
    if (next < 0) {
        next = kTeamCount - 1;
        while (next == player && next > 0) --next;
    }
    return next;
}

// Right arrow: one team up, two when that is the player's own; above 7 it
// wraps to the lowest team that is not the player's.
int nextOpponent(int opponent, int player) {
    int next = opponent + 1;
    if (next == player) next = opponent + 2;
    // Player 7 and opponent 6 skip to 8 and wrap to 0; player 0 and opponent 7 wrap to 0 and the
    // loop moves on to 1.
    if (next > kTeamCount - 1) {
        next = 0;
        while (next == player && next < kTeamCount - 1) ++next;
    }
    return next;
}

// The role keys of the chosen play mode (0 bowl only, 1 both innings, 2 bat only).
void writeRoleKeys(const std::string& prefix, int option) {
    // The prefix keeps these keys apart per game mode. The three mode flags are rewritten together
    // in each case, so a flag from an earlier choice cannot stay set beside the new one.
    auto& prefs = mvz::prefs();
    switch (option) {
        case 0:
            prefs.setInt(prefix + "isBattingOnly", 0);
            prefs.setInt(prefix + "isBowlingOnly", 1);
            prefs.setInt(prefix + "isBattingBowling", 0);
            prefs.setInt(prefix + "isPlayerBatting", 0);
            break;
        case 1:
            // The toss decides who bats first.
            prefs.setInt(prefix + "isBattingOnly", 0);
            // isPlayerBatting is not written in this case, so the store keeps whatever value it
            // had before.
            prefs.setInt(prefix + "isBowlingOnly", 0);
            prefs.setInt(prefix + "isBattingBowling", 1);
            break;
        default:
            prefs.setInt(prefix + "isBattingOnly", 1);
            prefs.setInt(prefix + "isBowlingOnly", 0);
            prefs.setInt(prefix + "isBattingBowling", 0);
            prefs.setInt(prefix + "isPlayerBatting", 1);
            break;
    }
}

// The play mode the carousel shows: 0 bowling only, 1 batting and bowling,
// 2 batting only.
int playModeOption() {
    const int option = SwipeScrollableObjects::currentSelectedOption;
    // The carousel's selection is a shared static, so it is held to 0..2 before it reaches the
    // tint, the page dots and the role keys.
    return option < 0 ? 0 : option > 2 ? 2 : option;
}

// Keeps OverIndex inside overs: with four entries, 7 gives 3 and -1 gives 0. Callers use the
// result on OversLimit too, so that list must be at least as long as overs, and overs must not be
// empty.
int clampedOverIndex(const GameManager& gm) {
    const int size = static_cast<int>(gm.overs.size());
    return gm.OverIndex < 0 ? 0 : gm.OverIndex >= size ? size - 1 : gm.OverIndex;
}

// On to the play-mode screen with the ground, the overs and the difficulty
// chosen so far.
void toPlayMode(GameManager& gm) {
    // Both the team screen and the ground picker leave through here. The ground is stored under
    // the mode's prefix, but the difficulty has no prefix and so is shared by all modes.
    auto& prefs = mvz::prefs();
    showPlayModeModels(true);
    prefs.setInt(gm.DataPrefix + "GroundIndex", gm.GroundIndex);
    gm.OverLimit = gm.OversLimit[static_cast<std::size_t>(clampedOverIndex(gm))];
    prefs.setInt("DifficultyIndex", gm.DifficultyIndex);
    GameStates::SetCurrent_State_TO(GAME_STATE::PLAY_MODE);
}

}  // namespace

// Puts the overs back to the first choice and stores the first bet of the list that matches the
// mode, so isPlayingTournament must be set before the call.
void GameManager::ResetBets() {
    OverIndex = 0;
    BetIndex = 0;
    mvz::prefs().setInt(DataPrefix + "BetValue", isPlayingTournament ? bet_Tournament[0] : bet_QuickMatch[0]);
}

// Takes the bet from the store rather than from BetIndex, so BetValue must be written first. With
// 500 coins and a stored bet of 100, 400 remain, and that total is stored before the player data
// is sent.
void GameManager::BetDeduction() {
    auto& prefs = mvz::prefs();
    // The bet is widened to 64 bits before the minus sign, because the lowest 32-bit value has no
    // positive counterpart in 32 bits.
    mvz::addSaturating(Total_Coins, -std::int64_t{prefs.getInt(DataPrefix + "BetValue")});
    prefs.setInt("Initial_coin", Total_Coins);
    SavePlayerDataToServer();
}

void GameManager::SelectTeam() {
    auto& prefs = mvz::prefs();
    // The player's side is set to team 0 on each pass, so the arrows below step over 0 and move
    // the opponent through 1 to 7.
    playerTeamIndex = 0;

    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(95, 0, 801, 582, IMAGE_TYPE::TEX_SELECT_TEAM_BG);
    frontend::drawCoinStrip(Total_Coins);

    // The strip is 160 high with eight names of 20 each, and a negative offset slides the wanted
    // name into the cell: opponent 3 gives -60.
    frontend::drawStripCell(121, 184, 262, 20, IMAGE_TYPE::TEX_COUNTRY_NAME_CENTER_UPPERLEFT, 262, 160, 0,
                            -20.0f * static_cast<float>(playerTeamIndex));
    frontend::drawStripCell(580, 184, 262, 20, IMAGE_TYPE::TEX_COUNTRY_NAME_CENTER_UPPERRIGHT, 262, 160, 0,
                            -20.0f * static_cast<float>(opponentTeamIndex));
    // The player's name needs no shift because the team is 0; the bands here are 174 / 8 = 21.75
    // high.
    frontend::drawStripCell(140, 301, 302, 21.75f, IMAGE_TYPE::TEX_COUNTRY_NAME_CENTER, 302, 174, 0, 0);
    frontend::drawStripCell(534, 301, 302, 21.75f, IMAGE_TYPE::TEX_COUNTRY_NAME_CENTER, 302, 174, 0,
                            -21.75f * static_cast<float>(opponentTeamIndex));

    // The names are already drawn by now, so a changed opponent shows on the next pass.
    if (leftArrow(509, 267)) opponentTeamIndex = previousOpponent(opponentTeamIndex, playerTeamIndex);
    if (rightArrow(771, 267)) opponentTeamIndex = nextOpponent(opponentTeamIndex, playerTeamIndex);

    frontend::drawStripCell(416, 411, 123, 25, IMAGE_TYPE::TEX_OVERS, 123, 125, 0,
                            -25.0f * static_cast<float>(OverIndex));
    // The overs run in a ring of four: left from 0 goes to 3, and right from 3 goes to 0.
    if (leftArrow(311, 381)) OverIndex = OverIndex <= 0 ? kOverChoices - 1 : OverIndex - 1;
    if (rightArrow(571, 381)) OverIndex = OverIndex >= kOverChoices - 1 ? 0 : OverIndex + 1;

    if (backButton(57, 560)) {
        BetIndex = 0;
        prefs.setInt("QuickMatchSelected", 0);
        frontend::returnToMainMenu(*this);
        // Returning here keeps a pass that leaves for the main menu from also handling Continue.
        return;
    }

    if (continueButton(734, 560)) {
        prefs.setInt(DataPrefix + "playerTeamIndex", playerTeamIndex);
        prefs.setInt(DataPrefix + "opponentTeamIndex", opponentTeamIndex);
        // A draw below 60 picks ground 1, any other picks ground 0. Ground 2 comes only from the
        // arrows of the ground picker. The pick must come before toPlayMode, which stores
        // GroundIndex.
        GroundIndex = mvz::rng().range(0, 100) < 60 ? 1 : 0;
        PlayerTeam = GetTeamInfo(playerTeamIndex);
        OpponentTeam = GetTeamInfo(opponentTeamIndex);
        toPlayMode(*this);
    }
}

void GameManager::OtherSelectionGameMode() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(139, 70, 358, 32, IMAGE_TYPE::TEX_GROUNDOPTIONS);
    gui::DrawTexture(107, 131, 759, 386, IMAGE_TYPE::TEX_GROUNDOPTIONS_SCREEN);
    static const IMAGE_TYPE kGroundPictures[kGroundCount] = {IMAGE_TYPE::TEX_GROUND1_NEWTAFFORD,
                                                             IMAGE_TYPE::TEX_GROUND2_SARAHA,
                                                             IMAGE_TYPE::TEX_GROUND3_KINGSSTADIUM};
    // An index outside the table draws no picture instead of reading past the array.
    if (GroundIndex >= 0 && GroundIndex < kGroundCount) {
        gui::DrawTexture(138, 200, 689, 215, kGroundPictures[GroundIndex]);
    }
    // The three grounds wrap around: left from 0 gives 2, right from 2 gives 0.
    if (leftArrow(45, 285)) GroundIndex = GroundIndex <= 0 ? kGroundCount - 1 : GroundIndex - 1;
    if (rightArrow(835, 285)) GroundIndex = GroundIndex >= kGroundCount - 1 ? 0 : GroundIndex + 1;
    frontend::drawCoinStrip(Total_Coins);

    if (backButton(57, 530)) {
        GameStates::SetCurrent_State_TO(GAME_STATE::SELECT_TEAM);
        BetIndex = 0;
        return;
    }
    if (continueButton(734, 530)) toPlayMode(*this);
}

void GameManager::Playmode() {
    auto& prefs = mvz::prefs();
    // The models are up while this screen is, however it was reached.
    if (mvz::GameObject* models = frontend::carouselModels(kPlayModeCarousel); models && !models->activeSelf()) {
        // The models are switched on only when found inactive, so this is not repeated on each
        // pass.
        showPlayModeModels(true);
    }
    // Read once, so the tint, the page dots and the stored role keys of one pass all follow the
    // same choice.
    const int option = playModeOption();

    frontend::tintCarousel(kPlayModeCarousel, option);
    DotPos = frontend::drawPageDots(590, option);
    gui::DrawTexture(139, 70, 302, 32, IMAGE_TYPE::TEX_GAMEOPTIONS);
    frontend::drawCoinStrip(Total_Coins);

    if (backButton(57, 530)) {
        showPlayModeModels(false);
        // This screen can be entered from team selection or from the ground picker, so Back uses
        // the recorded previous state instead of a fixed one.
        GameStates::SetCurrent_State_TO(GameStates::previousState);
        return;
    }
    if (continueButton(734, 530)) {
        // One index serves both lists, so the stored number of overs and OverLimit belong to the
        // same choice.
        const auto overs_i = static_cast<std::size_t>(clampedOverIndex(*this));
        // An index outside the bet list falls back to the first bet, so the list needs at least
        // one entry.
        const int bet_i = BetIndex < 0 || BetIndex >= static_cast<int>(bet_QuickMatch.size()) ? 0 : BetIndex;
        isPlayingTournament = false;
        showPlayModeModels(false);
        isShowPowerTip = true;
        prefs.setInt(DataPrefix + "GroundIndex", GroundIndex);
        prefs.setInt(DataPrefix + "TotalOversToPlay", overs[overs_i]);
        OverLimit = OversLimit[overs_i];
        prefs.setInt("DifficultyIndex", DifficultyIndex);
        prefs.setInt(DataPrefix + "BetValue", bet_QuickMatch[static_cast<std::size_t>(bet_i)]);
        writeRoleKeys(DataPrefix, option);
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        // The load comes last, after the ground, overs, bet and role keys are written, so the
        // match scene can read the new values as it starts.
        LoadLevel("InGame");
    }
}
