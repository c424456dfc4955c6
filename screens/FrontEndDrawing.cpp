#include "screens/FrontEndDrawing.h"

#include <string>

#include "platform/gui/TextAnchor.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/gui.h"

namespace frontend {

void drawCoinStrip(int coins) {
    gui::DrawTexture(675, 8, 195, 50, IMAGE_TYPE::TEX_TOUR_OVERSSHADOW);
    gui::DrawTexture(720, 15, 64, 42, IMAGE_TYPE::TEX_GAMECOINS);
    gui::Label(685, 10, 250, 50, std::to_string(coins), 20, kWhite, mvz::TextAnchor::MiddleCenter);
}

void drawStripCell(float x, float y, float cellWidth, float cellHeight, IMAGE_TYPE strip, float stripWidth,
                   float stripHeight, float offsetX, float offsetY) {
    gui::BeginGroup(x, y, cellWidth, cellHeight);
    gui::DrawTexture(offsetX, offsetY, stripWidth, stripHeight, strip);
    gui::EndGroup();
}

void drawNoticePlate(float x, float plateOffset, const std::string& text) {
    gui::BeginGroup(x, 640.0f - plateOffset, 530, 124);
    gui::DrawTexture(0, 0, 512, 64, IMAGE_TYPE::TEX_QUICKMATCH_POPUP);
    if (!text.empty()) gui::Label(15, -46, 500, 160, text, 22, kWhite, mvz::TextAnchor::MiddleCenter);
    gui::EndGroup();
}

void returnToMainMenu(GameManager& gm) {
    gm.isShowPlayLive_PopUp = true;
    GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
}

}  // namespace frontend
